/*
 * Drives the player's save through writing, reading back, damage and failure, mostly by comparing
 * the file on disk with exact text. Each fixture test starts with no save, so the first GameSaver
 * call has to create one or read what the test put there. SaveGame(false) has written the file
 * when it returns, while SaveGame(true) queues the write, so a test that reads the file after
 * queued saves flushes the queue first. RunState::Reset() begins a new run within the same
 * process. The last two tests work as a pair: one starts this program again as a child that runs
 * the other, and kills it while it writes.
 */
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "DataTestSupport.h"
#include "data/CarSlot.h"
#include "data/Cup.h"
#include "data/JSONSaver.h"
#include "data/Track.h"
#include "engine/core/RunState.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferencesStore.h"

using namespace datatest;

namespace {

class SaveTest : public DataTest {};

// Compared with the file byte for byte, so the order of the keys and the lack of spaces are part
// of the expectation. A new field in the save has to be added here at its place in the output.
constexpr const char* kFreshSave =
    R"({"version":"1.1","tracks":[],"seasons":[],"progressCompaing":0,"progressCup":0,"progressTrack":0,)"
    R"("cars":[],"car":"","quickRace":{"name":"","car":""}})";

// Holds one entry in each list so that every kind of record goes through a round trip. The times
// 41.5 and 130.25 are exact in binary floating point and so print back with the same digits.
constexpr const char* kFullSave =
    R"({"version":"1.1","tracks":[{"name":"01-tutorial","bestLapTime":41.5,"raceTime":130.25,)"
    R"("finishPosition":2,"collectAllItems":false,"opponents":[7,19,3]}],)"
    R"("seasons":[{"name":"season_1","isWin":true,"IsAwardReceived":false,"IsAwardCarReceived":true}],)"
    R"("progressCompaing":0,"progressCup":1,"progressTrack":2,)"
    R"("cars":[{"name":"Buggy","handlingUpgrade":1,"accelerationUpgrade":0,"speedUpgrade":2,"robustnessUpgrade":0}],)"
    R"("car":"Buggy","quickRace":{"name":"","car":"Buggy"}})";

}  // namespace

TEST_F(SaveTest, AFreshSaveIsWrittenAtOnceAndReadBack) {
    auto save = GameSaver::GameSave();
    ASSERT_TRUE(save);
    // Read without a flush: the first GameSave() must have the file on disk by the time it
    // returns.
    EXPECT_EQ(ReadFile(SavePath()), kFreshSave);
    EXPECT_EQ(save->version, "1.1");
    EXPECT_TRUE(CarManager::Instance().isLoaded());
}

// A run that follows another in the same process, on a data folder of its own, keeps its progress there.
TEST_F(SaveTest, ALaterRunSavesInItsOwnDataFolder) {
    ASSERT_TRUE(GameSaver::GameSave());
    const std::string first = SavePath();
    // The test does not create this folder itself.
    const std::string other = DataDir() + "/later-run";
    engine::Application::SetPersistentDataPath(other);
    // The save path is kept for the length of a run, so the new folder counts only after the
    // reset.
    engine::RunState::Reset();
    ASSERT_TRUE(GameSaver::GameSave());
    EXPECT_EQ(SavePath(), other + "/data");
    EXPECT_EQ(ReadFile(other + "/data"), kFreshSave);
    // Later tests share DataDir(), which sets the persistent path only on its first call, so the
    // path has to be put back by hand, again with a reset to make it take effect.
    engine::Application::SetPersistentDataPath(DataDir());
    engine::RunState::Reset();
    EXPECT_EQ(SavePath(), first);
}

TEST_F(SaveTest, AFullSaveRoundTripsAndMergesIntoCatalogueAndCampaign) {
    WriteFile(SavePath(), kFullSave);
    GameSaver::LoadOrCreateGame();
    auto save = GameSaver::GameSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(engine::Json::ToJson(*save), kFullSave);

    // Loading also copies the records into the live objects: the car's speedUpgrade of 2 becomes
    // curSpeedUpgradePoint, and the track's raceTime of 130.25 becomes bestRaceTime.
    auto buggy = CarManager::Instance().FindPlayerCarSlotByCarName("Buggy");
    ASSERT_TRUE(buggy);
    EXPECT_EQ(buggy->curSpeedUpgradePoint, 2);
    auto tutorial = CompaingControl::Instance().GetTrackByName("01-tutorial");
    ASSERT_TRUE(tutorial);
    EXPECT_FLOAT_EQ(tutorial->bestRaceTime, 130.25f);
    EXPECT_TRUE(CompaingControl::Instance().GetCupByNum(0, 0)->isWin);

    // Saving straight after the merge must give the same text, so the trip through catalogue and
    // campaign neither loses nor adds anything.
    GameSaver::SaveGame(false);
    EXPECT_EQ(ReadFile(SavePath()), kFullSave);
}

