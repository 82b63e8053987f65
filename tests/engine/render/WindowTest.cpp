/*
 * Pushes SDL window events at a hidden window and ticks the engine, then checks what a component
 * hears about focus and pause, and that closing the window asks the engine to quit. The fixture
 * adds the window to the engine as a module and creates the probe; send() delivers one event and
 * runs the tick that handles it. Where no window can be created, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

class AppProbe : public Component {
    ENGINE_COMPONENT(AppProbe)
public:
    std::vector<std::string> events;
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.hidden = true;
        o.width = 64;
        o.height = 48;
        std::string error;
        window_ = Window::Create(o, &error);
        // GTEST_SKIP returns from SetUp here, so no module is added. TearDown still runs, which is
        // why it tests window_.
        if (!window_) GTEST_SKIP() << "no window: " << error;
        engine_.AddModule(window_.get());
        probe_ = GameObject::Create("Probe")->AddComponent<AppProbe>();
    }
    void TearDown() override {
        if (window_) engine_.RemoveModule(window_.get());
    }
    void send(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_->handle());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
        engine_.Tick(1.0f / 60);
    }

    Engine engine_;
    std::unique_ptr<Window> window_;
    AppProbe* probe_ = nullptr;
};

TEST_F(WindowTest, FocusAndMinimisePauseAndResumeOnce) {
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
    send(SDL_WINDOWEVENT_RESTORED);
    // Four window events give one pause and one resume; the resume waits for the restore, because
    // focus comes back while the window is still minimised.
    EXPECT_EQ(probe_->events, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    EXPECT_FALSE(engine_.quitRequested());
}

TEST_F(WindowTest, ClosingRequestsQuitAndInputEventsStayQueued) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    send(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(engine_.quitRequested());
    SDL_Event left;
    // SDL_GETEVENT takes the event off the queue and returns 1 only if the key press is still
    // there after the tick that handled the close.
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1) << "the input source reads keys";
}

}  // namespace
