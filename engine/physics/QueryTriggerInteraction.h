#pragma once

namespace engine {

/// Whether a query reports triggers: as the world setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
