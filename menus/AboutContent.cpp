/*
 * Uses the label's authored text as the format string and writes the result over it, so the
 * placeholders are gone after Start; without a label nothing happens.
 */
#include "menus/AboutContent.h"

#include "data/CurrentBundleVersion.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/platform/Application.h"
#include "engine/platform/Formatter.h"

namespace velmora {

void AboutContent::Start() {
    if (engine::Text* text = _text.get())
        text->SetText(engine::Formatter::Format(text->text(), engine::Application::version(),
                                                CurrentBundleVersion::bundleVersionCode));
}

ENGINE_REGISTER_COMPONENT(AboutContent) { type.field("_text", &AboutContent::_text); }

}  // namespace velmora