TEST_F(SaveTest, OlderFilesLoadAsTheyAre) {
    // The first text leaves out the lists and the second has null for one. Both count as readable:
    // missing parts stay empty, and version "1.0" is kept as it is.
    for (const char* text : {R"({"version":"1.0","progressCup":1,"car":"Cart"})", R"({"version":"1.1","cars":null})"}) {
        SetUp();
        WriteFile(SavePath(), text);
        GameSaver::LoadOrCreateGame();
        auto save = GameSaver::GameSave();
        ASSERT_TRUE(save) << text;
        EXPECT_EQ(save->version, engine::Json::Parse(text)["version"].get<std::string>());
        EXPECT_TRUE(save->seasons.empty());
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << text;
        TearDown();
    }
}

// Records are matched by name. The second save of a name changes the entry from the first, so each
// list ends with one element holding the later values, such as a raceTime of 95.5 in place of
// 125.5.
TEST_F(SaveTest, TracksAndCarsAreAddedOnceAndUpdatedAfterwards) {
    Track track;
    track.name = "02-green_valley";
    track.bestLapTime = 40.0f;
    track.bestRaceTime = 125.5f;
    track.finishPosition = 3;
    track.opponents = {4, 5};
    GameSaver::SaveTrack(track);
    track.bestRaceTime = 95.5f;
    track.finishPosition = 1;
    GameSaver::SaveTrack(track);

    CarSlot car("Cart");
    car.curSpeedUpgradePoint = 1;
    GameSaver::SaveCar(car);
    car.curSpeedUpgradePoint = 3;
    car.curHandlingUpgardePoint = 2;
    GameSaver::SaveCar(car);

    Cup cup;
    cup.name = "season_2";
    GameSaver::SaveSeason(cup);
    cup.IsAwardReceived = true;
    GameSaver::SaveSeason(cup);

    auto save = GameSaver::GameSave();
    ASSERT_EQ(save->tracks.size(), 1u);
    EXPECT_FLOAT_EQ(save->tracks[0].raceTime, 95.5f);
    EXPECT_FLOAT_EQ(save->tracks[0].bestLapTime, 40.0f);
    EXPECT_EQ(save->tracks[0].finishPosition, 1);
    EXPECT_EQ(save->tracks[0].opponents, (std::vector<int>{4, 5}));
    ASSERT_EQ(save->cars.size(), 1u);
    EXPECT_EQ(save->cars[0].speedUpgrade, 3);
    EXPECT_EQ(save->cars[0].handlingUpgrade, 2);
    ASSERT_EQ(save->seasons.size(), 1u);
    EXPECT_TRUE(save->seasons[0].IsAwardReceived);
}

TEST_F(SaveTest, AnUnreadableSaveIsKeptAsBadAndAFreshOneStarts) {
    // Three kinds of damage: text that is cut off, valid JSON that is not an object, and an object
    // with a value of the wrong type.
    for (const char* text : {"{\"version\":\"1.1\",\"tracks\":[{\"name\":", "[1,2,3]", "{\"progressCup\":\"two\"}"}) {
        // SetUp deletes the files whose names start with "data", the earlier ".bad" copy among
        // them, so each case finds that name free again.
        SetUp();
        std::string asserted;
        // Records the context of a failed check only, so that a passing one cannot overwrite it.
        velmora::DataServices::analyticsAssert = [&](bool ok, const std::string& context, const std::string&) {
            if (!ok) asserted = context;
        };
        WriteFile(SavePath(), text);

        auto save = GameSaver::GameSave();

        ASSERT_TRUE(save) << text;
        EXPECT_EQ(ReadFile(SavePath() + ".bad"), text);
        EXPECT_EQ(ReadFile(SavePath()), kFreshSave);
        EXPECT_TRUE(log.contains("Game wasn't loaded: ", engine::LogLevel::Error));
        EXPECT_EQ(asserted, "LoadingGame");
        // The log belongs to the fixture and outlives the case. Left uncleared, it would let the
        // next case pass on this one's message.
        log.clear();
        TearDown();
    }
}

