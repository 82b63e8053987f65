/*
 * Forwards launches, finished games and coin spending to the social network as app events, with
 * the event names and parameter keys fixed here.
 */
#include "services/social/FBAppEvents.h"

#include <nlohmann/json.hpp>

#include "engine/sdk/social/SocialNetwork.h"

namespace velmora {

using engine::sdk::SocialNetwork;

void FBAppEvents::LaunchEvent() { SocialNetwork::ActivateApp(); }

void FBAppEvents::GameComplete(int score) { SocialNetwork::LogAppEvent("game_played", {{"score", score}}); }

void FBAppEvents::SpentCoins(int coins, const std::string& item) {
    SocialNetwork::LogAppEvent("fb_mobile_spent_credits", {{"value", coins}, {"fb_content_id", item}});
}

}  // namespace velmora
