/*
 * Runs a prize wheel whose result is settled before it turns. GetPrizesBank builds the prize
 * strings, draws the winner into itemNumber and fits the ring to their count. StartSpin then turns
 * the wheel to the angle FinalAngle gives for that item, while Update bends the arrow over the
 * pegs. One index links prizes and slots, so the order must not change between the draw and the
 * end of the spin.
 */
#include "menus/SpinWheel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/CarManager.h"
#include "data/CarSlot.h"
#include "data/CompaingControl.h"
#include "data/Cup.h"
#include "data/EnumCar.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "framework/assets/AssetsHelper.h"
#include "menus/BankPanel.h"
#include "menus/CoinsPrizeControl.h"
#include "race/vehicles/IlluminatibleVehicle.h"

namespace velmora {

namespace {
constexpr const char* kStarterCars[] = {"FormulaOne", "BugCar", "Handcart"};

/// Part `index` of a prize string split at "_", as a whole decimal number; 0 when it is not one.
int prizePart(const std::string& prize, int index) {
    // For "Coins_500_30", index 1 starts after the first underscore and reads 500, index 2 reads
    // 30, and index 3 finds no further underscore and gives 0.
    size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        begin = prize.find('_', begin);
        if (begin == std::string::npos) return 0;
        ++begin;
    }
    const size_t end = std::min(prize.find('_', begin), prize.size());
    int value = 0;
    const auto [ptr, ec] = std::from_chars(prize.data() + begin, prize.data() + end, value);
    return ec == std::errc() && ptr == prize.data() + end ? value : 0;
}

void play(const char* id) {
    try {
        SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    }
}
}  // namespace

bool SpinWheel::IsCoinPrize(const std::string& prize) { return prize.rfind("Coin", 0) == 0; }

int SpinWheel::CoinAmount(const std::string& prize) { return IsCoinPrize(prize) ? prizePart(prize, 1) : 0; }

// The offset is multiplied by the item, so item 0 is never shifted. With 6 prizes, item 2, offset
// -0.25 and 3 turns the result is (60 - 0.25) * 2 + 1080 = 1199.5, half a degree short of the
// slot's centre.
float SpinWheel::FinalAngle(int perItem, float offset, int item, int turns) {
    return (static_cast<float>(perItem) + offset) * static_cast<float>(item) + static_cast<float>(turns) * 360.0f;
}

std::vector<std::string> SpinWheel::PrizesBank(const Save& save, const Cup& season) {
    if (save.car.empty()) return {std::begin(kStarterCars), std::end(kStarterCars)};
    std::vector<std::string> bank;
    for (EnumCar car : season.carsPrize) {
        const std::string name(EnumCarName(car));
        auto owned = CarManager::Instance().FindPlayerCarSlotByCarName(name);
        if (owned == nullptr) {
            bank.push_back(name);
            continue;
        }
        // A price of zero or less is made positive, divided by the exchange rate and rounded. The
        // chance becomes the third part, which DrawPrizeIndex reads back as the weight.
        const int amount = owned->price > 0 ? owned->price
                                             : static_cast<int>(std::lround(static_cast<float>(std::abs(owned->price)) /
                                                                            BankPanel::ExchangeRate));
        bank.push_back("Coins_" + std::to_string(amount) + "_" + std::to_string(owned->chance));
    }
    return bank;
}

// Each prize puts in as many tickets as its weight: weights 5 and 3 make 8 tickets, so the first
// wins 5 times in 8. A weight of zero or less adds none.
int SpinWheel::DrawPrizeIndex(const std::vector<std::string>& bank) {
    std::vector<const std::string*> tickets;
    for (const std::string& prize : bank) {
        auto slot = CarManager::Instance().FindCarSlotByCarName(prize);
        // A name the catalogue lacks falls back to the string's third part: the weight of a coin
        // prize, or 0 for a plain car name.
        const int count = slot != nullptr ? slot->chance : prizePart(prize, 2);
        for (int i = 0; i < count; ++i) tickets.push_back(&prize);
    }
    if (tickets.empty()) return -1;
    const std::string& won = *tickets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tickets.size())))];
    // The strings are compared by content, so a prize listed twice resolves to its first slot.
    for (size_t i = 0; i < bank.size(); ++i)
        if (bank[i] == won) return static_cast<int>(i);
    return -1;
}

