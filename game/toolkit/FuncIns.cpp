// FuncIns: each overload over the engine's Instantiate.
#include "game/toolkit/FuncIns.h"

#include "engine/assets/Instantiate.h"
#include "engine/base/Debug.h"
#include "engine/ui/RectTransform.h"

// Puts a null check with an error report in front of the engine's Instantiate and returns the copy
// as the type that was passed in. The Transform overloads copy the owning game object and return
// the copy's transform, while the RectTransform overloads delegate to them and cast the result
// back. Only the overloads taking just a parent go on to updateSameSize.
bool FuncIns::Present(const void* original) {
    if (!original) Debug::LogError("FuncIns.Instantiate: the original is missing");
    return original != nullptr;
}

GameObject* FuncIns::Instantiate(GameObject* original, Vector3 position, Quaternion rotation) {
    // The leading :: selects the engine's free function; without it the name would resolve to this
    // class's own overloads.
    return Present(original) ? ::Instantiate(original, position, rotation) : nullptr;
}

Transform* FuncIns::Instantiate(Transform* original, Vector3 position, Quaternion rotation) {
    return Instantiate(original, position, rotation, nullptr);
}

Transform* FuncIns::Instantiate(Transform* original, Transform* parent) {
    if (!Present(original)) return nullptr;
    GameObject* copy = ::Instantiate(original->gameObject(), parent);
    if (!copy) return nullptr;
    updateSameSize(original, copy->transform());
    return copy->transform();
}

RectTransform* FuncIns::Instantiate(RectTransform* original, Transform* parent) {
    // The cast to Transform selects the other overload; without it this one would call itself
    // without end. A null result passes through dynamic_cast as null, so a failed copy needs no
    // check here.
    return dynamic_cast<RectTransform*>(Instantiate(static_cast<Transform*>(original), parent));
}

Transform* FuncIns::Instantiate(Transform* original) {
    if (!Present(original)) return nullptr;
    GameObject* copy = ::Instantiate(original->gameObject());
    return copy ? copy->transform() : nullptr;
}

Transform* FuncIns::Instantiate(Transform* original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    if (!Present(original)) return nullptr;
    GameObject* copy = ::Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? copy->transform() : nullptr;
}

RectTransform* FuncIns::Instantiate(RectTransform* original, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
    // As above, the upcast avoids self-recursion, and a copy whose transform is not a
    // RectTransform comes back as null.
    return dynamic_cast<RectTransform*>(
        Instantiate(static_cast<Transform*>(original), position, rotation, parent));
}

void FuncIns::updateSameSize(Transform* source, Transform* copy) {
    if (!source || !copy) {
        Debug::LogError("FuncIns.updateSameSize: the source or the copy is missing");
        return;
    }
    // A plain Transform source skips the rectangle step and gives only its local placement.
    if (auto* from = dynamic_cast<RectTransform*>(source)) {
        auto* to = dynamic_cast<RectTransform*>(copy);
        // This leaves before anything is written, so a mismatched copy keeps its local placement
        // too.
        if (!to) {
            Debug::LogError("FuncIns.updateSameSize: '" + copy->name() +
                            "' has no UI rectangle to match '" + source->name() + "'");
            return;
        }
        to->SetOffsetMax(from->offsetMax());
        to->SetOffsetMin(from->offsetMin());
        to->SetAnchorMin(from->anchorMin());
        to->SetAnchorMax(from->anchorMax());
    }
    copy->SetLocalPosition(source->localPosition());
    copy->SetLocalRotation(source->localRotation());
    copy->SetLocalScale(source->localScale());
}
