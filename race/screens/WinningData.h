#pragma once
#include <cstdint>
#include <string>

/// One line of the rewards page.
struct WinningData {
    WinningData() = default;
    explicit WinningData(std::string lineId) : id(std::move(lineId)) {}

    /// The locale key of the line's label.
    std::string id;
    /// Shown beside the label.
    std::string description;
    int32_t amount = 0;
};
