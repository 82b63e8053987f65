/*
 * Checks the order in which an Event calls its listeners, how they are removed, and how a dispatch
 * copes with dead or throwing ones. Plain objects, components and lambdas are added to the same
 * kind of event, and their output or counters show who was called.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    Event<int>* event = nullptr;
    void onValue(int v) { out->push_back(name + std::to_string(v)); }
    // Removes itself while the event is still calling listeners, which is why the listener needs a
    // pointer to its event.
    void onValueRemoveSelf(int v) {
        out->push_back(name + std::to_string(v));
        event->Remove(this, &Listener::onValueRemoveSelf);
    }
};

TEST(EventTest, OrderDuplicatesAndRemovalBySnapshot) {
    std::vector<std::string> out;
    Event<int> e;
    Listener a{&out, "a", &e}, b{&out, "b", &e};
    EXPECT_FALSE(e.HasListeners());
    e.Add(&a, &Listener::onValueRemoveSelf);
    e.Add(&b, &Listener::onValue);
    e.Add(&b, &Listener::onValue);
    e.Invoke(1);
    // The self-removing listener does not change this dispatch.
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b1"}));
    out.clear();
    e.Invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"b2", "b2"}));
    // The list holds b twice at this point, so one Remove leaves a single call for the next
    // Invoke.
    e.Remove(&b, &Listener::onValue);
    out.clear();
    e.Invoke(3);
    EXPECT_EQ(out, std::vector<std::string>{"b3"}) << "one duplicate removed per Remove";
}

class Receiver : public Component {
    ENGINE_COMPONENT(Receiver)
public:
    int got = 0;
    void onValue(int) { ++got; }
};

TEST(EventTest, DestroyedComponentReceiverIsSkippedAndThrowingListenerIsContained) {
    Engine engine;
    LogCapture log;
    Event<int> e;
    auto* go = GameObject::Create("R");
    auto* r = go->AddComponent<Receiver>();
    e.Add(r, &Receiver::onValue);
    int after = 0;
    e.Add([](int) { throw std::runtime_error("listener failed"); });
    e.Add([&](int) { ++after; });
    e.Invoke(1);
    EXPECT_EQ(r->got, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("listener failed", LogLevel::Exception));
    // From here on r points to a destroyed component, so only the counter of the last lambda is
    // read. It rises from 1 to 2, which shows that the dispatch goes on past the dead receiver.
    Object::DestroyImmediate(go);
    e.Invoke(2);  // must not reach freed memory
    EXPECT_EQ(after, 2);
}

}  // namespace
