// EscapeDetector: routes the back key (Escape) to one listener: of the enabled detectors,
// the one with the highest `invokeOrder` (among equals, the one enabled last) runs its
// `onEscape`. So a dialog opened over a menu takes the press and the menu does not.
#pragma once

#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"

class EscapeDetector : public Behaviour {
    LOODASH_COMPONENT("EscapeDetector")

public:
    void Visit(FieldVisitor& v) override { v("invokeOrder", invokeOrder); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Enabled detectors by ascending invokeOrder; the last one gets the press.
    static const std::vector<EscapeDetector*>& escapers() { return escapers_; }

    ActionList<> onEscape;
    int invokeOrder = 0;

private:
    void Leave();

    static inline std::vector<EscapeDetector*> escapers_;
    // The frame whose press was handed out: a listener that disables itself must not pass
    // the same press on to the next one.
    static inline int handledFrame_ = -1;
};
