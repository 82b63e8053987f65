#pragma once

namespace velmora {

/// Makes the track's components, records and data assets usable in content files. Safe to call more than
/// once; start-up calls it before the first scene loads.
void RegisterTrackComponents();

}  // namespace velmora
