/*
 * Plays a flow, a list of steps written as text, against a running game session and explains the
 * first thing that goes wrong. Play splits each step into words and hands them to Run, which acts
 * on the game or passes on to Press, Until or Expect. They all answer with an empty string for
 * success and a sentence fragment for failure, which Report completes with the step, the scene and
 * the latest log lines. The scratch data folder outlives a quit or restart within the flow, so
 * later steps can check what the game stored. Error lines nobody announced fail the flow at its
 * end.
 */
#include "FlowRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "ScreenProbe.h"
#include "data/SettingManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileWriteQueue.h"
#include "engine/platform/InstallSettings.h"
#include "engine/platform/Json.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "framework/overlay/ScreenOverlay.h"

namespace flows {

namespace fs = std::filesystem;

namespace {
// How many of the latest log lines Report quotes.
constexpr size_t kLogLines = 14;

// Gives an empty name while there is no active scene.
std::string ActiveScene() {
    engine::Scene* scene = engine::Engine::current().activeScene();
    return scene != nullptr ? scene->name() : std::string();
}

/// Whether the scene's fade overlay is running or holding the screen dark.
bool Fading() {
    // When instance() throws, there is no overlay to wait for, which counts as not fading.
    try {
        return cobrill::ScreenOverlay::instance()->objectEnabled();
    } catch (const std::exception&) {
        return false;
    }
}

// Rounds to the nearest frame: less than half a frame becomes 0, and the loops that use the result
// then run no frame.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / GameSession::kFrameTime)); }

// Accepts the text only if all of it is a number: "2.5" passes, while "2s" and "" do not. Value is
// overwritten even when the answer is false.
bool Number(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0';
}

// Cuts whatever stands between < and >, known tag or not, so flows compare bare words:
// "<color=#fff1b1>LAP</color>" gives "LAP".
std::string Shown(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

/// The text of PATH: its own, else the first active text below it.
engine::Text* TextAt(engine::GameObject* go) {
    if (auto* t = go->GetComponent<engine::Text>()) return t;
    return go->GetComponentInChildren<engine::Text>(false);
}

/// The value at a dotted path of a JSON document, as text; false when the path leads nowhere.
bool At(const nlohmann::ordered_json& doc, const std::string& key, std::string& value) {
    // Walks by pointer, one part of the key at a time, without copying the document. An empty key
    // has no parts and gives the whole document.
    const nlohmann::ordered_json* node = &doc;
    std::stringstream parts(key);
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (node->is_array()) {
            // In an array the part must be a plain index: "cars.1" takes the second element, while
            // "cars.1x" and an index past the end fail.
            char* end = nullptr;
            const unsigned long i = std::strtoul(part.c_str(), &end, 10);
            if (end == part.c_str() || *end != '\0' || i >= node->size()) return false;
            node = &(*node)[i];
        } else if (node->is_object() && node->contains(part)) {
            node = &(*node)[part];
        } else {
            return false;
        }
    }
    // Strings come without their quotes, other values as JSON writes them, so a flow can write 3,
    // true or null as plain words.
    value = node->is_string() ? node->get<std::string>() : node->dump();
    return true;
}

// Returns nothing when the value matches, else the complaint. The caller's what must read well
// before "hold", which is why the save check passes "the save file does".
std::string Compare(const std::string& what, const nlohmann::ordered_json& doc, const std::string& key,
                    const std::string& wanted) {
    std::string value;
    if (!At(doc, key, value)) return what + " hold nothing at '" + key + "'";
    // A wanted "*" takes whatever is there except an empty string or null; otherwise the texts
    // must be equal.
    if (wanted == "*" ? value.empty() || value == "null" : value != wanted)
        return what + " hold '" + value + "' at '" + key + "', not '" + wanted + "'";
    return {};
}

std::string UntranslatedTexts() {
    // A translation key left on screen is a run of letters, digits, dots or underscores between
    // two percent signs; "50% off" does not match.
    static const std::regex key("%[A-Za-z0-9_.]+%");
    std::string found;
    int count = 0;
    for (engine::Scene* scene : engine::Engine::current().loadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects())
            for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) {
                if (!text->isActiveAndEnabled() || !std::regex_search(text->text(), key)) continue;
                // Counts them all but lists only the first five, to keep the report short.
                if (++count <= 5) found += "\n    '" + ScreenProbe::PathOf(text->gameObject()) + "' shows \"" + text->text() + "\"";
            }
    return count == 0 ? std::string() : std::to_string(count) + " texts are not translated:" + found;
}
}  // namespace

