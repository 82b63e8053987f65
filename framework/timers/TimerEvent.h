#pragma once
#include <string>

#include "framework/events/CustomEvent.h"

namespace cobrill {

/// What a Timer reports; it carries no payload.
class TimerEvent : public CustomEvent {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type);
};

}  // namespace cobrill
