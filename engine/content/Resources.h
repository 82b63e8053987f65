#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/TemplateAsset.h"

namespace engine {

class GameObject;

/// Built-in resources under the content folder, looked up by path and type and cached.
/// A resource "Vehicles/Wheel" of type T is the file <root>/Vehicles/Wheel<ext> for the first extension of
/// T's loader that exists, so a texture and a template may share a path. Main thread only.
class Resources {
public:
    /// Makes an asset from a file. `file` is the full file name, `path` the resource path. Returns null
    /// (after logging why) when the file cannot be used.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& path)>;

    /// Adds or replaces the loader of an asset type. Extensions include the dot (".png", ".template.json").
    static void RegisterLoader(const std::string& typeName, std::vector<std::string> extensions, Loader loader);
    static bool HasLoader(const std::string& typeName);
    /// Every registered type with its extensions (the content check loads each file by them).
    static std::vector<std::pair<std::string, std::vector<std::string>>> LoaderTypes();

    /// The cached or newly loaded asset; null when it does not exist, does not load, or the path is refused
    /// (absolute, "..", backslashes: logged as an error).
    static std::shared_ptr<Asset> Load(const std::string& path, const std::string& typeName);

    /// Typed form: T is an asset class with kAssetType, or GameObject for the root of a template.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            auto t = std::dynamic_pointer_cast<TemplateAsset>(Load(path, TypeName<T>()));
            return t ? t->root() : nullptr;
        } else {
            return std::dynamic_pointer_cast<T>(Load(path, T::kAssetType));
        }
    }

    /// The type name T is loaded as ("Template" for GameObject).
    template <class T>
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, GameObject>) return TemplateAsset::kAssetType;
        else return T::kAssetType;
    }

    /// What a scene field gets in place of an asset of this type that does not load, so that the problem shows
    /// (a missing material draws a loud default rather than nothing). Made once, on first need.
    static void RegisterStandIn(const std::string& typeName, std::function<std::shared_ptr<Asset>()> make);
    /// Null when the type has none.
    static std::shared_ptr<Asset> StandIn(const std::string& typeName);

    /// One error line per distinct problem of a file, however many places in it share the problem; `note`
    /// ends each line.
    static void LogProblems(const std::vector<ContentError>& problems, const std::string& note);

    /// The file a resource would be loaded from, or empty when there is none (or the path is refused).
    static std::string FileFor(const std::string& path, const std::string& typeName);

    /// The content folder: VELMORA_SOURCE_DIR/content unless set. Setting it empties the cache.
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    /// Back to the default folder (tests).
    static void ResetRoot();
    /// Forgets every cached asset (objects still held elsewhere stay alive).
    static void UnloadAll();
};

}  // namespace engine
