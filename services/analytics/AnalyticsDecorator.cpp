/*
 * Turns calls about game events into the analytics SDK's progression, design, resource and error
 * events. The design methods build a colon-separated id, from the broad group to the detail, and
 * hand it to design(); the sink and source methods go through resource() in the same way. The only
 * state is the flag that initialize() sets. Until then each path to the SDK is closed, so
 * initialize() has to run before the first event that should count.
 */
#include "services/analytics/AnalyticsDecorator.h"

#include "engine/core/Log.h"
#include "engine/sdk/analytics/Analytics.h"

namespace velmora {

using engine::sdk::Analytics;
using engine::sdk::ErrorSeverity;
using engine::sdk::ProgressionStatus;
using engine::sdk::ResourceFlow;

// The static local is built on the first call and, by the language's rules, only once even if
// several threads arrive together. It starts uninitialised, so fetching the instance does not by
// itself let events through.
AnalyticsDecorator& AnalyticsDecorator::instance() {
    static AnalyticsDecorator _instance;
    return _instance;
}

// The flag goes up after the SDK's own start has returned, so an event raised through this object
// during that start is still dropped.
void AnalyticsDecorator::initialize() {
    Analytics::Initialize();
    _isInitialized = true;
}

// The three race methods test the flag themselves because they call the SDK directly instead of
// going through design().
void AnalyticsDecorator::startRace(const std::string& season, const std::string& track) {
    if (_isInitialized) Analytics::AddProgressionEvent(ProgressionStatus::Start, season, track);
}
void AnalyticsDecorator::completeRace(const std::string& season, const std::string& track) {
    if (_isInitialized) Analytics::AddProgressionEvent(ProgressionStatus::Complete, season, track);
}
void AnalyticsDecorator::failRace(const std::string& season, const std::string& track) {
    if (_isInitialized) Analytics::AddProgressionEvent(ProgressionStatus::Fail, season, track);
}

void AnalyticsDecorator::facebookLogin() { design("Facebook:Login"); }
void AnalyticsDecorator::facebookLogout() { design("Facebook:Logout"); }
// A text literal and a string_view cannot be joined with +, so the view is first copied into a
// string.
void AnalyticsDecorator::playControls(std::string_view control) { design("Controls:" + std::string(control)); }
void AnalyticsDecorator::playLanguage(const std::string& locale) { design("Locale:" + locale); }
void AnalyticsDecorator::playVehicle(const std::string& vehicle) { design("Vehicle:" + vehicle); }
void AnalyticsDecorator::unlockVehicle(const std::string& vehicle, int, int, int) { design("Unlock:" + vehicle); }
// Vehicle "Buggy" with parameter "Engine" gives "Upgrade:Buggy:Engine"; the two unnamed totals are
// not sent.
void AnalyticsDecorator::upgradeVehicle(const std::string& vehicle, const std::string& parameter, int, int) {
    design("Upgrade:" + vehicle + ":" + parameter);
}
// One method serves both ends of a slide: "Steer" gives "Tutorial:Steer:Start" with false and
// "Tutorial:Steer:Complete" with true.
void AnalyticsDecorator::proceedTutorial(std::string_view slide, bool isComplete) {
    design("Tutorial:" + std::string(slide) + (isComplete ? ":Complete" : ":Start"));
}
void AnalyticsDecorator::rateUsOpen() { design("RateUs:Open"); }
void AnalyticsDecorator::rateUsDontAskAgainClick() { design("RateUs:DontAskAgain"); }
void AnalyticsDecorator::rateUsRemindMeLaterClick() { design("RateUs:RemindMeLater"); }
void AnalyticsDecorator::rateUsReviewClick() { design("RateUs:Review"); }
void AnalyticsDecorator::achievementsButtonClick() { design("Achievements:Click"); }
void AnalyticsDecorator::leaderboardsButtonClick() { design("Leaderboards:Click"); }
void AnalyticsDecorator::gameModeSelect(const std::string& mode) { design("GameMode:" + mode); }
void AnalyticsDecorator::bankCoinsOpen() { design("Bank:Coins:Open"); }
void AnalyticsDecorator::bankCoinsClick(const std::string& identifier) { design("Bank:Coins:Click:" + identifier); }
void AnalyticsDecorator::topBarCoinsClick() { design("TopBar:Coins:Click"); }
void AnalyticsDecorator::navigationCoinsClick() { design("Navigation:Coins:Click"); }
void AnalyticsDecorator::insufficientCoinsOpen() { design("Insufficient:Coins:Open"); }
void AnalyticsDecorator::bankBeadsOpen() { design("Bank:Beads:Open"); }
void AnalyticsDecorator::bankBeadsClick(const std::string& identifier) { design("Bank:Beads:Click:" + identifier); }
void AnalyticsDecorator::topBarBeadsClick() { design("TopBar:Beads:Click"); }
void AnalyticsDecorator::insufficientBeadsOpen() { design("Insufficient:Beads:Open"); }
void AnalyticsDecorator::settingsOpen() { design("Settings:Open"); }
void AnalyticsDecorator::shareRace() { design("Share:Race"); }
void AnalyticsDecorator::shareVehicle() { design("Share:Vehicle"); }
void AnalyticsDecorator::proceedResult(const std::string& slide) { design("Results:" + slide + ":Open"); }
void AnalyticsDecorator::adsCharge() { design("Ads:Charge:Earn"); }
// Sends the same id as adsResultFreeCoinsClick(), so both places add to one count.
void AnalyticsDecorator::adsBankFreeCoinsClick() { design("Ads:Coins:Earn"); }
void AnalyticsDecorator::adsResultFreeCoinsClick() { design("Ads:Coins:Earn"); }
void AnalyticsDecorator::adsResultMultiplierClick() { design("Ads:Double:Earn"); }
void AnalyticsDecorator::adsResultMultiplierAvailable() {
    // design() would drop the event anyway; the early return also keeps the log line from
    // announcing an event that is not sent.
    if (!_isInitialized) return;
    engine::Log::Info("AnalyticsDecorator::adsMultiplierAvailable()");
    design("Ads:Double:Available");
}
void AnalyticsDecorator::adsInterstitial() { design("Ads:Interstitial:Show"); }
void AnalyticsDecorator::adsNative() { design("Ads:Native:Show"); }

// The first argument of resource() is the direction: true for an amount spent, false for one
// gained. The amount keeps its sign, so sinkBeads(5, id) reports a sink of 5, not -5.
void AnalyticsDecorator::sinkBeads(int amount, const std::string& identifier) { resource(true, "Beads", amount, identifier); }
void AnalyticsDecorator::sourceBeads(int amount, const std::string& identifier) { resource(false, "Beads", amount, identifier); }
void AnalyticsDecorator::sinkCoins(int amount, const std::string& identifier) { resource(true, "Coins", amount, identifier); }
void AnalyticsDecorator::sourceCoins(int amount, const std::string& identifier) { resource(false, "Coins", amount, identifier); }
void AnalyticsDecorator::sourceCharges(int amount, const std::string& identifier) {
    resource(false, "Charges", amount, identifier);
}
void AnalyticsDecorator::sinkCharges(int amount, const std::string& identifier) {
    resource(true, "Charges", amount, identifier);
}

// Only a false condition is reported, and the caller carries on afterwards. Context "Save" with
// message "empty" is sent as "Save(empty)".
void AnalyticsDecorator::assert_(bool condition, const std::string& context, const std::string& message) {
    if (_isInitialized && !condition) Analytics::AddErrorEvent(ErrorSeverity::Error, context + "(" + message + ")");
}
void AnalyticsDecorator::warning(const std::string& message) {
    if (_isInitialized) Analytics::AddErrorEvent(ErrorSeverity::Warning, message);
}
void AnalyticsDecorator::error(const std::string& message) {
    if (_isInitialized) Analytics::AddErrorEvent(ErrorSeverity::Error, message);
}

// The shared gate of the design events. The id is already built when the flag is tested, so a
// dropped event costs just the string.
void AnalyticsDecorator::design(const std::string& eventId) {
    if (_isInitialized) Analytics::AddDesignEvent(eventId);
}

// The shared gate of the currency events; sourceCoins(50, id) arrives here with false and becomes
// a Source of 50 "Coins".
void AnalyticsDecorator::resource(bool sink, const char* currency, int amount, const std::string& identifier) {
    if (_isInitialized)
        Analytics::AddResourceEvent(sink ? ResourceFlow::Sink : ResourceFlow::Source, currency, amount, "Consumable",
                                    identifier);
}

}  // namespace velmora
