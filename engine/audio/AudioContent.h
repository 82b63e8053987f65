#pragma once

namespace engine {

/// Makes audio usable from content: the loaders of clips (".wav") and mixers (".mixer.json") and the
/// AudioSource and AudioListener components of scene and template files. Safe to call more than once; the
/// audio module calls it when it is made.
class AudioContent {
public:
    static void Register();
};

}  // namespace engine