TEST_F(SaveTest, EveryUnreadableSaveIsKeptUnderANameOfItsOwn) {
    // The last is too long to be a save: it is not even read.
    const std::string damaged[] = {"{\"version\":", "[1]", "{\"cars\":7}",
                                   "{\"car\":\"" + std::string(JSONSaver::kMaxFileBytes, 'x') + "\"}"};
    // Only the run is reset here, not the folder, so the copies pile up: the first takes ".bad"
    // and the following ones ".bad.1" to ".bad.3".
    for (const std::string& text : damaged) {
        WriteFile(SavePath(), text);
        engine::RunState::Reset();
        GameSaver::LoadOrCreateGame();
        ASSERT_TRUE(GameSaver::GameSave()) << text;
    }
    EXPECT_EQ(ReadFile(SavePath() + ".bad"), damaged[0]);
    EXPECT_EQ(ReadFile(SavePath() + ".bad.1"), damaged[1]);
    EXPECT_EQ(ReadFile(SavePath() + ".bad.2"), damaged[2]);
    // Comparing sizes keeps a failure from printing the whole oversized text.
    EXPECT_EQ(ReadFile(SavePath() + ".bad.3").size(), damaged[3].size());
    EXPECT_TRUE(log.contains("bytes; not read", engine::LogLevel::Error));
    EXPECT_EQ(ReadFile(SavePath()), kFreshSave);
}

TEST_F(SaveTest, AnUnreadableSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Every set-aside name taken: the move cannot happen, so the unreadable file is the only copy.
    WriteFile(SavePath() + ".bad", "older");
    // Together with the plain ".bad" this takes kMaxSetAside names, since the loop starts at 1.
    for (int i = 1; i < engine::FileSystem::kMaxSetAside; ++i) WriteFile(SavePath() + ".bad." + std::to_string(i), "older");
    WriteFile(SavePath(), "{\"version\":\"1.1\",\"cars\":[{\"name\":");

    GameSaver::LoadOrCreateGame();
    auto save = GameSaver::GameSave();
    ASSERT_TRUE(save);
    // The session goes on in memory with a record of its own, and neither the direct nor the
    // queued save may carry it to the disk.
    save->progressTrack = 3;
    GameSaver::SaveGame(false);
    GameSaver::SaveGame(true);
    GameSaver::LoadOrCreateGame();  // the garage's reload keeps this session's record

    // Any write that had been queued by mistake would land here, before the file is compared.
    engine::FileWriteQueue::Global().Flush();
    EXPECT_EQ(ReadFile(SavePath()), "{\"version\":\"1.1\",\"cars\":[{\"name\":");
    EXPECT_EQ(GameSaver::GameSave()->progressTrack, 3);
    EXPECT_TRUE(log.contains("Could not move the unreadable save aside", engine::LogLevel::Error));
    for (int i = 1; i < engine::FileSystem::kMaxSetAside; ++i) fs::remove(SavePath() + ".bad." + std::to_string(i));
}

TEST_F(SaveTest, AReadWaitsForTheWritesStillQueued) {
    auto save = GameSaver::GameSave();
    // The long text makes each write take longer, so that writes are likely to be still waiting
    // when LoadGame() is called. A read that did not wait could find a number below 30.
    save->car = std::string(300000, 'c');
    for (int i = 1; i <= 30; ++i) {
        save->progressTrack = i;
        GameSaver::SaveGame(true);
    }
    GameSaver::LoadGame();
    EXPECT_EQ(GameSaver::GameSave()->progressTrack, 30);
}

TEST_F(SaveTest, ADataFolderRemovedWhilePlayingIsMadeAgainAtTheNextWrite) {
    auto save = GameSaver::GameSave();
    engine::Preferences::SetInt("bundle", 58);
    // Empties the queue first, so that no earlier write can bring the folder back after the
    // removal.
    engine::FileWriteQueue::Global().Flush();
    fs::remove_all(DataDir());

    save->progressCup = 2;
    // The direct save has to recreate the folder, and the queued one after it must find its way
    // there too.
    GameSaver::SaveGame(false);
    save->progressTrack = 4;
    GameSaver::SaveGame(true);
    engine::Preferences::SetInt("dailyBonus.index", 0);
    engine::Preferences::Save();
    engine::FileWriteQueue::Global().Flush();

    const auto written = engine::Json::FromJson<Save>(ReadFile(SavePath()));
    EXPECT_EQ(written.progressCup, 2);
    EXPECT_EQ(written.progressTrack, 4);
    // Closing the shared store and opening the path anew shows what is really on disk. An open
    // handle could still serve the values of the deleted file.
    engine::Preferences::Close();
    engine::PreferencesStore store;
    ASSERT_TRUE(store.Open(DataDir() + "/prefs.db"));
    EXPECT_FALSE(store.isNewStore());
    // Set before the folder was removed: the recreated store must hold the old values too, not
    // just the one set afterwards.
    EXPECT_EQ(store.GetInt("bundle", 0), 58);
}

