#pragma once
#include <string>

/// The race time format of every page that shows a time.
class RUtils {
public:
    /// "mm:ss:hh", truncated to hundredths.
    static std::string FloatToTime(float seconds);
};
