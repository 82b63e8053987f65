#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class EngineModule;
class GameObject;
class Object;
class Scene;

/// The world of one running game: scenes, lifecycle queues, time, delayed calls, routines and the frame loop.
/// One is current at a time (the game's, or a test's); the static facades (Time, SceneManager, ...) use it.
class Engine {
public:
    friend class GameObject;
    friend class Object;
    /// Starts a run: the game's per-run record (RunState) is reset now and again when this engine ends. An
    /// engine made while another is current (a test's world for one scene) belongs to that engine's run.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    /// Runs one frame of `unscaledDt` seconds of wall time.
    void Tick(float unscaledDt);
    /// Runs frames of a fixed frame time (headless and tests).
    void RunFrames(int count, float frameTime = 1.0f / 60.0f);

    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    /// Registers a module this world owns; it is destroyed after the scenes are torn down.
    EngineModule* AdoptModule(std::unique_ptr<EngineModule> module);
    /// The first registered module of type T, or null.
    template <class T>
    T* FindModule() const {
        for (auto* m : modules_)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }

    // Time state (read through Time).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, timeSinceLevelLoadStart = 0, realtimeSinceStartup = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
        float fixedDeltaTime = 0.02f, timeScale = 1.0f, maximumDeltaTime = 1.0f / 3.0f;
        double fixedAccumulator = 0;
        long long frameCount = 0, fixedStepCount = 0;
        int targetFrameRate = -1;
        int captureFramerate = 0;
        bool inFixedStep = false;
    };
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Scenes.
    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;
    /// Tears down the active scene (destroy steps run), then builds `name` with the scene's builder.
    /// Normally requested through SceneManager and done at the end of the frame.
    void switchSceneNow(const std::string& name);
    void requestSceneSwitch(const std::string& name);
    bool hasPendingSceneSwitch() const { return !pendingScene_.empty(); }

    /// Quit requested by the game (Application::Quit); the main loop reads it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Sends OnApplicationPause to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Objects created while a batch is open wait with their creation steps until the outermost batch closes
    /// (a scene or template tree is fully built and its fields set first).
    void BeginCreationBatch();
    void EndCreationBatch();

    // Called by the object model.
    void onComponentEnabled(Component* c);
    void onComponentDisabled(Component* c);
    void onComponentAdded(Component* c);
    void queueAwake(GameObject* go);
    void queueDestroy(Object* o, float delay);
    void destroyObjectNow(Object* o);

    // Delayed calls.
    void addInvoke(Component* c, const std::string& name, double due, float rate);
    void cancelInvokes(Component* c, const std::string* name);
    bool isInvoking(const Component* c, const std::string* name) const;

    // Routines.
    std::shared_ptr<RoutineState> startRoutine(Component* owner, Routine routine);
    void stopRoutine(const std::shared_ptr<RoutineState>& state);
    void stopRoutines(Component* owner);

    /// The frame currently being run (for routines waiting a frame).
    long long frameCount() const { return clock_.frameCount; }

    /// Runs pending before-first-frame steps (normally done by the frame loop).
    void flushStarts();
    /// Flushes the destroy queue (normally at the end of the frame).
    void flushDestroyed();

private:
    friend class Component;
    enum class Stand { Run, Fallback };
    explicit Engine(Stand stand);
    void fixedStep();
    void runUpdates(int which);
    void runInvokes();
    void runRoutines(bool endOfFrame);
    void resumeRoutine(const std::shared_ptr<RoutineState>& s);
    void runAwakes(GameObject* go);
    void teardownComponent(Component* c);
    void teardownTree(GameObject* root);
    void teardownScene(Scene* scene);

    Clock clock_;
    std::vector<EngineModule*> modules_;
    std::vector<std::unique_ptr<EngineModule>> ownedModules_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Engine* previous_ = nullptr;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool fallback_ = false;
    bool startsRun_ = false;

    // Frame-callback lists (0 update, 1 fixed update, 2 late update); slots are nulled on removal and compacted.
    std::vector<Component*> updateLists_[3];
    int iterating_[3] = {0, 0, 0};
    bool needsCompact_[3] = {false, false, false};
    std::vector<std::weak_ptr<Object>> startQueue_;
    int batchDepth_ = 0;
    std::vector<std::weak_ptr<Object>> awakeQueue_;

    struct PendingDestroy {
        std::weak_ptr<Object> object;
        double due;  // scaled time; 0 = this frame
    };
    std::vector<PendingDestroy> destroyQueue_;

    struct InvokeEntry {
        Component* component;
        std::string name;
        double due;
        float rate;  // < 0: once
        long long id;
        bool cancelled;
    };
    std::vector<InvokeEntry> invokes_;
    long long nextInvokeId_ = 0;
    int invokeIterating_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
