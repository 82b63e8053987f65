#pragma once
#include <string>

#include "engine/core/Component.h"

namespace velmora {

/// The settings' language page: one toggle per language, named after it with "Toggle".
class LanguageContent : public engine::Component {
    ENGINE_COMPONENT(LanguageContent)
public:
    LanguageContent();
    LanguageContent(const LanguageContent&) = default;

    void Start() override;
    /// Switches the string table at once and relocalises the garage.
    void localeButtonClick(const std::string& locale);
};

}  // namespace velmora
