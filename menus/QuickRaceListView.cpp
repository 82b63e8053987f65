/*
 * Builds the carousel's tiles from a template, keeps the selection and turns the selected tile to
 * the front. Start calls open, which reads the save and the campaign to decide which themes are
 * available. Arrow steps and tile clicks both end in setSelectedItem, which changes the index at
 * once; the picture follows over the next frames, as Update eases the scroll angle towards
 * targetScroll and layout places the tiles from it. The width that layout needs comes from the
 * transform stored in Awake.
 */
#include "menus/QuickRaceListView.h"

#include <algorithm>
#include <cmath>

#include "data/CompaingControl.h"
#include "data/Compaing.h"
#include "data/GameSaver.h"
#include "data/Save.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace velmora {

namespace {
constexpr float kPi = engine::Mathf::PI;

std::vector<QuickRaceItemData> themes() {
    return {QuickRaceItemData("01-beginners"), QuickRaceItemData("02-derby"), QuickRaceItemData("03-twenty_century"),
            QuickRaceItemData("04-winter_olympics"), QuickRaceItemData("05-paris_dakar")};
}

// The middle half of the screen height: at 1080 pixels it starts at 270 and is 540 high.
engine::Rect screenBand() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return engine::Rect(0.0f, 0.25f * h, w, 0.5f * h);
}
}  // namespace

QuickRaceListView::QuickRaceListView() : scrollRect(screenBand()), _seasons(themes()) {}

QuickRaceListView::QuickRaceListView(const QuickRaceListView& other)
    : engine::Component(other), _itemRendererPrefab(other._itemRendererPrefab), scrollRect(other.scrollRect),
      itemAreaWidth(other.itemAreaWidth), _seasons(other._seasons) {}

void QuickRaceListView::Awake() { _rectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void QuickRaceListView::Start() { open(-1); }

// Inverts the angle formula of layout, so that the selected tile lands on -90 degrees. With five
// tiles a sector is 36 degrees; for index 2 the result is -(72 + 90) = -162, and layout adds the
// 72 back.
float QuickRaceListView::targetScroll() const { return -(_sectorAngle * static_cast<float>(_selectedIndex) + kPi / 2.0f); }

bool QuickRaceListView::ThemeAvailable(int index, int progressCup, int seasons, bool allSeasonsWon) {
    // Theme i opens with career season i. The campaign has fewer seasons than there are themes, and the
    // season counter stops at the last one: a theme past it opens once the whole campaign is won.
    if (progressCup >= index) return true;
    // Without the test for seasons > 0, a failed campaign lookup, which leaves 0, would let every
    // index pass as beyond the last season. With four seasons, theme 4 needs the whole campaign
    // won, while theme 2 can open only through progressCup.
    return seasons > 0 && index >= seasons && allSeasonsWon;
}

void QuickRaceListView::open(int selectedIndex) {
    _selectedItem = nullptr;
    _enabled = true;
    _carouselTransform = engine::ChildLookup::Find(*this, kCarouselName);
    if (engine::Transform* carousel = _carouselTransform.get()) carousel->gameObject()->SetActive(true);
    _inputDelay = 0.0f;
    itemAreaWidth = static_cast<float>(engine::Screen::width()) / 2.25f;

    QuickRaceItemRenderer* prefab = _itemRendererPrefab.get();
    if (prefab == nullptr) {
        engine::Log::Error("QuickRaceListView: no tile template is set.");
        return;
    }
    auto save = GameSaver::GameSave();
    const int progressCup = save != nullptr ? save->progressCup : 0;
    int seasons = 0;
    bool allWon = false;
    // A failure here must not stop the carousel from being built. Either seasons stays 0 or allWon
    // stays false, so themes then open by progressCup alone.
    try {
        CompaingControl& campaign = CompaingControl::Instance();
        if (auto compaing = campaign.GetCompaingByNum(save != nullptr ? save->progressCompaing : 0))
            seasons = static_cast<int>(compaing->cups.size());
        allWon = campaign.IsAllCupsWon();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("QuickRaceListView: ") + e.what());
    }
    _itemRendererList.clear();
    for (size_t i = 0; i < _seasons.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::GameObject* clone = engine::Object::Instantiate(prefab->gameObject(), prefab->transform()->parent(), false);
        clone->SetActive(true);
        auto* tile = clone->GetComponent<QuickRaceItemRenderer>();
        // init has to come before the selection and setParentList: setSelectedItem takes its index
        // from the tile, and onChange listeners read its name and availability.
        tile->init(index, _seasons[i].name(), ThemeAvailable(index, progressCup, seasons, allWon));
        clone->SetName(kItemPrefix + std::to_string(index));
        _itemRendererList.emplace_back(tile);
    }

    // With five themes, 7 becomes 4 and -3 becomes 0.
    _selectedIndex = selectedIndex == -1 ? 0 : std::clamp(selectedIndex, 0, static_cast<int>(_seasons.size()) - 1);
    setSelectedItem(_itemRendererList[_selectedIndex].get());

    for (auto& ref : _itemRendererList) {
        QuickRaceItemRenderer* tile = ref.get();
        tile->onItemClick.Add(this, &QuickRaceListView::onItemRendererClick);
        tile->setParentList(this);
    }
    prefab->gameObject()->SetActive(false);

    _mouseVelocity = engine::Vector2(0.0f, 0.0f);
    _lastPosition = engine::Vector2(0.0f, 0.0f);
    _scrollToPosition = 0.0f;
    // This is pi / n, so five tiles lie 36 degrees apart and the first and last 144 degrees. The
    // division relies on a non-empty list, which the fixed set of themes gives.
    _sectorAngle = 2.0f * kPi / (2.0f * static_cast<float>(_itemRendererList.size()));
    // Starting at the target means that the carousel does not turn when it opens.
    _scroll = _scrollOriginal = targetScroll();
}

