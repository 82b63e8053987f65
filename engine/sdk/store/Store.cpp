/*
 * Simulates an in-app store on its own clock. Initialize and purchase queue an action, Advance
 * moves the clock and runs what has come due, and the action then calls the listener; confirm acts
 * at once. All of them share one State, while unconfirmed purchases live in a file, so they
 * outlast both Reset and the process. Initialize has to run before a purchase can succeed, because
 * it sets the listener and fills the catalogue.
 */
#include "engine/sdk/store/Store.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine::sdk {
namespace {

constexpr const char* kPendingFile = "store-pending.json";

// The order number breaks ties: actions due at the same time run in the order they were scheduled.
struct Due {
    double at;
    long long order;
    std::function<void()> action;
};

struct State {
    bool scriptRead = false;
    StoreScript script;
    StoreListener* listener = nullptr;
    bool initialized = false;
    StoreController controller;
    StoreExtensions extensions;
    std::vector<std::string> confirmations;
    double now = 0;
    long long nextOrder = 0;
    std::vector<Due> due;
    long long generation = 0;
};

// The script is read on first use and guarded by a flag instead of the static's initialiser, so
// that Reset, which clears the flag, makes the next call read the settings again.
State& state() {
    static State s;
    if (!s.scriptRead) {
        s.scriptRead = true;
        s.script = StoreScript::FromSettings();
    }
    return s;
}

// A negative delay counts as zero. Even then the action waits for Advance, so a listener is never
// called from inside Initialize or purchase.
void schedule(std::function<void()> action) {
    auto& s = state();
    s.due.push_back({s.now + std::max(0.0f, s.script.delay), s.nextOrder++, std::move(action)});
}

// A missing file is the normal case of nothing pending and gives an empty list without a log
// entry.
std::vector<std::string> readPending() {
    std::vector<std::string> ids;
    try {
        const auto text = FileSystem::ReadAllText(FileSystem::DataPath(kPendingFile));
        if (!text) return ids;
        for (const auto& id : Json::Parse(*text)) ids.push_back(id.get<std::string>());
    } catch (const std::exception& e) {
        // A damaged file names no purchase we could trust; the store goes on without it.
        Log::Error(std::string("Store: unreadable ") + kPendingFile + ": " + e.what());
    }
    return ids;
}

void writePending(const std::vector<std::string>& ids) {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const auto& id : ids) j.push_back(id);
    FileSystem::WriteAllText(FileSystem::DataPath(kPendingFile), Json::Dump(j));
}

class StoreModule : public EngineModule {
public:
    void BeginFrame() override { Store::Advance(Time::unscaledDeltaTime()); }
};

