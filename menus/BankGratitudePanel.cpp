/*
 * Thanks the player for a purchase: open() shows the matching item picture, writes the bought
 * amount and new balance, sets the top bar's title and starts particles whose density follows the
 * amount.
 */
#include "menus/BankGratitudePanel.h"

#include <algorithm>
#include <cstdint>

#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

namespace {
std::string L(const std::string& key) { return cobrill::LocaleManager::getString(key, true); }
// The formatter has overloads for 64-bit integers and floats, and a plain int converts equally
// well to both, so without the cast the call would be ambiguous.
std::string amountText(int v) { return cobrill::NumberFormatter::format(static_cast<std::int64_t>(v)); }
}  // namespace

BankGratitudePanel::BankGratitudePanel() {
    RegisterMethod<BankGratitudePanel>("okButtonClick", &BankGratitudePanel::okButtonClick);
}

float BankGratitudePanel::emissionRate(int amount) const {
    const float span = static_cast<float>(_maxAmount - _minAmount);
    // The amount's place between the limits: with limits 100 and 500, an amount of 200 gives 0.25,
    // a quarter of the way from the lowest to the highest rate. Equal limits would divide by zero,
    // so they give 1, the highest rate.
    const float t = span != 0.0f ? static_cast<float>(amount - _minAmount) / span : 1.0f;
    // The clamp holds amounts outside the limits at the nearest end rate.
    return engine::Mathf::Lerp(kMinEmission, kMaxEmission, std::clamp(t, 0.0f, 1.0f));
}

void BankGratitudePanel::open(const std::string& itemName, int balance, int amount) {
    Panel::open();
    // Setting every child, not just the match, also hides the item left from an earlier opening; a
    // name that matches no child hides them all.
    if (engine::Transform* items = engine::ChildLookup::Find(*this, "Content/Items"))
        for (engine::Transform* child : items->children()) child->gameObject()->SetActive(child->gameObject()->name() == itemName);
    if (auto* text = engine::ChildLookup::Get<engine::Text>(*this, "Content/PurchaseText"))
        text->SetText(engine::Formatter::Format(L(purchaseStringId), amountText(amount)) + "\n" +
                      engine::Formatter::Format(L(balanceStringId), amountText(balance)));
    if (auto* bar = showroomMenu()->topBar()) bar->setTitle(L("bank_gratitude_label"));
    if (engine::ParticleSystem* particles = _particles.get()) {
        // Set before Play so that the effect starts at this purchase's rate and not the previous
        // one.
        particles->SetEmissionRate(emissionRate(amount));
        particles->Play();
    }
    SoundPlayer::instance()->play("GiftCollect");
}

void BankGratitudePanel::okButtonClick() {
    close();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(BankGratitudePanel) {
    type.base<Panel>()
        .field("_particles", &BankGratitudePanel::_particles)
        .field("_minAmount", &BankGratitudePanel::_minAmount)
        .field("_maxAmount", &BankGratitudePanel::_maxAmount)
        .field("balanceStringId", &BankGratitudePanel::balanceStringId)
        .field("purchaseStringId", &BankGratitudePanel::purchaseStringId)
        .child("Content/Items")
        .child("Content/PurchaseText", "Text");
}

}  // namespace velmora
