/*
 * Takes a scripted store through start-up, purchases and restarts, and checks what it tells its
 * listener. Install settings choose the delay, the prices and the outcomes, and answers arrive
 * only as the store's clock moves, by Store::Advance or by the ticks of an engine it is attached
 * to. Purchases not yet confirmed are kept in a file in the data folder and delivered again after
 * the next start, which start() imitates by resetting the store and emptying the recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"
#include "engine/sdk/SdkTestSupport.h"
#include "engine/sdk/store/Store.h"
#include "engine/sdk/store/StoreController.h"
#include "engine/sdk/store/StoreExtensions.h"

namespace engine::sdk {
namespace {

/// Writes down what the store says, as "kind:id:detail".
class Recorder : public StoreListener {
public:
    void OnInitialized(StoreController& c, StoreExtensions& e) override {
        controller = &c;
        // Deferred purchases arrive through this extra callback and not through the listener's own
        // methods.
        e.RegisterDeferredListener([this](const Product& p) { said.push_back("deferred:" + p.definition.id); });
        said.push_back("initialized:" + std::to_string(c.products().size()));
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        said.push_back(std::string("initFailed:") + ReasonName(r));
    }
    void OnPurchaseSucceeded(const Product& p) override { said.push_back("bought:" + p.definition.id); }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        said.push_back("failed:" + p.definition.id + ":" + ReasonName(r));
    }
    // Stays null until initialisation succeeds, so a test may use it only after that.
    StoreController* controller = nullptr;
    std::vector<std::string> said;
};

// The order counts: the price test reads products by position and expects A first.
const std::vector<ProductDefinition> kProducts = {{"A", ProductType::Consumable, "shop.a"},
                                                  {"B", ProductType::Consumable, "shop.b"}};

class StoreStandInTest : public ::testing::Test {
protected:
    void SetUp() override { Store::Reset(); }
    void TearDown() override { Store::Reset(); }
    void start() {
        Store::Reset();
        // Assigning over the member empties the record but keeps its address, which is what the
        // store is given next.
        listener = Recorder{};
        Store::Initialize(&listener, kProducts);
        settle();
    }
    // The extra 0.01 s takes the clock clearly past the delay, so rounding cannot leave an answer
    // waiting.
    void settle() { Store::Advance(Store::script().delay + 0.01f); }

    // Built before SetUp runs, so the folder is already in place at the first Store::Reset.
    sdk_test::TempDataDir data;
    Recorder listener;
};

TEST_F(StoreStandInTest, AnswersAfterItsDelayWithProductsAndPrices) {
    InstallSettings::Set("store.delay", "2");
    InstallSettings::Set("store.prices", "1.5");
    Store::Reset();
    Store::Initialize(&listener, kProducts);
    // With a delay of 2 s nothing may be said at 1.9 s; the next step reaches 2.1 s and brings the
    // answer.
    Store::Advance(1.9f);
    EXPECT_TRUE(listener.said.empty());
    Store::Advance(0.2f);
    ASSERT_EQ(listener.said, std::vector<std::string>{"initialized:2"});
    const auto& products = listener.controller->products();
    // The only price in the setting goes to the first product, written with a decimal comma and
    // two places.
    EXPECT_EQ(products[0].localizedPriceString, "1,50 \u20ac");
    EXPECT_EQ(products[0].isoCurrencyCode, "EUR");
    EXPECT_EQ(products[1].localizedPrice, 0);  // no price given for it
    EXPECT_EQ(listener.controller->WithId("C"), nullptr);
}

TEST_F(StoreStandInTest, PurchaseOutcomesFollowTheSettings) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"success", "bought:A"},
                                                                    {"failed", "failed:A:PaymentDeclined"},
                                                                    {"cancelled", "failed:A:UserCancelled"},
                                                                    {"deferred", "deferred:A"}};
    for (const auto& [setting, said] : cases) {
        SCOPED_TRACE(setting);
        InstallSettings::Set("store.purchase", setting);
        start();
        listener.controller->InitiatePurchase("A");
        settle();
        // Only the last entry belongs to this purchase. "initialized:2" comes before it, and the
        // success round leaves A unconfirmed, so a later start delivers "bought:A" again.
        EXPECT_EQ(listener.said.back(), said);
    }
}

TEST_F(StoreStandInTest, UnknownProductFailsAsUnavailable) {
    start();
    listener.controller->InitiatePurchase("Z");
    settle();
    // Z is not among the products, yet the failure still reaches the listener with the id that was
    // asked for.
    EXPECT_EQ(listener.said.back(), "failed:Z:ProductUnavailable");
}

TEST_F(StoreStandInTest, FailedInitialisationNamesTheReason) {
    InstallSettings::Set("store.init", "failed");
    InstallSettings::Set("store.initFailReason", "NoProductsAvailable");
    start();
    // This is the whole record: after a failed start OnInitialized is not called, and controller
    // stays null.
    EXPECT_EQ(listener.said, std::vector<std::string>{"initFailed:NoProductsAvailable"});
    EXPECT_FALSE(Store::isInitialized());
}

TEST_F(StoreStandInTest, UnconfirmedPurchasesSurviveARestartUntilConfirmed) {
    start();
    listener.controller->InitiatePurchase("A");
    listener.controller->InitiatePurchase("B");
    settle();
    listener.controller->ConfirmPendingPurchase("B");
    EXPECT_EQ(Store::pendingPurchases(), std::vector<std::string>{"A"});
    EXPECT_TRUE(FileSystem::Exists(FileSystem::DataPath("store-pending.json")));

    start();  // a new process
    // The store delivers A again by itself, without a new InitiatePurchase; B was confirmed and
    // does not return.
    EXPECT_EQ(listener.said, (std::vector<std::string>{"initialized:2", "bought:A"}));
    listener.controller->ConfirmPendingPurchase("A");
    // B is missing here because it was confirmed before start() reset the store.
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"A"});
    listener.controller->ConfirmPendingPurchase("A");  // nothing left to confirm
    EXPECT_EQ(Store::confirmations(), std::vector<std::string>{"A"});

    start();
    EXPECT_EQ(listener.said, std::vector<std::string>{"initialized:2"});
}

TEST_F(StoreStandInTest, DamagedPendingFileDeliversNothingAndDoesNotStopTheStore) {
    // Text that is not JSON counts as no pending purchases. The store still starts, and the next
    // purchase becomes pending as usual.
    FileSystem::WriteAllText(FileSystem::DataPath("store-pending.json"), "{not json");
    start();
    EXPECT_EQ(listener.said, std::vector<std::string>{"initialized:2"});
    listener.controller->InitiatePurchase("A");
    settle();
    EXPECT_EQ(Store::pendingPurchases(), std::vector<std::string>{"A"});
}

TEST_F(StoreStandInTest, AttachedStoreRunsOnUnscaledTime) {
    Engine engine;
    Store::AttachToEngine();
    Time::SetTimeScale(0);
    Store::Initialize(&listener, kProducts);
    // Nothing calls Advance here; the ticks move the store's clock. The loop ends at the first
    // answer or after 60 ticks, 2 s, so a store that stays silent fails the check instead of
    // hanging the test.
    for (int i = 0; i < 60 && listener.said.empty(); ++i) engine.Tick(1.0f / 30.0f);
    EXPECT_EQ(listener.said, std::vector<std::string>{"initialized:2"});
}

}  // namespace
}  // namespace engine::sdk
