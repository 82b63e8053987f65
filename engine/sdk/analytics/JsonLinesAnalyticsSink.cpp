#include "engine/sdk/analytics/JsonLinesAnalyticsSink.h"

#include <fstream>
#include <utility>

#include "engine/core/Log.h"

namespace engine::sdk {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : path_(std::move(path)) {}

void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) {
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << event.ToJsonLine() << '\n';
    out.flush();
    if (!out && !failed_) {
        // Warn once: a full disk should not flood the log with one line per event.
        failed_ = true;
        Log::Warning("Analytics: cannot write " + path_);
    }
}

}  // namespace engine::sdk
