/*
 * Changes the wallet and mileage held in SettingManager's data and reads the season count from the
 * progress save. No method here calls flush itself.
 */
#include "data/Player.h"

#include <cmath>

#include "data/GameSaver.h"
#include "data/SettingManager.h"
#include "engine/core/RunState.h"

namespace velmora {

namespace {
struct RunValues {
    engine::Event<> onAdjMoney;
};
}  // namespace

engine::Event<>& Player::OnAdjMoney() { return engine::RunState::Part<RunValues>().onAdjMoney; }

// With 25 beads, a val of 10 leaves 15, and 30 gives -5, stored as 0. With 75 coins, a val of -40
// leaves 35.
void Player::AdjMoney(int val, bool isBeads) {
    SettingData& d = SettingManager::data();
    if (isBeads) {
        const int result = d.beads() - val;
        d.setBeads(result < 0 ? 0 : result);
    } else {
        const int result = d.coins() + val;
        d.setCoins(result < 0 ? 0 : result);
    }
    OnAdjMoney().Invoke();
}

void Player::AdjMiles(float distance) {
    SettingData& d = SettingManager::data();
    // For example, 1234 units become 123.4, rounded to 123, and add 1.23.
    d.setMiles(d.miles() + std::nearbyint(distance / 1000.0f * 100.0f) / 100.0f);
}

int Player::SeasonsAvailable() {
    auto save = GameSaver::GameSave();
    return (save ? save->progressCup : 0) + 1;
}

int Player::CreditWinning() {
    SettingData& d = SettingManager::data();
    const int amount = d.winning;
    d.winning = 0;
    // setCoins adds the whole new balance to a statistic, so crediting zero would still raise it.
    if (amount != 0) d.setCoins(d.coins() + amount);
    return amount;
}

}  // namespace velmora
