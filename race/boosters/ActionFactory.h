#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

/// The booster table, the random pick and the pools of boosters and projectiles.
class ActionFactory {
public:
    /// Booster name -> a value, in the table's order.
    template <class V>
    using Table = std::vector<std::pair<std::string, V>>;

    static const Table<std::string>& _actionAIBehaviourTable();
    static const Table<int>& _actionQuantityTable();
    static const Table<int>& _actionProbabilityTable();
    /// Each booster name as many times as its weight (140 entries once filled).
    static std::vector<std::string>& _actionProbabilityList;
    /// The projectiles boosters fire, each a template under "Devices/".
    static constexpr std::array<const char*, 3> kDevices{"IceBall", "IceBlock", "Rocket"};

    /// Refills the pick list and pools every booster (4 spares) and projectile (8 spares) not pooled yet.
    static void create();
    /// A booster name with the chance of its weight.
    static std::string getBoosterAction();
    /// The type name of the booster's AI use rule; throws std::out_of_range for a name outside the table.
    static const std::string& getBoosterAIBehaviour(const std::string& name);
    /// The booster's charges; throws std::out_of_range for a name outside the table.
    static int getBoosterQuantity(const std::string& name);

private:
    static void fillProbabilityList();
};
