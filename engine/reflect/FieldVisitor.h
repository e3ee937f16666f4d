// FieldVisitor: each component declares its fields once,
//     void Visit(FieldVisitor& v) override { v("targetPos", targetPos); v.state("findedToilet",
//     findedToilet); }
// and that one declaration serves loading assets, saving them (tools), cloning live
// objects and the automation driver's reads. Settings come from assets; state is runtime
// only: readable, but an asset that sets it is a load error.
// A field is handed over as a FieldSlot, a small type-erased view, so that the JSON side
// lives in one place and component headers stay light.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

class FieldVisitor;
class GameObject;
// Scene handles are only named here, so that the scene can declare its own fields.
class Object;
template <class T>
class Ref;

enum class FieldKind { Setting, State };

// Names of an enum's values 0..N-1; declare with LOODASH_ENUM_NAMES(Type, "A", "B", ...).
template <class E>
struct EnumNames;

#define LOODASH_ENUM_NAMES(E, ...)                                     \
    template <>                                                        \
    struct EnumNames<E> {                                              \
        static constexpr const char* names[] = {__VA_ARGS__};          \
        static constexpr int count = sizeof(names) / sizeof(names[0]); \
    }

struct FieldSlot;

struct EnumInfo {
    const char* const* names;
    int count;
    int (*get)(const void*);
    void (*set)(void*, int);
};

struct RefInfo {
    Object* (*get)(const void*);
    bool (*set)(void*, Object*);  // false when the object is not of the field's type
    bool wantsGameObject;         // a game object, not a component on it
};

struct ListInfo {
    size_t (*size)(const void*);
    void (*resize)(void*, size_t);
    FieldSlot (*element)(void*, size_t);
};

struct FieldSlot {
    enum class Type {
        Bool,
        Int,
        Int64,
        Float,
        Double,
        String,
        Vector2,
        Vector3,
        Color,
        Quaternion,
        Rect,
        Enum,
        ObjectRef,
        List,
        Struct
    };
    Type type;
    void* ptr;
    const EnumInfo* enumInfo = nullptr;
    const RefInfo* refInfo = nullptr;
    const ListInfo* listInfo = nullptr;
    void (*visitStruct)(void*, FieldVisitor&) = nullptr;
};

template <class T>
FieldSlot SlotOf(T& value);

namespace field_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T, class = void>
struct HasVisit : std::false_type {};
template <class T>
struct HasVisit<T, std::void_t<decltype(std::declval<T&>().Visit(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

template <class E>
const EnumInfo* EnumInfoFor() {
    static const EnumInfo info{
        EnumNames<E>::names, EnumNames<E>::count,
        [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); },
        [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); }};
    return &info;
}

template <class T>
const RefInfo* RefInfoFor() {
    static const RefInfo info{
        [](const void* p) -> Object* { return static_cast<const Ref<T>*>(p)->get(); },
        [](void* p, Object* o) {
            if (!o) {
                *static_cast<Ref<T>*>(p) = nullptr;
                return true;
            }
            T* t = dynamic_cast<T*>(o);
            if (!t) return false;
            *static_cast<Ref<T>*>(p) = t;
            return true;
        },
        std::is_same_v<T, GameObject>};
    return &info;
}

template <class V>
const ListInfo* ListInfoFor() {
    static const ListInfo info{[](const void* p) { return static_cast<const V*>(p)->size(); },
                               [](void* p, size_t n) { static_cast<V*>(p)->resize(n); },
                               [](void* p, size_t i) { return SlotOf((*static_cast<V*>(p))[i]); }};
    return &info;
}
}  // namespace field_detail

template <class T>
FieldSlot SlotOf(T& value) {
    using Type = FieldSlot::Type;
    using namespace field_detail;
    void* p = &value;
    if constexpr (std::is_same_v<T, bool>)
        return {Type::Bool, p};
    else if constexpr (std::is_same_v<T, int>)
        return {Type::Int, p};
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>) {
        static_assert(sizeof(T) == 8);
        return {Type::Int64, p};
    } else if constexpr (std::is_same_v<T, float>)
        return {Type::Float, p};
    else if constexpr (std::is_same_v<T, double>)
        return {Type::Double, p};
    else if constexpr (std::is_same_v<T, std::string>)
        return {Type::String, p};
    else if constexpr (std::is_same_v<T, Vector2>)
        return {Type::Vector2, p};
    else if constexpr (std::is_same_v<T, Vector3>)
        return {Type::Vector3, p};
    else if constexpr (std::is_same_v<T, Color>)
        return {Type::Color, p};
    else if constexpr (std::is_same_v<T, Quaternion>)
        return {Type::Quaternion, p};
    else if constexpr (std::is_same_v<T, Rect>)
        return {Type::Rect, p};
    else if constexpr (std::is_enum_v<T>)
        return {Type::Enum, p, EnumInfoFor<T>()};
    else if constexpr (IsRef<T>::value)
        return {Type::ObjectRef, p, nullptr, RefInfoFor<typename IsRef<T>::Target>()};
    else if constexpr (IsVector<T>::value)
        return {Type::List, p, nullptr, nullptr, ListInfoFor<T>()};
    else if constexpr (HasVisit<T>::value)
        return {Type::Struct, p,
                nullptr,      nullptr,
                nullptr,      [](void* q, FieldVisitor& v) { static_cast<T*>(q)->Visit(v); }};
    else
        static_assert(sizeof(T) == 0, "this field type has no slot");
}

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, const FieldSlot& slot, FieldKind kind) = 0;

    template <class T>
    void operator()(const char* name, T& value) {
        Field(name, SlotOf(value), FieldKind::Setting);
    }
    template <class T>
    void state(const char* name, T& value) {
        Field(name, SlotOf(value), FieldKind::State);
    }
};
