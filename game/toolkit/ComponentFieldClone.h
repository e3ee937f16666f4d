// ComponentFieldClone: copies field values between components when its object is created,
// then removes itself. Each record names a source and a target component and pairs of
// dot-separated field paths ("settings.speed"); an empty target path means the source's.
// Paths walk the fields components declare in Visit, into nested records and through
// references to other components. Assets reference objects, so `fromComponent` /
// `toComponent` (registry type names) pick the component on the referenced object.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class ComponentFieldClone : public Behaviour {
    LOODASH_COMPONENT("ComponentFieldClone")

public:
    struct Strings {
        std::string from;
        std::string to;
        void Visit(FieldVisitor& v) {
            v("from", from);
            v("to", to);
        }
    };

    struct CloneFieldInfo {
        Ref<Component> from;
        std::string fromComponent;  // "" = `from` itself
        Ref<Component> to;
        std::string toComponent;
        std::vector<Strings> variables;
        void Visit(FieldVisitor& v) {
            v("from", from);
            v("fromComponent", fromComponent);
            v("to", to);
            v("toComponent", toComponent);
            v("variables", variables);
        }
    };

    // Writes the value at `sourcePath` of `source` into the field at `targetPath` of
    // `target`. Missing fields and values of another type are reported; a write through a
    // nested record on the target path lands in a copy of it and is lost, which is reported.
    static void copyVariable(Component* source, const std::string& sourcePath, Component* target,
                             const std::string& targetPath);

    void Visit(FieldVisitor& v) override { v("clonesInfo", clonesInfo); }
    void Awake() override;

    std::vector<CloneFieldInfo> clonesInfo;

private:
    Component* Pick(Component* referenced, const std::string& typeName) const;
};
