// Walking tests: the shipped game driven as a player drives it, one step at a time.
//
// A flow is a short list of steps, each one line of text: a verb, then its arguments separated by spaces
// ("double quotes" around an argument that holds spaces; \" is a double quote inside one). Paths are slash
// paths of objects from a root of the loaded scenes, as in the scene files; a part "#N" is the N-th child
// (from 0), for the rows a list makes at run time under one name. Times are seconds of the game clock (fixed
// 1/60 s frames).
//
//   press PATH                  click PATH's button through the pointer: a mouse press and release at its
//                               centre, hit-tested like a player's click. The step fails when the button is
//                               not seen (see "expect visible"), not interactable, or something else takes the
//                               click (an overlay, a toast, another button).
//   key NAME                    tap a key through the scripted input: down one frame, up the next
//   hold NAME SECONDS           hold a key down for that long
//   wait SECONDS                let the game run
//   until scene NAME SECONDS    run until NAME is the active scene and its fade has cleared
//   until visible PATH SECONDS  run until a player sees PATH
//   until hidden PATH SECONDS   run until PATH is gone from view (inactive or missing)
//   until text PATH TEXT SECONDS  run until PATH shows TEXT
//   expect scene NAME           NAME is the active scene
//   expect visible PATH         active, non-zero scale, not faded out, centre on the screen and inside its
//                               viewport, nothing drawn over the centre
//   expect hidden PATH          inactive or missing
//   expect text PATH TEXT       PATH shows TEXT (rich-text tags left out)
//   expect apart PATH PATH      both are seen and their rectangles on screen do not overlap
//   expect localised            no text on screen shows an untranslated "%key%"
//   expect coins N              the wallet holds N coins (">N": more than N)
//   expect setting KEY VALUE    the settings hold VALUE at KEY ("privacyPolicy", "locale")
//   expect save KEY VALUE       the save file on disk holds VALUE at KEY (dots between levels, numbers index
//                               lists: "tracks.0.finishPosition"); VALUE "*" is anything but empty
//   expect written FILE         FILE of the data folder was written since the flow began, or since the last
//                               check of it (the share picture)
//   expect volume               the master volume is above 0: the player hears the scene
//   expect playing PATH         the sound source at PATH is playing
//   setting KEY VALUE           an install setting, as the data folder's settings.json would give it
//   autopilot                   from now on the player's car is driven at its controls, keys or touches, after
//                               the heading its own driver works out, so races end
//   restart                     quit the game and start it again on the same data folder
//   later HOURS                 the wall clock moves on that many hours (the player comes back another day)
//   known error TEXT            error lines holding TEXT do not fail this flow: a fault of another part of the
//                               game that has an issue of its own; the step goes with the fix
//   quit                        quit the game as its process would end (settings and save written); then
//   start                       start it again on the same data folder
//   file NAME TEXT              write TEXT as the data folder's file NAME (while the game is not running)
//   store SQL                   run SQL on the data folder's preferences database (while the game is not running)
//   expect logged TEXT          an error line so far holds TEXT; such lines do not fail the flow
//   expect file NAME TEXT       the data folder's file NAME exists and its bytes hold TEXT
//   capture FILE                write what is on screen as a PNG (window flows only; headless flows skip it)
//
// Add a verb in FlowRunner::Run and list it here. A failing step reports the flow, the step, what it found and
// the last lines of the log (and, in a window flow, a picture of the screen). A flow also fails when the game
// logs an error or an exception anywhere along it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/Log.h"
#include "race/flow/Autopilot.h"

namespace flows {

/// One walking test: its name, the picture it needs and its steps.
struct Flow {
    std::string name;
    std::vector<std::string> steps;
    GameSession::Picture picture = GameSession::Picture::Headless;
    /// Seeds the game's random generator, as `velmora --seed` does, so prize draws and tips repeat.
    unsigned seed = 1;
    /// Starts in this scene, as `velmora --scene NAME` does; empty: the start-up scene.
    std::string scene{};
};

/// Plays one flow on a fresh data folder.
class FlowRunner {
public:
    explicit FlowRunner(const Flow& flow);
    ~FlowRunner();

    /// Runs every step; empty when the flow got through, else the report of the first failure.
    std::string Play();

    /// Splits a step into its words; double quotes keep spaces inside one word.
    static std::vector<std::string> Words(const std::string& step);

private:
    /// Runs one step; empty on success, else what it found.
    std::string Run(const std::vector<std::string>& words);
    std::string Until(const std::vector<std::string>& words);
    std::string Expect(const std::vector<std::string>& words);
    std::string Press(const std::string& path);
    /// Runs frames until `done` gives empty or `seconds` pass; the last answer when they pass.
    template <class Check>
    std::string RunUntil(float seconds, Check done);
    void Frame();
    void StopDriving();
    std::string Report(size_t index, const std::string& found) const;

    Flow flow_;
    std::string dataDir_;
    std::string captureDir_;
    std::unique_ptr<GameSession> session_;
    engine::LogCapture log_;
    std::unique_ptr<velmora::Autopilot> autopilot_;
    std::map<std::string, std::filesystem::file_time_type> written_;
    /// Error lines a step said to expect: a flow that damages its data folder expects the game to tell it.
    std::vector<std::string> expectedErrors_;
    /// Seconds the wall clock has been moved on.
    std::int64_t later_ = 0;
};

}  // namespace flows