void SpinWheel::Awake() {
    if (engine::Transform* arrow = Arrow.get()) {
        // The resting pose is taken before any spin bends the arrow; updateArrow returns to it.
        def_arrowRot = arrow->rotation();
        def_arrowForward = arrow->forward();
    }
    targetArrowRot = def_arrowRot;
    animationCurves.clear();
    for (const auto& keys : animationCurveKeys) {
        std::vector<engine::Keyframe> frames;
        for (const engine::Vector4& k : keys) frames.emplace_back(k.x, k.y, k.z, k.w);
        animationCurves.emplace_back(std::move(frames));
    }
    // turn picks a curve by random index, so the list must not be empty.
    if (animationCurves.empty()) animationCurves.push_back(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
}

void SpinWheel::Start() { GetPrizesBank(); }

void SpinWheel::GetPrizesBank() {
    auto save = GameSaver::GameSave();
    const int season = save != nullptr ? std::max(0, save->progressCup - 1) : 0;
    try {
        _curCup = CompaingControl::Instance().GetCupByNum(0, season);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SpinWheel: no season to offer: ") + e.what());
        _curCup = nullptr;
    }
    prizes = save != nullptr && _curCup != nullptr ? PrizesBank(*save, *_curCup) : std::vector<std::string>{};
    // The coroutine gets its own copy of the list and waits before the first prize, so the slots
    // are already arranged by the call below when prizes land in them.
    StartCoroutine(placePrizes(prizes));
    // The draw reads prizes, so it has to follow the assignment above. An empty bank leaves
    // itemNumber at -1, and StartSpin then refuses.
    GetPrizeNum();
    StopConfetti();
    spinning = false;
    // The step is in whole degrees: 7 prizes give 51. The slots and FinalAngle share this rounded
    // step, so the landing angle still matches the slot.
    anglePerItem = prizes.empty() ? 0 : 360 / static_cast<int>(prizes.size());
    arrangeSlots();
}

void SpinWheel::arrangeSlots() {
    // The first `prizes` of `items` are shown and placed; the rest are hidden.
    auto spread = [this](std::vector<engine::Ref<engine::Transform>>& items, auto&& place) {
        for (size_t i = 0; i < items.size(); ++i) {
            engine::Transform* item = items[i].get();
            if (item == nullptr) continue;
            const bool used = i < prizes.size();
            item->gameObject()->SetActive(used);
            if (used) place(*item, static_cast<int>(i));
        }
    };
    // Slot 0 supplies the height and radius of the ring and is read before the loop moves it. It
    // stays at the same distance, so a later call finds the same ring.
    const engine::Vector3 first = !slots.empty() && slots[0].get() != nullptr ? slots[0]->localPosition() : engine::Vector3();
    const float radius = std::sqrt(first.x * first.x + first.z * first.z);
    spread(slots, [&](engine::Transform& slot, int i) {
        // Slots go round against the wheel's turn: with 6 prizes slot 2 sits at -120 degrees, and
        // a wheel turned to 120 brings it to 0.
        const engine::Quaternion back = engine::Quaternion::AngleAxis(-static_cast<float>(anglePerItem * i), engine::Vector3::up);
        slot.SetLocalPosition(back * engine::Vector3(0.0f, first.y, radius));
        slot.SetLocalRotation(back);
    });
    const int step = prizes.empty() ? 0 : 360 / static_cast<int>(prizes.size());
    spread(pegs, [&](engine::Transform& pin, int i) {
        // Pegs go round in the positive direction, as in updateArrow, which computes its contact
        // points itself and does not read these transforms.
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(static_cast<float>(step * i), engine::Vector3::up);
        pin.SetLocalPosition(turn * engine::Vector3(0.0f, pin.localPosition().y, kPegRing));
    });
}

void SpinWheel::GetPrizeNum() {
    CarManager::Instance().LoadCarsBase();
    itemNumber = DrawPrizeIndex(prizes);
}

void SpinWheel::StartConfetti() {
    for (auto& c : _confetties)
        if (c.get() != nullptr) c->gameObject()->SetActive(true);
}

void SpinWheel::StopConfetti() {
    for (auto& c : _confetties)
        if (c.get() != nullptr) c->gameObject()->SetActive(false);
}

void SpinWheel::StartSpin() {
    // Without an outcome there is no slot to land on.
    if (spinning || itemNumber < 0) return;
    OnStartSpin.Invoke();
    // One number sets both the whole turns and the time, 2 turns taking 12 seconds. The random
    // values change only the look, since the winner is already in itemNumber.
    randomTime = engine::Random::Range(2, 4);
    const float r = engine::Random::Range(-0.25f, 0.0f);
    StartCoroutine(turn(static_cast<float>(randomTime) * kTurnTime, FinalAngle(anglePerItem, r, itemNumber, randomTime)));
}

engine::Routine SpinWheel::turn(float duration, float finalAngle) {
    spinning = true;
    float timer = 0.0f;
    engine::Transform* wheel = Wheel.get();
    const float start = wheel != nullptr ? wheel->localEulerAngles().y : 0.0f;
    const float span = finalAngle - start;
    const engine::AnimationCurve& curve =
        animationCurves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(animationCurves.size())))];
    while (timer < duration) {
        // Wheel is checked anew each frame, since it may be destroyed while the routine is
        // suspended.
        if (Wheel.get() != nullptr) Wheel->SetLocalEulerAngles(engine::Vector3(0.0f, start + span * curve.Evaluate(timer / duration), 0.0f));
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    // The loop ends without evaluating the curve at 1, because frame times rarely add up to the
    // exact duration; this sets the precise landing angle.
    if (Wheel.get() != nullptr) Wheel->SetLocalEulerAngles(engine::Vector3(0.0f, finalAngle, 0.0f));
    spinning = false;
    const size_t won = static_cast<size_t>(itemNumber);
    if (won < slots.size() && slots[won].get() != nullptr && slots[won]->childCount() > 0)
        slots[won]->GetChild(0)->gameObject()->AddComponent<IlluminatibleVehicle>();
    // OnEndSpin goes first, so the coin counters subscribed in placePrize are told to hide before
    // the prize is announced.
    OnEndSpin.Invoke();
    if (won < prizes.size()) OnWinPrize.Invoke(prizes[won]);
}

