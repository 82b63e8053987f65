// A content file that does not load costs only the field or the object that names it.
#include <gtest/gtest.h>

#include <sstream>

#include "ContentTestSupport.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class ContainedFailureTest : public ::testing::Test {
protected:
    void SetUp() override { UseContentFixture("damaged"); }
    void TearDown() override {
        Resources::RegisterStandIn(TextAsset::kAssetType, nullptr);
        Resources::ResetRoot();
    }
};

TEST_F(ContainedFailureTest, TheSceneLoadsWithoutWhatDoesNotLoadAndEveryProblemIsTold) {
    std::vector<ContentError> errors;
    auto roots = ObjectTreeBuilder(errors).BuildSceneFile("scenes/Partly.json");
    std::vector<std::string> names;
    for (auto& r : roots) names.push_back(r->name());
    // Root objects that could not be built are absent from the list and leave no null entry, so
    // the indexes below refer to A, B and C.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));

    std::vector<std::string> told;
    for (auto& e : errors) {
        // Contained marks a problem that cost only a part of the scene, which is the case for each
        // one here.
        EXPECT_TRUE(e.contained) << e.ToString();
        told.push_back(e.ToString());
    }
    // The broken template is told once however often it is named; every instance of it is left out.
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[0], "scenes/Partly.json: A: Driver.notes: no TextAsset asset 'Data/none' (or it does not load); "
                       "the field stays empty");
    // Only the start is compared, because the rest is the JSON parser's own wording.
    EXPECT_EQ(told[1].rfind("Vehicles/Broken.template.json: not valid JSON: ", 0), 0u) << told[1];
    EXPECT_EQ(told[2], "Vehicles/Odd.template.json: Odd: components[0]: unknown component type 'NoSuchType'");
    EXPECT_EQ(told[3], "scenes/Partly.json: B: Driver.target: no object at path 'Gone/Body': it was left out, a file "
                       "it needs does not load");

    auto* a = roots[0]->GetComponent<fixture::Driver>();
    // Values next to the damaged field still arrive: 5 replaces the default of 10 here, and 2
    // replaces 0 for the laps of B.
    EXPECT_EQ(a->maxSpeed, 5.0f);
    EXPECT_EQ(a->notes, nullptr);
    auto* b = roots[1]->GetComponent<fixture::Driver>();
    EXPECT_EQ(b->laps, 2);
    // The object this reference named was left out, so the reference ends up null while B itself
    // stays.
    EXPECT_EQ(b->target.get(), nullptr);
    ASSERT_EQ(roots[2]->transform()->childCount(), 1);
    EXPECT_EQ(roots[2]->transform()->GetChild(0)->gameObject()->name(), "Kept");
}

TEST_F(ContainedFailureTest, ATypeWithAStandInFillsTheFieldWithIt) {
    auto standIn = std::make_shared<TextAsset>("missing");
    // The factory returns the same shared object each time, so the field can be compared with it
    // by pointer below.
    Resources::RegisterStandIn(TextAsset::kAssetType, [standIn] { return standIn; });
    std::vector<ContentError> errors;
    auto roots = ObjectTreeBuilder(errors).BuildSceneFile("scenes/Partly.json");
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots[0]->GetComponent<fixture::Driver>()->notes, standIn);
    EXPECT_NE(errors[0].message.find("a stand-in is used"), std::string::npos) << errors[0].message;
}

TEST_F(ContainedFailureTest, TheRunningGameLoadsTheSceneAndTheContentCheckStillReportsIt) {
    LogCapture log;
    Engine world;
    world.switchSceneNow("Partly");
    ASSERT_NE(world.activeScene(), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Partly");
    // The same four problems that the builder collected in the first test reach the log as errors
    // when the engine switches scenes.
    EXPECT_EQ(log.count(LogLevel::Error), 4);
    for (const auto& line : log.messages(LogLevel::Error))
        EXPECT_NE(line.find("(the scene loads without it)"), std::string::npos) << line;

    std::ostringstream out;
    // A lower bound, since the check goes through the content folder and not just this scene.
    EXPECT_GE(ContentCheck::Run(out), 4) << out.str();
    EXPECT_NE(out.str().find("Vehicles/Broken.template.json: not valid JSON"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("unknown component type 'NoSuchType'"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no TextAsset asset 'Data/none'"), std::string::npos) << out.str();
}

}  // namespace