TEST_F(SaveTest, OpponentNumbersThatNameNoRacerAreDropped) {
    WriteFile(SavePath(), R"({"version":"1.1","tracks":[{"name":"01-tutorial","opponents":[7,999,0,-3,7,19,24,25]}]})");
    GameSaver::LoadOrCreateGame();
    auto tutorial = CompaingControl::Instance().GetTrackByName("01-tutorial");
    ASSERT_TRUE(tutorial);
    // Dropped are 999, 0, -3, the second 7 and 25, which makes the five in the warning. 24 is
    // still accepted and the order of the rest is kept.
    EXPECT_EQ(tutorial->opponents, (std::vector<int>{7, 19, 24}));
    EXPECT_TRUE(log.contains("5 dropped", engine::LogLevel::Warning));
}

TEST_F(SaveTest, AQueuedWriteNeverLandsAfterALaterSyncWrite) {
    auto save = GameSaver::GameSave();
    for (int i = 0; i < 20; ++i) {
        save->progressTrack = i;
        GameSaver::SaveGame(true);
    }
    // The direct write comes last and must win. If a queued one could still land after it, the
    // flush would leave 19 or less in the file.
    save->progressTrack = 99;
    GameSaver::SaveGame(false);
    engine::FileWriteQueue::Global().Flush();
    EXPECT_EQ(engine::Json::FromJson<Save>(ReadFile(SavePath())).progressTrack, 99);
}

TEST_F(SaveTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    GameSaver::GameSave();
    const std::string before = ReadFile(SavePath());
    const std::string blocked = DataDir() + "/blocked";
    fs::create_directories(blocked + "/data");  // a folder where the file would go
    // The error reaches the caller as an exception besides being logged. The live save lies in
    // another folder and must not change.
    EXPECT_THROW(JSONSaver::Save("{}", blocked + "/data"), std::exception);
    EXPECT_TRUE(log.contains("Failed to save. Reason: ", engine::LogLevel::Warning));
    EXPECT_EQ(ReadFile(SavePath()), before);
    fs::remove_all(blocked);
}

TEST_F(SaveTest, DeletingLogsTheClearedFile) {
    GameSaver::GameSave();
    JSONSaver::Delete(SavePath());
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(log.contains("|||||| PLAYER DATA CLEARED: " + SavePath() + " |||||||"));
}

// Run only as the child of the next test: rewrites the save in a loop until it is killed.
TEST(SaveKillChild, DISABLED_WritesUntilKilled) {
    // The parent passes the folder through the environment. Without it the test ends here instead
    // of entering the endless loop.
    const char* dir = std::getenv("VELMORA_SAVE_KILL_DIR");
    ASSERT_NE(dir, nullptr);
    // A large text stretches each write, which makes it likelier that the kill falls inside one.
    std::string big(200000, 'x');
    for (long i = 0;; ++i) {
        const std::string text = "{\"version\":\"1.1\",\"car\":\"" + big + "\",\"progressTrack\":" + std::to_string(i) + "}";
        JSONSaver::Save(text, std::string(dir) + "/data");
    }
}

TEST_F(SaveTest, KillingTheWriterKeepsAWholeSave) {
    const std::string dir = DataDir() + "/kill";
    fs::create_directories(dir);
    WriteFile(dir + "/data", kFreshSave);
    for (int round = 0; round < 3; ++round) {
        // The child goes straight on to exec because only the forking thread survives a fork, so a
        // thread of the parent's would be missing in it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("VELMORA_SAVE_KILL_DIR", dir.c_str(), 1);
            // The name starts with DISABLED_, so the filter alone would not run it; the extra flag
            // is needed as well.
            execl("/proc/self/exe", "child", "--gtest_also_run_disabled_tests",
                  "--gtest_filter=SaveKillChild.DISABLED_WritesUntilKilled", nullptr);
            // Reached only if exec fails. _exit skips the exit handlers and buffered output
            // inherited from the parent.
            _exit(127);
        }
        // Kill it only once it is writing, at a different moment each round.
        for (int wait = 0; wait < 500 && ReadFile(dir + "/data") == kFreshSave; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The wait gives up after 500 steps of 10 ms, about five seconds.
        EXPECT_NE(ReadFile(dir + "/data"), kFreshSave) << "the child never wrote";
        // Gives delays of 3, 10 and 17 ms over the three rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        kill(child, SIGKILL);
        int status = 0;
        // SIGKILL cannot be caught, so the child gets no chance to finish. Once waitpid returns it
        // is gone and the file can no longer change under the read.
        waitpid(child, &status, 0);
        // Tells the kill apart from a child that ended by itself, for example with 127 after a
        // failed exec.
        EXPECT_TRUE(WIFSIGNALED(status));
        // A save cut off in the middle would fail to parse. Which of the child's numbers it holds
        // does not matter.
        EXPECT_NO_THROW(engine::Json::FromJson<Save>(ReadFile(dir + "/data"))) << "round " << round;
    }
    fs::remove_all(dir);
}
