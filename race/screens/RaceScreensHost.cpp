/*
 * Finds the host that the race screens talk to: the test host if set, otherwise an adapter around
 * the live level.
 */
#include "race/screens/RaceScreensHost.h"

#include <memory>
#include <stdexcept>

#include "data/Level.h"
#include "race/flow/Velmora.h"
#include "race/screens/VelmoraScreensHost.h"

RaceScreensHost* RaceScreensHost::current() {
    if (_testHost != nullptr) return _testHost;
    velmora::Velmora* level = nullptr;
    try {
        level = dynamic_cast<velmora::Velmora*>(velmora::Level::instance());
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    if (level == nullptr) return nullptr;
    // One adapter is kept and rebuilt when the level changes, so callers should fetch the host
    // anew, not store the pointer.
    static std::unique_ptr<VelmoraScreensHost> adapter;
    if (!adapter || !adapter->isFor(level)) adapter = std::make_unique<VelmoraScreensHost>(level);
    return adapter.get();
}
