// FuncGO: helpers for scene objects — the four timed routines (after frames, after game
// seconds, after real seconds, once a condition holds) that a caller starts on a component
// of its choice, the top-most canvas, the parent chain, pointer callbacks on an object,
// copying a component's fields, and popups instantiated under the top-most canvas.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/base/Debug.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"

class Canvas;

class FuncGO {
public:
    // Nothing runs until the returned routine is started; each runs its action once.
    // `Frames` <= 0 runs the action as the routine starts; n >= 1 in the n-th frame after.
    static Routine JumpFrame(std::function<void()> action, int Frames);
    static Routine delayRoutine(std::function<void()> action, float delay);
    static Routine delayRoutineRealtime(std::function<void()> action, float delay);
    // The condition is first tested in the frame after the start, then once per frame.
    static Routine WaitRoutine(std::function<bool()> condition, std::function<void()> action);

    // Of the active canvases in the loaded scenes, the one with the highest sorting order
    // (the last found among equals); null, reported, when there is none.
    static Canvas* topCanvas();

    // The transform, its parent, and so on up to the root.
    static std::vector<Transform*> getParents(Transform* transform);
    // The same, ending with the first ancestor that carries a T.
    template <class T>
    static std::vector<Transform*> getParents(Transform* transform) {
        return ParentsUntil(transform,
                            [](const Transform& t) { return t.GetComponent<T>() != nullptr; });
    }

    // Runs `action` on the pointer event `kind` of the object, adding an EventTrigger if needed.
    static void addEventTrigger(Transform* transform, EventTriggerType kind,
                                std::function<void()> action);

    // Copies every field the type declares, in declaration order; returns `destination`.
    template <class T>
    static T* CopyComponent(T* source, T* destination) {
        CopyDeclaredFields(source, destination);
        return destination;
    }

    // A copy of the prefab at `resource`, under the top-most canvas keeping its local
    // placement (at the scene root without a canvas); its T, or null when it cannot be made.
    template <class T>
    static T* InstantiatePopup(const std::string& resource) {
        GameObject* prefab = Resources::LoadPrefab(resource);
        if (!prefab) return nullptr;
        if (!prefab->GetComponent<T>()) {
            Debug::LogError("FuncGO.InstantiatePopup: prefab '" + resource + "' has no " +
                            T::kTypeName);
            return nullptr;
        }
        GameObject* copy = Instantiate(prefab, CanvasTransformOrNull());
        return copy ? copy->GetComponent<T>() : nullptr;
    }

private:
    static void CopyDeclaredFields(Component* source, Component* destination);
    static std::vector<Transform*> ParentsUntil(
        Transform* transform, const std::function<bool(const Transform&)>& isLast);
    static Canvas* FindTopCanvas();
    static Transform* CanvasTransformOrNull();
};
