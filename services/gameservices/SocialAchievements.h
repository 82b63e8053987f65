/*
 * Names the achievements as compile-time strings, each spelled exactly like the constant that
 * holds it.
 */
#pragma once

namespace velmora {

/// The game's achievement identifiers, global identifiers of the game-services plugin.
struct SocialAchievements {
    // An id given to SocialDecorator::reportAchievement is looked up in the game-services
    // settings, and one that is not found there is dropped with an analytics error, so a string
    // changed here must change in those settings too. The same id keys the table of confirmed
    // progress.
    static constexpr const char* achievement_all_horsepower = "achievement_all_horsepower";
    static constexpr const char* achievement_armored = "achievement_armored";
    static constexpr const char* achievement_collector = "achievement_collector";
    static constexpr const char* achievement_farmer = "achievement_farmer";
    static constexpr const char* achievement_fast_skis = "achievement_fast_skis";
    static constexpr const char* achievement_full_power = "achievement_full_power";
    static constexpr const char* achievement_gold_trophy = "achievement_gold_trophy";
    static constexpr const char* achievement_gold_trophy_cabinet = "achievement_gold_trophy_cabinet";
    static constexpr const char* achievement_good_cop = "achievement_good_cop";
    static constexpr const char* achievement_jockey = "achievement_jockey";
    static constexpr const char* achievement_middle_class = "achievement_middle_class";
    static constexpr const char* achievement_professional_racer = "achievement_professional_racer";
    static constexpr const char* achievement_sprinter = "achievement_sprinter";
};

}  // namespace velmora
