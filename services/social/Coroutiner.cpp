/*
 * Gives each routine a new object and runner, so routines started here do not share an object and
 * end independently.
 */
#include "services/social/Coroutiner.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "services/social/CoroutinerInstance.h"

namespace velmora {

engine::Coroutine Coroutiner::StartCoroutine(engine::Routine routine) {
    auto* runner = engine::GameObject::Create("Coroutiner")->AddComponent<CoroutinerInstance>();
    return runner->StartCoroutine(runner->DestroyWhenComplete(std::move(routine)));
}

}  // namespace velmora
