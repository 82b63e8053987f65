#pragma once

namespace velmora {

/// The build number stored with the settings; a stored one that differs marks a new version.
class CurrentBundleVersion {
public:
    static constexpr int bundleVersionCode = 58;
    static constexpr const char* buildNumber = "58";
};

}  // namespace velmora
