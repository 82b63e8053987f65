// The shipped templates of the tutorial toast, the results pages and the snapshot rig load and are wired.
#include <gtest/gtest.h>

#include "engine/audio/AudioContent.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderContent.h"
#include "engine/ui/UiContent.h"
#include "framework/FrameworkContent.h"
#include "race/screens/RaceScreensContent.h"
#include "services/ServicesContent.h"
#include "race/screens/ResultProfit.h"
#include "race/screens/ResultTable.h"
#include "race/screens/TutorialToast.h"
#include "race/screens/WinnerPaparazzoController.h"

using engine::Resources;

namespace {

// Registers the content of six modules before a template is loaded, and empties the resource cache
// before and after, so that no test is served a template left by another one.
class ResultScreensContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderContent::Register();
        engine::UiContent::Register();
        engine::AudioContent::Register();
        velmora::FrameworkContent::Register();
        velmora::ServicesContent::Register();
        velmora::RaceScreensContent::Register();
        Resources::UnloadAll();
    }
    void TearDown() override { Resources::UnloadAll(); }
    // Returns a live instance, or null after recording a failure when the template does not load.
    // The EXPECT does not stop the test, so callers follow up with an ASSERT before they use the
    // pointer.
    engine::GameObject* Spawn(const std::string& path) {
        auto prefab = Resources::Load<engine::GameObject>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab ? engine::Object::Instantiate(prefab.get()) : nullptr;
    }
    engine::Engine world;
};

TEST_F(ResultScreensContentTest, TheTemplatesLoadWithTheirPartsWired) {
    engine::GameObject* toastObject = Spawn("templates/RaceScreens/TutorialToast");
    ASSERT_NE(toastObject, nullptr);
    auto* toast = toastObject->GetComponent<TutorialToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->_labelText && toast->_closeButton && toast->_slowMotion);
    EXPECT_TRUE(toast->_closeButton->gameObject()->transform()->IsChildOf(toastObject->transform()));

    engine::GameObject* rewards = Spawn("templates/RaceScreens/ResultProfit");
    ASSERT_NE(rewards, nullptr);
    auto* profit = rewards->GetComponent<ResultProfit>();
    ASSERT_NE(profit, nullptr);
    // The tests of the rewards arithmetic name nine kinds of line, and the total and the doubled
    // total take a slot each, which makes 11. With too few slots the page logs an error.
    ASSERT_GE(profit->rows.size(), 11u);
    for (const auto& row : profit->rows) EXPECT_TRUE(row);
    EXPECT_TRUE(profit->_table);
    rewards->SetActive(true);  // creation step: the five buttons
    for (auto* b : {&profit->_adsTransform, &profit->_doubleTransform, &profit->_chargeTransform,
                    &profit->_retireTransform, &profit->_nextTransform})
        EXPECT_TRUE(*b);

    engine::GameObject* standings = Spawn("templates/RaceScreens/ResultTable");
    ASSERT_NE(standings, nullptr);
    // The test hands the table none of its parts; switching it on gives it the chance to look them
    // up before they are checked.
    standings->SetActive(true);
    auto* table = standings->GetComponent<ResultTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->_itemRenderer && table->_shareTransform && table->_nextTransform && table->_twitterTransform);

    engine::GameObject* rig = Spawn("templates/RaceScreens/WinnerPaparazzo");
    ASSERT_NE(rig, nullptr);
    auto* paparazzo = rig->GetComponent<WinnerPaparazzoController>();
    ASSERT_NE(paparazzo, nullptr);
    ASSERT_FALSE(paparazzo->cameras().empty());
    paparazzo->activate("", "text", true);
    // The count includes rows that are switched off: the picture of a generated track hides two of
    // them and still has five.
    EXPECT_EQ(paparazzo->tableRows().size(), 5u);
}

}  // namespace
