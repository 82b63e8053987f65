#pragma once
#include <string>

namespace engine::sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Sink, Source };
enum class ErrorSeverity { Warning, Error };

/// One analytics event of the four kinds; only the fields of its kind are meaningful.
struct AnalyticsEvent {
    enum class Kind { Progression, Design, Resource, Error };
    Kind kind = Kind::Design;
    ProgressionStatus status = ProgressionStatus::Start;
    std::string level1, level2;
    std::string eventId;
    ResourceFlow flow = ResourceFlow::Sink;
    std::string currency;
    int amount = 0;
    std::string itemType, itemId;
    ErrorSeverity severity = ErrorSeverity::Error;
    std::string message;

    /// One JSON object with the kind's fields only, e.g. {"kind":"design","id":"Settings:Open"}.
    std::string ToJsonLine() const;
};

}  // namespace engine::sdk
