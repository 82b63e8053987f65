#pragma once
#include <string>
#include <vector>

namespace engine::sdk {

/// What an ad load asks for; the stand-in only logs it.
struct AdRequest {
    bool simulator = true;
    std::vector<std::string> testDevices;
};

/// The loaded event's payload; a non-empty `loadError` is a load failure reported through the loaded event.
struct AdLoadedArgs {
    std::string text;
    std::string loadError;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace engine::sdk

namespace engine::sdk {

/// A picture of a native ad, as the network hands it over.
struct AdImage {
    std::string id;
    int width = 0;
    int height = 0;
};

}  // namespace engine::sdk
