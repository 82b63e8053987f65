/*
 * Turns a hand-laid row of child objects into piece names, mirroring copies of the names on
 * request so that the objects keep theirs.
 */
#include "track/PresetComposer.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"

namespace velmora {

namespace {
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::vector<std::string> PresetComposer::populateDirectionalPreset(engine::Transform* container,
                                                                   bool inverseDirection) const {
    std::vector<std::string> names;
    if (container == nullptr) return names;
    const int count = container->childCount();
    // Child 0 is left out, so a container with one child or none gives an empty list.
    for (int i = 1; i < count; ++i) {
        std::string name = container->GetChild(i)->name();
        if (inverseDirection) {
            // A name is swapped one way only: "TurnLeft" becomes "TurnRight", and the else keeps
            // that result from being turned back.
            if (name.find("Left") != std::string::npos) replaceAll(name, "Left", "Right");
            else if (name.find("Right") != std::string::npos) replaceAll(name, "Right", "Left");
        }
        names.push_back(std::move(name));
    }
    return names;
}

ENGINE_REGISTER_COMPONENT(PresetComposer) {
    type.field("_roadElement", &PresetComposer::_roadElement).field("_path", &PresetComposer::_path);
}

}  // namespace velmora
