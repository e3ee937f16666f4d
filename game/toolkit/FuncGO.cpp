// FuncGO: timed routines and scene-object helpers.
#include "game/toolkit/FuncGO.h"

#include "engine/assets/FieldJson.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

// Builds coroutines that wait and then call an action, and gathers helpers that search or extend
// the scene. The routines take their callables by value, so these live in the coroutine across its
// suspension rather than dangling once the caller returns. Both canvas lookups share one scan,
// which topCanvas wraps with an error report and CanvasTransformOrNull leaves silent. Both forms
// of getParents share one upward walk and differ only in the test that stops it.
Routine FuncGO::JumpFrame(std::function<void()> action, int Frames) {
    for (int i = 0; i < Frames; ++i)
        co_await NextFrame{};
    action();
}

Routine FuncGO::delayRoutine(std::function<void()> action, float delay) {
    co_await Seconds{delay};
    action();
}

Routine FuncGO::delayRoutineRealtime(std::function<void()> action, float delay) {
    co_await RealSeconds{delay};
    action();
}

Routine FuncGO::WaitRoutine(std::function<bool()> condition, std::function<void()> action) {
    co_await Until{std::move(condition)};
    action();
}

Canvas* FuncGO::FindTopCanvas() {
    Canvas* top = nullptr;
    // Orders 0, 5, 5 give the second 5, because >= lets a later canvas replace an equal one.
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
        if (!top || canvas->sortingOrder() >= top->sortingOrder()) top = canvas;
    return top;
}

Canvas* FuncGO::topCanvas() {
    Canvas* top = FindTopCanvas();
    if (!top) Debug::LogError("FuncGO.topCanvas: there is no canvas in the loaded scenes");
    return top;
}

// Stays silent without a canvas, since InstantiatePopup then uses null to place its copy at the
// scene root.
Transform* FuncGO::CanvasTransformOrNull() {
    Canvas* top = FindTopCanvas();
    return top ? top->transform() : nullptr;
}

std::vector<Transform*> FuncGO::getParents(Transform* transform) {
    return ParentsUntil(transform, [](const Transform&) { return false; });
}

std::vector<Transform*> FuncGO::ParentsUntil(Transform* transform,
                                             const std::function<bool(const Transform&)>& isLast) {
    std::vector<Transform*> chain;
    if (!transform) {
        Debug::LogError("FuncGO.getParents: the transform is missing");
        return chain;
    }
    chain.push_back(transform);
    for (Transform* p = transform->parent(); p; p = p->parent()) {
        // Added before the test, so the matching ancestor is part of the chain. The starting
        // transform is not tested, so a match on it does not stop the walk.
        chain.push_back(p);
        if (isLast(*p)) break;
    }
    return chain;
}

void FuncGO::CopyDeclaredFields(Component* source, Component* destination) {
    if (!source || !destination) {
        Debug::LogError("FuncGO.CopyComponent: the source or the destination is missing");
        return;
    }
    // The last callback maps an object to itself, so a reference is passed on as it is, not
    // exchanged for another object.
    FieldJson::CopyFields([source](FieldVisitor& v) { source->Visit(v); },
                          [destination](FieldVisitor& v) { destination->Visit(v); },
                          [](Object* o) { return o; });
}

void FuncGO::addEventTrigger(Transform* transform, EventTriggerType kind,
                             std::function<void()> action) {
    if (!transform || !action) {
        Debug::LogError("FuncGO.addEventTrigger: the transform or the action is missing");
        return;
    }
    GameObject* go = transform->gameObject();
    auto* trigger = go->GetComponent<EventTrigger>();
    // An existing trigger is reused, so repeated calls add entries to one component.
    if (!trigger) trigger = go->AddComponent<EventTrigger>();
    trigger->AddEntry(kind).callback.AddListener(
        [action = std::move(action)](const PointerEventData&) { action(); });
}
