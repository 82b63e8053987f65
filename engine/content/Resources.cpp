/*
 * Finds, loads and caches assets by type and path in one process-wide state. Load checks the path,
 * then the cache and the list of known failures, and only then looks for a file and runs the
 * type's loader. Loaders may call back into Load, as templates do for the assets their fields
 * name, so the keys being loaded are tracked to stop a resource that leads back to itself.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/content/ContentPath.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"

#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR "."
#endif

namespace engine {

namespace {

struct LoaderEntry {
    // Tried in this order; the first one for which a file exists wins.
    std::vector<std::string> extensions;
    Resources::Loader load;
};

std::shared_ptr<Asset> loadText(const std::string& file, const std::string&) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read '" + file + "'.");
        return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return std::make_shared<TextAsset>(s.str());
}

// Ignores the full file name, since the builder derives it again from the resource path and the
// content root.
std::shared_ptr<Asset> loadTemplate(const std::string&, const std::string& path) {
    std::vector<ContentError> errors;
    auto root = ObjectTreeBuilder(errors).BuildTemplateFile(path);
    // Files that do not load cost only what names them; they are still told.
    Resources::LogProblems(errors, "");
    if (!root) return nullptr;
    return std::make_shared<TemplateAsset>(std::move(root));
}

struct State {
    std::string root = std::string(VELMORA_SOURCE_DIR) + "/content";
    std::map<std::string, LoaderEntry> loaders{
        {TextAsset::kAssetType, {{".txt", ".json", ".xml"}, loadText}},
        {TemplateAsset::kAssetType, {{ObjectTreeBuilder::kTemplateExtension}, loadTemplate}},
    };
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache;  // (type, path)
    // Files that exist but did not load: told once, not read again for every field that names them.
    std::set<std::pair<std::string, std::string>> failed;
    std::map<std::string, std::function<std::shared_ptr<Asset>()>> standInMakers;
    std::map<std::string, std::shared_ptr<Asset>> standIns;
    std::vector<std::pair<std::string, std::string>> loading;
};

// The state is created on first use, so loaders can be registered even from static initialisers in
// other source files.
State& state() {
    static State s;
    return s;
}

}  // namespace

void Resources::RegisterLoader(const std::string& typeName, std::vector<std::string> extensions, Loader loader) {
    auto& s = state();
    s.loaders[typeName] = {std::move(extensions), std::move(loader)};
    // Results of the previous loader are dropped, failures included, so the next Load runs the new
    // one. Assets held elsewhere live on.
    std::erase_if(s.cache, [&](auto& kv) { return kv.first.first == typeName; });
    std::erase_if(s.failed, [&](auto& key) { return key.first == typeName; });
}

void Resources::RegisterStandIn(const std::string& typeName, std::function<std::shared_ptr<Asset>()> make) {
    auto& s = state();
    s.standInMakers[typeName] = std::move(make);
    s.standIns.erase(typeName);
}

std::shared_ptr<Asset> Resources::StandIn(const std::string& typeName) {
    auto& s = state();
    if (auto it = s.standIns.find(typeName); it != s.standIns.end()) return it->second;
    auto maker = s.standInMakers.find(typeName);
    if (maker == s.standInMakers.end() || !maker->second) return nullptr;
    auto made = maker->second();
    if (made) {
        made->path_ = "<stand-in>";
        made->name_ = "Missing " + typeName;
        made->type_ = typeName;
    }
    // A null result is stored too, so a maker that yields nothing is not called again until it is
    // replaced.
    s.standIns[typeName] = made;
    return made;
}

bool Resources::HasLoader(const std::string& typeName) { return state().loaders.count(typeName) > 0; }

std::vector<std::pair<std::string, std::vector<std::string>>> Resources::LoaderTypes() {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (auto& [type, entry] : state().loaders) out.emplace_back(type, entry.extensions);
    return out;
}

std::string Resources::FileFor(const std::string& path, const std::string& typeName) {
    auto& s = state();
    auto it = s.loaders.find(typeName);
    if (it == s.loaders.end() || !ContentPath::IsSafe(path)) return {};
    for (auto& ext : it->second.extensions) {
        std::string file = s.root + "/" + path + ext;
        std::error_code ec;
        // With the error code overload, a file system error counts as "not there" and does not
        // throw.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, const std::string& typeName) {
    if (auto problem = ContentPath::Problem(path); !problem.empty()) {
        Log::Error("Resource path '" + path + "' refused: " + problem + ".");
        return nullptr;
    }
    auto& s = state();
    auto key = std::make_pair(typeName, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    // Returns null without a new log line, because the failure was told when it happened.
    if (s.failed.count(key)) return nullptr;
    auto loader = s.loaders.find(typeName);
    if (loader == s.loaders.end()) {
        Log::Error("No loader for resource type '" + typeName + "' (resource '" + path + "').");
        return nullptr;
    }
    std::string file = FileFor(path, typeName);
    if (file.empty()) return nullptr;  // misses are not cached: the caller decides how to report them
    // A template whose fields name itself would otherwise recurse for ever.
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
        Log::Error("Resource '" + path + "' of type '" + typeName + "' refers to itself while it loads.");
        return nullptr;
    }
    // Copy the loader: a template loader may load further resources and register more types.
    Loader load = loader->second.load;
    std::shared_ptr<Asset> asset;
    // Pushed before the loader runs, so that a nested Load of the same key finds it.
    s.loading.push_back(key);
    try {
        asset = load(file, path);
    } catch (const std::exception& e) {
        // The exception ends here, leaving asset null, so the key is still taken off the loading
        // list and recorded as failed.
        Log::Exception(e, "loading resource '" + path + "'");
    }
    std::erase(state().loading, key);
    if (!asset) {
        // Reached only when a file was found. The entry lasts until the type's loader is replaced,
        // the root is set or everything is unloaded.
        state().failed.insert(key);
        return nullptr;
    }
    asset->path_ = path;
    asset->name_ = ContentPath::LastSegment(path);
    asset->type_ = typeName;
    state().cache[key] = asset;
    return asset;
}

// Two problems are the same when file and message agree, whatever object or field they concern.
// Three equal ones print the place of the first with "(and 2 more places)".
void Resources::LogProblems(const std::vector<ContentError>& problems, const std::string& note) {
    std::vector<std::pair<const ContentError*, int>> distinct;
    for (const auto& e : problems) {
        auto same = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) {
            return d.first->file == e.file && d.first->message == e.message;
        });
        if (same != distinct.end()) ++same->second;
        else distinct.emplace_back(&e, 0);
    }
    for (const auto& [e, more] : distinct)
        Log::Error(e->ToString() + (more > 0 ? " (and " + std::to_string(more) + " more places)" : "") + note);
}

const std::string& Resources::Root() { return state().root; }

// Trailing slashes are removed, but a root of just "/" is kept. Cache and failures are keyed by
// type and path without the root, so entries from the old folder would otherwise answer for the
// new one.
void Resources::SetRoot(const std::string& root) {
    auto& s = state();
    s.root = root;
    while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
    s.cache.clear();
    s.failed.clear();
}

void Resources::ResetRoot() { SetRoot(std::string(VELMORA_SOURCE_DIR) + "/content"); }

void Resources::UnloadAll() {
    state().cache.clear();
    state().failed.clear();
}

}  // namespace engine
