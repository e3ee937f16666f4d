// SequenceAction: a process-wide queue of actions that run at the next engine step — when an
// active SequenceAction wakes or starts, at every fixed step, every frame and after all frame
// updates — each once, in posting order. An action posted while the queue runs waits for the
// next step. The queue survives scene changes.
#pragma once

#include <functional>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class SequenceAction : public Behaviour {
    LOODASH_COMPONENT("SequenceAction")

public:
    static void addAction(std::function<void()> action);
    static void clearAll();
    static bool haveAction() { return haveAction_; }

    // Runs the queued actions now.
    void UpdateAction();

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override { UpdateAction(); }
    void Update() override { UpdateAction(); }
    void LateUpdate() override { UpdateAction(); }

    bool UpdateOnAwake = true;
    bool UpdateOnStart = true;

private:
    static inline std::vector<std::function<void()>> actions_;
    static inline bool haveAction_ = false;
};
