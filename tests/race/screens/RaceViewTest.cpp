/*
 * Raises RaceManager events by hand and checks what the HUD, the toast, the mini-map and the cap
 * counter make of them. No race runs: a test sets fields on a racer, calls an event such as
 * RacerLapFinish with that racer, and reads back text, visibility or a view's internal state.
 * Tests of the HUD raise RaceManagerInitialized before any other event, as the HUD takes its
 * starting state from it. The clock moves only through Frames, so every timeout is checked by
 * counting frames of 1/60 s.
 */
#include "ScreensFixture.h"

#include <memory>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "race/flow/RaceManager.h"
#include "race/flow/Racer.h"
#include "race/screens/CollectableView.h"
#include "race/screens/MiniMap.h"
#include "race/screens/RaceView.h"

using namespace screensfx;

namespace {

// Hands out the address of its own record, so a best lap written through loadedTrack can be read
// back from services->track.
class TrackServices : public RaceManagerServices {
public:
    RaceTrackRecord track;
    RaceTrackRecord* loadedTrack() override { return &track; }
};

/// Counts the plays of an animation.
struct PlayCounter {
    int plays = 0;
    engine::Animator* Attach(engine::GameObject* go) {
        auto* a = go->AddComponent<engine::Animator>();
        a->AddState("Idle");  // the animator starts in its first state
        // The callback keeps the address of this counter, so a PlayCounter must not be copied or
        // moved once attached. The fixture holds both counters as members for that reason.
        a->AddState("Play", nullptr, [this](engine::Animator&) { ++plays; });
        return a;
    }
};

class RaceViewTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Only the first entry has to name std::pair: it fixes the element type of the list, and
        // the braced entries after it convert to that type.
        for (auto [id, text] : {std::pair{"label_lap", "LAP"}, {"label_pos", "POS"},
                                {"msg_your_best_lap_time", "Best lap!"}, {"label_player", "You"},
                                {"vehicle_Buggy", "Buggy"}})
            cobrill::LocaleManager::setString(id, text);
        services = std::make_shared<TrackServices>();
        // Gives the "/3" in the lap texts.
        services->track.lapsCount = 3;
        rm = engine::GameObject::Create("Level")->AddComponent<RaceManager>();
        rm->services = services;
        for (int i = 0; i < 5; ++i) rm->racers.push_back(std::make_shared<Racer>(nullptr, "racer", -1, 1.0f));
        player = std::make_shared<Racer>(nullptr, "Player", 0, 1.0f);
        player->RacerAchievements = std::make_shared<RacerAchievements>();
        // The player goes in last, so racers[0] to racers[4] are opponents and the field counts
        // six, the "/6" of the position text.
        rm->racers.push_back(player);

        auto* toastObject = engine::GameObject::Create("NotificationToast");
        engine::GameObject::Create("Label", toastObject->transform())->AddComponent<engine::Text>();
        level.toast = toastObject->AddComponent<NotificationToast>();
        // Starts hidden, so a toast seen in a test comes from a show call in that test.
        toastObject->SetActive(false);

        // The view gets its manager, texts and animators before the batch ends, so it is never
        // handed over half wired.
        world.BeginCreationBatch();
        auto* hud = engine::GameObject::Create("HUD");
        view = hud->AddComponent<RaceView>();
        view->raceManager = rm;
        auto* lapObject = Child(hud->transform(), "Lap");
        view->curLap = lapObject->AddComponent<engine::Text>();
        view->curLapAnim = lapPlays.Attach(lapObject);
        auto* posObject = Child(hud->transform(), "Position");
        view->racePosition = posObject->AddComponent<engine::Text>();
        view->racePositionAnim = positionPlays.Attach(posObject);
        world.EndCreationBatch();
    }
    std::string LapText() const { return view->curLap->text(); }
    std::string ToastText() const { return level.toast->_labelText->text(); }

    std::shared_ptr<TrackServices> services;
    RaceManager* rm = nullptr;
    RaceView* view = nullptr;
    std::shared_ptr<Racer> player;
    PlayCounter lapPlays, positionPlays;
};

