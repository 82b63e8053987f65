#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// A small state machine driven by named parameters (bool, trigger, int, float). States are checked in
/// order each frame and after every parameter change; the first whose condition holds becomes current and
/// its hook applies the visuals. A trigger stays set until a condition consumes it or it is reset.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    using Condition = std::function<bool(Animator&)>;
    using Hook = std::function<void(Animator&)>;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    /// True, and the trigger cleared, when it was set (for conditions).
    bool ConsumeTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    /// A state; a null condition means the state is entered only through Play.
    void AddState(const std::string& name, Condition condition = nullptr, Hook onEnter = nullptr);
    /// Enters a state now (runs its hook); false when there is no such state.
    bool Play(const std::string& name);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    /// Seconds of unscaled time since the current state was entered.
    float stateTime() const { return stateTime_; }

    Event<const std::string&> onStateChanged;

    void Update() override;

private:
    struct State {
        std::string name;
        Condition condition;
        Hook onEnter;
    };
    void evaluate();
    void enter(State& s);

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::vector<State> states_;
    std::string current_;
    float stateTime_ = 0;
    bool evaluating_ = false;
};

}  // namespace engine
