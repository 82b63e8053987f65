#pragma once
#include <string>

namespace velmora {

/// App events for the social network's statistics; no screen sends them.
class FBAppEvents {
public:
    static void LaunchEvent();
    static void GameComplete(int score);
    static void SpentCoins(int coins, const std::string& item);
};

}  // namespace velmora
