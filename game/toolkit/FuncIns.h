// FuncIns: the instantiation shortcuts scenes use — copies of objects, transforms and UI
// rectangles at a world placement or under a parent, and updateSameSize, which makes a copy
// take its source's rectangle and local placement. A missing original is reported and gives
// null.
#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"

class GameObject;
class RectTransform;
class Transform;

class FuncIns {
public:
    static GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation);
    static Transform* Instantiate(Transform* original, Vector3 position, Quaternion rotation);
    // Under `parent`, then updateSameSize from the original.
    static Transform* Instantiate(Transform* original, Transform* parent);
    static RectTransform* Instantiate(RectTransform* original, Transform* parent);
    static Transform* Instantiate(Transform* original);
    static Transform* Instantiate(Transform* original, Vector3 position, Quaternion rotation,
                                  Transform* parent);
    static RectTransform* Instantiate(RectTransform* original, Vector3 position,
                                      Quaternion rotation, Transform* parent);

    // A UI source gives its offsets and anchors first; then local position, rotation, scale.
    static void updateSameSize(Transform* source, Transform* copy);

private:
    static bool Present(const void* original);
};
