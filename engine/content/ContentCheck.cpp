#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/platform/Json.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void checkFile(const std::filesystem::path& full, const std::string& rel, std::vector<ContentError>& problems) {
    const std::string scenes = std::string(ObjectTreeBuilder::kScenesFolder) + "/";
    const std::string templateExt = ObjectTreeBuilder::kTemplateExtension;
    // Files of the other engine parts' asset types (sounds, pictures, mixers) must load as that type.
    for (auto& [type, extensions] : Resources::LoaderTypes()) {
        if (type == TextAsset::kAssetType || type == TemplateAsset::kAssetType) continue;
        for (auto& ext : extensions) {
            if (!endsWith(rel, ext) || rel.size() == ext.size()) continue;
            const std::string path = rel.substr(0, rel.size() - ext.size());
            if (ContentPath::IsSafe(path) && !Resources::Load(path, type))
                problems.push_back({rel, "", "", "does not load as " + type});
            break;
        }
    }
    if (endsWith(rel, templateExt)) {
        const std::string path = rel.substr(0, rel.size() - templateExt.size());
        auto root = ObjectTreeBuilder(problems).BuildTemplateFile(path);
        // Pools key their repositories by a template's name, so it must match its file.
        if (root && root->name() != ContentPath::LastSegment(path))
            problems.push_back({rel, root->name(), "name",
                                "a template's root must be named after its file ('" + ContentPath::LastSegment(path) + "')"});
    } else if (endsWith(rel, ".json") && rel.compare(0, scenes.size(), scenes) == 0) {
        ObjectTreeBuilder(problems).BuildSceneFile(rel);
    } else if (endsWith(rel, ".json")) {
        try {
            auto parsed = Json::Parse(readAll(full));
            (void)parsed;
        } catch (const JsonError& e) {
            problems.push_back({rel, "", "", std::string("not valid JSON: ") + e.what()});
        }
    }
    if (endsWith(rel, ".xml")) {
        pugi::xml_document doc;
        auto result = doc.load_file(full.c_str());
        if (!result)
            problems.push_back({rel, "", "", std::string("not valid XML: ") + result.description() + " at offset " +
                                                 std::to_string(result.offset)});
    }
}
}  // namespace

int ContentCheck::Run(std::ostream& out) {
    namespace fs = std::filesystem;
    const fs::path root = Resources::Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        out << root.string() << ": the content folder does not exist\n";
        return 1;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());

    std::vector<ContentError> problems;
    for (auto& f : files) {
        const std::string rel = fs::relative(f, root, ec).generic_string();
        try {
            checkFile(f, rel, problems);
        } catch (const std::exception& e) {
            problems.push_back({rel, "", "", std::string("loading failed: ") + e.what()});
        }
    }
    // A broken template is reported once, however many files use it.
    std::set<std::string> printed;
    int count = 0;
    for (auto& p : problems) {
        std::string line = p.ToString();
        if (!printed.insert(line).second) continue;
        out << line << "\n";
        ++count;
    }
    return count;
}

}  // namespace engine
