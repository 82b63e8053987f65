/*
 * Holds the process-wide quality level, clamped to 0 or 1, and the shadow distance.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
int g_quality = 1;
}
float QualitySettings::shadowDistance = 50;
int QualitySettings::GetQualityLevel() { return g_quality; }
void QualitySettings::SetQualityLevel(int level) { g_quality = std::clamp(level, 0, 1); }


}  // namespace engine
