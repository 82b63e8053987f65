/*
 * Feeds Input from SDL's event queue once a frame. BeginFrame ages last frame's state, pumps SDL,
 * turns each queued input event into a call on Input and then closes the frame. Positions pass
 * through toPixels, and key and button codes become the names Input goes by. Maps kept between
 * frames tie SDL's controller and finger ids to open handles and to small finger numbers.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Lower-cases SDL's own key name, so "Left Shift" becomes "left shift". The lambda takes unsigned
// char because tolower is undefined for negative values, which bytes of non-ASCII names can be.
std::string keyName(SDL_Keycode sym) {
    std::string n = SDL_GetKeyName(sym);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n;
}

// Gives nullptr for a button without a name here, and BeginFrame then ignores the event.
const char* buttonName(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return "A_Button";
        case SDL_CONTROLLER_BUTTON_B: return "B_Button";
        case SDL_CONTROLLER_BUTTON_X: return "X_Button";
        case SDL_CONTROLLER_BUTTON_Y: return "Y_Button";
        case SDL_CONTROLLER_BUTTON_START: return "Start_Button";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back_Button";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB_Button";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB_Button";
        default: return nullptr;
    }
}

// Window points, origin top left -> drawable pixels, origin bottom left.
Vector2 toPixels(Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) w = SDL_GL_GetCurrentWindow();
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (w) {
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &pw, &ph);
    }
    // Finger positions come as 0..1 of the window, so they scale straight to drawable pixels: y
    // 0.25 in a drawable 800 high gives 600 from the bottom.
    if (normalised) return {x * pw, (1.0f - y) * ph};
    // On high-density displays a point covers several pixels. With an 800x600 window and a
    // 1600x1200 drawable, point (100, 50) becomes (200, 1100).
    float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    return {x * sx, ph - y * sy};
}

}  // namespace

SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    // Stops SDL from also reporting touches as mouse events, which would count a finger twice. The
    // SDL_TOUCH_MOUSEID checks in BeginFrame drop such events as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Input::Reset();
}

SdlInput::~SdlInput() {
    // Handles are closed while the controller subsystem is still running.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Takes a device index, which is valid only for opening; the handle is stored under its joystick
// instance id, which removal events carry.
void SdlInput::openController(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    controllers_[id] = c;
    Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
}

void SdlInput::BeginFrame() {
    Input::NewFrame(Time::unscaledDeltaTime());
    // SDL_PeepEvents does not gather events itself, so without this the loop would find nothing
    // new.
    SDL_PumpEvents();
    // Keys held while the window lost focus never send their release.
    bool focus = SDL_GetKeyboardFocus() != nullptr;
    // Resets only on the change from focused to unfocused, before this frame's events are applied.
    if (hadFocus_ && !focus) Input::Reset();
    hadFocus_ = focus;

    SDL_Event e;
    // The range spans keyboard, mouse, controller and touch events. Quit and window events have
    // lower type numbers and stay queued.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_MULTIGESTURE) > 0) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                Input::SetKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(toPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                // The position goes first, so the press is fed with the pointer already where the
                // click happened. Buttons other than the three known ones still move the pointer.
                Input::SetMousePosition(toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false));
                if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped (natural) scrolling SDL reports reversed values; this restores y
                // positive as away from the user.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::AddMouseScroll(Vector2(static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                long long key = static_cast<long long>(e.tfinger.fingerId);
                // Numbers are handed out in order of contact and start again at 1 once no finger
                // is left. If 1 and 2 are down and 1 lifts, the next finger is 3.
                if (e.type == SDL_FINGERDOWN) fingers_[key] = nextFinger_++;
                auto it = fingers_.find(key);
                // A finger whose press was not seen here has no number, so its motion and release
                // are dropped.
                if (it == fingers_.end()) break;
                Vector2 p = toPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
                Input::SetTouch(it->second, p, phase);
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
                if (fingers_.empty()) nextFinger_ = 1;
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = controllers_.find(e.cdevice.which);
                if (it != controllers_.end()) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                    controllers_.erase(it);
                    // A removed controller can't report its stick returning to centre, so both
                    // axes are zeroed here.
                    Input::SetControllerAxis("Horizontal", 0);
                    Input::SetControllerAxis("Vertical", 0);
                }
                break;
            }
            // SDL's stick y grows downwards while "Vertical" grows upwards, hence the minus sign.
            // A raw y of -32767 gives 1.
            case SDL_CONTROLLERAXISMOTION: {
                float v = e.caxis.value / 32767.0f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Input::SetControllerAxis("Horizontal", v);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Input::SetControllerAxis("Vertical", -v);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const char* n = buttonName(e.cbutton.button)) Input::SetButton(n, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default: break;
        }
    }
    // Nobody reads the other kinds; without this they would pile up in SDL's queue.
    SDL_FlushEvents(SDL_CLIPBOARDUPDATE, SDL_LASTEVENT);
    Input::FinishFrame();
}

}  // namespace engine