// The flags, item and index are all updated before onChange is raised, so listeners see the new
// state. A null item clears the selection but keeps the last index, which targetScroll still uses.
void QuickRaceListView::setSelectedItem(QuickRaceItemRenderer* item) {
    for (auto& ref : _itemRendererList)
        if (QuickRaceItemRenderer* tile = ref.get()) tile->setSelected(false);
    _selectedItem = item;
    _inputDelay = kInputDelay;
    if (item != nullptr) {
        _selectedIndex = item->index();
        item->setSelected(true);
    }
    onChange.Invoke();
}

void QuickRaceListView::selectNext() {
    const int count = static_cast<int>(_itemRendererList.size());
    engine::Log::Warning("selectNext() = " + std::to_string(_selectedIndex) + " / " + std::to_string(count));
    // Also covers a list that is not built yet: index -1 and count 0 give -1 >= -1, so nothing is
    // indexed.
    if (_selectedIndex >= count - 1) return;
    setSelectedItem(_itemRendererList[_selectedIndex + 1].get());
    _mouseVelocity.x = -kFlingVelocity;
    _scrollToPosition = 1.0f;
    engine::Log::Warning("_selectedIndex = " + std::to_string(_selectedIndex));
}

void QuickRaceListView::selectPrev() {
    if (_selectedIndex <= 0) return;
    setSelectedItem(_itemRendererList[_selectedIndex - 1].get());
    _mouseVelocity.x = kFlingVelocity;
    _scrollToPosition = 1.0f;
    engine::Log::Warning("_selectedIndex = " + std::to_string(_selectedIndex));
}

void QuickRaceListView::onItemRendererClick(QuickRaceItemRenderer* item) {
    engine::Log::Info("onItemRendererClick");
    // Selecting the same tile again would restart the input delay and raise onChange for no
    // change.
    if (item == _selectedItem.get()) {
        engine::Log::Info("second click");
        return;
    }
    setSelectedItem(item);
    _scrollToPosition = 1.0f;
}

void QuickRaceListView::Update() {
    if (_itemRendererList.empty()) return;
    const float dt = engine::Time::deltaTime();
    _inputDelay = std::max(0.0f, _inputDelay - dt);
    // Covers a share of the remaining angle each frame: with dt 0.02 that is a tenth, so a 36
    // degree step begins with 3.6 degrees, then 3.24, and slows towards the target.
    _scroll = engine::Mathf::Lerp(_scroll, targetScroll(), kTurnSpeed * dt);
    layout();
}

void QuickRaceListView::layout() {
    const float w = _rectTransform.get() != nullptr ? _rectTransform->rect().width : 0.0f;
    std::vector<QuickRaceItemRenderer*> order;
    for (size_t i = 0; i < _itemRendererList.size(); ++i) {
        QuickRaceItemRenderer* tile = _itemRendererList[i].get();
        if (tile == nullptr) continue;
        const float angle = _scroll + _sectorAngle * static_cast<float>(i);
        const float extra = tile->selected() ? tile->_itemSelectedScale.x : tile->_itemScale.x;
        // Adding pi flips the sine, so the front angle of -90 degrees gives the largest size: 0.75
        // + 0.15 = 0.9, or 1.0 with the default selected extra of 0.1. A neighbour at -54 degrees
        // gets about 0.76 and sits at about 0.59 of the width.
        const float s = 0.75f * std::sin(angle + kPi) + 0.15f + extra;
        if (engine::RectTransform* rect = tile->rectTransform())
            rect->SetAnchoredPosition(engine::Vector2(w * std::cos(angle), 0.0f));
        tile->transform()->SetLocalRotation(engine::Quaternion::identity);
        tile->transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
        tile->orderInLayer = s;
        order.push_back(tile);
    }
    // Larger tiles draw over smaller ones.
    std::stable_sort(order.begin(), order.end(),
                     [](const QuickRaceItemRenderer* a, const QuickRaceItemRenderer* b) { return a->orderInLayer < b->orderInLayer; });
    // The smallest tile gets index 0. The stable sort keeps tiles of equal size in theme order, so
    // they do not swap places between frames.
    for (size_t k = 0; k < order.size(); ++k) order[k]->transform()->SetSiblingIndex(static_cast<int>(k));
}

ENGINE_REGISTER_COMPONENT(QuickRaceListView) {
    type.field("_itemRendererPrefab", &QuickRaceListView::_itemRendererPrefab).child(QuickRaceListView::kCarouselName);
}

}  // namespace velmora
