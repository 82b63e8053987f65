// Six-car, autopilot races on every campaign track and quick-race theme (or the tracks named on the command
// line), each in a process of its own as `velmora --headless --track` runs it: simulated seconds per wall
// second, where each physics step's time goes, and peak memory. Names the slowest track and its largest cost.
// Prints; asserts nothing.
//   bench_race [--seed N] [track ...]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/RaceProfile.h"
#include "data/DataManager.h"
#include "devtools/DevtoolsContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "menus/MenusContent.h"
#include "race/RaceContent.h"
#include "race/flow/HeadlessModules.h"
#include "race/flow/QuickRaceHandOver.h"
#include "race/flow/VelmoraHeadlessRace.h"

namespace {
using velmora::VelmoraHeadlessRace;

/// What one race's process sends back.
struct Row {
    // A fixed array rather than a string, because the struct crosses the pipe as raw bytes and a
    // pointer from the child would mean nothing in the parent.
    char error[160] = {};
    // Both times are in seconds.
    double simulated = 0, wall = 0, peakMegabytes = 0;
    // Mean microseconds per physics step, indexed by RaceProfile::Kind.
    double micros[RaceProfile::KindCount] = {};
    int finished = 0, racers = 0;
    bool ok = false;
    // Simulated seconds per wall second: 90 simulated in 1.5 of wall time gives 60. A row with no
    // wall time gives 0 instead of dividing by zero.
    double speed() const { return wall > 0 ? simulated / wall : 0; }
};

/// Peak resident memory of this process in MB (VmHWM).
double PeakMegabytes() {
    // The kernel writes this line as a label, padding, a number and "kB". Cutting the six
    // characters of the label leaves text that stod reads up to the unit, so 204800 kB becomes
    // 200. Without such a line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Campaign tracks come first, in catalogue order, then the quick-race themes; main calls this only
// when the command line names no track.
std::vector<std::string> AllTracks() {
    std::vector<std::string> names;
    for (const auto& compaing : DataManager::GetCompaings())
        for (const auto& cup : compaing->cups)
            for (const auto& track : cup->tracks) names.push_back(track->scene_name);
    for (const auto& theme : DataManager::GetQuikeRaceData()) names.push_back(theme.Name);
    return names;
}

// Runs one race from start to finish and gathers its numbers. It changes process-wide state such
// as the data path and the random seed, which is why RaceInChild calls it after the fork.
Row Race(const std::string& track, long long seed) {
    Row row;
    // The process id gives each race a data directory of its own. Clearing it first drops what an
    // earlier process with the same id may have left, so no old save reaches this race.
    const auto data = std::filesystem::temp_directory_path() / ("velmora_bench_race_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    {
        // The inner scope sets the teardown order: profile and modules were both given the world
        // and are declared after it, so they are destroyed before it. Everything the row needs is
        // copied out before the scope closes.
        engine::Engine world;
        velmora::HeadlessModules modules(world, false);
        RaceProfile profile;
        profile.Attach(world);
        // As the executable starts a race: the seed first, then a theme's hand-over from the quick-race page.
        engine::Random::InitState(static_cast<uint32_t>(seed));
        VelmoraHeadlessRace::Options options;
        options.track = track;
        options.seed = seed;
        options.autopilot = true;
        options.handOverReady = velmora::QuickRaceHandOver::IsTheme(track);
        VelmoraHeadlessRace::Result result;
        std::string error;
        // A theme whose hand-over cannot be prepared is not raced; only the reason is kept, and it
        // travels back in the row.
        if (options.handOverReady && !VelmoraHeadlessRace::PrepareQuickRace(track, error)) result.error = error;
        else result = VelmoraHeadlessRace::Run(world, options);
        // Detached while the world still exists; the figures are read from the profile afterwards.
        profile.Detach(world);
        row.ok = result.ok;
        // Text longer than 159 characters is cut, and the terminating zero is kept.
        std::snprintf(row.error, sizeof row.error, "%s", result.error.c_str());
        row.simulated = result.simulatedSeconds;
        row.wall = result.wallSeconds;
        for (int k = 0; k < RaceProfile::KindCount; ++k)
            row.micros[k] = profile.MicrosPerStep(static_cast<RaceProfile::Kind>(k));
        row.racers = static_cast<int>(result.standings.size());
        for (const auto& s : result.standings) row.finished += s.finished ? 1 : 0;
        world.SendApplicationQuit();
    }
    // VmHWM is a high-water mark, so reading it after the engine is gone still gives the race's
    // peak.
    row.peakMegabytes = PeakMegabytes();
    std::filesystem::remove_all(data);
    return row;
}

/// Races `track` in a child process, so each race starts as cold as the executable does and its peak is its own.
Row RaceInChild(const std::string& track, long long seed) {
    // The child writes to fds[1] and the parent reads from fds[0].
    int fds[2];
    Row row;
    if (pipe(fds) != 0) {
        std::snprintf(row.error, sizeof row.error, "no pipe");
        return row;
    }
    // Fork copies stdio's unwritten buffer too; emptied here, it cannot be printed a second time
    // by the child.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Row raced = Race(track, seed);
        const ssize_t written = write(fds[1], &raced, sizeof raced);
        // _exit skips the exit handlers and static destructors the child inherited from the
        // parent.
        _exit(written == static_cast<ssize_t>(sizeof raced) ? 0 : 1);
    }
    // The parent must drop its own write end: if the child died without writing, the read below
    // would otherwise wait forever instead of seeing the end of the pipe.
    close(fds[1]);
    // Blocks until the child delivers its row or ends. A failed fork gives -1 and so takes the
    // same error path as a short read.
    const ssize_t got = child > 0 ? read(fds[0], &row, sizeof row) : -1;
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (got != static_cast<ssize_t>(sizeof row)) {
        // Discards any bytes of an incomplete row, which also leaves ok false.
        row = Row{};
        std::snprintf(row.error, sizeof row.error, "the race's process ended without a result");
    }
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 7;
    std::vector<std::string> tracks;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) seed = std::atoll(argv[++i]);
        else tracks.emplace_back(argv[i]);
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::AudioSystem::UseNullBackend();
    // Registered once in the parent; each forked child inherits the result.
    velmora::RaceContent::Register();
    velmora::MenusContent::Register();
    velmora::DevtoolsContent::Register();
    if (tracks.empty()) tracks = AllTracks();

