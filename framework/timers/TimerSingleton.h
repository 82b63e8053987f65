#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace cobrill {

class Timer;

/// The scene component that ticks the running timers each frame, in scaled time.
class TimerSingleton : public engine::Component {
    ENGINE_COMPONENT(TimerSingleton)
public:
    /// Throws std::runtime_error "TimerSingleton instance is not initialized." when the scene has none.
    static TimerSingleton* instance();
    /// The live singleton or null, for callers that may run without one.
    static TimerSingleton* liveInstance();

    /// False for a timer already held.
    bool add(Timer* timer);
    bool remove(const Timer* timer);
    bool contains(const Timer* timer) const;
    void clear() { timerList.clear(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<Timer*> timerList;

private:
    static engine::Ref<TimerSingleton>& _instance;
};

}  // namespace cobrill
