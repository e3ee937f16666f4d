// Parameters, state changes, clip playback and event delivery of the Animator.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Debug.h"
#include "engine/base/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"

// Plays one state's clip at a time, writing its sampled tracks to the object and its descendants.
// Enabling the component enters the start state; each update then advances the clock, sends the
// events passed, takes at most one transition and writes the tracks. Event receivers can call back
// in and change the state, disable the object or edit the state list in the middle of this. A
// counter raised on every state entry, together with the checks for playing and enabled, lets the
// callers notice that and drop work meant for the old state.
LOODASH_REGISTER_COMPONENT(Animator);

namespace {
// Events of a state that has just been entered include those at time 0.
constexpr float kBeforeStart = -1.0f;
}  // namespace

void Animator::Visit(FieldVisitor& v) {
    v("parameters", parameters);
    v("states", states);
    v("transitions", transitions);
    v("defaultState", defaultState);
    v("updateMode", updateMode);
}

// Filling in a default leaves an existing entry alone, so a parameter set before this runs keeps
// its value. Triggers start false. Tracks with keys out of order are reported here but still
// played.
void Animator::Awake() {
    for (const AnimatorParameter& p : parameters)
        values_.try_emplace(p.name, p.type == AnimatorParameter::Type::Bool && p.defaultBool);
    for (const AnimatorState& state : states)
        for (const AnimationTrack& track : state.clip.tracks)
            if (std::string problem = track.Problem(); !problem.empty())
                ReportOnce("state '" + state.name + "', track '" + track.path + "': " + problem);
}

// Each enabling starts again from the default state, or from the first state when none is named.
// An unknown default name enters nothing rather than falling back to the first state.
void Animator::OnEnable() {
    int start = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        start = StateIndex(defaultState);
        if (start < 0) ReportOnce("no default state '" + defaultState + "'");
    }
    if (start < 0) return;
    Enter(start);
    // Entering sends the events at time 0, and a receiver may have disabled the object by now.
    if (isActiveAndEnabled()) Apply();
}

void Animator::Update() {
    if (!Playing()) return;
    const unsigned entry = entries_;
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // If an event already moved the animator to another state, that state gets a frame of its own
    // before its transitions are tested.
    if (entries_ == entry && Playing()) TakeTransition();
    if (isActiveAndEnabled() && Playing()) Apply();
}

// The upper bound matters because the state list can shrink while an index into it is held.
bool Animator::Playing() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size());
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Expect(name, AnimatorParameter::Type::Bool, "SetBool")) values_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    return Expect(name, AnimatorParameter::Type::Bool, "GetBool") && Value(name);
}

// The trigger stays set across frames until a transition that tests it is taken or it is reset.
void Animator::SetTrigger(const std::string& name) {
    if (Expect(name, AnimatorParameter::Type::Trigger, "SetTrigger")) values_[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Expect(name, AnimatorParameter::Type::Trigger, "ResetTrigger")) values_[name] = false;
}

// Naming the current state restarts it from time 0. Transition conditions are not consulted and
// set triggers stay set.
void Animator::Play(const std::string& stateName) {
    int index = StateIndex(stateName);
    if (index < 0) {
        Debug::LogError("Animator on '" + name() + "': Play: no state '" + stateName + "'");
        return;
    }
    Enter(index);
    if (isActiveAndEnabled()) Apply();
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return Playing() ? states[current_].name : none;
}

const AnimatorParameter* Animator::FindParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Expect(const std::string& name, AnimatorParameter::Type type,
                                          const char* operation) const {
    const AnimatorParameter* p = FindParameter(name);
    if (!p || p->type != type) {
        Debug::LogError("Animator on '" + this->name() + "': " + operation + ": no " +
                        (type == AnimatorParameter::Type::Bool ? "bool" : "trigger") +
                        " parameter '" + name + "'");
        return nullptr;
    }
    return p;
}

// Falls back to the declared default when no value is stored, as before Awake has run or for a
// parameter added after it.
bool Animator::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return it->second;
    const AnimatorParameter* p = FindParameter(name);
    return p && p->type == AnimatorParameter::Type::Bool && p->defaultBool;
}

int Animator::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The counter must rise before the events go out, so that callers further up the stack see the
// change even when a receiver enters yet another state.
void Animator::Enter(int state) {
    current_ = state;
    stateTime_ = 0.0f;
    ++entries_;
    FireEvents(kBeforeStart, 0.0f);
}

// Maps total played time to a time within the clip: with length 2, a played time of 5 gives 1 when
// looping and 2 when not. The early return keeps fmod from dividing by zero.
float Animator::ClipTime(float played) const {
    const AnimationClip& clip = states[current_].clip;
    const float length = clip.length();
    if (length <= 0.0f) return 0.0f;
    return clip.loop ? std::fmod(played, length) : std::min(played, length);
}

