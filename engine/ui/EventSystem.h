// EventSystem: turns this frame's touches into UI pointer events. In the frame loop's UI
// phase (after physics, before Update) it lays the canvases out, then for every finger
// (the primary pointer is both mouse button 0 and finger 0):
//   - a press finds the top-most raycast-target graphic under it (the last one drawn: higher
//     canvas sorting order first, then later in hierarchy) and sends pointer-down to the
//     first object from there up that handles it (else the first that handles clicks);
//   - the release sends pointer-up to that same object, and pointer-click when the release
//     lands on the element that resolves to it; a canceled touch gets no click;
//   - a mouse wheel turn goes to the first object that handles scrolling, from the element
//     under the mouse up.
// It also answers whether a finger is over UI, for game code that must ignore touches on
// menus. The first enabled event system is the current one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIBehaviour.h"

class GameObject;

class EventSystem : public UIBehaviour {
    LOODASH_COMPONENT("EventSystem")

public:
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;

    // Whether the finger was down over a raycast-target graphic of an enabled canvas when
    // this frame's events ran (false in the frame it lifts, as it is no longer down).
    bool IsPointerOverGameObject(int fingerId) const;
    // The primary pointer (finger 0).
    bool IsPointerOverGameObject() const;

    // The object of the top-most raycast-target graphic at a screen point, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // The element the last press landed on (null when it hit no UI, or it is gone) and its
    // path of names from the scene root ("" for no UI).
    GameObject* lastPressObject() const { return lastPress_.get(); }
    const std::string& lastPressPath() const { return lastPressPath_; }

private:
    struct Press {
        Ref<GameObject> handler;  // the object that took the press; it gets the release
        Vector2 position;
    };

    static void InstallHook();
    void Process();
    void PressWith(const Touch& touch);
    void ReleaseWith(const Touch& touch, bool canClick);
    void ScrollWith(Vector2 notches);

    std::map<int, Press> presses_;
    std::map<int, bool> overUI_;
    Ref<GameObject> lastPress_;
    std::string lastPressPath_;

    static inline std::vector<EventSystem*> enabled_;
    static inline bool hookInstalled_ = false;
};
