/*
 * Takes StoreKitDecorator through initialisation, purchases and restarts against a scripted store
 * whose clock the tests move by hand. A purchase goes from purchase() to the static Store, and its
 * answer comes back on a later Store::Advance(); the wrapper then tells the subscribers of
 * onPurchaseEvent and confirms the purchase with the store. One that nobody hears is left
 * unconfirmed and listed as unclaimed. Failures are also reported to analytics, where a recording
 * sink keeps them for the tests. Store and Analytics are shared by the whole process, so they are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RecordingAnalyticsSink.h"
#include "engine/sdk/store/Store.h"
#include "services/ServicesTestSupport.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/store/StoreKitDecorator.h"

namespace velmora {
namespace {

using engine::sdk::AnalyticsEvent;
using engine::sdk::ErrorSeverity;
using engine::sdk::Store;

// What a subscriber was told. A purchase that brought nothing is {false, "", 0}, so neither the
// pack nor its amount can be read from it. The defaulted comparison lets whole lists be checked,
// which also catches an outcome reported twice.
struct Outcome {
    bool success;
    std::string productId;
    int amount;
    bool operator==(const Outcome&) const = default;
};

/// The beads bank as far as the store sees it: it hears each outcome.
class BankPanel : public engine::Component {
    ENGINE_COMPONENT(BankPanel)
public:
    // Subscribed as a component's method, not as a lambda, so the subscription ends with the
    // panel's game object. The test of the unheard purchase depends on this.
    void OnPurchase(bool success, const std::string& id, int amount) { heard.push_back({success, id, amount}); }
    std::vector<Outcome> heard;
};

class StoreKitDecoratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Reset();
        engine::sdk::Analytics::Reset();
        // The sink goes in after the reset and before the decorator is initialised, so that
        // everything reported from then on is recorded.
        engine::sdk::Analytics::SetSink(analytics);
        AnalyticsDecorator::instance().initialize();
    }
    void TearDown() override {
        Store::Reset();
        engine::sdk::Analytics::Reset();
    }
    /// A fresh wrapper (a new process), initialised with the store as the settings now say.
    std::unique_ptr<StoreKitDecorator> start() {
        // Ends the previous run's store state, but a purchase that was never confirmed outlives it
        // and is delivered again, as the restart test shows.
        Store::Reset();
        auto store = std::make_unique<StoreKitDecorator>();
        // Added before initialize(), so that an outcome reported during start-up would be heard
        // too. The list belongs to the fixture and keeps growing over several wrappers until a
        // test clears it.
        store->onPurchaseEvent.Add([this](bool s, const std::string& id, int amount) { heard.push_back({s, id, amount}); });
        store->initialize();
        settle();
        return store;
    }
    // Moves the store's clock just past the scripted delay, so that an answer due exactly at the
    // delay is not missed through rounding. Initialisation and each purchase need a call of their
    // own.
    void settle() { Store::Advance(Store::script().delay + 0.01f); }
    std::vector<std::string> warnings() const { return messages(ErrorSeverity::Warning); }
    std::vector<std::string> errors() const { return messages(ErrorSeverity::Error); }
    std::vector<std::string> messages(ErrorSeverity severity) const {
        std::vector<std::string> out;
        // Warnings and errors share one event kind and differ only in severity, so both have to be
        // tested.
        for (const auto& e : analytics->events())
            if (e.kind == AnalyticsEvent::Kind::Error && e.severity == severity) out.push_back(e.message);
        return out;
    }

    services_test::TempDataDir data;
    engine::Engine engine;
    std::shared_ptr<engine::sdk::RecordingAnalyticsSink> analytics = std::make_shared<engine::sdk::RecordingAnalyticsSink>();
    std::vector<Outcome> heard;
};

TEST_F(StoreKitDecoratorTest, CatalogueHoldsTheFourConsumableBeadPacks) {
    const auto& packs = StoreKitDecorator::catalogue();
    ASSERT_EQ(packs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The index starts at 0 and the pack numbers at 1: packs[0] is BeadPack_1. The game uses
        // this id in purchases and price requests; the store's own id is a separate text.
        EXPECT_EQ(packs[i].id, "BeadPack_" + std::to_string(i + 1));
        EXPECT_EQ(packs[i].storeId, "velmora.beadpack_" + std::to_string(i + 1));
        EXPECT_EQ(packs[i].type, engine::sdk::ProductType::Consumable);
    }
}

TEST_F(StoreKitDecoratorTest, InitialisationLogsTheItemsAndGivesLocalisedPrices) {
    engine::InstallSettings::Set("store.currency", "USD");
    // One price for each pack, in catalogue order: the third entry, 10, becomes "$10.00" for
    // BeadPack_3.
    engine::InstallSettings::Set("store.prices", "1.99,5.49,10,20");
    engine::LogCapture log;
    Store::Reset();
    // Built by hand instead of through start(), which settles at once and would hide the state
    // before the store has answered.
    StoreKitDecorator store;
    EXPECT_EQ(store.getProductLocalizedPrice("BeadPack_1"), "");  // nothing before the store answers
    store.initialize();
    EXPECT_FALSE(store.isInitialized());
    settle();
    ASSERT_TRUE(store.isInitialized());

    // An id outside the catalogue and an empty id both give an empty text, so a caller has to be
    // ready to show no price.
    const std::vector<std::pair<std::string, std::string>> prices = {
        {"BeadPack_1", "$1.99"}, {"BeadPack_2", "$5.49"}, {"BeadPack_3", "$10.00"}, {"BeadPack_4", "$20.00"},
        {"CoinPack_1", ""},      {"", ""}};
    for (const auto& [id, text] : prices) EXPECT_EQ(store.getProductLocalizedPrice(id), text) << id;

    EXPECT_TRUE(log.contains("StoreKitDecorator::initialize()"));
    EXPECT_TRUE(log.contains("StoreKitDecorator::OnInitialized()"));
    EXPECT_TRUE(log.contains("Available items: 4"));
    // The item's line holds the currency, the plain price and the finished price text, joined by
    // dashes.
    EXPECT_TRUE(log.contains("Beads 2-USD-5.49-$5.49"));
    EXPECT_TRUE(log.contains("getProductLocalizedPrice(): CoinPack_1"));
}

TEST_F(StoreKitDecoratorTest, PriceTextsFollowTheCurrency) {
    // The euro takes a decimal comma and a sign after the number, while the dollar and pound signs
    // stand in front. The yen has no sign here, so 120 becomes "120.00 JPY", with two decimals and
    // the currency code.
    const std::vector<std::tuple<double, std::string, std::string>> cases = {
        {0.99, "EUR", "0,99 \u20ac"}, {4.99, "USD", "$4.99"}, {9.99, "GBP", "\u00a39.99"}, {120, "JPY", "120.00 JPY"}};
    for (const auto& [price, currency, text] : cases)
        EXPECT_EQ(engine::sdk::StoreScript::PriceText(price, currency), text) << currency;
}

TEST_F(StoreKitDecoratorTest, FailedInitialisationIsAnAnalyticsErrorAndStartsNothing) {
    engine::InstallSettings::Set("store.init", "failed");
    engine::InstallSettings::Set("store.initFailReason", "AppNotKnown");
    // start() has already advanced the clock, so the failure has arrived by the time it returns.
    auto store = start();
    EXPECT_FALSE(store->isInitialized());
    EXPECT_EQ(errors(), std::vector<std::string>{"OnInitializeFailed(): AppNotKnown"});
    EXPECT_EQ(store->getProductLocalizedPrice("BeadPack_1"), "");
}

TEST_F(StoreKitDecoratorTest, SuccessfulPurchaseReportsTheAmountThenIsConsumed) {
    auto store = start();
    // The amount is the caller's: the 500 given here comes back in the outcome beside the product
    // id.
    store->purchase("BeadPack_3", 500);
    EXPECT_TRUE(store->isPurchaseInProgress());
    // Nothing is reported within the call itself; the outcome needs the clock to move.
    EXPECT_TRUE(heard.empty());
    settle();
    EXPECT_FALSE(store->isPurchaseInProgress());
    EXPECT_EQ(heard, (std::vector<Outcome>{{true, "BeadPack_3", 500}}));
    // Confirmed and no longer pending, so a later start has nothing to deliver again.
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"BeadPack_3"});
    EXPECT_TRUE(Store::pendingPurchases().empty());
    EXPECT_TRUE(warnings().empty());
}

TEST_F(StoreKitDecoratorTest, FailedOrCancelledPurchaseReportsOnceWithoutProduct) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"failed", "OnPurchaseFailed(): PaymentDeclined"},
                                                                    {"cancelled", "OnPurchaseFailed(): UserCancelled"}};
    // Cancelling and failing look the same to a subscriber; only the reason in the analytics
    // warning differs. The outcomes and events are cleared in each round because the fixture keeps
    // them across wrappers.
    for (const auto& [setting, warning] : cases) {
        SCOPED_TRACE(setting);
        engine::InstallSettings::Set("store.purchase", setting);
        heard.clear();
        analytics->Clear();
        auto store = start();
        store->purchase("BeadPack_1", 100);
        settle();
        EXPECT_EQ(heard, (std::vector<Outcome>{{false, "", 0}}));
        EXPECT_FALSE(store->isPurchaseInProgress());
        EXPECT_EQ(warnings(), std::vector<std::string>{warning});
        EXPECT_TRUE(Store::confirmations().empty());
        EXPECT_TRUE(Store::pendingPurchases().empty());
    }
}

TEST_F(StoreKitDecoratorTest, SecondPurchaseWhileOneRunsIsIgnored) {
    auto store = start();
    store->purchase("BeadPack_1", 100);
    // Dropped, not queued: it gets no outcome of its own, and settling completes only the first
    // pack. A caller therefore cannot count on one event for each call.
    store->purchase("BeadPack_4", 5000);
    settle();
    EXPECT_EQ(heard, (std::vector<Outcome>{{true, "BeadPack_1", 100}}));
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"BeadPack_1"});
    // Idle again: the next tap buys.
    store->purchase("BeadPack_4", 5000);
    settle();
    EXPECT_EQ(heard.back(), (Outcome{true, "BeadPack_4", 5000}));
}

TEST_F(StoreKitDecoratorTest, ThrowingSubscriberIsReportedAndThePurchaseStillCompletes) {
    auto store = start();
    store->onPurchaseEvent.Add([](bool, const std::string&, int) { throw std::runtime_error("bank broke"); });
    std::vector<Outcome> later;
    // Added after the throwing subscriber, to show that an exception stops neither the remaining
    // subscribers nor the confirmation.
    store->onPurchaseEvent.Add([&](bool s, const std::string& id, int amount) { later.push_back({s, id, amount}); });
    store->purchase("BeadPack_2", 250);
    settle();
    EXPECT_EQ(errors(), std::vector<std::string>{"onPurchaseEvent: bank broke"});
    EXPECT_EQ(later, (std::vector<Outcome>{{true, "BeadPack_2", 250}}));
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"BeadPack_2"});
}

TEST_F(StoreKitDecoratorTest, PurchaseBeforeInitialisationFailsAtOnceAndLeavesTheWrapperIdle) {
    StoreKitDecorator store;
    store.onPurchaseEvent.Add([this](bool s, const std::string& id, int amount) { heard.push_back({s, id, amount}); });
    store.purchase("BeadPack_1", 100);
    // There is no settle() before this check: without an initialised store the failure is reported
    // inside purchase() itself.
    EXPECT_EQ(heard, (std::vector<Outcome>{{false, "", 0}}));
    EXPECT_FALSE(store.isPurchaseInProgress());
}

TEST_F(StoreKitDecoratorTest, PurchaseNobodyHearsStaysPendingAndIsDeliveredAgainAfterARestart) {
    {
        // The block bounds the first run: its wrapper is gone before the next one starts, as when
        // the game is closed. start() is avoided because its subscriber would hear the purchase
        // and so claim it.
        Store::Reset();
        StoreKitDecorator store;
        auto* bank = engine::GameObject::Create("BeadsBankPanel")->AddComponent<BankPanel>();
        store.onPurchaseEvent.Add(bank, &BankPanel::OnPurchase);
        store.initialize();
        settle();
        store.purchase("BeadPack_2", 250);
        // This has to fall between purchase() and settle(): the purchase is already running, but
        // its only listener is gone when the answer comes.
        engine::Object::DestroyImmediate(bank->gameObject());  // the bank closes before the store answers
        settle();
        EXPECT_FALSE(store.isPurchaseInProgress());
        EXPECT_EQ(store.unclaimedPurchases(), std::vector<std::string>{"BeadPack_2"});
        EXPECT_TRUE(Store::confirmations().empty());
        EXPECT_EQ(warnings(), std::vector<std::string>{"Unclaimed purchase: BeadPack_2"});
    }
    EXPECT_EQ(Store::pendingPurchases(), std::vector<std::string>{"BeadPack_2"});

    // Next run: the store hands it over again, with no purchase running; it credits nothing by itself.
    analytics->Clear();
    auto store = start();
    EXPECT_TRUE(heard.empty());
    // A subscriber is attached this time, yet it hears nothing: a purchase delivered again without
    // a running one goes to the unclaimed list and waits there for completeUnclaimed().
    EXPECT_EQ(store->unclaimedPurchases(), std::vector<std::string>{"BeadPack_2"});
    EXPECT_EQ(warnings(), std::vector<std::string>{"Unclaimed purchase: BeadPack_2"});
    EXPECT_EQ(Store::pendingPurchases(), std::vector<std::string>{"BeadPack_2"});

    // Once credited it is consumed, and a third run delivers nothing.
    EXPECT_FALSE(store->completeUnclaimed("BeadPack_1"));
    EXPECT_TRUE(store->completeUnclaimed("BeadPack_2"));
    // The entry is gone after the first success, so a repeated call returns false and the store
    // gets a single confirmation.
    EXPECT_FALSE(store->completeUnclaimed("BeadPack_2"));
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"BeadPack_2"});
    EXPECT_TRUE(Store::pendingPurchases().empty());
    auto third = start();
    EXPECT_TRUE(third->unclaimedPurchases().empty());
}

TEST_F(StoreKitDecoratorTest, DeferredPurchaseEndsTheRunningPurchaseSoAnotherPackCanBeBought) {
    engine::InstallSettings::Set("store.purchase", "deferred");
    engine::LogCapture log;
    auto store = start();
    store->purchase("BeadPack_1", 100);
    settle();
    EXPECT_TRUE(log.contains("OnDeferred: BeadPack_1"));
    // The bank hears an outcome (its spinner goes), nothing is credited, and the store takes the next tap.
    EXPECT_EQ(heard, (std::vector<Outcome>{{false, "", 0}}));
    EXPECT_FALSE(store->isPurchaseInProgress());
    store->purchase("BeadPack_2", 250);
    EXPECT_TRUE(store->isPurchaseInProgress()) << "the next pack's purchase starts";
    settle();
    // The setting still says deferred, so the second pack ends the same way; the count shows that
    // each purchase reports one outcome.
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace velmora
