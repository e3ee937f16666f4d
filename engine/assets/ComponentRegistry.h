// ComponentRegistry: type name → factory, so that assets and clones can create
// components by the names written in them. A component class registers itself in its
// source file with LOODASH_REGISTER_COMPONENT(Type).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    static void Register(const char* typeName, Factory factory);
    // A new component of that type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& typeName);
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