// An item that is no number becomes 0 instead of being dropped, so later prices stay with their
// products: "0.99,x,9.99" gives 0.99, 0, 9.99.
std::vector<double> prices(const std::string& list) {
    std::vector<double> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            out.push_back(std::stod(item));
        } catch (const std::exception&) {
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace

StoreScript& Store::script() { return state().script; }

void Store::Initialize(StoreListener* listener, std::vector<ProductDefinition> definitions) {
    auto& s = state();
    s.listener = listener;
    // Each call takes a new number, and queued actions carry the number they were made under.
    // Initialising again therefore cancels an earlier initialisation and purchases still waiting.
    const long long generation = ++s.generation;
    schedule([generation, definitions = std::move(definitions)] {
        auto& st = state();
        if (st.generation != generation || st.listener == nullptr) return;
        if (!st.script.initSucceeds) {
            st.listener->OnInitializeFailed(st.script.initFailReason);
            return;
        }
        const auto table = prices(st.script.prices);
        st.controller.products_.clear();
        for (size_t i = 0; i < definitions.size(); ++i) {
            Product p;
            p.definition = definitions[i];
            p.localizedTitle = st.script.title + " " + std::to_string(i + 1);
            p.isoCurrencyCode = st.script.currency;
            // Products beyond the end of the price list cost 0: with four prices, a fifth product
            // gets 0 and the title number 5.
            p.localizedPrice = i < table.size() ? table[i] : 0;
            p.localizedPriceString = StoreScript::PriceText(p.localizedPrice, st.script.currency);
            st.controller.products_.push_back(p);
        }
        st.initialized = true;
        // Cleared before the listener is told, so a deferred listener registered inside
        // OnInitialized is kept while one from an earlier initialisation is dropped.
        st.extensions = StoreExtensions{};
        st.listener->OnInitialized(st.controller, st.extensions);
        // Bought before and never confirmed: hand them over again, as a platform store does.
        for (const auto& id : readPending()) {
            const Product* p = st.controller.WithId(id);
            if (p != nullptr && st.listener != nullptr) st.listener->OnPurchaseSucceeded(*p);
        }
    });
}

bool Store::isInitialized() { return state().initialized; }

void Store::purchase(const std::string& id) {
    schedule([id, generation = state().generation] {
        auto& s = state();
        if (s.generation != generation || s.listener == nullptr) return;
        const Product* found = s.controller.WithId(id);
        // The listener takes a Product by reference, so an id outside the catalogue gets a
        // placeholder carrying that id, which tells the listener what failed.
        Product unknown;
        unknown.definition.id = id;
        unknown.availableToPurchase = false;
        const Product& product = found != nullptr ? *found : unknown;
        if (found == nullptr) {
            s.listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
            return;
        }
        switch (s.script.purchase) {
            case StoreScript::Purchase::Failed:
                s.listener->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
                return;
            case StoreScript::Purchase::Cancelled:
                s.listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
                return;
            case StoreScript::Purchase::Deferred:
                // Nothing is written to the pending file here, so a deferred purchase is not
                // delivered at the next initialisation.
                s.extensions.NotifyDeferred(product);
                return;
            case StoreScript::Purchase::Success: {
                // Kept before the listener hears of it, so a crash in between loses no purchase.
                auto pending = readPending();
                pending.push_back(id);
                writePending(pending);
                s.listener->OnPurchaseSucceeded(product);
                return;
            }
        }
    });
}

// Removes one entry per call, the oldest with this id. With a, b, a pending, confirming a leaves
// b, a, so a product bought twice needs two confirmations.
void Store::confirm(const std::string& id) {
    auto& s = state();
    auto pending = readPending();
    const auto it = std::find(pending.begin(), pending.end(), id);
    if (it == pending.end()) {
        Log::Warning("Store: no pending purchase of " + id + " to confirm");
        return;
    }
    pending.erase(it);
    writePending(pending);
    s.confirmations.push_back(id);
}

// Runs due actions in time order, including those scheduled by the actions themselves. With a
// delay of 0.5, Initialize at time 0 and then Advance(2), the listener is called at 0.5; a
// purchase it starts there is due at 1.0 and still runs in this call.
void Store::Advance(float seconds) {
    auto& s = state();
    const double end = s.now + std::max(0.0f, seconds);
    for (;;) {
        auto next = std::min_element(s.due.begin(), s.due.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        // The small tolerance lets an action run on time when many float frame steps add up to
        // slightly less than its due time.
        if (next == s.due.end() || next->at > end + 1e-6) break;
        s.now = std::max(s.now, next->at);
        // Moved out and erased before it runs, because the action may schedule more and so
        // invalidate the iterator.
        auto action = std::move(next->action);
        s.due.erase(next);
        action();
    }
    s.now = end;
}

void Store::AttachToEngine() {
    if (!Engine::hasCurrent()) return;
    auto& engine = Engine::current();
    // A second module would advance the clock twice per frame, so calling this again adds nothing.
    if (engine.FindModule<StoreModule>() == nullptr) engine.AdoptModule(std::make_unique<StoreModule>());
}

std::vector<std::string> Store::pendingPurchases() { return readPending(); }

const std::vector<std::string>& Store::confirmations() { return state().confirmations; }

void Store::Reset() { state() = State{}; }

}  // namespace engine::sdk
