/*
 * Runs the standings page from its opening to the switch to the rewards page. Start hides the
 * navigation and schedules the buttons, which in turn schedule the race picture, so the picture
 * comes about 1.25 + 0.75 = 2 s after the start. The picture passes from the race menu's snapshot
 * controller into the card held by _itemRenderer, and the share action later reads its texture and
 * texts from that same card. Lookups through the race menu may come back empty, and the callers
 * check for that.
 */
#include "race/screens/ResultTable.h"

#include <exception>
#include <stdexcept>

#include "data/Level.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/sdk/share/ShareSheet.h"
#include "race/flow/GameMenu.h"
#include "race/flow/Velmora.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/snapshots/PaparazzoController.h"
#include "services/snapshots/ShareScreenShot.h"

namespace {
void Play(const char* id) {
    try {
        velmora::SoundPlayer::instance()->play(id);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ResultTable");
    }
}

void SetShown(const engine::Ref<engine::Transform>& t, bool value) {
    if (auto* transform = t.get()) transform->gameObject()->SetActive(value);
}

// Null when the current level is not a Velmora, when it has no menu, or when asking for the level
// throws std::runtime_error. Callers treat all three alike, so the page also opens outside a
// running race.
velmora::GameMenu* RaceMenu() {
    try {
        if (auto* level = dynamic_cast<velmora::Velmora*>(velmora::Level::instance())) return level->gameMenu();
    } catch (const std::runtime_error&) {
    }
    return nullptr;
}
}  // namespace

ResultTable::ResultTable() { registerMethods(); }

// Copies no references: Awake looks them up again among the children of the copy.
ResultTable::ResultTable(const ResultTable& other) : engine::Component(other) { registerMethods(); }

// The three Invoker strings are what Invoke looks for, so they must stay equal to the names used
// in Start and showButtonsInvoker.
void ResultTable::registerMethods() {
    RegisterMethod<ResultTable>("nextButtonClick", &ResultTable::nextButtonClick);
    RegisterMethod<ResultTable>("tweetButtonClick", &ResultTable::tweetButtonClick);
    RegisterMethod<ResultTable>("everyplayButtonClick", &ResultTable::everyplayButtonClick);
    RegisterMethod<ResultTable>("showButtonsInvoker", &ResultTable::showButtonsInvoker);
    RegisterMethod<ResultTable>("showNextButtonInvoker", &ResultTable::showNextButtonInvoker);
    RegisterMethod<ResultTable>("showSharePreviewInvoker", &ResultTable::showSharePreviewInvoker);
}

void ResultTable::Awake() {
    _twitterTransform = engine::ChildLookup::Find(*this, "Navigation/TwitterButton");
    _shareTransform = engine::ChildLookup::Find(*this, "Navigation/ShareButton");
    _everyplayTransform = engine::ChildLookup::Find(*this, "Navigation/EveryplayButton");
    _nextTransform = engine::ChildLookup::Find(*this, "Navigation/NextButton");
    _itemRenderer =
        engine::ChildLookup::Get<WinnerShareItemRenderer>(*this, "Navigation/ShareButton/Preview/ShareItemRenderer");
}

void ResultTable::Start() {
    for (auto* t : {&_twitterTransform, &_shareTransform, &_everyplayTransform, &_nextTransform}) SetShown(*t, false);
    Invoke("showButtonsInvoker", kButtonsDelay);
    velmora::AnalyticsDecorator::instance().proceedResult("Score");
}

// The picture is only scheduled here, so the share button can be tapped before its card has been
// filled; tweetButtonClick allows for that.
void ResultTable::showButtonsInvoker() {
    Invoke("showSharePreviewInvoker", kPreviewDelay);
    SetShown(_twitterTransform, false);
    SetShown(_shareTransform, true);
    SetShown(_nextTransform, true);
    Play("ItemShow");
}

void ResultTable::showNextButtonInvoker() {
    SetShown(_nextTransform, true);
    Play("ItemShow");
}