engine::Routine SpinWheel::placePrizes(std::vector<std::string> bank) {
    co_await engine::WaitForSeconds(kFirstPrizeDelay);
    for (size_t i = 0; i < bank.size(); ++i) {
        placePrize(static_cast<int>(i), bank[i]);
        co_await engine::WaitForSeconds(kPrizeInterval);
    }
}

void SpinWheel::placePrize(int index, const std::string& prize) {
    engine::Transform* slot = static_cast<size_t>(index) < slots.size() ? slots[static_cast<size_t>(index)].get() : nullptr;
    if (slot == nullptr) return;
    if (IsCoinPrize(prize)) {
        const int amount = CoinAmount(prize);
        AssetsHelper::InstantiateAsync(
            kCoinsPrizeKey, slot->position(), engine::Quaternion::identity, slot,
            [this, amount](engine::GameObject* made) {
                if (made == nullptr) return;
                made->AddComponent<IlluminatibleVehicle>();
                if (auto* control = made->GetComponent<CoinsPrizeControl>()) {
                    control->SetCoinsCount(amount);
                    OnEndSpin.Add(control, &CoinsPrizeControl::Hide);
                }
                play("ItemShow");
            },
            this);
        return;
    }
    // A car without a model leaves its slot empty but can still be won, since the draw does not
    // look at models.
    auto model = engine::Resources::Load<engine::GameObject>(kModelFolder + prize);
    if (!model) return;
    engine::GameObject* copy = engine::Object::Instantiate(model.get(), slot, false);
    copy->transform()->SetLocalRotation(engine::Quaternion::identity);
    copy->transform()->SetPosition(slot->position());
    copy->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    copy->AddComponent<IlluminatibleVehicle>();
    play("ItemShow");
}