void Animator::Advance(float seconds) {
    const AnimatorState& state = states[current_];
    const float length = state.clip.length();
    const float before = stateTime_;
    // Played time is not folded at the clip's end, which lets the wrap test and exit times count
    // from entry. The clamp stops a negative speed at the start.
    stateTime_ = std::max(0.0f, stateTime_ + seconds * state.speed);
    const float from = ClipTime(before);
    const float to = ClipTime(stateTime_);
    const bool wrapped = state.clip.loop && length > 0.0f &&
                         std::floor(stateTime_ / length) > std::floor(before / length);
    if (!wrapped) {
        FireEvents(from, to);
        return;
    }
    // A frame spanning several cycles sends the events of one wrap only.
    const unsigned entry = entries_;
    // With length 2, going from 1.8 to 2.3 sends the events after 1.8 up to 2, then those from 0
    // up to 0.3.
    FireEvents(from, length);
    if (entries_ == entry && Playing()) FireEvents(kBeforeStart, to);
}

void Animator::FireEvents(float after, float upTo) {
    const unsigned entry = entries_;
    // Copied: a receiver may change the animator's states.
    const std::vector<AnimationClip::Event> events = states[current_].clip.events;
    for (const AnimationClip::Event& event : events) {
        // The start is excluded and the end included, so consecutive frames send an event on their
        // shared boundary once. A finished clip that does not loop has an empty window and stays
        // quiet.
        if (event.time <= after || event.time > upTo) continue;
        SendEvent(event.function);
        if (entries_ != entry || !isActiveAndEnabled()) return;
    }
}

void Animator::SendEvent(const std::string& function) {
    bool handled = false;
    const auto& components = gameObject()->components();
    // Receivers may add components, so walk by index.
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[i].get()))
            handled = receiver->OnAnimationEvent(function) || handled;
    if (!handled) ReportOnce("no component answers the animation event '" + function + "'");
}

// List order is priority: the first transition that can be taken and has a known target wins.
void Animator::TakeTransition() {
    for (const AnimatorTransition& transition : transitions) {
        if (!CanTake(transition)) continue;
        int target = StateIndex(transition.to);
        if (target < 0) {
            ReportOnce("a transition leads to the unknown state '" + transition.to + "'");
            continue;
        }
        // Triggers are used up before entering, so one set again by the new state's first events
        // survives.
        for (const AnimatorTransition::Condition& c : transition.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameter);
            if (p && p->type == AnimatorParameter::Type::Trigger) values_[c.parameter] = false;
        }
        Enter(target);
        return;
    }
}

bool Animator::CanTake(const AnimatorTransition& transition) const {
    const std::string& current = states[current_].name;
    if (transition.fromAnyState()) {
        if (transition.to == current) return false;  // would restart the state every frame
    } else if (transition.from != current) {
        return false;
    }
    // Played time is compared unfolded, so a looping clip of length 2 passes this at any time from
    // 2 onwards.
    if (transition.hasExitTime && stateTime_ < states[current_].clip.length()) return false;
    for (const AnimatorTransition::Condition& c : transition.conditions)
        if (!Holds(c)) return false;
    return true;
}

// An unknown parameter fails the condition in either mode, so a misspelt name cannot pass as
// false.
bool Animator::Holds(const AnimatorTransition::Condition& condition) const {
    if (!FindParameter(condition.parameter)) {
        ReportOnce("a transition tests the unknown parameter '" + condition.parameter + "'");
        return false;
    }
    const bool value = Value(condition.parameter);
    return condition.mode == AnimatorTransition::Condition::Mode::If ? value : !value;
}

// Properties without a track in this state are not touched and keep what an earlier state left
// there.
void Animator::Apply() {
    const AnimatorState& state = states[current_];
    const float time = ClipTime(stateTime_);
    for (const AnimationTrack& track : state.clip.tracks)
        ApplyTrack(track, track.Evaluate(time));
}

void Animator::ApplyTrack(const AnimationTrack& track, Vector3 value) {
    // The path is looked up on each call, so children replaced during play are found.
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) {
        ReportOnce("no object '" + track.path + "' to animate");
        return;
    }
    switch (track.property) {
        case AnimatedProperty::LocalPosition:
            target->SetLocalPosition(value);
            return;
        case AnimatedProperty::LocalScale:
            target->SetLocalScale(value);
            return;
        case AnimatedProperty::LocalRotationZ:
            target->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, value.x));
            return;
        case AnimatedProperty::Alpha:
            // A Graphic takes precedence when the object has a SpriteRenderer as well.
            if (auto* graphic = target->GetComponent<Graphic>()) {
                graphic->SetAlpha(value.x);
            } else if (auto* sprite = target->GetComponent<SpriteRenderer>()) {
                sprite->color.a = value.x;
            } else {
                ReportOnce("'" + target->name() + "' has no graphic or sprite to fade");
            }
            return;
    }
}

// The full message text is the key, so a fault met every frame is logged once per animator.
void Animator::ReportOnce(const std::string& problem) const {
    if (reported_.insert(problem).second)
        Debug::LogError("Animator on '" + name() + "': " + problem);
}