// Each link from menu to rig to controller may be null, and a break anywhere ends in the same
// warning. The card is then left as it was and the rest of the page keeps working.
void ResultTable::showSharePreviewInvoker() {
    velmora::GameMenu* menu = RaceMenu();
    engine::GameObject* rig = menu != nullptr ? menu->paparazzo() : nullptr;
    auto* paparazzo = rig != nullptr ? rig->GetComponent<velmora::PaparazzoController>() : nullptr;
    if (paparazzo == nullptr) {
        engine::Log::Warning("ResultTable: the race menu has no snapshot controller; no race picture to show.");
        return;
    }
    if (auto* card = _itemRenderer.get()) card->setItem(paparazzo->getScreenShotData());
    Play("CreatePreview");
}

void ResultTable::nextButtonClick() {
    velmora::GameMenu* menu = RaceMenu();
    engine::GameObject* rewards = menu != nullptr ? menu->resultProfit() : nullptr;
    // Without a menu, or with one that names no rewards page, a sibling called ResultProfit under
    // the same parent is taken instead.
    if (rewards == nullptr && transform()->parent() != nullptr) {
        if (engine::Transform* sibling = transform()->parent()->Find("ResultProfit")) rewards = sibling->gameObject();
    }
    // This page goes off before the other comes on, so the two are not active together.
    gameObject()->SetActive(false);
    if (rewards != nullptr) {
        rewards->SetActive(true);
    } else {
        engine::Log::Error("ResultTable: the race menu has no rewards page.");
    }
    Play("ButtonClick");
}

// Prepares the picture in steps, each depending on the one before: a texture, a size above 0, a
// written file, and that file found on disk. Each step is reported through assert_ and guarded
// again by its own condition, so a failed one only costs the picture and the text is still shared.
// The caption is logged but does not go into the request.
void ResultTable::tweetButtonClick() {
    Play("ButtonClick");
    auto& analytics = velmora::AnalyticsDecorator::instance();
    WinnerShareItemRenderer* card = _itemRenderer.get();
    std::shared_ptr<engine::Texture2D> texture = card != nullptr ? card->texture() : nullptr;
    analytics.assert_(texture != nullptr, "tweetButtonClick", "texture != null");
    const bool hasPixels = texture != nullptr && texture->width() > 0 && texture->height() > 0;
    analytics.assert_(hasPixels, "tweetButtonClick", "bytes != null");
    const std::string path = velmora::ShareScreenShot::path();
    std::string file;
    if (hasPixels) file = velmora::ShareScreenShot::Write(*texture);
    analytics.assert_(!file.empty(), "tweetButtonClick", "file != null");
    const bool written = !file.empty() && engine::FileSystem::Exists(file);
    analytics.assert_(written, "tweetButtonClick", "binary != null");
    // Without this race's picture the sheet gets the text alone, never an earlier race's file.
    if (!written) engine::FileSystem::Delete(path);

    const std::string caption = card != nullptr ? card->shareCaption() : std::string();
    const std::string text = card != nullptr ? card->shareText() : std::string();
    engine::Log::Info("shareCaption = " + caption);
    engine::Log::Info("shareText = " + text);
    engine::sdk::ShareRequest request;
    request.text = text;
    if (written) request.file = file;
    request.excludedOptions = {"MESSAGE"};
    // The sheet is anchored where the player touched, which is the button just tapped.
    const engine::Vector3 touch = engine::Input::mousePosition();
    request.anchor = {touch.x, touch.y};
    engine::sdk::ShareSheet::Share(request);
    analytics.shareRace();
}

void ResultTable::everyplayButtonClick() { Play("ButtonClick"); }

// These paths repeat the lookups in Awake; a renamed child has to change in both places.
ENGINE_REGISTER_COMPONENT(ResultTable) {
    type.child("Navigation/TwitterButton")
        .child("Navigation/ShareButton")
        .child("Navigation/EveryplayButton")
        .child("Navigation/NextButton")
        .child("Navigation/ShareButton/Preview/ShareItemRenderer", "WinnerShareItemRenderer");
}
