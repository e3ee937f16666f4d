// Pointer routing: hit test, press, release and click per finger.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

// Runs once a frame from one shared hook, on the current event system only. Each touch is handled
// in turn: a press chooses the object that owns the finger and stores it in presses_, and the
// release takes that entry out again to send pointer-up and perhaps a click. Ownership stays with
// the pressed object wherever the finger is lifted. Hit tests read the element rectangles, which
// is why the hook lays out the canvases before processing.
LOODASH_REGISTER_COMPONENT(EventSystem);

namespace {
// The enabled components of an object that handle this kind of event.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject* object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object->components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler) continue;
        // Only behaviours have an enabled state to test; other components count as they are.
        if (component->isBehaviour() &&
            !static_cast<const Behaviour*>(component.get())->isActiveAndEnabled())
            continue;
        handlers.push_back(handler);
    }
    return handlers;
}

// The first object from `from` up through its parents that handles the event kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
    // An object whose handlers are all disabled is passed over, so a disabled button lets the
    // press through to its ancestors, while an enabled but non-interactable one still takes it.
    for (GameObject* g = from; g; g = g->parentObject())
        if (!HandlersOn<Handler>(g).empty()) return g;
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* object, const char* callback, Call call) {
    for (Handler* handler : HandlersOn<Handler>(object))
        GuardCallback(dynamic_cast<const Component*>(handler), callback, [&] { call(*handler); });
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    // Parents are put in front: Play under Menu under Root gives "Root/Menu/Play".
    for (const GameObject* g = object->parentObject(); g; g = g->parentObject())
        path = g->name() + "/" + path;
    return path;
}

PointerEventData EventFor(const Touch& touch) {
    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    return data;
}
}  // namespace

EventSystem* EventSystem::current() {
    // When the first one is disabled, the next in order of enabling takes over.
    return enabled_.empty() ? nullptr : enabled_.front();
}

void EventSystem::OnEnable() {
    InstallHook();
    if (!enabled_.empty())
        Debug::LogWarning("EventSystem on '" + name() + "': another one is already current");
    enabled_.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(enabled_, this);
    // A finger held at this moment gets no pointer-up or click later, as its release finds no
    // entry.
    presses_.clear();
    overUI_.clear();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    auto it = overUI_.find(fingerId);
    return it != overUI_.end() && it->second;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(InputState::kPrimaryFinger);
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    // Walks the draw order backwards, so the first match is the one on top. Graphics that are not
    // raycast targets are looked through: a label over a button need not block it.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<Graphic*> graphics = (*canvas)->Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
            if ((*graphic)->raycastTarget() && (*graphic)->Raycast(screenPoint))
                return (*graphic)->gameObject();
    }
    return nullptr;
}

void EventSystem::InstallHook() {
    if (hookInstalled_) return;
    FrameLoop::AddHook(FrameLoop::Phase::UIEvents, [] {
        Canvas::LayoutAll();
        if (EventSystem* system = current()) system->Process();
    });
    hookInstalled_ = true;
}

void EventSystem::Process() {
    overUI_.clear();
    std::vector<Touch> touches = Input::touches();
    for (const Touch& touch : touches) {
        bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Decided before any handler runs, so that a menu opened by this press does not count.
        overUI_[touch.fingerId] = !lifted && RaycastTop(touch.position);
        if (touch.phase == TouchPhase::Began)
            PressWith(touch);
        else if (lifted)
            ReleaseWith(touch, touch.phase == TouchPhase::Ended);
    }
    if (Input::mouseScrollDelta().sqrMagnitude() > 0.0f) ScrollWith(Input::mouseScrollDelta());
    // A finger that vanished without a release (input was reset) leaves no press behind.
    std::erase_if(presses_,
                  [](const auto& entry) { return !Input::state().FindTouch(entry.first); });
}

void EventSystem::PressWith(const Touch& touch) {
    GameObject* hit = RaycastTop(touch.position);
    lastPress_ = hit;
    // Stored as text, so the path stays readable after the object is gone.
    lastPressPath_ = hit ? PathOf(hit) : "";
    PointerEventData data = EventFor(touch);
    data.pressPosition = touch.position;
    data.hitObject = hit;
    GameObject* handler = hit ? HandlerObject<PointerDownHandler>(hit) : nullptr;
    if (handler) {
        data.pressObject = handler;
        Send<PointerDownHandler>(handler, "OnPointerDown",
                                 [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    } else if (hit) {
        // Nothing took pointer-down, so the click handler owns the finger without having been sent
        // a press.
        handler = HandlerObject<PointerClickHandler>(hit);
    }
    // Stored even with a null handler, which replaces any older entry for this finger; ReleaseWith
    // then sends nothing.
    presses_[touch.fingerId] = {handler, touch.position};
}

void EventSystem::ReleaseWith(const Touch& touch, bool canClick) {
    auto found = presses_.find(touch.fingerId);
    if (found == presses_.end()) return;
    // Copied and erased before any handler runs, because a handler may disable this system and so
    // clear presses_.
    Press press = found->second;
    presses_.erase(found);
    GameObject* handler = press.handler.get();
    if (!handler) return;

    GameObject* hit = RaycastTop(touch.position);
    PointerEventData data = EventFor(touch);
    data.pressPosition = press.position;
    data.hitObject = hit;
    data.pressObject = handler;
    Send<PointerUpHandler>(handler, "OnPointerUp",
                           [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // A release on a child of the pressed button still clicks, since both resolve to the button.
    // If the owner handles only pointer-down and an ancestor handles clicks, the lookup yields the
    // ancestor and no click is sent. The hit dates from before pointer-up, but this lookup runs
    // after it, so a click handler disabled there is no longer found.
    if (canClick && hit && HandlerObject<PointerClickHandler>(hit) == handler)
        Send<PointerClickHandler>(handler, "OnPointerClick",
                                  [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ScrollWith(Vector2 notches) {
    const Vector2 at(Input::mousePosition());
    GameObject* hit = RaycastTop(at);
    GameObject* handler = hit ? HandlerObject<ScrollHandler>(hit) : nullptr;
    if (!handler) return;
    PointerEventData data;
    data.position = at;
    data.hitObject = hit;
    data.scrollDelta = notches;
    Send<ScrollHandler>(handler, "OnScroll", [&](ScrollHandler& h) { h.OnScroll(data); });
}
