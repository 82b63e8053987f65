/*
 * Formats race times as minutes, seconds and hundredths: 83.456 gives "01:23:45".
 */
#include "race/flow/RUtils.h"

#include <cstdio>

std::string RUtils::FloatToTime(float seconds) {
    const int a = static_cast<int>(seconds * 100.0f);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", a / 6000, (a % 6000) / 100, a % 100);
    return text;
}
