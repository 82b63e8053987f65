/*
 * Clones a campaign and maps its fields to JSON.
 */
#include "data/Compaing.h"

std::shared_ptr<Compaing> Compaing::Clone() const {
    auto c = std::make_shared<Compaing>(*this);
    // The copy constructor copied only the pointers, so the seasons are cloned anew to keep
    // progress apart; null entries are dropped.
    c->cups.clear();
    for (const auto& cup : cups)
        if (cup) c->cups.push_back(cup->Clone());
    return c;
}

void Compaing::Fields(engine::JsonMapper<Compaing>& m) {
    m.field("name", &Compaing::name)
        .field("image", &Compaing::image)
        .field("description", &Compaing::description)
        .field("curCup", &Compaing::curCup)
        .field("curTrack", &Compaing::curTrack)
        .field("cups", &Compaing::cups)
        .field("isLocked", &Compaing::isLocked)
        .field("isWin", &Compaing::isWin)
        .field("cashPrize", &Compaing::cashPrize)
        .field("carsPrize", &Compaing::carsPrize);
}
