// Field values to and from JSON, per slot type.
#include "engine/assets/FieldJson.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

using nlohmann::json;
using Type = FieldSlot::Type;

namespace {
// Visitor that records every slot in declaration order.
class SlotCollector : public FieldVisitor {
public:
    // The slot points into the visited object, so an entry is usable only while that object lives
    // and the vector holding it, if any, is not resized.
    struct Entry {
        std::string name;
        FieldSlot slot;
        FieldKind kind;
    };
    std::vector<Entry> entries;
    void Field(const char* name, const FieldSlot& slot, FieldKind kind) override {
        entries.push_back({name, slot, kind});
    }
};

// Runs the object's own Visit once and hands back its fields as a list, which reading, writing,
// searching and copying all loop over. The explicit move is needed because returning a member of a
// local would otherwise copy the vector.
std::vector<SlotCollector::Entry> Collect(const std::function<void(FieldVisitor&)>& visit) {
    SlotCollector c;
    visit(c);
    return std::move(c.entries);
}

// JSON has no literal for NaN or infinity, so these become texts that ReadNumber turns back into
// the same values.
json WriteFloat(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// Accepts whole and fractional numbers, plus exactly the three texts WriteFloat produces; a text
// such as "1.5" is refused.
std::optional<double> ReadNumber(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::nan("");
        if (s == "Infinity") return HUGE_VAL;
        if (s == "-Infinity") return -HUGE_VAL;
    }
    return std::nullopt;
}

// An array of exactly `min`..`max` numbers.
std::optional<std::vector<float>> ReadNumbers(const json& v, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return std::nullopt;
    std::vector<float> out;
    for (auto& e : v) {
        auto n = ReadNumber(e);
        // One bad element rejects the whole array, so a vector is never half read.
        if (!n) return std::nullopt;
        out.push_back(static_cast<float>(*n));
    }
    return out;
}

// The length picks the hex form. "#FF8000" passes 0xFF8000 to FromHex as it is; "#FF800080" is
// split into 0xFF8000 and an alpha of 0x80 / 255, about 0.5.
std::optional<Color> ReadColor(const json& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        unsigned rgba = 0;
        if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &rgba) == 1)
            return Color::FromHex(rgba);
        if (s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%8x", &rgba) == 1)
            return Color::FromHex(rgba >> 8, (rgba & 0xFF) / 255.0f);
        return std::nullopt;
    }
    // The array form takes three or four numbers; without the fourth, alpha is 1.
    auto n = ReadNumbers(v, 3, 4);
    if (!n) return std::nullopt;
    return Color((*n)[0], (*n)[1], (*n)[2], n->size() == 4 ? (*n)[3] : 1.0f);
}

std::optional<Quaternion> ReadRotation(const json& v) {
    // The shape of the value selects its meaning: a lone number is a z angle, three numbers are
    // Euler degrees and four are quaternion components. The last are normalised, since typed or
    // rounded components rarely have exactly unit length.
    if (auto z = ReadNumber(v)) return Quaternion::Euler(0, 0, static_cast<float>(*z));
    auto n = ReadNumbers(v, 3, 4);
    if (!n) return std::nullopt;
    if (n->size() == 3) return Quaternion::Euler((*n)[0], (*n)[1], (*n)[2]);
    return Quaternion((*n)[0], (*n)[1], (*n)[2], (*n)[3]).normalized();
}

std::optional<int> ReadEnum(const EnumInfo& info, const json& v) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        // An index must name a declared value, because the setter casts the number to the enum
        // without checking it. With two names, 0 and 1 pass and 2 is refused.
        if (i >= 0 && i < info.count) return i;
        return std::nullopt;
    }
    if (v.is_string())
        for (int i = 0; i < info.count; ++i)
            if (v.get_ref<const std::string&>() == info.names[i]) return i;
    return std::nullopt;
}

// T comes from the argument, not from the field, so the caller must pass exactly the type the slot
// was made from. Passing a double for a float field would write eight bytes over four.
template <class T>
void Assign(void* p, T v) {
    *static_cast<T*>(p) = v;
}

