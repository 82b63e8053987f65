#pragma once
#include <string>

#include "engine/sdk/analytics/AnalyticsSink.h"

namespace engine::sdk {

/// Appends each event as one JSON line to a file; nothing leaves the machine.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::string path);
    void Write(const AnalyticsEvent& event) override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool failed_ = false;
};

}  // namespace engine::sdk
