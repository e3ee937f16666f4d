// The registry's table; built during static initialisation, read afterwards.
#include "engine/reflect/ComponentRegistry.h"

#include <map>

namespace {
// Registrars in other source files run during static initialisation in no fixed order; a
// function-local static is built on first use, so the map exists for whichever comes first.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

void ComponentRegistry::Register(const char* typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[typeName] = factory;
}

ComponentRegistry::Factory ComponentRegistry::Find(const std::string& typeName) {
    auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second;
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // Map order makes the names sorted, whatever order they registered in.
    for (auto& [name, factory] : Table())
        names.push_back(name);
    return names;
}
