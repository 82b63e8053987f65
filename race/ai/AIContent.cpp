#include "race/ai/AIContent.h"

#include "engine/content/ComponentRegistration.h"

// Outside any namespace, so the linked registration functions are the global ones.
static void linkAIComponents() {
    ENGINE_LINK_COMPONENT(AI);
    ENGINE_LINK_COMPONENT(AICheatController);
}

namespace velmora {

void AIContent::Register() { linkAIComponents(); }

}  // namespace velmora
