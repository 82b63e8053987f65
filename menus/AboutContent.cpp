/*
 * At Start the label's own text serves as the format string and is replaced by the result; an
 * unset label is skipped.
 */
#include "menus/AboutContent.h"

#include "data/CurrentBundleVersion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Formatter.h"

namespace velmora {

void AboutContent::Start() {
    if (engine::Text* text = _text.get())
        text->SetText(engine::Formatter::Format(text->text(), engine::Application::version(),
                                                CurrentBundleVersion::bundleVersionCode));
}

}  // namespace velmora
