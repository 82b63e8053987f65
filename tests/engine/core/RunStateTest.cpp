#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"

namespace {

struct Tally {
    int laps = 3;
    std::string driver = "nobody";
};

// An engine starts a run and ends it; a world made inside it for one scene belongs to that run.
TEST(RunStateTest, AnEngineStartsAFreshRunAndAWorldInsideItSharesIt) {
    auto& tally = engine::RunState::Part<Tally>();
    {
        engine::Engine run;
        EXPECT_EQ(tally.laps, 3);
        tally.laps = 7;
        tally.driver = "Ada";
        {
            engine::Engine scene;
            EXPECT_EQ(tally.laps, 7);
            tally.laps = 8;
        }
        EXPECT_EQ(tally.laps, 8);
        EXPECT_EQ(tally.driver, "Ada");
    }
    EXPECT_EQ(tally.laps, 3) << "the run ended with its engine";
    tally.laps = 9;
    engine::Engine next;
    EXPECT_EQ(tally.laps, 3) << "a new run starts as a fresh process";
    EXPECT_EQ(tally.driver, "nobody");
}

struct Watched;
struct Holder {
    std::shared_ptr<Watched> held;
};
// What a part held is let go once the part is fresh: its destructor reads the new values.
struct Watched {
    std::string* seen = nullptr;
    ~Watched() {
        if (seen != nullptr) *seen = engine::RunState::Part<Holder>().held ? "old" : "fresh";
    }
};

TEST(RunStateTest, WhatAPartHeldIsReleasedAfterThePartIsFresh) {
    std::string seen;
    auto watched = std::make_shared<Watched>();
    watched->seen = &seen;
    engine::RunState::Part<Holder>().held = std::move(watched);
    engine::RunState::Reset();
    EXPECT_EQ(seen, "fresh");
    EXPECT_EQ(engine::RunState::Part<Holder>().held, nullptr);
}

}  // namespace