// The display shows the lap being driven, one more than the laps completed: after lap 1 it reads
// 2/3. After lap 3 that would be 4/3, so the finish lap leaves 3/3 standing.
TEST_F(RaceViewTest, LapDisplayCountsUpAndStaysAtTheLastLap) {
    rm->RaceManagerInitialized();
    EXPECT_EQ(LapText(), "1/3 <color=#fff1b1>LAP</color>");
    const char* expected[] = {"2/3 <color=#fff1b1>LAP</color>", "3/3 <color=#fff1b1>LAP</color>",
                              "3/3 <color=#fff1b1>LAP</color>"};
    for (int lap = 1; lap <= 3; ++lap) {
        player->lapComplited = lap;
        rm->RacerLapFinish(player.get());
        EXPECT_EQ(LapText(), expected[lap - 1]) << lap;
    }
    // The three plays belong to 1/3, 2/3 and 3/3; the first of them comes from
    // RaceManagerInitialized.
    EXPECT_EQ(lapPlays.plays, 3);  // the ignored finish lap plays nothing

    // An opponent's lap is not the player's.
    rm->racers[0]->lapComplited = 1;
    // No lap gives -1, so the marker survives only if the handler leaves an opponent's event
    // alone.
    view->_curLapVal = -1;
    rm->RacerLapFinish(rm->racers[0].get());
    EXPECT_EQ(view->_curLapVal, -1);
}

TEST_F(RaceViewTest, PositionChangesOnlyWhenTheValueDoes) {
    rm->RaceManagerInitialized();
    // Six events hold three changes, to 3, to 2 and to 6, which is the number of plays expected
    // below. The first 3 counts as a change too.
    for (int p : {3, 3, 2, 2, 2, 6}) {
        player->racePosition = p;
        // The C in the middle of this event's name is a Cyrillic letter; the name typed with a
        // Latin C is a different identifier and does not compile.
        rm->RacerСhangePosition(player.get());
        rm->RacerСhangePosition(rm->racers[0].get());  // other racers' positions are not shown
    }
    EXPECT_EQ(view->racePosition->text(), "6/6 <color=#fff1b1>POS</color>");
    EXPECT_EQ(positionPlays.plays, 3);
}

// The flag is set before RaceManagerInitialized because the first text already depends on it: 0 %
// here, where a career track shows 1/3.
TEST_F(RaceViewTest, GeneratedTrackShowsThePercentageAndAHundredAfterTheLap) {
    velmora::ShareData::IsGeneratedTrack = true;
    rm->RaceManagerInitialized();
    EXPECT_EQ(LapText(), "0 <color=#fff1b1>%</color>");
    rm->QuickRaceUpdateProgress(42);
    EXPECT_EQ(LapText(), "42 <color=#fff1b1>%</color>");
    player->lapComplited = 1;
    rm->RacerLapFinish(player.get());
    EXPECT_EQ(LapText(), "100 <color=#fff1b1>%</color>");
    // Progress of 5 differs from the 100 on display, so a handler that was still attached would
    // show up in the text.
    rm->QuickRaceUpdateProgress(5);  // detached at the lap
    EXPECT_EQ(LapText(), "100 <color=#fff1b1>%</color>");
}

