// ComponentRegistry: type name → factory, so that assets and clones can create
// components by the names written in them. A component class registers itself in its
// source file with LOODASH_REGISTER_COMPONENT(Type).
#pragma once

#include <memory>
#include <string>
#include <vector>

// Named only: the registry sits below the scene, which registers its own Transform.
class Component;

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static void Register(const char* typeName, Factory factory);
    // The factory of that type, or null when the name is unknown.
    static Factory Find(const std::string& typeName);
    // A new component of that type, or null when the name is unknown. A template only so
    // that Component is complete where it is used, not here.
    template <class C = Component>
    static std::unique_ptr<C> Create(const std::string& typeName) {
        Factory factory = Find(typeName);
        return factory ? factory() : nullptr;
    }
    static bool Has(const std::string& typeName);
    static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() {
        ComponentRegistry::Register(T::kTypeName,
                                    [] { return std::unique_ptr<Component>(new T()); });
    }
};

#define LOODASH_REGISTRAR_NAME2(line) componentRegistrar_##line
#define LOODASH_REGISTRAR_NAME(line) LOODASH_REGISTRAR_NAME2(line)
#define LOODASH_REGISTER_COMPONENT(Type) \
    static const ComponentRegistrar<Type> LOODASH_REGISTRAR_NAME(__LINE__)