void SpinWheel::Update() {
    if (engine::Input::GetKeyDown("space")) StartSpin();
    if (!spinning) return;
    updateArrow();
}

void SpinWheel::updateArrow() {
    engine::Transform* arrow = Arrow.get();
    engine::Transform* wheel = Wheel.get();
    if (arrow == nullptr || wheel == nullptr || prizes.empty()) return;
    const engine::Vector3 pivot = arrow->position();
    const engine::Vector3 tip = pivot + arrow->forward() * kArrowTip;
    const int step = 360 / static_cast<int>(prizes.size());
    const engine::Vector3 up = wheel->up();
    for (size_t i = 0; i < prizes.size(); ++i) {
        const engine::Vector3 peg = wheel->position() +
                                    engine::Quaternion::AngleAxis(static_cast<float>(step * static_cast<int>(i)), up) *
                                        wheel->forward() * kPegRing;
        if (engine::Vector3::Distance(tip, peg) < kContactDistance) {
            const engine::Vector2 toPivot(pivot.x - peg.x, pivot.z - peg.z);
            const float d = toPivot.magnitude();
            // With the arrow's pivot inside the peg's circle there is no tangent, and the square
            // root below would get a negative value.
            if (d <= kPegRadius) continue;
            const engine::Vector2 u(toPivot.x / d, toPivot.y / d);
            const float r = kPegRadius;
            // Finds where a line from the pivot just touches the peg's circle. For r = 0.4 and d =
            // 0.5, along is 0.32 and across is 0.24; together they have length 0.4, so the point
            // lies on the circle.
            const float along = r * r / d;
            const float across = r * std::sqrt(d * d - r * r) / d;
            const engine::Vector3 touch(peg.x + along * u.x - across * -u.y, peg.y, peg.z + along * u.y - across * u.x);
            const engine::Vector3 toTouch = (touch - tip).normalized();
            // The sign test accepts touch points on one side of the resting direction, so pegs
            // push the arrow one way only.
            if (engine::Vector3::Cross(toTouch, def_arrowForward).y > 0.0f) {
                targetArrowRot = engine::Quaternion::LookRotation(touch - pivot, up);
                arrow->SetRotation(targetArrowRot);
            }
        } else if (!(targetArrowRot == def_arrowRot)) {
            // The first out-of-reach peg checked while the target is bent puts it back to rest.
            // The click belongs to this moment, unless one is still sounding.
            targetArrowRot = def_arrowRot;
            try {
                if (!SoundPlayer::instance()->isPlaying("ArrowClick")) SoundPlayer::instance()->play("ArrowClick");
            } catch (const std::exception& e) {
                engine::Log::Warning(e.what());
            }
        }
    }
    // A frame of 1/60 s gives 0.2; a frame of 0.1 s would give 1.2 and is held to 0.99.
    const float t = std::clamp(std::min(engine::Time::deltaTime() * kArrowEasing, kArrowEasingCap), 0.0f, kArrowEasingCap);
    arrow->SetRotation(engine::Quaternion::Lerp(arrow->rotation(), targetArrowRot, t));
}

ENGINE_REGISTER_COMPONENT(SpinWheel) {
    // The field named animationCurves fills the raw keys; Awake turns them into the curves that
    // turn uses.
    type.field("animationCurves", &SpinWheel::animationCurveKeys)
        .field("_confetties", &SpinWheel::_confetties)
        .field("Arrow", &SpinWheel::Arrow)
        .field("Wheel", &SpinWheel::Wheel)
        .field("slots", &SpinWheel::slots)
        .field("pegs", &SpinWheel::pegs);
}

}  // namespace velmora