// A record of 0 means none is stored: the lap of 41.5 s is then neither announced nor saved.
// Against 45 s it is announced and replaces the record; against 40 s it is slower and the record
// stays.
TEST_F(RaceViewTest, BestLapIsAnnouncedOnlyAgainstAStoredRecord) {
    struct Case {
        float record;
        float lap;
        bool announced;
        float recordAfter;
    };
    for (const Case c : {Case{0.0f, 41.5f, false, 0.0f}, Case{45.0f, 41.5f, true, 41.5f},
                         Case{40.0f, 41.5f, false, 40.0f}}) {
        SCOPED_TRACE(c.record);
        services->track.bestLapTime = c.record;
        // All cases share one toast, one player and one view, so whatever the previous case left
        // on them is cleared before the next lap.
        level.toast->gameObject()->SetActive(false);
        player->RacerAchievements->SetIsBestLap(false);
        view->_curLapVal = -1;
        rm->RaceManagerInitialized();
        player->lapComplited = 1;
        player->bestLapTime = c.lap;
        rm->RacerLapFinish(player.get());
        EXPECT_EQ(level.toast->isVisible(), c.announced);
        EXPECT_EQ(player->RacerAchievements->IsBestLap(), c.announced);
        EXPECT_FLOAT_EQ(services->track.bestLapTime, c.recordAfter);
        if (c.announced) {
            // Times read minutes, seconds, hundredths: 41.5 s becomes 00:41:50. The outer white
            // tag is the one a Normal toast puts round its whole text.
            EXPECT_EQ(ToastText(), "<color=#FFFFFF>Best lap!\n <color=#98ff0eff>00:41:50</color></color>");
        }
    }
}

