// Building prefab trees: nodes, components, fields, then references.
#include "engine/assets/PrefabLoader.h"

#include <cmath>
#include <set>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using nlohmann::json;

namespace {
// Turns a JSON node into a detached object tree in two stages. BuildNode works down the nodes,
// giving each object its settings and components before its children, while ReadFields puts
// reference fields on the pending_ list. ResolveReferences then looks those up from the root,
// since a path may name an object built later. Most problems are added to the shared error list
// without stopping the build, so one load can report several, but a single one makes Build return
// null.
const std::set<std::string> kNodeKeys = {"name", "tag",        "layer",    "active", "transform",
                                         "rect", "components", "children", "prefab"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};

bool IsObject(const json& j) {
    return j.is_object();
}
}  // namespace

std::unique_ptr<GameObject> PrefabLoader::Build(const json& node, FieldErrors& errors) {
    PrefabLoader loader(errors);
    auto root = loader.BuildNode(node, "");
    if (root) loader.ResolveReferences(*root);
    // The caller must pass an empty list: an error already in it would also discard the tree.
    if (!errors.empty()) return nullptr;
    return root;
}

std::unique_ptr<GameObject> PrefabLoader::BuildNode(const json& node, const std::string& path) {
    if (!IsObject(node)) {
        errors_.Add(path.empty() ? "/" : path, "expected an object node");
        return nullptr;
    }
    for (auto& [key, value] : node.items())
        if (!kNodeKeys.count(key)) errors_.Add(path + "/" + key, "unknown key");

    std::unique_ptr<GameObject> go;
    if (auto it = node.find("prefab"); it != node.end()) {
        GameObject* source =
            it->is_string() ? Resources::LoadPrefab(it->get<std::string>()) : nullptr;
        if (!source) {
            errors_.Add(path + "/prefab", "no such prefab " + it->dump());
            return nullptr;
        }
        // Cloning keeps the overrides below away from the cached template that other users share.
        // The template's own references were resolved when it was built, so only those written in
        // this node reach pending_.
        go = CloneDetached(source);
    } else {
        go = GameObject::CreateDetached("GameObject");
    }
    ApplyNodeSettings(*go, node, path);
    // A child that fails comes back null and is skipped, its error already recorded. On a prefab
    // instance these children are added to the ones it brought along, even when a name matches.
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) errors_.Add(path + "/children", "expected an array");
        for (size_t i = 0; it->is_array() && i < it->size(); ++i)
            if (auto child = BuildNode((*it)[i], path + "/children/" + std::to_string(i)))
                GameObject::Attach(std::move(child), go->transform());
    }
    return go;
}

void PrefabLoader::ApplyNodeSettings(GameObject& go, const json& node, const std::string& path) {
    bool overriding = node.contains("prefab");
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            go.SetName(it->get<std::string>());
        else
            errors_.Add(path + "/name", "expected a text");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            go.SetTag(it->get<std::string>());
        else
            errors_.Add(path + "/tag", "expected a text");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // A value of any other kind, such as 2.5 or true, becomes -1, so that the range check
        // below reports it.
        int layer = it->is_number_integer() ? it->get<int>()
                    : it->is_string()       ? LayerMask::NameToLayer(it->get<std::string>())
                                            : -1;
        if (layer < 0 || layer > 31)
            errors_.Add(path + "/layer", "unknown layer " + it->dump());
        else
            go.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            go.SetActive(it->get<bool>());
        else
            errors_.Add(path + "/active", "expected true or false");
    }
    if (auto it = node.find("rect"); it != node.end()) {
        auto rect = ComponentRegistry::Create("RectTransform");
        auto* asTransform = dynamic_cast<Transform*>(rect.get());
        if (!asTransform) {
            errors_.Add(path + "/rect", "UI rectangles are not available");
        } else {
            // Only a plain Transform is replaced. An instance that already has a rectangle keeps
            // it, along with the values this node does not name, and the component just created is
            // dropped.
            if (std::string(go.transform()->typeName()) == Transform::kTypeName) {
                rect.release();
                go.ReplaceTransform(std::unique_ptr<Transform>(asTransform));
            }
            // The transform is fetched again here because the replacement above may have changed
            // it.
            ReadFields(*go.transform(), *it, path + "/rect");
        }
    }
    // Read after "rect", so it goes to the transform that stays, and wins where both set the same
    // field.
    if (auto it = node.find("transform"); it != node.end()) {
        ReadFields(*go.transform(), *it, path + "/transform");
        CheckPlacement(*go.transform(), path + "/transform");
    }
    if (auto it = node.find("components"); it != node.end())
        ApplyComponents(go, *it, path + "/components", overriding);
}

