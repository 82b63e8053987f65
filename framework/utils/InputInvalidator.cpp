/*
 * Update adds up unscaled time in one counter; invalidateEvent compares it with kInterval and
 * clears it only on acceptance, so refused clicks do not prolong the wait.
 */
#include "framework/utils/InputInvalidator.h"

#include "engine/core/Time.h"
#include "engine/content/ComponentRegistration.h"

namespace cobrill {

void InputInvalidator::Update() { _eventInvalidateInterval += engine::Time::unscaledDeltaTime(); }

bool InputInvalidator::invalidateEvent() {
    if (_eventInvalidateInterval > kInterval) {
        _eventInvalidateInterval = 0.0f;
        return true;
    }
    return false;
}

void InputInvalidator::invalidateInputAction() {}

ENGINE_REGISTER_COMPONENT(InputInvalidator) {}

}  // namespace cobrill
