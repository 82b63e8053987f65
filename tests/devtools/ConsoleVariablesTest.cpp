/*
 * Checks that console switches turn the FPS and stats overlays on and off through the
 * ConsoleVariables component, from the moment it is added until its object is destroyed.
 */
#include <gtest/gtest.h>

#include "devtools/ConsoleVariables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/console/DebugConsole.h"
#include "framework/debug/FPSDisplay.h"
#include "framework/debug/Stats.h"

namespace velmora {
namespace {

using engine::sdk::DebugConsole;

TEST(ConsoleVariablesTest, SwitchesDriveTheOverlaysUntilTheComponentGoes) {
    engine::Engine engine;
    DebugConsole::Reset();
    engine::GameObject::Create("FPSDisplay")->AddComponent<FPSDisplay>();
    engine::GameObject::Create("Stats")->AddComponent<Stats>();
    FPSDisplay::setDEBUG(false);
    Stats::setDEBUG(true);
    // Stats is already false in the console while the overlay flag is true, so the later checks
    // show that the console value wins and that the variable is not listed twice.
    DebugConsole::DefineVariable("Stats", false);

    auto* variables = engine::GameObject::Create("ConsoleVariables")->AddComponent<ConsoleVariables>();
    EXPECT_EQ(DebugConsole::variableNames(), (std::vector<std::string>{"Stats", "FPS"}));
    // The current values apply at once.
    EXPECT_FALSE(Stats::DEBUG());
    EXPECT_TRUE(variables->gameObject()->dontDestroyOnLoad());

    DebugConsole::SetValue("FPS", true);
    EXPECT_TRUE(FPSDisplay::DEBUG());
    EXPECT_FALSE(Stats::DEBUG());
    DebugConsole::SetValue("Stats", true);
    EXPECT_TRUE(Stats::DEBUG());

    // A scene start switches the overlays off; only a change of the switch brings them back.
    FPSDisplay::setDEBUG(false);
    DebugConsole::SetValue("FPS", false);
    DebugConsole::SetValue("FPS", true);
    EXPECT_TRUE(FPSDisplay::DEBUG());

    engine::Object::Destroy(variables->gameObject());
    engine.Tick(1.0f / 60.0f);
    DebugConsole::SetValue("FPS", false);
    // FPS keeps its last value because nothing carries the console change to the overlay once the
    // component is gone.
    EXPECT_TRUE(FPSDisplay::DEBUG());
    DebugConsole::Reset();
}

}  // namespace
}  // namespace velmora