// Mkdtemp writes the folder's real name over the X's in pattern, so it needs a buffer it can
// change. If it fails, dataDir_ stays empty and Play refuses to start.
FlowRunner::FlowRunner(const Flow& flow) : flow_(flow) {
    std::string pattern = (fs::temp_directory_path() / "velmora-flow-XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data())) dataDir_ = made;
    captureDir_ = std::string(VELMORA_BINARY_DIR) + "/flow-captures/" + flow_.name;
}

// The order matters: the autopilot leaves the engine while the engine still exists, and the
// session ends before its data folder is removed. The clock and the install settings are reached
// through static calls, so they are put back for the flow that follows.
FlowRunner::~FlowRunner() {
    StopDriving();
    session_.reset();
    engine::Clock::SetNowOverride(std::nullopt);
    engine::InstallSettings::Reload();
    std::error_code ignored;
    // Takes an error code because a destructor must not throw.
    if (!dataDir_.empty()) fs::remove_all(dataDir_, ignored);
}

// Splits a step at spaces, with double quotes holding a word together: press "Main Menu/Play"
// gives two words. Quotes may also stand inside a word, and an unclosed one runs to the end of the
// step.
std::vector<std::string> FlowRunner::Words(const std::string& step) {
    std::vector<std::string> words;
    std::string word;
    // Any records that a word has begun, even an empty one: "" counts as a word, while several
    // spaces in a row add none.
    bool quoted = false, any = false;
    for (size_t i = 0; i < step.size(); ++i) {
        const char c = step[i];
        // A backslash escapes only a quote or another backslash; before other characters, and at
        // the end of the step, it stays as written.
        if (c == '\\' && i + 1 < step.size() && (step[i + 1] == '"' || step[i + 1] == '\\')) {
            word += step[++i];
            any = true;
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no space after it to push it.
    if (any) words.push_back(word);
    return words;
}

std::string FlowRunner::Play() {
    if (dataDir_.empty()) return "flow '" + flow_.name + "': no scratch data folder";
    session_ = std::make_unique<GameSession>(dataDir_, flow_.picture, flow_.seed);
    session_->SetFirstScene(flow_.scene);
    std::string error;
    if (!session_->Start(error)) return "flow '" + flow_.name + "': the game did not start: " + error;
    for (size_t i = 0; i < flow_.steps.size(); ++i) {
        const std::string found = Run(Words(flow_.steps[i]));
        // Later steps build on earlier ones, so the first failure ends the flow.
        if (!found.empty()) return Report(i, found);
    }
    // Judged only after the last step, so a step may announce an error that was logged before it.
    // An announced text excuses the lines that contain it anywhere.
    auto errors = log_.messages(engine::LogLevel::Error);
    std::erase_if(errors, [this](const std::string& line) {
        return std::any_of(expectedErrors_.begin(), expectedErrors_.end(),
                           [&](const std::string& text) { return line.find(text) != std::string::npos; });
    });
    if (!errors.empty()) {
        std::string found = "the game logged " + std::to_string(errors.size()) + " error lines along the flow:";
        for (size_t i = 0; i < errors.size() && i < 8; ++i) found += "\n    " + errors[i];
        // An index past the last step tells Report that no single step is to blame.
        return Report(flow_.steps.size(), found);
    }
    return {};
}

// After a quit there is no engine to advance, so waiting steps pass without running a frame.
void FlowRunner::Frame() {
    if (!session_->running()) return;
    session_->Frame();
}

// The engine was given a bare pointer to the autopilot, so the module is taken out before it is
// destroyed. Calling this without an autopilot does nothing.
void FlowRunner::StopDriving() {
    if (autopilot_ && session_ && session_->running()) session_->engine().RemoveModule(autopilot_.get());
    autopilot_.reset();
}

// Asks done once before the first frame, so a condition that already holds costs no time, then
// again after each frame. On a timeout the last answer is the reason given; the seconds in it are
// cut to a whole number, 2.5 reading as 2.
template <class Check>
std::string FlowRunner::RunUntil(float seconds, Check done) {
    const int frames = FramesFor(seconds);
    std::string last = done();
    for (int i = 0; i < frames && !last.empty(); ++i) {
        Frame();
        last = done();
    }
    return last.empty() ? last : last + " after " + std::to_string(static_cast<int>(seconds)) + " s";
}

std::string FlowRunner::Run(const std::vector<std::string>& w) {
    if (w.empty()) return "an empty step";
    const std::string& verb = w[0];
    // Counts the words after the verb. A step with the wrong count, or with a time that is not a
    // number, matches no branch and ends at the answer for unknown steps.
    auto needs = [&](size_t n) { return w.size() == n + 1; };
    float seconds = 0.0f;
    if (verb == "press" && needs(1)) return Press(w[1]);
    if (verb == "key" && needs(1)) {
        session_->input().TapKey(w[1]);
        Frame();
        Frame();
        return {};
    }
    if (verb == "hold" && needs(2) && Number(w[2], seconds)) {
        session_->input().PressKey(w[1]);
        for (int i = 0, n = FramesFor(seconds); i < n; ++i) Frame();
        session_->input().ReleaseKey(w[1]);
        // One more frame lets the game see the key released before the next step.
        Frame();
        return {};
    }
    if (verb == "wait" && needs(1) && Number(w[1], seconds)) {
        for (int i = 0, n = FramesFor(seconds); i < n; ++i) Frame();
        return {};
    }
    if (verb == "until" && w.size() >= 2) return Until(w);
    if (verb == "expect" && w.size() >= 2) return Expect(w);
    if (verb == "setting" && needs(2)) {
        engine::InstallSettings::Set(w[1], w[2]);
        return {};
    }
    if (verb == "known" && needs(2) && w[1] == "error") {
        // Only notes the text; nothing checks that such an error really occurs. "expect logged" is
        // the step that does.
        expectedErrors_.push_back(w[2]);
        return {};
    }
    if (verb == "autopilot" && needs(0)) {
        // It drives at the player's controls, through the scripted input, as a player at the keyboard would.
        if (!autopilot_) {
            // A second "autopilot" step finds the first one still at work and changes nothing.
            autopilot_ = std::make_unique<velmora::Autopilot>();
            session_->engine().AddModule(autopilot_.get());
        }
        return {};
    }
    if (verb == "later" && needs(1) && Number(w[1], seconds)) {
        // The hours add up over the flow: 1.5 adds 5400 seconds to what earlier steps set.
        later_ += static_cast<std::int64_t>(seconds * 3600.0f);
        // The override is lifted first so that NowUtcSeconds gives the real time. Otherwise the
        // earlier shift would count twice: two steps of 1 hour would end 3 hours ahead instead of
        // 2.
        engine::Clock::SetNowOverride(std::nullopt);
        engine::Clock::SetNowOverride(engine::Clock::NowUtcSeconds() + later_);
        return {};
    }
    if (verb == "quit" && needs(0)) {
        // Must come before Quit, because StopDriving takes the module out of the engine only while
        // the session runs.
        StopDriving();
        session_->Quit();
        return {};
    }
    if (verb == "start" && needs(0)) {
        if (session_->running()) return "the game is running already";
        // Starts the same session again, so the game finds the data folder as the quit and any
        // "file" or "store" steps left it.
        std::string error;
        return session_->Start(error) ? std::string() : "the game did not start again: " + error;
    }
    if (verb == "file" && needs(2)) {
        if (session_->running()) return "the game is running: quit it first";
        // Replaces the whole file; the words are written byte for byte, without a line end.
        std::ofstream(dataDir_ + "/" + w[1], std::ios::binary | std::ios::trunc) << w[2];
        return {};
    }
    if (verb == "store" && needs(1)) {
        if (session_->running()) return "the game is running: quit it first";
        sqlite3* db = nullptr;
        std::string found;
        // SQLite can hand back a handle even when opening fails, so the close below runs on both
        // paths. Closing or freeing null does nothing.
        if (sqlite3_open((dataDir_ + "/prefs.db").c_str(), &db) != SQLITE_OK) found = "the store does not open";
        char* error = nullptr;
        if (found.empty() && sqlite3_exec(db, w[1].c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            found = std::string("the SQL failed: ") + (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return found;
    }
    if (verb == "restart" && needs(0)) {
        std::string error;
        // A restarted game has no autopilot until a step asks for it again.
        StopDriving();
        return session_->Restart(error) ? std::string() : "the game did not start again: " + error;
    }
    if (verb == "capture" && needs(1)) {
        // Without a window there is no picture to take, and the step passes.
        if (!session_->windowed()) return {};
        std::error_code ignored;
        fs::create_directories(captureDir_, ignored);
        // The request comes first, then the frame that serves it; only after that is the result
        // read.
        engine::ScreenCapture::CaptureScreenshot(captureDir_ + "/" + w[1]);
        Frame();
        return engine::ScreenCapture::lastCaptureSucceeded() ? std::string() : "the picture was not written";
    }
    return "a step the harness does not know (see FlowRunner.h)";
}

// Clicks as a player would: the pointer goes to a spot on the button, and the UI decides what the
// click hits. WhyNotClickable fills in that spot, or says why there is none.
std::string FlowRunner::Press(const std::string& path) {
    engine::GameObject* go = ScreenProbe::Find(path);
    if (go == nullptr) return "there is no object at this path";
    engine::Vector2 point;
    const std::string why = ScreenProbe::WhyNotClickable(go, point);
    if (!why.empty()) return "the button " + why;
    engine::ScriptedInput& input = session_->input();
    input.MoveMouse(point);
    input.PressMouse(0);
    Frame();
    // Press and release fall in separate frames, so the game sees the button go down and then up.
    input.ReleaseMouse(0);
    Frame();
    return {};
}

std::string FlowRunner::Until(const std::vector<std::string>& w) {
    const std::string& what = w[1];
    float seconds = 0.0f;
    if (what == "scene" && w.size() == 4 && Number(w[3], seconds)) {
        const std::string& name = w[2];
        // A scene switch happens at the end of a frame and the scene's own fade starts in its first one.
        int framesIn = 0;
        // The scene must be active in three checks in a row before the fade is asked about;
        // another scene in between starts the count again. Asked too early, a fade that has not
        // begun would look like one that is over.
        return RunUntil(seconds, [&]() -> std::string {
            const std::string active = ActiveScene();
            framesIn = active == name ? framesIn + 1 : 0;
            if (active != name) return "the active scene is '" + active + "'";
            if (framesIn < 3) return "'" + name + "' has not been shown yet";
            return Fading() ? "'" + name + "' is still behind its fade" : std::string();
        });
    }
    if ((what == "visible" || what == "hidden") && w.size() == 4 && Number(w[3], seconds)) {
        const bool visible = what == "visible";
        return RunUntil(seconds, [&]() -> std::string {
            // Looked up afresh on each check, as the object may appear or go between frames. A
            // missing object is a reason to keep waiting for "visible" but fulfils "hidden".
            engine::GameObject* go = ScreenProbe::Find(w[2]);
            if (go == nullptr) return visible ? "there is no object at this path" : std::string();
            const std::string why = ScreenProbe::WhyNotSeen(go);
            if (visible) return why.empty() ? why : "it " + why;
            return why.empty() ? "it is still in view" : std::string();
        });
    }
    if (what == "text" && w.size() == 5 && Number(w[4], seconds)) {
        // The comparison is exact once tags are cut out; a part of the text is not enough.
        return RunUntil(seconds, [&]() -> std::string {
            engine::GameObject* go = ScreenProbe::Find(w[2]);
            engine::Text* text = go != nullptr ? TextAt(go) : nullptr;
            if (text == nullptr) return "there is no text at this path";
            const std::string shown = Shown(text->text());
            return shown == w[3] ? std::string() : "it shows \"" + shown + "\"";
        });
    }
    return "a step the harness does not know (see FlowRunner.h)";
}

// Looks once at the present state and runs no frames; a flow that has to wait uses "until".
std::string FlowRunner::Expect(const std::vector<std::string>& w) {
    const std::string& what = w[1];
    if (what == "scene" && w.size() == 3) {
        const std::string active = ActiveScene();
        return active == w[2] ? std::string() : "the active scene is '" + active + "'";
    }
    if ((what == "visible" || what == "hidden" || what == "text") && w.size() >= 3) {
        engine::GameObject* go = ScreenProbe::Find(w[2]);
        // Stricter than "until hidden": an active object fails here even if it cannot be seen,
        // where "until" accepts it as soon as it is out of view.
        if (what == "hidden") {
            if (go == nullptr || !go->activeInHierarchy()) return {};
            return "it is active";
        }
        if (go == nullptr) return "there is no object at this path";
        if (what == "visible" && w.size() == 3) {
            const std::string why = ScreenProbe::WhyNotSeen(go);
            return why.empty() ? why : "it " + why;
        }
        if (what == "text" && w.size() == 4) {
            engine::Text* text = TextAt(go);
            if (text == nullptr) return "there is no text at this path";
            const std::string shown = Shown(text->text());
            return shown == w[3] ? std::string() : "it shows \"" + shown + "\"";
        }
    }
    if (what == "apart" && w.size() == 4) {
        engine::GameObject* a = ScreenProbe::Find(w[2]);
        engine::GameObject* b = ScreenProbe::Find(w[3]);
        // Names the first of the two paths that is missing.
        if (a == nullptr || b == nullptr) return "there is no object at '" + w[a == nullptr ? 2 : 3] + "'";
        return ScreenProbe::WhyOverlapping(a, b);
    }
    if (what == "localised" && w.size() == 2) return UntranslatedTexts();
    if (what == "logged" && w.size() == 3) {
        // Also marks the error as expected, so the check at the end of the flow does not count it.
        expectedErrors_.push_back(w[2]);
        return log_.contains(w[2], engine::LogLevel::Error) ? std::string() : "no error line holds it";
    }
    // Searches the bytes on disk as they are, without the Flush that "save" and "written" do
    // first.
    if (what == "file" && w.size() == 4) {
        std::ifstream file(dataDir_ + "/" + w[2], std::ios::binary);
        if (!file) return "there is no such file";
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str().find(w[3]) != std::string::npos ? std::string() : "the file does not hold it";
    }
    if (what == "coins" && w.size() == 3) {
        const int coins = velmora::SettingManager::data().coins();
        // ">100" asks for more than 100 coins. Without the sign the number is compared as text, so
        // it must be written plainly, with no leading zeros.
        const bool more = w[2].size() > 1 && w[2][0] == '>';
        const bool fits = more ? coins > std::atoi(w[2].c_str() + 1) : std::to_string(coins) == w[2];
        return fits ? std::string() : "the wallet holds " + std::to_string(coins) + " coins";
    }
    if (what == "setting" && w.size() == 4) {
        // Reads the settings the game holds in memory, whereas "save" below reads what has reached
        // the disk.
        const auto doc = nlohmann::ordered_json::parse(engine::Json::ToJson(velmora::SettingManager::data()));
        return Compare("the settings", doc, w[2], w[3]);
    }
    if (what == "save" && w.size() == 4) {
        // Saves go through a write queue; without the flush the file could still be the previous
        // one.
        engine::FileWriteQueue::Global().Flush();
        std::ifstream file(dataDir_ + "/data");
        if (!file) return "there is no save file";
        std::stringstream text;
        text << file.rdbuf();
        // The last argument turns exceptions off: a broken file gives a discarded value and so a
        // readable failure.
        const auto doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) return "the save file is not JSON";
        return Compare("the save file does", doc, w[2], w[3]);
    }
    if (what == "written" && w.size() == 3) {
        engine::FileWriteQueue::Global().Flush();
        std::error_code ec;
        const auto time = fs::last_write_time(dataDir_ + "/" + w[2], ec);
        if (ec) return "there is no file '" + w[2] + "' in the data folder";
        // The first question about a file only needs it to exist. Each later one needs a write
        // time other than the one noted at the last success, so a flow asks once before an action
        // and once after it.
        auto seen = written_.find(w[2]);
        if (seen != written_.end() && seen->second == time) return "'" + w[2] + "' was not written again";
        written_[w[2]] = time;
        return {};
    }
    if (what == "playing" && w.size() == 3) {
        engine::GameObject* go = ScreenProbe::Find(w[2]);
        auto* source = go != nullptr ? go->GetComponent<engine::AudioSource>() : nullptr;
        if (source == nullptr) return "there is no sound source at this path";
        return source->isPlaying() ? std::string() : "it is not playing";
    }
    if (what == "volume" && w.size() == 2) {
        const float volume = engine::AudioListener::volume();
        return volume > 0.0f ? std::string() : "the master volume is 0";
    }
    return "a step the harness does not know (see FlowRunner.h)";
}

// Builds the text before taking the picture, so the scene and the log lines are those of the
// failure and not of the extra frame.
std::string FlowRunner::Report(size_t index, const std::string& found) const {
    std::string report = "flow '" + flow_.name + "'";
    if (index < flow_.steps.size())
        report += ", step " + std::to_string(index + 1) + " of " + std::to_string(flow_.steps.size()) + " \"" +
                  flow_.steps[index] + "\"";
    report += ":\n  " + found + "\n  in scene '" + ActiveScene() + "'; the last log lines:";
    const auto entries = log_.entries();
    // With 20 entries it starts at 6; with fewer than 14 the subtraction would wrap around, so it
    // starts at 0.
    for (size_t i = entries.size() > kLogLines ? entries.size() - kLogLines : 0; i < entries.size(); ++i)
        report += "\n    [" + std::string(engine::Log::LevelName(entries[i].level)) + "] " + entries[i].message;
    if (session_ && session_->running() && session_->windowed()) {
        std::error_code ignored;
        fs::create_directories(captureDir_, ignored);
        const std::string picture = captureDir_ + "/failed.png";
        engine::ScreenCapture::CaptureScreenshot(picture);
        // The picture needs one more frame to be taken; its path is added only if it was written.
        session_->Frame();
        if (engine::ScreenCapture::lastCaptureSucceeded()) report += "\n  the screen: " + picture;
    }
    return report;
}

}  // namespace flows
