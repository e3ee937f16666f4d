// The frame, step by step (see FrameLoop.h for the order and why it is fixed).
#include "engine/scene/FrameLoop.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CallbackGuard.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

namespace {
// A slow frame runs at most this many fixed steps, so the game cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 8;

// Walks depth first, parent before children and components in the order they were added. An
// inactive object ends the walk of its branch, since nothing below it can be active.
void CollectActive(GameObject* go, std::vector<Behaviour*>& out) {
    if (!go->activeInHierarchy()) return;
    for (auto& c : go->components())
        if (c->isBehaviour()) {
            auto* b = static_cast<Behaviour*>(c.get());
            if (b->enabled()) out.push_back(b);
        }
    for (auto& child : go->children())
        CollectActive(child.get(), out);
}
}  // namespace

int FrameLoop::AddHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

// An id that matches no hook is ignored; ids count up from 1.
void FrameLoop::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void FrameLoop::RunHooks(Phase phase) {
    // A hook may add or remove hooks, so this phase's hooks run from a copy.
    std::vector<std::function<void()>> hooks;
    // Copying also means that a hook removed by an earlier one still runs in this pass, and an
    // added one waits for the next.
    for (const Hook& h : hooks_)
        if (h.phase == phase) hooks.push_back(h.run);
    for (auto& run : hooks)
        GuardCallback(nullptr, "engine hook", run);
}

std::vector<Behaviour*> FrameLoop::ActiveBehaviours() {
    static size_t lastCount = 0;  // the list is rebuilt several times a frame at about this size
    std::vector<Behaviour*> list;
    list.reserve(lastCount);
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            CollectActive(root.get(), list);
    lastCount = list.size();
    return list;
}

// The list is a snapshot, so the state is tested again just before each call: an earlier callback
// may have disabled this behaviour. One that woke after RunStarts has started_ false and gets no
// update callbacks until its Start has run in the next frame.
template <class Call>
void FrameLoop::ForEachActive(const std::vector<Behaviour*>& list, const char* name, Call call) {
    // Nothing is freed before step 11, so the pointers stay valid for the whole pass.
    for (Behaviour* b : list)
        if (b->started_ && b->isActiveAndEnabled()) GuardCallback(b, name, [&] { call(b); });
}

// Behaviours that become active during this pass are not in the list and start next frame.
void FrameLoop::RunStarts() {
    for (Behaviour* b : ActiveBehaviours()) {
        if (b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is logged once and not tried again.
        b->started_ = true;
        GuardCallback(b, "Start", [b] { b->Start(); });
    }
}

// Spends the accumulated time in whole fixed steps and carries the rest over. With a step of 0.02,
// an accumulator of 0.05 gives two steps and leaves 0.01 for the next frame.
void FrameLoop::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The small tolerance lets a step run when float rounding leaves the sum just short of it; the
    // accumulator may then end slightly below zero.
    while (fixedAccumulator_ >= Time::fixedDeltaTime() - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        ++steps;
        ForEachActive(ActiveBehaviours(), "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
        RunHooks(Phase::Physics);
    }
    // At the cap the backlog is dropped: 0.5 s with a 0.02 step runs 8 steps and discards the
    // remaining 0.34 s, so it does not burden later frames.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0f;
}

// The active list is rebuilt for each callback pass, so objects switched on or off by one step are
// seen by the next. Memory is held until step 11, which keeps the pointers of the earlier passes
// valid.
void FrameLoop::RunFrame(float unscaledSeconds, float realSeconds) {
    Time::BeginFrame(unscaledSeconds, realSeconds);                                  // 1
    RunHooks(Phase::Input);                                                          // 2
    RunStarts();                                                                     // 3
    RunFixedSteps();                                                                 // 4
    RunHooks(Phase::UIEvents);                                                       // 5
    ForEachActive(ActiveBehaviours(), "Update", [](Behaviour* b) { b->Update(); });  // 6
    RoutineScheduler::Tick();                                                        // 7
    MainThreadQueue::Drain();
    RunHooks(Phase::Tweens);                                                                 // 8
    ForEachActive(ActiveBehaviours(), "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });  // 9
    RoutineScheduler::TickEndOfFrame();                                                      // 10
    RunHooks(Phase::EndOfFrame);
    // Destroys precede scene loads and both precede Draw, so objects removed in this frame are
    // gone before drawing.
    DestroyQueue::Process();  // 11
    SceneManager::ProcessLoads();
    RunHooks(Phase::Draw);  // 12
}

// Needs only Awake, not Start, so a behaviour can be told of a pause before its first update.
void FrameLoop::BroadcastPause(bool paused) {
    for (Behaviour* b : ActiveBehaviours())
        if (b->awoken_)
            GuardCallback(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void FrameLoop::Reset() {
    // Scenes end first, so requests, routines or continuations left over from their teardown are
    // cleared by the resets below. Hooks stay registered.
    SceneManager::Reset();
    DestroyQueue::Reset();
    RoutineScheduler::Reset();
    MainThreadQueue::Reset();
    Time::Reset();
    fixedAccumulator_ = 0.0f;
}
