// TransformUpdater: filling or replacing the placeholder.
#include "game/toolkit/TransformUpdater.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Debug.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

// Puts a copy of the template under or in place of this object, once, in Awake. Both ways copy
// first and destroy last, so a missing template or a failed copy leaves the placeholder as it was.
LOODASH_REGISTER_COMPONENT(TransformUpdater);

void TransformUpdater::Visit(FieldVisitor& v) {
    v("UpdateAsChild", UpdateAsChild);
    v("UpdateScale", UpdateScale);
    // `template` is a C++ keyword, so the member needs another name than the field.
    v("template", templateTransform);
}

void TransformUpdater::Awake() {
    if (!templateTransform) {
        Debug::LogError("TransformUpdater on '" + name() + "' has no template");
        return;
    }
    if (UpdateAsChild)
        AddAsChild();
    else
        ReplacePlaceholder();
}

void TransformUpdater::AddAsChild() {
    GameObject* copy = Instantiate(templateTransform->gameObject(), transform());
    if (!copy) return;
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->SetName(gameObject()->name());
    Object::Destroy(this);
}

void TransformUpdater::ReplacePlaceholder() {
    Transform* placeholder = transform();
    // Sharing the placeholder's parent is what lets its local position, scale and sibling index be
    // reused unchanged.
    GameObject* copy = Instantiate(templateTransform->gameObject(), placeholder->parent());
    if (!copy) return;
    Transform* t = copy->transform();
    t->SetLocalPosition(placeholder->localPosition());
    if (UpdateScale) t->SetLocalScale(placeholder->localScale());
    copy->SetName(gameObject()->name());
    // Read while the placeholder still holds its slot among the siblings.
    t->SetSiblingIndex(placeholder->GetSiblingIndex());
    Object::Destroy(gameObject());
}