// Gives the second half of an error line; FieldErrors::Add puts the path in front of it. Keep
// these texts in step with the shapes ReadValue and Read accept.
const char* Expectation(Type t) {
    switch (t) {
        case Type::Bool:
            return "expected true or false";
        case Type::Int:
        case Type::Int64:
            return "expected a whole number";
        case Type::Float:
        case Type::Double:
            return "expected a number";
        case Type::String:
            return "expected a text";
        case Type::Vector2:
            return "expected [x, y]";
        case Type::Vector3:
            return "expected [x, y] or [x, y, z]";
        case Type::Color:
            return "expected [r, g, b, a] or \"#RRGGBB\"";
        case Type::Quaternion:
            return "expected a z angle, [x, y, z] degrees or [x, y, z, w]";
        case Type::Rect:
            return "expected [x, y, width, height]";
        case Type::Enum:
            return "expected one of the value names";
        case Type::ObjectRef:
            return "expected a reference text or null";
        case Type::List:
            return "expected an array";
        case Type::Struct:
            return "expected an object";
    }
    return "unexpected value";
}

// Reads a scalar-like slot; false when the value has the wrong shape.
bool ReadValue(const FieldSlot& slot, const json& v) {
    void* p = slot.ptr;
    switch (slot.type) {
        case Type::Bool:
            // Numbers do not stand in for booleans: 0 and 1 are refused.
            if (!v.is_boolean()) return false;
            Assign(p, v.get<bool>());
            return true;
        case Type::Int:
            if (!v.is_number_integer()) return false;
            // The range is tested on the wide value before narrowing, so 3000000000 is an error
            // instead of wrapping to a negative number.
            if (v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) return false;
            Assign(p, v.get<int>());
            return true;
        case Type::Int64:
            if (!v.is_number_integer()) return false;
            Assign(p, v.get<long long>());
            return true;
        case Type::Float:
        case Type::Double: {
            auto n = ReadNumber(v);
            if (!n) return false;
            // The cast matters: it makes Assign write a float, the size of the field.
            if (slot.type == Type::Float)
                Assign(p, static_cast<float>(*n));
            else
                Assign(p, *n);
            return true;
        }
        case Type::String:
            if (!v.is_string()) return false;
            Assign(p, v.get<std::string>());
            return true;
        case Type::Vector2: {
            auto n = ReadNumbers(v, 2, 2);
            if (!n) return false;
            Assign(p, Vector2((*n)[0], (*n)[1]));
            return true;
        }
        case Type::Vector3: {
            // The third number is optional: [1, 2] reads as (1, 2, 0), so an omitted z resets any
            // earlier value.
            auto n = ReadNumbers(v, 2, 3);
            if (!n) return false;
            Assign(p, Vector3((*n)[0], (*n)[1], n->size() == 3 ? (*n)[2] : 0.0f));
            return true;
        }
        case Type::Color: {
            auto c = ReadColor(v);
            if (!c) return false;
            Assign(p, *c);
            return true;
        }
        case Type::Quaternion: {
            auto q = ReadRotation(v);
            if (!q) return false;
            Assign(p, *q);
            return true;
        }
        case Type::Rect: {
            auto n = ReadNumbers(v, 4, 4);
            if (!n) return false;
            Assign(p, Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]));
            return true;
        }
        case Type::Enum: {
            auto i = ReadEnum(*slot.enumInfo, v);
            if (!i) return false;
            // Goes through the typed setter, since the size of the enum's underlying type is not
            // known here.
            slot.enumInfo->set(p, *i);
            return true;
        }
        // References, lists and structs are handled by Read before it gets here.
        default:
            return false;
    }
}
}  // namespace

