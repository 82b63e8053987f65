/*
 * Checks which listeners an EventDispatcher runs, in what order, and what a list change, a stopped
 * event or an exception does to a dispatch under way. A Listener appends its name to the calls of
 * the World that made it, and World::dispatch joins the names, so an expected walk is a short
 * literal such as "AC". The case table dispatches twice per case, so that lasting effects show in
 * the second walk. Later tests cover the event target, event subclasses, destroyed component
 * receivers and the mouse flag of ComponentProxy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/ComponentDispatcher.h"
#include "framework/events/ComponentProxy.h"
#include "framework/events/ConsoleEvent.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/EventDispatcher.h"

using cobrill::CustomEvent;
using cobrill::EventDispatcher;
using cobrill::Function;

namespace {

const std::string kType = "complete";

// One receiver per letter; all share the method, so identity rests on the receiver.
struct Listener {
    std::string name;
    // Points at the calls of the owning World and must be set before the first event, because
    // onEvent dereferences it unchecked.
    std::vector<std::string>* calls = nullptr;
    std::function<void(CustomEvent&)> behaviour;
    void onEvent(CustomEvent& e) {
        // The name is recorded before the behaviour runs, so a listener that throws still shows up
        // in the walk.
        calls->push_back(name);
        if (behaviour) behaviour(e);
    }
    // Builds a new value on each call, so removal through fn() relies on Function comparing
    // receiver and method, not object identity.
    Function fn() { return Function(this, &Listener::onEvent); }
};

// Must stay where it was built once make has run, because each listener keeps the address of
// calls.
struct World {
    EventDispatcher dispatcher;
    std::vector<std::string> calls;
    // The unique_ptr keeps a Listener at a fixed address while the vector grows; references from
    // make and registered Function values point at it.
    std::vector<std::unique_ptr<Listener>> all;
    Listener& make(const std::string& name) {
        all.push_back(std::make_unique<Listener>(Listener{name, &calls, {}}));
        return *all.back();
    }
    // Uses a new event for each call, so a stop in one dispatch cannot leak into the next. With
    // preventFirst the event is already stopped when the dispatcher receives it.
    std::string dispatch(bool* result = nullptr, bool preventFirst = false) {
        calls.clear();
        CustomEvent e(kType);
        if (preventFirst) e.stopPropagation();
        bool r = dispatcher.dispatchEvent(e);
        if (result) *result = r;
        std::string out;
        for (auto& c : calls) out += c;
        return out;
    }
};

// first and second are the joined names expected from the two dispatches, while prevented and
// returns apply to both of them.
struct DispatchCase {
    const char* name;
    std::function<void(World&)> setup;
    bool prevented;
    std::string first, second;
    bool returns;
    // Runs between the two dispatches; an empty function tests false and is skipped.
    std::function<void(World&)> between = {};
};

}  // namespace

TEST(EventDispatcher, DispatchWalkSemantics) {
    const std::vector<DispatchCase> cases = {
        {"A removes itself: B skipped once", [](World& w) {
             auto& a = w.make("A");
             w.make("B");
             w.make("C");
             // The result matches a walk by index over the live list: removing A at index 0 moves
             // B to 0, the walk goes on to index 1 and finds C. Hence "AC" first, then "BC".
             a.behaviour = [&w, &a](CustomEvent&) { w.dispatcher.removeEventListener(kType, a.fn()); };
             for (auto& l : w.all) w.dispatcher.addEventListener(kType, l->fn());
         }, false, "AC", "BC", true},
        {"B stops propagation", [](World& w) {
             w.make("A");
             w.make("B").behaviour = [](CustomEvent& e) { e.stopPropagation(); };
             w.make("C");
             for (auto& l : w.all) w.dispatcher.addEventListener(kType, l->fn());
         }, false, "AB", "AB", true},
        {"prevented before dispatch reaches no one", [](World& w) {
             w.make("A");
             w.make("B");
             // The return value tells whether the type has listeners, not whether one ran: this
             // case expects true with no calls, the case without listeners expects false.
             for (auto& l : w.all) w.dispatcher.addEventListener(kType, l->fn());
         }, true, "", "", true},
        {"A adds D during dispatch", [](World& w) {
             auto& a = w.make("A");
             w.make("B");
             w.make("C");
             for (auto& l : w.all) w.dispatcher.addEventListener(kType, l->fn());
             // D is made after the loop, so it is not registered until A runs.
             auto& d = w.make("D");
             a.behaviour = [&w, &a, &d](CustomEvent&) {
                 // D joins the end of the list being walked, so the same dispatch still reaches it
                 // and the first result is already "ABCD".
                 w.dispatcher.addEventListener(kType, d.fn());
                 // Keeps A from adding D again, which would make the second walk "ABCDD". It has
                 // to stay last, since the assignment destroys the closure whose captures the
                 // previous line uses.
                 a.behaviour = nullptr;
             };
         }, false, "ABCD", "ABCD", true},
        {"X twice, one removal by a fresh value", [](World& w) {
             auto& x = w.make("X");
             w.dispatcher.addEventListener(kType, x.fn());
             // Equal registrations are kept side by side: X runs twice, and one removal takes out
             // just one of them.
             w.dispatcher.addEventListener(kType, x.fn());
         }, false, "XX", "X", true, [](World& w) {
             w.dispatcher.removeEventListener(kType, Function(w.all[0].get(), &Listener::onEvent));
         }},
        {"B throws: the others still run", [](World& w) {
             w.make("A");
             // The dispatcher has to catch this for C to run; the check at the end of the loop
             // looks for the message in the error log.
             w.make("B").behaviour = [](CustomEvent&) { throw std::runtime_error("boom"); };
             w.make("C");
             for (auto& l : w.all) w.dispatcher.addEventListener(kType, l->fn());
         }, false, "ABC", "ABC", true},
        {"removing the unknown changes nothing", [](World& w) {
             w.make("A");
             auto& stranger = w.make("S");
             w.dispatcher.addEventListener(kType, w.all[0]->fn());
             w.dispatcher.removeEventListener(kType, stranger.fn());
             // The listener is registered, but under another type, so this removal must not touch
             // it.
             w.dispatcher.removeEventListener("never", w.all[0]->fn());
         }, false, "A", "A", true},
        {"no listener", [](World&) {}, false, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        World w;
        c.setup(w);
        bool r1 = false, r2 = false;
        EXPECT_EQ(w.dispatch(&r1, c.prevented), c.first);
        if (c.between) c.between(w);
        EXPECT_EQ(w.dispatch(&r2, c.prevented), c.second);
        EXPECT_EQ(r1, c.returns);
        EXPECT_EQ(r2, c.returns);
        // The throwing case is recognised by the start of its name, so renaming it breaks this
        // check.
        EXPECT_EQ(log.contains("boom", engine::LogLevel::Error), std::string(c.name).starts_with("B throws"));
    }
}

TEST(EventDispatcher, RecordTargetAndEmptiedType) {
    World w;
    CustomEvent untouched(kType);
    EXPECT_FALSE(w.dispatcher.dispatchEvent(untouched));
    // Without listeners the event comes back untouched; the target is set only once there is
    // someone to tell.
    EXPECT_EQ(untouched.target(), nullptr);

    auto& a = w.make("A");
    w.dispatcher.addEventListener(kType, a.fn());
    cobrill::IEventDispatcher* seen = nullptr;
    a.behaviour = [&seen](CustomEvent& e) { seen = e.target(); };
    w.dispatch();
    EXPECT_EQ(seen, &w.dispatcher);

    w.dispatcher.removeEventListener(kType, a.fn());
    EXPECT_FALSE(w.dispatcher.hasEventListener(kType));
    EXPECT_FALSE(w.dispatcher.willTrigger(kType));
    // Starts as true so that the false expected below must come from the dispatch.
    bool r = true;
    EXPECT_EQ(w.dispatch(&r), "");
    EXPECT_FALSE(r);
}

TEST(EventDispatcher, ListenerAddedAfterTheListEmptiedIsNotSeenByTheRunningDispatch) {
    World w;
    auto& a = w.make("A");
    auto& b = w.make("B");
    a.behaviour = [&](CustomEvent&) {
        w.dispatcher.removeEventListener(kType, a.fn());
        // Removing A emptied the list, and B goes into one that the running walk does not see.
        // This differs from adding D above, where the list never became empty.
        w.dispatcher.addEventListener(kType, b.fn());
        a.behaviour = nullptr;
    };
    w.dispatcher.addEventListener(kType, a.fn());
    EXPECT_EQ(w.dispatch(), "A");
    EXPECT_EQ(w.dispatch(), "B");
}

namespace {
struct ConsoleListener {
    std::vector<std::string> commands;
    void onCommand(cobrill::ConsoleEvent& e) { commands.push_back(e.command()); }
};
}  // namespace

TEST(EventDispatcher, ListenerOfAnEventSubclassGetsOnlyThatKind) {
    EventDispatcher dispatcher;
    ConsoleListener listener;
    // The handler takes a ConsoleEvent, so the call must depend on the real kind of the event, not
    // only on its type string.
    const Function fn(&listener, &ConsoleListener::onCommand);
    dispatcher.addEventListener(cobrill::ConsoleEvent::EXECUTE_COMMAND, fn);
    cobrill::ConsoleEvent command(cobrill::ConsoleEvent::EXECUTE_COMMAND, "addCoins");
    CustomEvent plain(cobrill::ConsoleEvent::EXECUTE_COMMAND);
    EXPECT_TRUE(dispatcher.dispatchEvent(command));
    // A plain event under the same type still returns true, because a listener is registered, yet
    // the handler is not called with it.
    EXPECT_TRUE(dispatcher.dispatchEvent(plain));
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"addCoins"}));
    EXPECT_EQ(command.data().has_value(), false);
    dispatcher.removeEventListener(cobrill::ConsoleEvent::EXECUTE_COMMAND, Function(&listener, &ConsoleListener::onCommand));
    EXPECT_FALSE(dispatcher.hasEventListener(cobrill::ConsoleEvent::EXECUTE_COMMAND));
}

namespace {
// Component counterpart of Listener, so that the engine can destroy a receiver while its Function
// stays registered.
class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver)
public:
    std::vector<std::string>* calls = nullptr;
    void onEvent(CustomEvent&) { calls->push_back(name()); }
};
}  // namespace

TEST(EventDispatcher, DestroyedReceiverIsSkippedAndComponentIsTarget) {
    engine::Engine engine;
    std::vector<std::string> calls;
    auto* source = engine::GameObject::Create("Source")->AddComponent<cobrill::ComponentDispatcher>();
    std::vector<Receiver*> receivers;
    for (const char* n : {"A", "B", "C"}) {
        auto* r = engine::GameObject::Create(n)->AddComponent<Receiver>();
        r->calls = &calls;
        source->addEventListener(kType, Function(r, &Receiver::onEvent));
        receivers.push_back(r);
    }
    // B is destroyed without being removed from the dispatcher, which must then skip it and still
    // reach C.
    engine::Object::DestroyImmediate(receivers[1]->gameObject());

    cobrill::IEventDispatcher* seen = nullptr;
    // Only supplies the listener T; its own dispatcher takes no part, and T records into
    // probe.calls, so "T" does not appear in calls.
    World probe;
    auto& t = probe.make("T");
    t.behaviour = [&seen](CustomEvent& e) { seen = e.target(); };
    source->addEventListener(kType, t.fn());

    CustomEvent e(kType);
    EXPECT_TRUE(source->dispatchEvent(e));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
    // The target is the component itself, not some dispatcher it may use inside.
    EXPECT_EQ(seen, static_cast<cobrill::IEventDispatcher*>(source));
}

TEST(ComponentProxy, MouseEnabledStopsAtAChildWithoutProxy) {
    engine::Engine engine;
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* grandchild = engine::GameObject::Create("Grandchild", child->transform());
    auto* sibling = engine::GameObject::Create("Sibling", root->transform());
    auto* rootProxy = root->AddComponent<cobrill::ComponentProxy>();
    auto* grandProxy = grandchild->AddComponent<cobrill::ComponentProxy>();
    auto* siblingProxy = sibling->AddComponent<cobrill::ComponentProxy>();

    // Sibling has a proxy directly below Root and follows the change. Child has none, so the
    // change stops there and Grandchild keeps its own flag.
    rootProxy->setMouseEnabled(false);
    EXPECT_FALSE(rootProxy->mouseEnabled());
    EXPECT_FALSE(siblingProxy->mouseEnabled());
    EXPECT_TRUE(grandProxy->mouseEnabled());
}
