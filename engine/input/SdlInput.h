#pragma once
#include <map>

#include "engine/core/EngineModule.h"

namespace engine {

/// The desktop's input: keyboard, mouse, touch screen and game controllers through SDL, read in the frame's
/// first step. Takes only input events, so the window's own events stay for the window.
class SdlInput final : public EngineModule {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void BeginFrame() override;
    int order() const override { return -100; }

private:
    void openController(int deviceIndex);
    std::map<int, void*> controllers_;  // by joystick instance id
    std::map<long long, int> fingers_;  // SDL finger id -> our id (from 1)
    int nextFinger_ = 1;
    bool hadFocus_ = true;
};

}  // namespace engine
