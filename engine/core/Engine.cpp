/*
 * Drives the world one frame at a time: Tick advances the clock, then runs physics steps, Start
 * calls, Update, delayed calls, routines, LateUpdate, rendering, destruction and last a requested
 * scene switch. Callbacks may create, disable or destroy objects while a list is being walked, so
 * loops use copies, or indexes up to a count taken at the start, and lists are compacted after a
 * pass rather than during it. Components carry slots and counters that mirror the engine's lists,
 * and both sides must change together. Engines can nest, each remembering the one that was current
 * before it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallbackProfiler.h"
#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RunState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// Runs one callback so that an exception ends that callback and not the frame: it is logged with
// the type and step, and the caller carries on. The caller must keep the component alive, because
// the handlers read its name after the callback.
template <class F>
void guarded(Component* c, const char* step, F&& f) {
    CallbackProfiler::Scope timed(c);
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(c->typeName()) + "." + step + " on '" + c->name() + "'");
    } catch (...) {
        Log::Exception(std::string(c->typeName()) + "." + step + ": unknown exception");
    }
}

template <class F>
void forEachInTree(GameObject* go, F&& f) {
    // The parent comes before its children, and the snapshot is taken after f has run on it, so
    // children that f adds are visited too. A destroyed child is skipped with everything below it.
    f(go);
    for (Transform* child : go->transform()->childrenSnapshot())
        if (!child->gameObject()->isDestroyed()) forEachInTree(child->gameObject(), f);
}
}  // namespace

namespace detail {
// These read whichever engine is current, so with nested engines the answer depends on which one
// is ticking.
double scaledTimeNow() { return Engine::current().clock().time; }
double unscaledTimeNow() { return Engine::current().clock().unscaledTime; }
long long frameNow() { return Engine::current().clock().frameCount; }
long long fixedStepNow() { return Engine::current().clock().fixedStepCount; }
}  // namespace detail

Engine::Engine() : Engine(Stand::Run) {}

Engine::Engine(Stand stand) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    previous_ = g_current;
    // Set before RunState::Reset below, so that code run by the reset finds this engine as the
    // current one.
    g_current = this;
    // An engine made while another runs (a test's world for one scene) belongs to that run.
    fallback_ = stand == Stand::Fallback;
    // Example: the first engine starts a run, a second made while the first is current does not,
    // and one made when just the fallback is current does.
    startsRun_ = !fallback_ && (previous_ == nullptr || previous_->fallback_);
    if (startsRun_) RunState::Reset();
}

Engine::~Engine() {
    // Tear down everything so that destroy steps run and no routine or delayed call outlives its owner.
    try {
        for (auto& s : scenes_) teardownScene(s.get());
        teardownScene(persistent_.get());
        flushDestroyed();
    } catch (...) {
    }
    // A coroutine frame is not freed along with its handle, so the remaining frames are destroyed
    // by hand, which also runs the destructors of their locals.
    for (auto& r : routines_) {
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    routines_.clear();
    // What the run kept outside its scenes goes with it, while the modules its objects were made with remain.
    if (startsRun_) {
        try {
            RunState::Reset();
        } catch (const std::exception& e) {
            Log::Exception(e, "ending the run");
        }
    }
    // Owned modules go last: components tear down through them above.
    while (!ownedModules_.empty()) {
        // Last adopted goes first. The module is freed at the end of each turn, after RemoveModule
        // has taken its pointer out of modules_.
        std::unique_ptr<EngineModule> m = std::move(ownedModules_.back());
        ownedModules_.pop_back();
        RemoveModule(m.get());
    }
    if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
    // The fallback makes itself current in its constructor, so later calls find g_current set. It
    // is held by a plain pointer, so its destructor does not run at program exit.
    if (g_current == nullptr) {
        // Code that runs outside any engine (a tool, a test without a world) gets one that is never a run of its
        // own, so it does not reset the game's record behind the code's back.
        static Engine* fallback = new Engine(Stand::Fallback);
        return *fallback;
    }
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void Engine::AddModule(EngineModule* module) {
    modules_.push_back(module);
    // The stable sort keeps modules of equal order in the order they were added: 10, 20 and then a
    // new 10 gives old 10, new 10, 20.
    std::stable_sort(modules_.begin(), modules_.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
}

// Ends the module's frame calls without freeing it; an adopted one stays owned by ownedModules_.
void Engine::RemoveModule(EngineModule* module) { std::erase(modules_, module); }

EngineModule* Engine::AdoptModule(std::unique_ptr<EngineModule> module) {
    EngineModule* raw = module.get();
    ownedModules_.push_back(std::move(module));
    AddModule(raw);
    return raw;
}

// ---- creation and enable ----

void Engine::BeginCreationBatch() { ++batchDepth_; }

// Batches nest: at depth 2 the first call just counts down and the second wakes the queue. A call
// with no open batch is ignored.
void Engine::EndCreationBatch() {
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    // Steps run here may create more objects; those run at once since no batch is open now.
    while (!awakeQueue_.empty()) {
        // The queue is moved out first, so a step may open and close a batch of its own without
        // disturbing the list being walked.
        auto queue = std::move(awakeQueue_);
        awakeQueue_.clear();
        for (auto& w : queue)
            if (auto o = w.lock()) runAwakes(static_cast<GameObject*>(o.get()));
    }
}

void Engine::queueAwake(GameObject* go) {
    if (batchDepth_ > 0) {
        // The reference is weak, so an object freed before the batch ends is passed over.
        awakeQueue_.push_back(go->weak_from_this());
        return;
    }
    runAwakes(go);
}

// Runs Awake and then OnEnable for one component before moving to the next, in the order of
// components_. It may be called again for the same object: awoken_ limits Awake to one run, and
// enabledCalled_ skips components whose OnEnable has already run.
void Engine::runAwakes(GameObject* go) {
    if (go->isDestroyed() || !go->activeInHierarchy()) return;
    auto keep = go->shared_from_this();
    // The copy keeps the components alive if a step removes them; components that a step adds are
    // not part of this walk.
    auto snapshot = go->components_;
    for (auto& c : snapshot) {
        if (c->isDestroyed() || c->isTransform_) continue;
        // A step may have deactivated the object. The components after it then stay unawoken and
        // wait for a later call.
        if (!go->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            guarded(c.get(), "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->isDestroyed() && go->activeInHierarchy()) {
            c->enabledCalled_ = true;
            onComponentEnabled(c.get());
            guarded(c.get(), "OnEnable", [&] { c->OnEnable(); });
        }
    }
}

void Engine::onComponentAdded(Component*) {}

void Engine::onComponentEnabled(Component* c) {
    for (int i = 0; i < 3; ++i) {
        // The loop index doubles as the bit number of kUpdate, kFixedUpdate and kLateUpdate and as
        // the list number runUpdates takes: callbacks_ of 5 joins lists 0 and 2. A slot of 0 or
        // more means the component is already listed.
        if (!(c->callbacks_ & (1u << i)) || c->updateSlot_[i] >= 0) continue;
        c->updateSlot_[i] = static_cast<int>(updateLists_[i].size());
        updateLists_[i].push_back(c);
    }
    // Being enabled twice before Start queues the component twice; flushStarts tests started_, so
    // Start still runs once.
    if (!c->started_) startQueue_.push_back(c->weak_from_this());
}

// Blanks the slots instead of erasing them, since a pass may be under way and other components'
// slots are indexes into the same list. Repeating the call does nothing, which teardownComponent
// relies on.
void Engine::onComponentDisabled(Component* c) {
    for (int i = 0; i < 3; ++i) {
        int slot = c->updateSlot_[i];
        if (slot < 0) continue;
        updateLists_[i][slot] = nullptr;
        c->updateSlot_[i] = -1;
        needsCompact_[i] = true;
    }
}

void Engine::flushStarts() {
    // Repeats until the queue is empty, so a component enabled by another's Start gets its own in
    // the same flush.
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& w : queue) {
            auto o = w.lock();
            if (!o) continue;
            auto* c = static_cast<Component*>(o.get());
            // One that is disabled by now leaves the queue here; onComponentEnabled queues it
            // again when it is next enabled.
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::runUpdates(int which) {
    auto& list = updateLists_[which];
    ++iterating_[which];
    // Components enabled during the pass land beyond this count and wait for the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c == nullptr || !c->started_ || c->pendingDestroy_) continue;
        auto keep = c->shared_from_this();
        switch (which) {
            case 0: guarded(c, "Update", [&] { c->Update(); }); break;
            case 1: guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); break;
            default: guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); break;
        }
    }
    // Compaction waits for the outermost pass, as moving entries would upset the index of an outer
    // loop. Order is kept and slots are rewritten: [A, null, C] becomes [A, C], and the slot of C
    // goes from 2 to 1.
    if (--iterating_[which] == 0 && needsCompact_[which]) {
        needsCompact_[which] = false;
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (list[r] == nullptr) continue;
            list[r]->updateSlot_[which] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
}

// ---- the frame ----

void Engine::Tick(float unscaledDt) {
    // Callbacks must reach this engine through Engine::current(), so it is made current for the
    // frame and the previous one is put back at the end.
    Engine* previousCurrent = g_current;
    g_current = this;
    auto& k = clock_;
    if (unscaledDt < 0) unscaledDt = 0;
    ++k.frameCount;
    k.unscaledDeltaTime = unscaledDt;
    k.unscaledTime += unscaledDt;
    k.realtimeSinceStartup += unscaledDt;
    // Filming: each frame advances game time by exactly one capture step, however long it took.
    const float frame = k.captureFramerate > 0 ? 1.0f / static_cast<float>(k.captureFramerate)
                                               : std::min(unscaledDt, k.maximumDeltaTime);
    // The cap applies to game time and not to unscaled time: with a maximum of 0.1 and a time
    // scale of 1, a stall of 0.5 adds 0.5 to unscaledTime but 0.1 to time.
    float dt = frame * k.timeScale;
    k.deltaTime = dt;
    k.time += dt;
    // Moves a fifth of the way to the new value: 0.020 followed by a delta of 0.030 gives 0.022.
    // The first frame has nothing to blend with and takes its delta as it is.
    k.smoothDeltaTime = k.frameCount == 1 ? dt : k.smoothDeltaTime + (dt - k.smoothDeltaTime) * 0.2f;

    for (auto* m : std::vector<EngineModule*>(modules_)) m->BeginFrame();
    MainThreadQueue::Drain();

    // Physics steps, counted in whole steps of the fixed time.
    k.fixedAccumulator += dt;
    int guard = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The small
    // tolerance admits a sum that rounding left just short of a step, and a fixed delta of zero
    // turns physics steps off.
    while (k.fixedDeltaTime > 0 && k.fixedAccumulator + 1e-7 >= k.fixedDeltaTime && guard < 64) {
        k.fixedAccumulator -= k.fixedDeltaTime;
        fixedStep();
        ++guard;
    }
    // At the limit the backlog is dropped, so that slow steps do not pile up still more work for
    // the following frames.
    if (guard == 64) k.fixedAccumulator = 0;

    flushStarts();
    runUpdates(0);
    runInvokes();
    runRoutines(false);
    for (auto* m : std::vector<EngineModule*>(modules_)) m->AfterUpdate();
    // Gives Start to components enabled during Update, delayed calls or routines, so they can take
    // part in this frame's LateUpdate although their first Update comes next frame.
    flushStarts();
    runUpdates(2);
    for (auto* m : std::vector<EngineModule*>(modules_)) m->Render();

    runRoutines(true);
    // Runs after the end-of-frame routines, so objects queued for destruction during the frame can
    // still be read until here.
    flushDestroyed();
    if (!pendingScene_.empty()) {
        // The switch waits until the update and routine passes are over. The name is moved out
        // first, so a request made while the new scene loads is kept for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        switchSceneNow(name);
    }
    for (auto* m : std::vector<EngineModule*>(modules_)) m->EndFrame();
    g_current = previousCurrent ? previousCurrent : this;
}

void Engine::RunFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) Tick(frameTime);
}

void Engine::fixedStep() {
    auto& k = clock_;
    k.inFixedStep = true;
    // During a physics step deltaTime reads as the fixed step; the frame's own value is put back
    // at the end.
    float savedDelta = k.deltaTime;
    k.deltaTime = k.fixedDeltaTime;
    k.fixedTime += k.fixedDeltaTime;
    ++k.fixedStepCount;
    flushStarts();
    runUpdates(1);
    for (auto* m : std::vector<EngineModule*>(modules_)) m->FixedStep(k.fixedDeltaTime);
    // Routines waiting for the physics step.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->killed || !s->handle) continue;
        auto& w = s->handle.promise().wait;
        // For this kind w.frame is compared with the step count, not the frame count: a wait
        // holding 7 ends in step 8 at the earliest.
        if (w.kind == RoutineWait::Kind::FixedStep && k.fixedStepCount > w.frame) resumeRoutine(s);
    }
    k.deltaTime = savedDelta;
    k.inFixedStep = false;
}

// ---- delayed calls ----

void Engine::addInvoke(Component* c, const std::string& name, double due, float rate) {
    invokes_.push_back({c, name, due, rate, ++nextInvokeId_, false});
    // The count must match the component's entries that are not cancelled, because cancelInvokes
    // and isInvoking return at once when it is zero.
    ++c->invokeCount_;
}

// Entries are marked rather than erased, since runInvokes may be walking the list by index. A null
// name cancels them all.
void Engine::cancelInvokes(Component* c, const std::string* name) {
    if (c->invokeCount_ == 0) return;
    for (auto& e : invokes_) {
        if (e.cancelled || e.component != c) continue;
        if (name && e.name != *name) continue;
        e.cancelled = true;
        --c->invokeCount_;
    }
}

bool Engine::isInvoking(const Component* c, const std::string* name) const {
    if (c->invokeCount_ == 0) return false;
    for (auto& e : invokes_)
        if (!e.cancelled && e.component == c && (!name || e.name == *name)) return true;
    return false;
}

void Engine::runInvokes() {
    if (invokes_.empty()) return;
    ++invokeIterating_;
    double now = clock_.time;
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        // Entries may be appended while we call; index and copy rather than keep references.
        if (invokes_[i].cancelled || invokes_[i].due > now) continue;
        Component* c = invokes_[i].component;
        std::string name = invokes_[i].name;
        long long id = invokes_[i].id;
        if (invokes_[i].rate < 0) {
            // Retired before the call, so that inside it IsInvoking no longer counts this entry
            // and the method may schedule itself again.
            invokes_[i].cancelled = true;
            --c->invokeCount_;
        } else {
            float rate = invokes_[i].rate;
            // The next time is counted from the due time, which avoids drift: a rate of 0.5 due at
            // 2.0 and run at 2.1 is next due at 2.5. Run as late as 3.2, that time has already
            // passed, so the line below sets 3.7 and the missed calls are dropped.
            invokes_[i].due = rate > 0 ? invokes_[i].due + rate : now + 1e-9;
            if (invokes_[i].due <= now) invokes_[i].due = now + (rate > 0 ? rate : 1e-9);
        }
        (void)id;
        // Entries hold a bare pointer, which is why teardownComponent cancels a component's calls;
        // this reference covers a call that destroys its own component.
        auto keep = c->shared_from_this();
        guarded(c, name.c_str(), [&] { c->CallMethod(name); });
    }
    if (--invokeIterating_ == 0) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- routines ----

std::shared_ptr<RoutineState> Engine::startRoutine(Component* owner, Routine routine) {
    auto h = routine.release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    h.promise().owner = owner;
    h.promise().state = s.get();
    ++owner->routineCount_;
    // Listed before the first resume, so that a StopAllCoroutines call made by the routine itself
    // finds it.
    routines_.push_back(s);
    resumeRoutine(s);
    return s;
}

void Engine::resumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->killed || s->running || !s->handle) return;
    auto keepOwner = s->owner->shared_from_this();
    CallbackProfiler::Scope timed(s->owner);
    s->running = true;
    // Cleared before resuming, so that an old deadline or condition does not carry over to the
    // next suspension.
    s->handle.promise().wait = RoutineWait{};
    s->handle.resume();
    s->running = false;
    // A routine stopped from within its own code is just marked killed, because a frame must not
    // be destroyed while it executes. Its count and frame are settled here once it has suspended.
    if (s->handle.done() || s->killed) {
        if (!s->done) {
            s->done = true;
            --s->owner->routineCount_;
        }
        s->handle.destroy();
        s->handle = {};
    }
}

void Engine::stopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->killed) return;
    s->killed = true;
    // When the routine is running, resumeRoutine does this part instead, so the owner's count
    // drops once either way.
    if (!s->running) {
        s->done = true;
        --s->owner->routineCount_;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

void Engine::stopRoutines(Component* owner) {
    if (owner->routineCount_ == 0) return;
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (s->owner == owner) stopRoutine(s);
}

// Called twice a frame: the first pass handles the ordinary waits and the second those for the end
// of the frame. Waits for a physics step are resumed by fixedStep.
void Engine::runRoutines(bool endOfFrame) {
    if (routines_.empty()) return;
    auto& k = clock_;
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->killed || !s->handle) continue;
        auto& w = s->handle.promise().wait;
        bool ready = false;
        using K = RoutineWait::Kind;
        switch (w.kind) {
            case K::None: ready = !endOfFrame; break;
            // A wait holding frame 10 is ready from frame 11, so a routine does not resume twice
            // in one frame through this wait.
            case K::NextFrame: ready = !endOfFrame && k.frameCount > w.frame; break;
            case K::ScaledTime: ready = !endOfFrame && k.time + 1e-9 >= w.until; break;
            case K::UnscaledTime: ready = !endOfFrame && k.unscaledTime + 1e-9 >= w.until; break;
            case K::Condition:
                if (!endOfFrame && k.frameCount > w.frame) {
                    try {
                        // An empty condition counts as met; one that throws ends the routine
                        // instead of being tried again each frame.
                        ready = w.condition ? w.condition() : true;
                    } catch (const std::exception& e) {
                        Log::Exception(e, "routine wait condition");
                        stopRoutine(s);
                        continue;
                    }
                }
                break;
            case K::EndOfFrame: ready = endOfFrame; break;
            case K::FixedStep: ready = false; break;
            // Stopping the awaited routine releases the waiter just as finishing does. If the
            // awaited one stands earlier in the list, the waiter can resume in this same pass.
            case K::Other: ready = !endOfFrame && (!w.other || w.other->done || w.other->killed); break;
        }
        if (ready) resumeRoutine(s);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->done && !s->running; });
}

// ---- destruction ----

void Engine::queueDestroy(Object* o, float delay) {
    // A due time of 0 means the next flush. Delays run in scaled time: a delay of 2 asked for at
    // time 5 falls due at 7, and a time scale of 0 holds it back.
    destroyQueue_.push_back({o->weak_from_this(), delay > 0 ? clock_.time + delay : 0.0});
}

void Engine::flushDestroyed() {
    // Destroy steps may queue more destruction, hence the repeated passes; whatever is left after
    // 16 waits for the next flush. A pass that destroys nothing ends the loop, since what remains
    // is not yet due.
    for (int pass = 0; pass < 16 && !destroyQueue_.empty(); ++pass) {
        std::vector<PendingDestroy> later;
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        bool any = false;
        for (auto& p : queue) {
            auto o = p.object.lock();
            if (!o || o->destroyed_) continue;
            if (p.due > 0 && clock_.time < p.due) {
                later.push_back(p);
                continue;
            }
            any = true;
            o->pendingDestroy_ = true;
            o->destroyNow();
        }
        for (auto& p : later) destroyQueue_.push_back(p);
        if (!any) break;
    }
}

void Engine::destroyObjectNow(Object* o) {
    if (o->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        teardownTree(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // A transform is not destroyed on its own; it goes with its object.
        if (c->isTransform_) return;
        // Erasing the entry from components_ may drop the last other owner while c is still in
        // use.
        auto keep = c->shared_from_this();
        teardownComponent(c);
        if (GameObject* go2 = c->gameObject_) {
            auto& comps = go2->components_;
            comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }), comps.end());
        }
    }
}

void Engine::teardownComponent(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        onComponentDisabled(c);
        guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->routineCount_ > 0) stopRoutines(c);
    // A component that never woke gets no OnDestroy. Since OnDestroy may start routines or delayed
    // calls, the clean-up of both follows it.
    if (c->awoken_) guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (c->routineCount_ > 0) stopRoutines(c);
    cancelInvokes(c, nullptr);
    onComponentDisabled(c);
    c->destroyed_ = true;
}

void Engine::teardownTree(GameObject* root) {
    auto keep = root->shared_from_this();
    root->pendingDestroy_ = true;
    // Disable steps first for the whole tree, then destroy steps, so that a destroy step can still read the
    // rest of the tree.
    forEachInTree(root, [&](GameObject* go) {
        go->pendingDestroy_ = true;
        auto comps = go->components_;
        for (auto& c : comps) {
            if (c->destroyed_) continue;
            if (c->routineCount_ > 0) stopRoutines(c.get());
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                onComponentDisabled(c.get());
                guarded(c.get(), "OnDisable", [&] { c->OnDisable(); });
            }
        }
    });
    // The tree is walked afresh because disable steps may have changed it, and the shared pointers
    // keep the objects alive through the destroy steps.
    std::vector<std::shared_ptr<GameObject>> tree;
    forEachInTree(root, [&](GameObject* go) { tree.push_back(std::static_pointer_cast<GameObject>(go->shared_from_this())); });
    for (auto& go : tree) {
        auto comps = go->components_;
        for (auto& c : comps) teardownComponent(c.get());
    }
    // Unlink from the parent or the scene; the tree's memory goes with the last owner.
    Transform* t = root->transform_;
    // Just the root is unlinked, as its descendants stay attached to it. The reference taken at
    // the top keeps it alive when the owning entry is erased.
    if (Transform* p = t->parent_) {
        p->removeChild(t);
        auto& owned = p->gameObject()->ownedChildren_;
        owned.erase(std::remove_if(owned.begin(), owned.end(), [&](auto& x) { return x.get() == root; }), owned.end());
        t->parent_ = nullptr;
    } else if (root->scene_) {
        root->scene_->removeRoot(root);
    }
    for (auto& go : tree) {
        // Marked last, so that destroy steps anywhere in the tree do not yet see its objects
        // flagged as destroyed.
        go->destroyed_ = true;
        go->activeInHierarchy_ = false;
    }
}

void Engine::teardownScene(Scene* scene) {
    if (scene == nullptr) return;
    // Copied because teardownTree removes each root from the scene's own list.
    auto roots = scene->roots_;
    for (auto& r : roots)
        if (!r->destroyed_) teardownTree(r.get());
    scene->roots_.clear();
}

// ---- scenes ----

void Engine::requestSceneSwitch(const std::string& name) { pendingScene_ = name; }

void Engine::switchSceneNow(const std::string& name) {
    Engine* previousCurrent = g_current;
    g_current = this;
    // A scene that cannot be built leaves the current one running rather than an empty world.
    if (!SceneManager::Prepare(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded; staying in '" + (active_ ? active_->name() : "") + "'.");
        g_current = previousCurrent ? previousCurrent : this;
        return;
    }
    if (active_) {
        // Listeners are told while the old objects still exist.
        SceneManager::sceneUnloading().Invoke(active_);
        teardownScene(active_);
        // Destruction queued by the old scene's steps is carried out before the scene itself is
        // freed.
        flushDestroyed();
    }
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(name));
    active_ = scenes_.back().get();
    clock_.timeSinceLevelLoadStart = clock_.time;
    // Objects attached by the build are queued until the whole scene is in place, so an Awake can
    // find the others.
    BeginCreationBatch();
    bool built = false;
    try {
        built = SceneManager::Build(name, *active_);
    } catch (const std::exception& e) {
        Log::Exception(e, "loading scene '" + name + "'");
    }
    // Also reached after an exception, so that the batch depth returns to what it was and later
    // objects are not queued for ever.
    EndCreationBatch();
    if (!built) Log::Error("Scene '" + name + "' couldn't be loaded.");
    SceneManager::sceneLoaded().Invoke(active_);
    g_current = previousCurrent ? previousCurrent : this;
}

// ---- application events ----

namespace {
// The component list is copied so that a handler may add or remove components, and each one's
// state is tested just before its call, so one disabled by an earlier handler is skipped.
template <class F>
void forEachLiveComponent(const std::vector<Scene*>& scenes, F&& f) {
    for (Scene* s : scenes)
        for (GameObject* r : s->GetRootGameObjects())
            forEachInTree(r, [&](GameObject* go) {
                auto comps = go->components();
                for (auto& c : comps)
                    if (!c->isDestroyed() && c->isActiveAndEnabled() && c->hasAwoken()) f(c.get());
            });
}
}  // namespace

// Reaches the persistent scene as well, through loadedScenes, but no disabled component or
// inactive object.
void Engine::SendApplicationPause(bool paused) {
    forEachLiveComponent(loadedScenes(), [&](Component* c) { guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void Engine::SendApplicationFocus(bool focused) {
    forEachLiveComponent(loadedScenes(), [&](Component* c) { guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

void Engine::SendApplicationQuit() {
    forEachLiveComponent(loadedScenes(), [&](Component* c) { guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

}  // namespace engine