namespace FieldJson {

// Handles references, lists and structs itself, recursing into the last two, and leaves the rest
// to ReadValue. A value of the wrong shape adds an error and leaves the field unchanged; reading
// then goes on, so one pass can collect many problems.
void Read(const FieldSlot& slot, const json& value, FieldReadMode mode, const ReferenceReader& refs,
          const std::string& path, FieldErrors& errors) {
    switch (slot.type) {
        case Type::ObjectRef:
            // Null clears the reference. A text is only passed on, together with the slot; a
            // reader that records it for later relies on the slot's address staying valid.
            if (value.is_null()) {
                slot.refInfo->set(slot.ptr, nullptr);
            } else if (value.is_string()) {
                refs(slot, value.get<std::string>(), path);
            } else {
                errors.Add(path, Expectation(slot.type));
            }
            return;
        case Type::List: {
            if (!value.is_array()) {
                errors.Add(path, Expectation(slot.type));
                return;
            }
            // The list takes its final size before any element is read, so element addresses
            // handed to `refs` are not moved by later growth. Elements that already existed keep
            // the fields the JSON does not mention; surplus ones are dropped.
            slot.listInfo->resize(slot.ptr, value.size());
            // Indices become path parts: the third element of "a/list" reports its errors under
            // "a/list/2".
            for (size_t i = 0; i < value.size(); ++i)
                Read(slot.listInfo->element(slot.ptr, i), value[i], mode, refs,
                     path + "/" + std::to_string(i), errors);
            return;
        }
        case Type::Struct:
            if (!value.is_object()) {
                errors.Add(path, Expectation(slot.type));
                return;
            }
            // The mode is passed down, so a nested struct in an asset is held to the same
            // strictness as its parent.
            ReadObject([&](FieldVisitor& v) { slot.visitStruct(slot.ptr, v); }, value, mode, refs,
                       path, errors);
            return;
        default:
            if (!ReadValue(slot, value)) errors.Add(path, Expectation(slot.type));
    }
}

// The counterpart of Read: it produces shapes that Read accepts, always choosing the fullest one,
// such as three numbers for a Vector3 and four for a rotation.
json Write(const FieldSlot& slot, const ReferenceWriter& refs) {
    const void* p = slot.ptr;
    switch (slot.type) {
        case Type::Bool:
            return *static_cast<const bool*>(p);
        case Type::Int:
            return *static_cast<const int*>(p);
        case Type::Int64:
            return *static_cast<const long long*>(p);
        case Type::Float:
            // The float is widened to double, so 0.1f comes out as 0.10000000149011612; narrowing
            // it on reading gives back the same float.
            return WriteFloat(*static_cast<const float*>(p));
        case Type::Double:
            return WriteFloat(*static_cast<const double*>(p));
        case Type::String:
            return *static_cast<const std::string*>(p);
        case Type::Vector2: {
            auto v = *static_cast<const Vector2*>(p);
            return json::array({WriteFloat(v.x), WriteFloat(v.y)});
        }
        case Type::Vector3: {
            auto v = *static_cast<const Vector3*>(p);
            return json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)});
        }
        case Type::Color: {
            auto c = *static_cast<const Color*>(p);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case Type::Quaternion: {
            auto q = *static_cast<const Quaternion*>(p);
            return json::array({q.x, q.y, q.z, q.w});
        }
        case Type::Rect: {
            auto r = *static_cast<const Rect*>(p);
            return json::array({r.x, r.y, r.width, r.height});
        }
        case Type::Enum: {
            int i = slot.enumInfo->get(p);
            // A value without a name is written as its number, so that it stays visible in the
            // output. ReadEnum would refuse that number.
            if (i >= 0 && i < slot.enumInfo->count) return slot.enumInfo->names[i];
            return i;
        }
        case Type::ObjectRef: {
            Object* target = slot.refInfo->get(p);
            // The writer is called only for a live target; an empty reference becomes null here.
            return target ? refs(target) : json(nullptr);
        }
        case Type::List: {
            json out = json::array();
            size_t n = slot.listInfo->size(p);
            for (size_t i = 0; i < n; ++i)
                out.push_back(Write(slot.listInfo->element(slot.ptr, i), refs));
            return out;
        }
        case Type::Struct:
            return WriteObject([&](FieldVisitor& v) { slot.visitStruct(slot.ptr, v); }, true, refs);
    }
    return nullptr;
}

// Goes through the declared fields first and looks each one up in the JSON, then goes through the
// JSON keys to find those that no field claimed. A field missing from the JSON keeps its current
// value, which is how defaults set in the class survive.
void ReadObject(const std::function<void(FieldVisitor&)>& visit, const json& object,
                FieldReadMode mode, const ReferenceReader& refs, const std::string& path,
                FieldErrors& errors) {
    std::set<std::string> known;
    for (auto& e : Collect(visit)) {
        // Recorded before any check, so a state field in an asset gets the runtime-state error
        // alone and is not reported as unknown too.
        known.insert(e.name);
        auto it = object.find(e.name);
        if (it == object.end()) continue;
        std::string fieldPath = path + "/" + e.name;
        if (e.kind == FieldKind::State && mode == FieldReadMode::Asset) {
            errors.Add(fieldPath, "is runtime state and cannot be set by an asset");
            continue;
        }
        Read(e.slot, *it, mode, refs, fieldPath, errors);
    }
    // In Plain mode this pass reports nothing, and extra members are passed over.
    for (auto& [key, value] : object.items())
        if (mode == FieldReadMode::Asset && !known.count(key))
            errors.Add(path + "/" + key, "unknown field");
}

