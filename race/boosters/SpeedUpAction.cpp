#include "race/boosters/SpeedUpAction.h"

#include "engine/content/ComponentRegistration.h"
#include "race/vehicles/Car.h"

void SpeedUpAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, user != nullptr ? user->transform() : nullptr);
    if (user == nullptr) return;
    user->NitroStart();
    user->RemoveActionBooster();
    // Spent ones would otherwise pile up under the cars for the rest of the race.
    if (user->actionBooster() != this) disposeInvoker();
}

ENGINE_REGISTER_COMPONENT(SpeedUpAction) {}
