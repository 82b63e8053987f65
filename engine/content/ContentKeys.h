#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// One key the code loads: a resource path of an asset type ("Template", "Sprite", "Texture", "Material", …),
/// or a scene name (type "Scene").
struct ContentKey {
    std::string type;
    std::string path;
    /// Who loads it, for messages ("RailwayManager").
    std::string usedBy;
};

/// The keys the game's code loads, constant ones and those it composes from its data ("Cars/ForGarage/" and a
/// catalogue name), listed by the library that loads them so that `--check-content` can resolve every one.
/// A source runs only when the keys are asked for, after all content is registered.
///
///   engine::ContentKeys::AddSource("railway", [](std::vector<engine::ContentKey>& keys) {
///       keys.push_back({"Template", RailwayManager::kLocomotivePath, "RailwayManager"});
///   });
class ContentKeys {
public:
    static constexpr const char* kScene = "Scene";
    using Source = std::function<void(std::vector<ContentKey>&)>;

    /// Adds a source, or replaces the one of that name (registration may run more than once); an empty
    /// function removes it.
    static void AddSource(const std::string& name, Source source);
    /// Every source's keys, in the order the sources were added.
    static std::vector<ContentKey> All();
};

}  // namespace engine
