/*
 * Runs a state machine over named parameters. Setters store a value and evaluate at once, Update
 * evaluates again each frame, and a state whose condition holds is entered through the same path
 * that Play uses. Parameters never set read as false or zero.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    evaluate();
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    evaluate();
}
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
bool Animator::GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}
void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
    evaluate();
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    evaluate();
}
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::AddState(const std::string& name, Condition condition, Hook onEnter) {
    states_.push_back({name, std::move(condition), std::move(onEnter)});
    // The first state is entered right here, whatever its condition, so its hook runs before later
    // states exist.
    if (current_.empty()) enter(states_.back());
}

bool Animator::Play(const std::string& name) {
    for (State& s : states_)
        if (s.name == name) {
            enter(s);
            return true;
        }
    return false;
}

void Animator::enter(State& s) {
    current_ = s.name;
    stateTime_ = 0;
    Hook hook = s.onEnter;  // the hook may add states
    // Copied like the hook: a state added by the hook can reallocate states_ and leave s dangling.
    std::string name = s.name;
    try {
        if (hook) hook(*this);
    } catch (const std::exception& e) {
        Log::Exception(e, "animator state " + name);
    }
    onStateChanged.Invoke(name);
}

void Animator::evaluate() {
    // A setter called from a condition or hook during evaluation stores its value but starts no
    // nested pass; the next evaluation sees it.
    if (evaluating_) return;
    evaluating_ = true;
    for (size_t i = 0; i < states_.size(); ++i) {
        State& s = states_[i];
        // The current state is skipped, so its condition cannot re-enter it or consume a trigger
        // meanwhile.
        if (s.name == current_ || !s.condition) continue;
        bool take = false;
        try {
            take = s.condition(*this);
        } catch (const std::exception& e) {
            Log::Exception(e, "animator condition " + s.name);
        }
        if (take) {
            // Looked up again by index, since the condition may have added states and moved the
            // vector. At most one state is entered per pass.
            enter(states_[i]);
            break;
        }
    }
    evaluating_ = false;
}

void Animator::Update() {
    stateTime_ += Time::unscaledDeltaTime();
    evaluate();
}

}  // namespace engine
