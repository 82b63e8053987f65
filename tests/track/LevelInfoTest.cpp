/*
 * Covers the level's weather settings, the default values of a bare surface and level, and the
 * choice of a road channel from a colour. The weather cases need a live object, because traction
 * is scaled when the component is created on an active object. The defaults and the channel choice
 * are tested on plain values without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "track/LevelInfo.h"
#include "track/RoadController.h"

namespace {

TEST(LevelInfoTest, WeatherLowersEveryTractionOnCreation) {
    engine::Engine engine;
    struct Case { velmora::EnumWather wather; float factor; };
    for (const Case& c : {Case{velmora::EnumWather::Sunny, 1.0f}, Case{velmora::EnumWather::Rain, 0.8f},
                          Case{velmora::EnumWather::Snow, 0.6f}}) {
        // Built inactive so the authored values are in place before the creation step runs.
        auto* go = engine::GameObject::Create("Level");
        go->SetActive(false);
        auto* info = go->AddComponent<velmora::LevelInfo>();
        info->wather = c.wather;
        // Green alone gets 0.5 while the others stay at 1. In Rain green must end at 0.5 * 0.8 =
        // 0.4 and red at 0.8, which tells scaling from overwriting.
        info->greenChanelSurface->traction = 0.5f;
        go->SetActive(true);
        EXPECT_FLOAT_EQ(info->tractionWatherMultipler(), c.factor);
        EXPECT_FLOAT_EQ(info->redChanelSurface->traction, c.factor);
        EXPECT_FLOAT_EQ(info->greenChanelSurface->traction, 0.5f * c.factor);
        EXPECT_FLOAT_EQ(info->blueChanelSurface->traction, c.factor);
        EXPECT_FLOAT_EQ(info->alphaChanelSurface->traction, c.factor);
        // Weather scales traction and leaves viscosity as it was.
        EXPECT_FLOAT_EQ(info->redChanelSurface->viscosity, 1.0f);
    }
}

TEST(LevelInfoTest, DefaultsOfLevelAndSurface) {
    velmora::RoadSurface s;
    EXPECT_EQ(s.roadChanel, velmora::RoadChanel::Red);
    EXPECT_FLOAT_EQ(s.skidmarksMinVelocity, 0.5f);
    EXPECT_FLOAT_EQ(s.rate, 0.5f);
    EXPECT_EQ(s.skidmarksColor, engine::Color::clear);
    EXPECT_EQ(static_cast<int>(velmora::EnumWather::Rain), 80);
    velmora::LevelInfo info;
    EXPECT_FLOAT_EQ(info.levelRect.width, 100.0f);
    EXPECT_EQ(info.wather, velmora::EnumWather::Sunny);
}

TEST(RoadControllerTest, ChannelOfTheLargestComponent) {
    using velmora::RoadChanel;
    struct Case { engine::Color c; RoadChanel expect; };
    // Ties go to the earlier channel: green and blue share 0.7 and green wins, while four equal
    // values give red, zeros included. Negative components simply lose.
    for (const Case& k : {Case{{0.2f, 0.7f, 0.7f, 0.0f}, RoadChanel::Green}, Case{{0, 0, 0, 0}, RoadChanel::Red},
                          Case{{0, 0, 0.1f, 0.9f}, RoadChanel::Alpha}, Case{{0.5f, 0.5f, 0.5f, 0.5f}, RoadChanel::Red},
                          Case{{-1, -1, 0.2f, 0}, RoadChanel::Blue}})
        EXPECT_EQ(velmora::RoadController::GetRoadChanel(k.c), k.expect);
}

TEST(RoadControllerTest, RegistersItselfAndAlwaysGivesTheRedSurface) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Road");
    auto* info = go->AddComponent<velmora::LevelInfo>();
    auto* road = go->AddComponent<velmora::RoadController>();
    // Adding the component is enough to set the instance; no further call is made.
    EXPECT_EQ(velmora::RoadController::instance(), road);
    EXPECT_EQ(road->GetSurfaceByPosition({5, 0, 5}, info), info->redChanelSurface);
}

}  // namespace
