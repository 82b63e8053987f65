#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

/// Game-wide tuning constants and file paths. Stat pairs give the physical value at stat 0 (MIN) and at
/// stat 1 (MAX); the race interpolates linearly between them.
class GlobalSettings : public engine::Component {
    ENGINE_COMPONENT(GlobalSettings)
public:
    static constexpr float SCREEN_OPTIMAL_HEIGHT = 1200.0f;
    /// The progress save: the data folder + "/data", fixed on first use in a run (set the data folder before).
    static const std::string& File_save();
    static constexpr const char* Asset_cars = "cars";
    static constexpr float CAR_MAX_WEIGHT = 55.0f;
    static constexpr float CAR_WHEELS_ANGLE = 35.0f;
    // The MIN tilt limits apply at the highest handling, the MAX ones at the lowest.
    static inline const engine::Vector3 CAR_MIN_SLOPE_ANGLES{11.0f, 0.0f, 6.0f};
    static inline const engine::Vector3 CAR_MAX_SLOPE_ANGLES{18.0f, 0.0f, 10.0f};
    static constexpr float CAR_MIN_TORQUE = 350.0f;
    static constexpr float CAR_MAX_TORQUE = 650.0f;
    static constexpr float CAR_NITRO_TIME = 1.75f;
    static constexpr float CAR_NITRO_POWER = 2.75f;
    static constexpr int CAR_REPAIR_COUNT = 10;
    static constexpr float CAR_MIN_DAMAGE_POWER = 1.75f;
    static constexpr float CAR_MAX_DAMAGE_POWER = 25.0f;
    static inline const engine::Vector3 BOOSTER_FORCE{0.0f, 225.0f, 0.0f};
    static constexpr float BOOSTER_ACTION_CHARGE = 2.5f;
    static constexpr float BOOSTER_USE_DELAY = 1.0f;
    static constexpr float BOOSTER_ELECTRIC_RAY_ACTION = 12.5f;
    static constexpr float BOOSTER_EMP_DISTANCE = 11.5f;
    static constexpr float BOOSTER_SHIELD_ACTION = 15.0f;
    static constexpr float CAR_SPEED_REGENERATION_SPEED = 0.275f;
    static constexpr float UPGRADE_MIN_HANDLING = 22.5f;
    static constexpr float UPGRADE_MAX_HANDLING = 47.25f;
    static constexpr float UPGRADE_MIN_ACCELERATION = 16.0f;
    static constexpr float UPGRADE_MAX_ACCELERATION = 54.0f;
    /// Top speeds in the game's speed unit.
    static constexpr float UPGRADE_MIN_SPEED = 7800.0f;
    static constexpr float UPGRADE_MAX_SPEED = 14500.0f;
    static constexpr float UPGRADE_MIN_ROBUSTNESS = 0.05f;
    static constexpr float UPGRADE_MAX_ROBUSTNESS = 1.0f;
    static constexpr int SKIDMARKS_MAX_MARKS = 512;
    static constexpr float SKIDMARKS_MARK_WIDTH = 0.65f;
    static constexpr float SKIDMARKS_GROUND_OFFSET = 0.05f;
    static constexpr float SKIDMARKS_MIN_DISTANCE = 1.2f;
    static constexpr float SHADOW_DISTANCE = 12.0f;
    static constexpr float SHADOW_OFFSET = 0.2f;
    static constexpr float AI_DASHING_DRIVER_01 = 0.175f;
    // AI_MIN_* serve the lowest skill and AI_MAX_* the highest, whichever value is larger.
    static constexpr float AI_MIN_PATH_FOLLOW_MIN_DISTANCE = 3.0f;
    static constexpr float AI_MAX_PATH_FOLLOW_MIN_DISTANCE = 1.0f;
    static constexpr float AI_MIN_PATH_FOLLOW_MAX_DISTANCE = 20.0f;
    static constexpr float AI_MAX_PATH_FOLLOW_MAX_DISTANCE = 6.0f;
    static constexpr float AI_MIN_PATH_FOLLOW_POWER = 35.0f;
    static constexpr float AI_MAX_PATH_FOLLOW_POWER = 45.0f;
    static constexpr float AI_MIN_AVOID_CARS_DISTANCE = 15.0f;
    static constexpr float AI_MAX_AVOID_CARS_DISTANCE = 15.0f;
    static constexpr float AI_MIN_AVOID_OBSTACLE_DISTANCE = 35.0f;
    static constexpr float AI_MAX_AVOID_OBSTACLE_DISTANCE = 25.0f;
    static constexpr float AI_MIN_ARRIVE_OBSTACLE_DISTANCE = 35.0f;
    static constexpr float AI_MAX_ARRIVE_OBSTACLE_DISTANCE = 25.0f;
    static constexpr float AI_MIN_AVOID_OBSTACLE_POWER = 3.5f;
    static constexpr float AI_MAX_AVOID_OBSTACLE_POWER = 3.5f;
    static constexpr float AI_MIN_ARRIVE_OBSTACLE_POWER = 2.0f;
    static constexpr float AI_MAX_ARRIVE_OBSTACLE_POWER = 2.0f;
    static constexpr float AI_BOOSTER_DISTANCE = 15.0f;
    static constexpr float CAMERA_MIN_ORTHOGRAPHICSIZE = 9.0f;
    static constexpr float CAMERA_MAX_ORTHOGRAPHICSIZE = 16.0f;
    static constexpr float CAMERA_MIN_FOV = 24.5f;
    static constexpr float CAMERA_MAX_FOV = 33.5f;
    static constexpr float CAMERA_MIN_DISTANCE = 44.5f;
    static constexpr float CAMERA_MAX_DISTANCE = 73.5f;
    static constexpr float CAMERA_MOVE_OFFSET_POWER = 19.0f;
    /// Build switch only; each race decides through ShareData::IsGeneratedTrack.
    static constexpr bool GAME_GENERATED_TRACK = false;
};