void PrefabLoader::ApplyComponents(GameObject& go, const json& list, const std::string& path,
                                   bool overriding) {
    if (!list.is_array()) {
        errors_.Add(path, "expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string entryPath = path + "/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            errors_.Add(entryPath, "expected {\"type\": name, \"fields\": {...}}");
            continue;
        }
        for (auto& [key, value] : entry.items())
            if (!kComponentKeys.count(key)) errors_.Add(entryPath + "/" + key, "unknown key");
        std::string type = entry["type"].get<std::string>();
        Component* target = nullptr;
        // The loop does not stop at a match, so the last component of the type is taken. Two
        // entries of one type therefore both change the same component on an instance, while on an
        // ordinary node each entry adds its own.
        if (overriding)  // a prefab instance's own component of that type takes the overrides
            for (auto& c : go.components())
                if (type == c->typeName()) target = c.get();
        if (!target) {
            auto created = ComponentRegistry::Create(type);
            if (!created) {
                errors_.Add(entryPath + "/type", "unknown component type '" + type + "'");
                continue;
            }
            target = go.AddComponent(std::move(created));
        }
        // The isBehaviour test also guards the static_cast below, which would be invalid for other
        // components.
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (!e->is_boolean() || !target->isBehaviour())
                errors_.Add(entryPath + "/enabled", "expected true or false on a behaviour");
            else
                static_cast<Behaviour*>(target)->SetEnabled(e->get<bool>());
        }
        if (auto f = entry.find("fields"); f != entry.end())
            ReadFields(*target, *f, entryPath + "/fields");
    }
}

namespace {
constexpr float kWorldRange = 100000.0f;  // the physics world's range too

// The finite test is needed beside the range test because NaN compares false with everything and
// would pass the latter. Exactly 100000 is still accepted.
bool Placeable(const Vector3& v) {
    for (float c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > kWorldRange) return false;
    return true;
}
}  // namespace

// Checks the values now held by the transform, not the JSON, so on an instance inherited ones are
// covered too. The reset does not rescue the load, as the recorded error still makes Build return
// null.
void PrefabLoader::CheckPlacement(Transform& t, const std::string& path) {
    const std::string beyond = "not a finite value within the world's range (±100000)";
    if (!Placeable(t.localPosition())) {
        errors_.Add(path + "/position", beyond);
        t.SetLocalPosition(Vector3::zero());
    }
    if (!Placeable(t.localScale())) {
        errors_.Add(path + "/scale", beyond);
        t.SetLocalScale(Vector3::one());
    }
    const Quaternion q = t.localRotation();
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        errors_.Add(path + "/rotation", "not a finite rotation");
        t.SetLocalRotation(Quaternion::identity());
    }
}

void PrefabLoader::ReadFields(Component& c, const json& fields, const std::string& path) {
    if (!fields.is_object()) {
        errors_.Add(path, "expected an object of fields");
        return;
    }
    // The stored slot points into the component's field, so the component must stay alive until
    // ResolveReferences has run.
    ReferenceReader later = [this](const FieldSlot& slot, const std::string& text,
                                   const std::string& p) {
        pending_.push_back({slot, text, p});
    };
    FieldJson::ReadObject([&c](FieldVisitor& v) { c.Visit(v); }, fields, FieldReadMode::Asset,
                          later, path, errors_);
}

// Paths start at the root of the document, not at the object that holds the field, so "Body/Arm"
// means the same from every component. A text such as "@UI/Button" gives the shared template
// itself, not a copy.
Object* PrefabLoader::FindTarget(GameObject& root, const std::string& text, const FieldSlot& slot,
                                 const std::string& path) {
    GameObject* holder = nullptr;
    if (!text.empty() && text[0] == '@') {
        holder = Resources::LoadPrefab(text.substr(1));
    } else if (text.empty() || text == ".") {
        holder = &root;
    } else if (Transform* t = root.transform()->Find(text)) {
        holder = t->gameObject();
    }
    if (!holder) {
        errors_.Add(path, "unresolved reference '" + text + "'");
        return nullptr;
    }
    if (slot.refInfo->wantsGameObject) return holder;
    // set() doubles as the type test: it refuses a component of the wrong type, so the first one
    // that fits is both found and stored.
    for (auto& c : holder->components())
        if (slot.refInfo->set(slot.ptr, c.get())) return c.get();
    errors_.Add(path, "'" + text + "' has no component of the field's type");
    return nullptr;
}

void PrefabLoader::ResolveReferences(GameObject& root) {
    // For a component field this repeats the store made in FindTarget; for a game object field it
    // is the only one.
    for (auto& ref : pending_)
        if (Object* target = FindTarget(root, ref.text, ref.slot, ref.path))
            ref.slot.refInfo->set(ref.slot.ptr, target);
    pending_.clear();
}
