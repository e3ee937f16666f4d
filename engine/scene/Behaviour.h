// Behaviour: a component that the frame loop calls (Update Method pattern). It can be
// enabled and disabled, runs timed routines and delayed calls, and hears physics contacts
// and application pause. Callbacks that are not overridden do nothing.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Collider2D;
class Collision2D;

class Behaviour : public Component {
public:
    bool isBehaviour() const override { return true; }

    bool enabled() const { return enabled_; }
    // Runs OnEnable / OnDisable when the change matters to an awake, active object.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    void Invoke(std::function<void()> call, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Lifecycle bookkeeping, kept by GameObject and the frame loop.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class FrameLoop;
    friend class DestroyQueue;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
};