// Each field is stored under its declared name, so two fields with one name would leave only the
// later value.
json WriteObject(const std::function<void(FieldVisitor&)>& visit, bool includeState,
                 const ReferenceWriter& refs) {
    json out = json::object();
    // State fields are left out unless asked for, since ReadObject refuses them in Asset mode.
    for (auto& e : Collect(visit))
        if (includeState || e.kind == FieldKind::Setting) out[e.name] = Write(e.slot, refs);
    return out;
}

// The slot is returned by value but still points into the visited object, so it must not outlive
// that object.
std::optional<FieldSlot> FindField(const std::function<void(FieldVisitor&)>& visit,
                                   const std::string& name) {
    for (auto& e : Collect(visit))
        if (e.name == name) return e.slot;
    return std::nullopt;
}

namespace {
// Declared ahead because CopySlot and CopyVisited call each other for nested structs.
void CopySlot(const FieldSlot& from, const FieldSlot& to,
              const std::function<Object*(Object*)>& mapRef);

// Pairs fields by position, not by name, so both visits must declare the same fields in the same
// order. The double bound only prevents reading past the shorter list; it does not realign the
// fields.
void CopyVisited(const std::function<void(FieldVisitor&)>& visitFrom,
                 const std::function<void(FieldVisitor&)>& visitTo,
                 const std::function<Object*(Object*)>& mapRef) {
    auto from = Collect(visitFrom);
    auto to = Collect(visitTo);
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        CopySlot(from[i].slot, to[i].slot, mapRef);
}

void CopySlot(const FieldSlot& from, const FieldSlot& to,
              const std::function<Object*(Object*)>& mapRef) {
    // Only the source's type is looked at, and the target's pointer is cast to the same type. A
    // pair of different types would corrupt the target.
    switch (from.type) {
        case Type::Bool:
            Assign(to.ptr, *static_cast<const bool*>(from.ptr));
            return;
        case Type::Int:
            Assign(to.ptr, *static_cast<const int*>(from.ptr));
            return;
        case Type::Int64:
            Assign(to.ptr, *static_cast<const long long*>(from.ptr));
            return;
        case Type::Float:
            Assign(to.ptr, *static_cast<const float*>(from.ptr));
            return;
        case Type::Double:
            Assign(to.ptr, *static_cast<const double*>(from.ptr));
            return;
        case Type::String:
            Assign(to.ptr, *static_cast<const std::string*>(from.ptr));
            return;
        case Type::Vector2:
            Assign(to.ptr, *static_cast<const Vector2*>(from.ptr));
            return;
        case Type::Vector3:
            Assign(to.ptr, *static_cast<const Vector3*>(from.ptr));
            return;
        case Type::Color:
            Assign(to.ptr, *static_cast<const Color*>(from.ptr));
            return;
        case Type::Quaternion:
            Assign(to.ptr, *static_cast<const Quaternion*>(from.ptr));
            return;
        case Type::Rect:
            Assign(to.ptr, *static_cast<const Rect*>(from.ptr));
            return;
        case Type::Enum:
            to.enumInfo->set(to.ptr, from.enumInfo->get(from.ptr));
            return;
        case Type::ObjectRef:
            // `mapRef` is also called for an empty reference, so it must accept null. If the
            // object it returns is of the wrong type, the setter refuses it and the target's field
            // stays as it was.
            to.refInfo->set(to.ptr, mapRef(from.refInfo->get(from.ptr)));
            return;
        case Type::List: {
            size_t n = from.listInfo->size(from.ptr);
            // Resizing comes before any target element is asked for, as it may move the storage
            // and leave earlier element slots dangling.
            to.listInfo->resize(to.ptr, n);
            for (size_t i = 0; i < n; ++i)
                CopySlot(from.listInfo->element(from.ptr, i), to.listInfo->element(to.ptr, i),
                         mapRef);
            return;
        }
        case Type::Struct:
            CopyVisited([&](FieldVisitor& v) { from.visitStruct(from.ptr, v); },
                        [&](FieldVisitor& v) { to.visitStruct(to.ptr, v); }, mapRef);
            return;
    }
}
}  // namespace

// Copies state fields as well as settings, as nothing here looks at the field kind. The target
// must already exist, and values are written over its own.
void CopyFields(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo,
                const std::function<Object*(Object*)>& mapRef) {
    CopyVisited(visitFrom, visitTo, mapRef);
}

}  // namespace FieldJson
