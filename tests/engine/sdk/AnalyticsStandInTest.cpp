/*
 * Sends one event of each kind and checks that analytics.jsonl in the data folder holds one JSON
 * object per line, in the order of the calls. The event sent before Initialize must leave no line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/sdk/analytics/Analytics.h"

namespace engine::sdk {
namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsStandInTest, EventsGoToAJsonLinesFileOnceInitialised) {
    // Comes before the first analytics call, so that the file is written to the temporary folder
    // and goes away with it.
    sdk_test::TempDataDir dir;
    Analytics::Reset();
    Analytics::AddDesignEvent("Early:Event");
    Analytics::Initialize();
    Analytics::AddDesignEvent("Settings:Open");
    Analytics::AddProgressionEvent(ProgressionStatus::Fail, "Season \"1\"", "Track_2");
    Analytics::AddResourceEvent(ResourceFlow::Source, "Coins", 450, "Consumable", "Gameplay");
    // A raw line break would split this record in two, and readLines would return five lines; it
    // has to be written as a backslash and an n.
    Analytics::AddErrorEvent(ErrorSeverity::Warning, "line\nbreak");
    EXPECT_EQ(readLines(dir.path() + "/analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"kind":"design","id":"Settings:Open"})",
                  R"({"kind":"progression","status":"fail","level1":"Season \"1\"","level2":"Track_2"})",
                  R"({"kind":"resource","flow":"source","currency":"Coins","amount":450,"itemType":"Consumable","itemId":"Gameplay"})",
                  R"({"kind":"error","severity":"warning","message":"line\nbreak"})",
              }));
    Analytics::Reset();
}

}  // namespace
}  // namespace engine::sdk
