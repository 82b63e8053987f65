#pragma once

namespace velmora {

/// Registers the data library's component types for content; call once at start-up.
void RegisterDataComponents();

}  // namespace velmora
