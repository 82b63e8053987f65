#pragma once

namespace engine {

/// Makes the UI usable from content: the "Sprite" loader (PNG files) and the fields of every UI component in
/// scene and template files. Safe to call more than once; the UI module calls it when it is made.
class UiContent {
public:
    static void Register();
};

}  // namespace engine