TEST_F(RaceViewTest, ToastsReplaceEachOtherAndOnlyNormalOnesTimeOut) {
    NotificationToast* toast = level.toast;
    toast->show("Wrong way", NotificationToast::Type::Alert);
    EXPECT_EQ(ToastText(), "<color=#EE1133>Wrong way</color>");
    // Ten seconds, about four times as long as a Normal toast lasts.
    Frames(600);
    EXPECT_TRUE(toast->isVisible());

    // Shown over the alert without a hide in between: the new text replaces the old one, and the
    // new type brings the timeout with it.
    toast->show("Hello", NotificationToast::Type::Normal);
    EXPECT_EQ(ToastText(), "<color=#FFFFFF>Hello</color>");
    Frames(140);  // 2.33 s
    EXPECT_TRUE(toast->isVisible());
    // Makes 152 frames, or 2.53 s, so the timeout has to fall between 2.33 s and this point.
    Frames(12);
    EXPECT_FALSE(toast->isVisible());

    toast->show("Stay", NotificationToast::Type::Alert);
    toast->hide();
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(RaceViewTest, StandingsRowsFillInFinishOrderWithThePlayerHighlighted) {
    for (int i = 0; i < 6; ++i) {
        auto* row = engine::GameObject::Create("Row" + std::to_string(i));
        // The order of these names matters: texts() below collects the cells in child order and
        // compares them as place, name, car, time.
        for (const char* t : {"Place", "Name", "Car", "Time"}) Child(row->transform(), t)->AddComponent<engine::Text>();
        Child(row->transform(), "Picture")->AddComponent<engine::RawImage>();
        view->rows.emplace_back(row);
    }
    rm->RaceManagerInitialized();
    // Initialisation hides every row; a row comes back only when a racer finishes.
    for (auto& row : view->rows) EXPECT_FALSE(row->activeSelf());

    // The winner is taken from the middle of the list, so a table filled by racer index instead of
    // finish order would fail.
    rm->racers[2]->finishPosition = 1;
    rm->racers[2]->name = "Rita";
    rm->racers[2]->allRaceTime = 83.25f;
    rm->RacerFinish(rm->racers[2].get());
    player->finishPosition = 2;
    player->allRaceTime = 90.0f;
    rm->RacerFinish(player.get());

    auto texts = [&](int row) {
        std::vector<std::string> out;
        for (auto* t : view->rows[static_cast<size_t>(row)]->GetComponentsInChildren<engine::Text>(true))
            out.push_back(t->text());
        return out;
    };
    // 83.25 s is 1 minute, 23 seconds and 25 hundredths, hence 01:23:25.
    EXPECT_EQ(texts(0), (std::vector<std::string>{"1", "Rita", "%%", "01:23:25"}));
    // The player's row shows the localised label_player text, "You", and not the racer's own name,
    // "Player".
    EXPECT_EQ(texts(1), (std::vector<std::string>{"2", "You", "%%", "01:30:00"}));
    EXPECT_TRUE(view->rows[1]->activeSelf());
    EXPECT_FALSE(view->rows[2]->activeSelf());
    for (auto* t : view->rows[1]->GetComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(t->color(), view->tablePlayerColor);
    // No picture of the car: no blank frame over the row.
    EXPECT_FALSE(view->rows[0]->GetComponentInChildren<engine::RawImage>(true)->enabled());

    // Two finishers are already listed, so six more events make the 8 expected below, against 6
    // rows. The list takes every event, even repeats of one racer, while the surplus must not
    // reach past the last row.
    for (int i = 0; i < 6; ++i) rm->RacerFinish(rm->racers[0].get());  // more finishers than rows
    EXPECT_EQ(view->_finihedRacers.size(), 8u);
}

// The finish message shows at once; the standings page follows 3.5 s later even when the snapshot fails.
TEST_F(RaceViewTest, PlayerFinishShowsTheMessageThenHandsOverToTheStandings) {
    for (auto [id, text] : {std::pair{"you_finished", "You finished {0}!"}, {"pos_2", "2nd"},
                            {"mail_finish_race", "I came {0} on {1}."}, {"03-canyon", "Canyon"},
                            {"new_track_unlocked", "New track!"}})
        cobrill::LocaleManager::setString(id, text);
    auto track = std::make_shared<Track>();
    track->name = "03-canyon";
    velmora::ShareData::loadedTrack = track;
    velmora::ShareData::gameMode = velmora::GameMode::QuickRace;
    for (bool snapshotFails : {false, true}) {
        SCOPED_TRACE(snapshotFails);
        level.paparazzo.clear();
        // Makes activatePaparazzo throw. The view has to absorb the exception, as everything after
        // it is still expected in the second pass.
        level.paparazzoFails = snapshotFails;
        level.resultTables = 0;
        auto* message = engine::GameObject::Create("FinishMsg");
        auto* title = Child(message->transform(), "Title")->AddComponent<engine::Text>();
        auto* unlocked = Child(message->transform(), "Unlocked")->AddComponent<engine::Text>();
        message->SetActive(false);
        auto* info = engine::GameObject::Create("RaceInfo");
        view->raceInfo = info;
        rm->RaceManagerInitialized();
        view->finishedMessage = message;

        player->finishPosition = 2;
        player->racePosition = 2;
        rm->RaceFinish(player.get());
        // This count is not reset between the passes, unlike resultTables, so it stands at 2 in
        // the second one.
        EXPECT_EQ(level.finishes, snapshotFails ? 2 : 1);
        EXPECT_TRUE(message->activeSelf());
        EXPECT_EQ(title->text(), "You finished 2nd!");
        EXPECT_FALSE(unlocked->gameObject()->activeSelf());  // not a career race
        if (!snapshotFails) {
            ASSERT_EQ(level.paparazzo.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix and leaves the rest of the text open.
            EXPECT_EQ(level.paparazzo[0].rfind("|I came 2 on Canyon. ", 0), 0u) << level.paparazzo[0];
        }

        // Lap and position events no longer reach the HUD.
        player->lapComplited = 1;
        view->_curLapVal = -1;
        rm->RacerLapFinish(player.get());
        EXPECT_EQ(view->_curLapVal, -1);

        Frames(205);  // 3.42 s
        EXPECT_EQ(level.resultTables, 0);
        // Brings the total to 215 frames, 3.58 s, so the hand-over at 3.5 s lies between the two
        // checks.
        Frames(10);
        EXPECT_EQ(level.resultTables, 1);
        EXPECT_FALSE(message->activeSelf());
        EXPECT_FALSE(info->activeSelf());
        // The finish detached both handlers. They are attached again so that the second pass
        // starts with a listening HUD and its detach check proves something.
        rm->RacerLapFinish.Add(view, &RaceView::OnRacerLapFinishHandler);
        rm->RacerСhangePosition.Add(view, &RaceView::OnRacerСhangePositionHandler);
    }
}

// A level without a map area, or a track without a picture, hides the mini-map; the race runs on.
TEST_F(RaceViewTest, MiniMapHidesWithoutAMapAreaOrPictureAndMarksEveryRacer) {
    // One detached object serves as both marker prefabs, since the test counts markers and does
    // not look at them.
    auto marker = engine::GameObject::CreateDetached("Marker");
    marker->AddComponent<engine::RectTransform>();
    auto makeMap = [&] {
        world.BeginCreationBatch();
        auto* go = engine::GameObject::Create("MiniMap");
        auto* mask = Child(go->transform(), "Mask");
        auto* map = go->AddComponent<MiniMap>();
        map->raceManager = rm;
        map->MiniMapImage = Child(mask->transform(), "Map")->AddComponent<engine::Image>();
        map->RacerPlayerViewPrefab = marker;
        map->RacerViewPrefab = marker;
        world.EndCreationBatch();
        return map;
    };
    // Built while no MiniMapPlace exists, which is the missing map area.
    MiniMap* noPlace = makeMap();
    Frames(1);
    // Only the mask under the map is switched off; the map still answers RaceManagerInitialized
    // below.
    EXPECT_FALSE(noPlace->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(noPlace->_isValid);

    rm->RaceManagerInitialized();
    // Six markers in all: five opponents in _racersList, and the player held apart in
    // _racerPlayer.
    EXPECT_EQ(noPlace->_racersVisList.size(), 6u);
    EXPECT_EQ(noPlace->_racersList.size(), 5u);
    EXPECT_NE(noPlace->_racerPlayer.get(), nullptr);
    engine::Object::DestroyImmediate(noPlace->gameObject());

    // With the place present, the second map can fail only for want of a picture. This time the
    // whole object is hidden, not just the mask.
    engine::GameObject::Create("MiniMapPlace");
    MiniMap* noPicture = makeMap();
    Frames(1);
    EXPECT_FALSE(noPicture->gameObject()->activeSelf());
    EXPECT_FALSE(noPicture->_isValid);
}

TEST_F(RaceViewTest, TheLastCapKeepsTheCounterUpLonger) {
    auto* go = engine::GameObject::Create("Caps");
    auto* counter = go->AddComponent<CollectableView>();
    counter->raceManager = rm;
    // As the HUD holds it: the text under a sliding part that carries the animator.
    engine::GameObject* slide = Child(go->transform(), "Slide");
    slide->AddComponent<engine::Animator>();
    counter->text = Child(slide->transform(), "Text")->AddComponent<engine::Text>();
    Frames(1);
    // The test never assigns the animator; the counter has found it by itself within the first
    // frame.
    ASSERT_NE(counter->animator.get(), nullptr);
    EXPECT_FALSE(counter->animator->GetBool("IsActive"));
    EXPECT_FALSE(counter->text->gameObject()->activeSelf());

    struct Case {
        int collected, total;
        // 120 frames are 2 s for an ordinary cap, 180 are 3 s for the last one, when collected
        // equals total.
        int shownFrames;  // at 60 fps
    };
    for (const Case c : {Case{1, 3, 120}, Case{3, 3, 180}}) {
        rm->OnCollectItem(c.collected, c.total);
        EXPECT_TRUE(counter->animator->GetBool("IsActive"));
        EXPECT_EQ(counter->text->text(), std::to_string(c.collected) + "/" + std::to_string(c.total));
        // Checks three frames before and three after the nominal end, at 117 and 123 frames for
        // the first case, so rounding in the summed frame times does not matter.
        Frames(c.shownFrames - 3);
        EXPECT_TRUE(counter->animator->GetBool("IsActive")) << c.collected;
        EXPECT_TRUE(counter->text->gameObject()->activeSelf()) << c.collected;
        Frames(6);
        EXPECT_FALSE(counter->animator->GetBool("IsActive")) << c.collected;
        EXPECT_FALSE(counter->text->gameObject()->activeSelf()) << c.collected;
    }
}

}  // namespace
