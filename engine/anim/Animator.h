// Animator: a small state machine that plays property animations defined in the asset.
// Bool and trigger parameters drive transitions between states; each state plays a clip
// whose tracks set the local position, scale, z rotation or alpha (of a UI graphic or a
// sprite) of the object or of objects below it, and whose events reach the
// AnimationEventReceiver components of the object. Enabling the animator starts its default
// state from the beginning; it advances every frame on game time, or on real time in
// UnscaledTime mode, and a transition it takes applies at once (no blending).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

class Animator : public Behaviour {
    LOODASH_COMPONENT("Animator")

public:
    enum class UpdateMode { Normal, UnscaledTime };

    void Visit(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Unknown names, and parameters of the other kind, are reported and change nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Enters a state now, from the start of its clip.
    void Play(const std::string& stateName);

    // "" while no state is playing.
    const std::string& currentStateName() const;
    // Seconds the current state has played, at its speed.
    float stateTime() const { return stateTime_; }

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // "" plays the first state
    UpdateMode updateMode = UpdateMode::Normal;

private:
    // A state is current (code may have changed the states since it was entered).
    bool Playing() const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    // The parameter when it exists and has the kind `type`; else reports and gives null.
    const AnimatorParameter* Expect(const std::string& name, AnimatorParameter::Type type,
                                    const char* operation) const;
    bool Value(const std::string& name) const;
    int StateIndex(const std::string& name) const;

    void Enter(int state);
    void Advance(float seconds);
    // Sends the events of the current clip timed in (after, upTo].
    void FireEvents(float after, float upTo);
    void SendEvent(const std::string& function);
    void TakeTransition();
    bool CanTake(const AnimatorTransition& transition) const;
    bool Holds(const AnimatorTransition::Condition& condition) const;
    void Apply();
    void ApplyTrack(const AnimationTrack& track, Vector3 value);
    // Where the current clip is after `played` seconds in the state.
    float ClipTime(float played) const;
    void ReportOnce(const std::string& problem) const;

    std::map<std::string, bool> values_;
    int current_ = -1;
    float stateTime_ = 0.0f;
    // Counts state entries, so that an event which switches state stops the old clip.
    unsigned entries_ = 0;
    mutable std::set<std::string> reported_;
};

LOODASH_ENUM_NAMES(Animator::UpdateMode, "Normal", "UnscaledTime");
