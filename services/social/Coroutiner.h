#pragma once
#include "engine/core/Routine.h"

namespace velmora {

/// Runs a routine that must outlive the scene that asked for it (picture downloads).
class Coroutiner {
public:
    /// A new "Coroutiner" object runs the routine and removes itself when the routine ends.
    static engine::Coroutine StartCoroutine(engine::Routine routine);
};

}  // namespace velmora
