/*
 * Turns an event into JSON, choosing the keys by its kind so that unused fields never appear in
 * the output.
 */
#include "engine/sdk/analytics/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Json.h"

namespace engine::sdk {
namespace {

// The "?" is reached just for a value outside the enum, such as one cast from an integer.
const char* name(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "?";
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
    // The ordered type keeps keys in insertion order, so "kind" comes first and the assignments
    // below fix the layout of the line; reordering them changes the output.
    nlohmann::ordered_json j;
    switch (kind) {
        case Kind::Progression:
            j["kind"] = "progression";
            j["status"] = name(status);
            j["level1"] = level1;
            j["level2"] = level2;
            break;
        case Kind::Design:
            j["kind"] = "design";
            j["id"] = eventId;
            break;
        case Kind::Resource:
            j["kind"] = "resource";
            // Anything other than Sink is written as "source".
            j["flow"] = flow == ResourceFlow::Sink ? "sink" : "source";
            j["currency"] = currency;
            j["amount"] = amount;
            j["itemType"] = itemType;
            j["itemId"] = itemId;
            break;
        case Kind::Error:
            j["kind"] = "error";
            j["severity"] = severity == ErrorSeverity::Warning ? "warning" : "error";
            j["message"] = message;
            break;
    }
    return Json::Dump(j);
}

}  // namespace engine::sdk
