/*
 * Drives one Animator through its parameters and checks which state becomes current. Three states
 * are added, each with a condition and an enter callback, and the callbacks append the current
 * state name to a shared list. The final comparison therefore covers the order of entries as well
 * as where the animator ends up.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"

using namespace engine;
using namespace uitest;

namespace {

// The cap counter's shape: hidden until "IsActive", a "Pulse" trigger replays the shown state.
TEST(AnimatorTest, ParametersChooseStatesAndTriggersAreConsumedOnce) {
    Engine engine;
    auto* go = GameObject::Create("Counter");
    auto* a = go->AddComponent<Animator>();
    std::vector<std::string> entered;
    auto note = [&](Animator& an) { entered.push_back(an.currentState()); };
    a->AddState("Hidden", [](Animator& an) { return !an.GetBool("IsActive"); }, note);
    // The operand order matters: while IsActive is false, ConsumeTrigger is not called, so a
    // trigger set in Hidden stays pending.
    a->AddState("Pulse", [](Animator& an) { return an.GetBool("IsActive") && an.ConsumeTrigger("Pulse"); }, note);
    a->AddState("Shown", [](Animator& an) { return an.GetBool("IsActive") && !an.IsInState("Pulse"); }, note);
    EXPECT_EQ(a->currentState(), "Hidden");

    a->SetBool("IsActive", true);
    EXPECT_EQ(a->currentState(), "Shown");
    a->SetTrigger("Pulse");
    EXPECT_EQ(a->currentState(), "Pulse");
    EXPECT_FALSE(a->GetTrigger("Pulse"));
    a->SetBool("IsActive", false);
    a->SetTrigger("Pulse");  // no state takes it while hidden: it waits
    EXPECT_TRUE(a->GetTrigger("Pulse"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Hidden", "Shown", "Pulse", "Hidden"}));

    a->SetInteger("Place", 3);
    a->SetFloat("Speed", 0.5f);
    EXPECT_EQ(a->GetInteger("Place"), 3);
    EXPECT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(a->GetBool("Unknown"));
    EXPECT_TRUE(a->Play("Shown"));
    EXPECT_FALSE(a->Play("NoSuchState"));
}

}  // namespace
