#pragma once
#include "engine/core/Component.h"

namespace cobrill {

/// Placeholder component with no behaviour; scenes may carry it.
class InvokerMenu : public engine::Component {
    ENGINE_COMPONENT(InvokerMenu)
};

}  // namespace cobrill