    std::printf("six cars, autopilot, seed %lld; microseconds of wall time per physics step (%.0f ms of race)\n", seed,
                1000.0 / 50);
    std::printf("%-20s %7s %7s %8s |%8s %8s %8s %8s %8s %8s | %7s %s\n", "track", "sim s", "wall s", "sim/wall",
                "physics", "hazards", "boosters", "cars", "rest", "total", "peak MB", "finished");
    // Failed races are kept as well, since the summary counts them.
    std::vector<std::pair<std::string, Row>> rows;
    for (const std::string& track : tracks) {
        const Row row = RaceInChild(track, seed);
        rows.emplace_back(track, row);
        if (!row.ok) {
            std::printf("%-20s  failed: %s\n", track.c_str(), row.error);
            continue;
        }
        double total = 0;
        for (double us : row.micros) total += us;
        std::printf("%-20s %7.1f %7.2f %8.1f |%8.1f %8.1f %8.1f %8.1f %8.1f %8.1f | %7.1f %d/%d\n", track.c_str(),
                    row.simulated, row.wall, row.speed(), row.micros[RaceProfile::Physics],
                    row.micros[RaceProfile::Hazards], row.micros[RaceProfile::Boosters], row.micros[RaceProfile::Cars],
                    row.micros[RaceProfile::Rest], total, row.peakMegabytes, row.finished, row.racers);
        // Shows each line as its race ends, even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }

    // These point into rows, which no longer grows from here on, so they stay valid.
    const Row* fastest = nullptr;
    const Row* slowest = nullptr;
    std::string fastestName, slowestName;
    int failed = 0;
    for (const auto& [name, row] : rows) {
        if (!row.ok) {
            ++failed;
            continue;
        }
        if (fastest == nullptr || row.speed() > fastest->speed()) {
            fastest = &row;
            fastestName = name;
        }
        if (slowest == nullptr || row.speed() < slowest->speed()) {
            slowest = &row;
            slowestName = name;
        }
    }
    // Nothing succeeded, so there is nothing to compare and fastest is null too.
    if (slowest == nullptr) return 1;
    // Starts at kind 0 and moves only for a strictly larger cost, so a tie stays with the earlier
    // kind.
    int largest = 0;
    for (int k = 1; k < RaceProfile::KindCount; ++k)
        if (slowest->micros[k] > slowest->micros[largest]) largest = k;
    double total = 0;
    for (double us : slowest->micros) total += us;
    std::printf("fastest: %s, %.1f simulated seconds per wall second\n", fastestName.c_str(), fastest->speed());
    // With the slowest at 40 and the fastest at 80 the share printed is 50 %.
    std::printf("slowest: %s, %.1f simulated seconds per wall second (%.0f %% of the fastest); largest cost: %s, "
                "%.1f of %.1f us per step\n",
                slowestName.c_str(), slowest->speed(), 100.0 * slowest->speed() / fastest->speed(),
                RaceProfile::kKindNames[largest], slowest->micros[largest], total);
    if (failed > 0) std::printf("%d race(s) failed\n", failed);
    return failed > 0 ? 1 : 0;
}
