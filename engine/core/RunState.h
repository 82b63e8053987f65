#pragma once
#include <utility>

namespace engine {

/// The record of one run of the game: what the game keeps outside its scenes while it runs (the hand-over
/// between scenes, the data managers, tables, counters and caches, the handles of the scene singletons). Game
/// code reaches it through its own static names, each a reference into a part of this record or a function
/// that reads one.
///
/// A part is a plain struct whose member initialisers are the values a fresh process starts with; it is made on
/// first use and keeps one address for the process, so a static name may refer to a member of it. An engine
/// that starts a run (one made while no other runs) puts every part back to those values, and does so again when
/// it ends: a test or a second race in one process starts as a fresh process does, and nothing the run made,
/// objects of its engine included, outlives that engine. Main thread only.
class RunState {
public:
    /// The part of type T (default-constructible and movable).
    template <class T>
    static T& Part() {
        static T part;
        [[maybe_unused]] static const bool listed = (List(&part, &Renew<T>), true);
        return part;
    }

    /// Every part back to its initial values, the part made last first. What a part held is released after
    /// the part holds its initial values, so a destructor that reads the record sees a fresh one.
    static void Reset();

private:
    template <class T>
    static void Renew(void* part) {
        [[maybe_unused]] T previous = std::exchange(*static_cast<T*>(part), T{});
    }
    static void List(void* part, void (*renew)(void*));
};

}  // namespace engine
