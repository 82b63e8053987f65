/*
 * Gives the race screens their host: the test host if one is set, otherwise an adapter around the
 * live level, otherwise null. Both are kept in per-run state.
 */
#include "race/screens/RaceScreensHost.h"

#include <memory>
#include <stdexcept>

#include "data/Level.h"
#include "race/flow/Velmora.h"
#include "race/screens/VelmoraScreensHost.h"
#include "engine/core/RunState.h"

namespace {
struct RunValues {
    RaceScreensHost* testHost = nullptr;
    std::unique_ptr<VelmoraScreensHost> adapter;
};
RunValues& run() { return engine::RunState::Part<RunValues>(); }
}  // namespace

void RaceScreensHost::SetCurrentForTests(RaceScreensHost* host) { run().testHost = host; }

RaceScreensHost* RaceScreensHost::current() {
    if (run().testHost != nullptr) return run().testHost;
    velmora::Velmora* level = nullptr;
    try {
        level = dynamic_cast<velmora::Velmora*>(velmora::Level::instance());
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    if (level == nullptr) return nullptr;
    auto& adapter = run().adapter;
    // The adapter is reused while the level stays the same; a new level replaces and destroys it,
    // so fetch the host anew rather than storing the pointer.
    if (!adapter || !adapter->isFor(level)) adapter = std::make_unique<VelmoraScreensHost>(level);
    return adapter.get();
}
