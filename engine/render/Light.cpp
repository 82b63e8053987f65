/*
 * Keeps the list of enabled lights; registered_ lets OnEnable and OnDisable be repeated without
 * duplicate entries.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> r;
    return r;
}
}  // namespace

Light::~Light() {
    if (registered_) OnDisable();
}

void Light::OnEnable() {
    if (registered_) return;
    registered_ = true;
    registry().push_back(this);
}

void Light::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    std::erase(registry(), this);
}

const std::vector<Light*>& Light::all() { return registry(); }

// The list is in enabling order, so a directional light that is disabled and enabled again goes
// behind the others.
Light* Light::main() {
    for (Light* l : registry())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace engine
