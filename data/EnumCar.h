/*
 * Numbers the cars and converts between number and name through one table indexed by the enum
 * value. The enum, the count and the table must change together.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

/// The car identities; catalogue entries and saves name cars by these names.
enum class EnumCar : int {
    FormulaOne = 0,
    BugCar = 1,
    Handcart = 2,
    BathroomDuck = 3,
    Tractor = 4,
    Buggy = 5,
    Wrecker = 6,
    Cart = 7,
    FormulaRetro = 8,
    Sidecar = 9,
    Bobsleigh = 10,
    BigFoot = 11,
    SnowScooter = 12,
    Police = 13,
    Motorcycle = 14,
    Truck = 15,
    Carriage = 16,
    FormulaTwo = 17,
    TrojanHorse = 18,
    MoonBuggy = 19,
    MoonRover = 20,
    FlyingSaucer = 21,
    MaximumCar = 22,
    MinimumCar = 23,
    Truck1 = 24
};

// One more than the highest value, Truck1 = 24, because the values run from 0 without gaps.
inline constexpr int kEnumCarCount = 25;

// The order must follow the enum values. A name left out would shift the later ones and leave an
// empty last entry without a compile error.
inline constexpr std::array<std::string_view, kEnumCarCount> kEnumCarNames{
    "FormulaOne", "BugCar",    "Handcart",   "BathroomDuck", "Tractor",     "Buggy",       "Wrecker",
    "Cart",       "FormulaRetro", "Sidecar", "Bobsleigh",    "BigFoot",     "SnowScooter", "Police",
    "Motorcycle", "Truck",     "Carriage",   "FormulaTwo",   "TrojanHorse", "MoonBuggy",   "MoonRover",
    "FlyingSaucer", "MaximumCar", "MinimumCar", "Truck1"};

// A number outside 0 to 24 gives an empty view.
inline std::string_view EnumCarName(EnumCar car) {
    const int i = static_cast<int>(car);
    return i >= 0 && i < kEnumCarCount ? kEnumCarNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The match is exact and case-sensitive: "Cart" gives 7, "cart" gives nothing.
inline std::optional<EnumCar> EnumCarFromName(std::string_view name) {
    for (int i = 0; i < kEnumCarCount; ++i)
        if (kEnumCarNames[static_cast<std::size_t>(i)] == name) return static_cast<EnumCar>(i);
    return std::nullopt;
}
