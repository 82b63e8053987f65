/*
 * Feeds synthetic events into SDL's own queue and checks that one engine tick with an SdlInput
 * module registered turns them into Input's named keys, axes and buttons.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

// SDL copies the event into its queue, so the address of a parameter is enough. A return of 1
// means queued; 0 means an event filter dropped it.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// SDL's events reach Input under the names the game asks for; no window is needed for that.
TEST(SdlInputTest, KeysAndControllerEventsBecomeNamedInput) {
    Engine engine;
    SdlInput input;
    engine.AddModule(&input);
    push(key(SDL_KEYDOWN, SDLK_SPACE));
    push(key(SDL_KEYDOWN, SDLK_LEFT));
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // Half of the signed 16-bit range, hence about -0.5. The left key is down as well, but the
    // stick's value is the one reported.
    axis.caxis.value = -16384;
    push(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    push(button);
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("left"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-3);
    EXPECT_TRUE(Input::GetButtonDown("A_Button"));

    SDL_Event repeat = key(SDL_KEYDOWN, SDLK_SPACE);
    // SDL marks auto-repeated key-downs with this flag. The key must stay held without counting as
    // pressed again.
    repeat.key.repeat = 1;
    push(repeat);
    push(key(SDL_KEYUP, SDLK_LEFT));
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown("space")) << "key repeats are not presses";
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyUp("left"));
    engine.RemoveModule(&input);
}

}  // namespace
