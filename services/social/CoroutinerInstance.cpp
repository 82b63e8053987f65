/*
 * Runs a routine on an object kept across scene loads and destroys that object afterwards.
 */
#include "services/social/CoroutinerInstance.h"

#include <utility>

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"

namespace velmora {

void CoroutinerInstance::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

engine::Routine CoroutinerInstance::DestroyWhenComplete(engine::Routine routine) {
    // Destruction has to wait for the routine to end, because the object being destroyed is the
    // one running it.
    co_await std::move(routine);
    engine::Object::Destroy(gameObject());
}

engine::Coroutine CoroutinerInstance::ProcessWork(engine::Routine routine) {
    return StartCoroutine(DestroyWhenComplete(std::move(routine)));
}

ENGINE_REGISTER_COMPONENT(CoroutinerInstance) {}

}  // namespace velmora
