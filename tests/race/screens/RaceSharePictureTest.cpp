// A career race on the shipped scene, driven to the finish: the race picture holds the results table, the card
// settles beside the standings, and the share button writes that picture to the data folder.
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Png.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "race/ai/AI.h"
#include "race/flow/GameMenu.h"
#include "race/flow/RaceManager.h"
#include "race/flow/VelmoraHeadlessRace.h"
#include "race/input/ControlController.h"
#include "race/screens/RaceView.h"
#include "race/screens/WinnerShareItemRenderer.h"
#include "race/setup/SetupFixture.h"
#include "race/vehicles/Car.h"
#include "services/snapshots/ShareScreenShot.h"
#include "race/flow/WindowedModules.h"
#include "engine/render/RenderModule.h"
#include "support/GlPicture.h"

namespace {
using gl_picture::Area;
using velmora::VelmoraHeadlessRace;

constexpr float kFrame = 1.0f / 60.0f;

class RaceSharePictureTest : public setupfx::SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        // The race runs without its screen picture; the snapshot is drawn in full on demand.
        velmora::WindowedModules::Options o;
        o.window.width = 1280;
        o.window.height = 720;
        o.window.hidden = true;
        o.input = velmora::WindowedModules::Input::None;
        o.drawLists = false;
        gl = std::make_unique<velmora::WindowedModules>(engine, o);
        if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->error();
        engine.AddModule(&input);
    }
    void TearDown() override {
        engine.RemoveModule(&input);
        gl.reset();
        SetupFixture::TearDown();
    }

    /// The tutorial track, one lap, with the player's car driven by its AI as a player would drive it.
    velmora::LevelRace* RaceToTheStandings() {
        VelmoraHeadlessRace::Options o;
        o.track = "01-tutorial";
        o.laps = 1;
        o.seed = 5;
        VelmoraHeadlessRace::Result result;
        EXPECT_TRUE(VelmoraHeadlessRace::Launch(engine, o, result)) << result.error;
        engine.Tick(kFrame);
        velmora::LevelRace* level = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (auto* l = root->GetComponentInChildren<velmora::LevelRace>()) level = l;
        if (level == nullptr || !level->playerCar) return nullptr;
        if (AI* ai = level->playerCar->GetAI()) ai->isPlayer = false;
        for (int frame = 0; frame < 200 * 60 && !CardSettled(); ++frame) {
            // The keyboard would fight the driver for the car once the lights let it go.
            if (level->controlController && level->controlController->MoveControlEnabled())
                level->controlController->SetMoveControlEnabled(false);
            engine.Tick(kFrame);
        }
        return level;
    }
    WinnerShareItemRenderer* Card() const {
        auto* go = engine::GameObject::Find("Level/GameMenu/Panel/ResultTable/Navigation/ShareButton/Preview/ShareItemRenderer");
        return go != nullptr ? go->GetComponent<WinnerShareItemRenderer>() : nullptr;
    }
    bool CardSettled() const {
        WinnerShareItemRenderer* card = Card();
        return card != nullptr && card->texture() != nullptr && card->_image->color().a >= 1.0f &&
               std::abs(card->_rectTransform->anchoredPosition().y - card->desirePosition) < 0.5f &&
               std::abs(card->py) < 0.05f;
    }
    void Click(const engine::RectTransform& target) {
        const engine::Rect r = target.worldRect();
        input.MoveMouse({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        input.PressMouse();
        engine.Tick(kFrame);
        input.ReleaseMouse();
        engine.Tick(kFrame);
    }

    std::unique_ptr<velmora::WindowedModules> gl;
    engine::ScriptedInput input;
};

// Where the rig's table puts its rows in the 800 × 400 picture (from the top): a dark table at x 10..330,
// y 10..280, five rows of 48 pixels every 52 from y 17, each a caption cell on the left and a value cell on the
// right.
Area CaptionCell(int row) { return {20, 17 + 52 * row, 120, 65 + 52 * row}; }
Area ValueCell(int row) { return {142, 17 + 52 * row, 320, 65 + 52 * row}; }

void ExpectTable(const engine::PngImage& picture, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 400);
    // The table's dark ground along its left edge, where no text reaches.
    int dark = 0;
    for (int y = 14; y < 276; ++y) dark += gl_picture::At(picture, 14, y).r < 70 ? 1 : 0;
    EXPECT_GT(dark, 250) << "no table";
    for (int row = 0; row < 5; ++row) {
        EXPECT_GT(gl_picture::BrightPixels(picture, CaptionCell(row), 190), 60) << "caption of row " << row;
        EXPECT_GT(gl_picture::BrightPixels(picture, ValueCell(row), 190), 40) << "value of row " << row;
    }
}

TEST_F(RaceSharePictureTest, TheRacePictureHoldsTheTableTheCardLeavesTheStandingsAndShareWritesIt) {
    engine::LogCapture log;
    velmora::LevelRace* level = RaceToTheStandings();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(CardSettled()) << "the standings page never showed the race picture";
    // For a person to look at: the standings page as the player sees it, and the picture, in the build folder.
    gl->render().SetDrawLists(true);
    engine::ScreenCapture::CaptureScreenshot(std::string(VELMORA_BINARY_DIR) + "/race_standings.png");
    engine.Tick(kFrame);
    WinnerShareItemRenderer* card = Card();
    const engine::PngImage shown = gl_picture::ImageOf(*card->texture());
    engine::Png::WriteFile(std::string(VELMORA_BINARY_DIR) + "/race_share_picture.png", shown.width, shown.height, 3,
                           shown.pixels);
    ExpectTable(shown, "the card");

    // Every standings row that shows stays clear of the card.
    const engine::Rect cardRect = card->_rectTransform->worldRect();
    auto* standings = engine::GameObject::Find("Level/GameMenu/Panel/ResultTable/Standings");
    ASSERT_NE(standings, nullptr);
    int rows = 0;
    for (engine::Transform* row : standings->transform()->children()) {
        if (row->name().rfind("Row_", 0) != 0 || !row->gameObject()->activeInHierarchy()) continue;
        ++rows;
        EXPECT_FALSE(engine::RectTransform::Of(row)->worldRect().Overlaps(cardRect)) << row->name() << " is covered";
    }
    EXPECT_GE(rows, 1);

    auto* share = engine::GameObject::Find("Level/GameMenu/Panel/ResultTable/Navigation/ShareButton");
    ASSERT_NE(share, nullptr);
    const std::string file = velmora::ShareScreenShot::path();
    std::filesystem::remove(file);
    Click(*engine::RectTransform::Of(share->transform()));
    ASSERT_TRUE(std::filesystem::exists(file)) << "the share button wrote no picture";
    ExpectTable(engine::Png::ReadFile(file), "the share file");
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Exception), 0)
        << (log.messages(engine::LogLevel::Error).empty() ? "" : log.messages(engine::LogLevel::Error).front());
}

}  // namespace
