/*
 * Walks the content folder, tries to load, build or parse each file according to its extension,
 * and prints one line per distinct problem. Run collects ContentErrors from checkFile and
 * ContractCheck in a shared list, turns them into text, and sets aside those that the allow-list
 * covers. Faults in the allow-list itself, such as an entry without a reason or one that matches
 * nothing, are reported as problems too. The result is the number of problem lines printed, so
 * zero means nothing is left to report.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/content/ContentPath.h"
#include "engine/content/ContractCheck.h"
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
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // which goes to the parser like an empty file.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `rel` is the path below the content root with forward slashes, which the scene folder test
// relies on. The blocks are not exclusive: a file may go through the loader pass and then a format
// check as well.
void checkFile(const std::filesystem::path& full, const std::string& rel, std::vector<ContentError>& problems) {
    const std::string scenes = std::string(ObjectTreeBuilder::kScenesFolder) + "/";
    const std::string templateExt = ObjectTreeBuilder::kTemplateExtension;
    // Files of the other engine parts' asset types (sounds, pictures, mixers) must load as that type.
    for (auto& [type, extensions] : Resources::LoaderTypes()) {
        // Templates are built further down instead, where the origins of their objects can be
        // recorded for the contract check.
        if (type == TextAsset::kAssetType || type == TemplateAsset::kAssetType) continue;
        for (auto& ext : extensions) {
            if (!endsWith(rel, ext) || rel.size() == ext.size()) continue;
            // Resources are named without their extension: "sounds/hit.wav" is loaded as
            // "sounds/hit".
            const std::string path = rel.substr(0, rel.size() - ext.size());
            if (ContentPath::IsSafe(path) && !Resources::Load(path, type))
                problems.push_back({rel, "", "", "does not load as " + type});
            break;
        }
    }
    // The builder fills this while it builds and ContractCheck reads it afterwards, so
    // RecordOrigins has to come before the build call.
    ContractCheck::Origins origins;
    if (endsWith(rel, templateExt)) {
        const std::string path = rel.substr(0, rel.size() - templateExt.size());
        ObjectTreeBuilder builder(problems);
        builder.RecordOrigins(&origins);
        auto root = builder.BuildTemplateFile(path);
        // Pools key their repositories by a template's name, so it must match its file.
        if (root && root->name() != ContentPath::LastSegment(path))
            problems.push_back({rel, root->name(), "name",
                                "a template's root must be named after its file ('" + ContentPath::LastSegment(path) + "')"});
        if (root) ContractCheck::CheckObjects({root.get()}, rel, origins, problems);
    } else if (endsWith(rel, ".json") && rel.compare(0, scenes.size(), scenes) == 0) {
        ObjectTreeBuilder builder(problems);
        builder.RecordOrigins(&origins);
        auto built = builder.BuildSceneFile(rel);
        // Borrowed pointers: `built` owns the objects and must outlive both checks.
        std::vector<GameObject*> roots;
        for (auto& root : built) roots.push_back(root.get());
        ContractCheck::CheckObjects(roots, rel, origins, problems);
        ContractCheck::CheckScene(roots, rel, problems);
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

struct Allowed {
    int line = 0;
    std::string pattern;
    int matches = 0;
};

/// Reads the allow-list; a malformed entry is a problem of its own.
std::vector<Allowed> readAllowList(const std::string& file, std::vector<std::string>& problems) {
    std::vector<Allowed> entries;
    if (file.empty()) return entries;
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": the list of allowed problems cannot be read");
        return entries;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counts blank and comment lines too, so the number in a message is the line's place in
        // the file.
        ++number;
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // The last bar splits the line, so a pattern may contain " | " itself: "a | b | old art"
        // gives the pattern "a | b" and the reason "old art".
        const auto bar = line.rfind(" | ");
        const std::string reason = bar == std::string::npos ? "" : line.substr(bar + 3);
        if (reason.find_first_not_of(" \t") == std::string::npos) {
            problems.push_back(file + ":" + std::to_string(number) + ": an allowed problem needs \" | <reason>\"");
            continue;
        }
        entries.push_back({number, line.substr(first, bar - first), 0});
    }
    return entries;
}

/// Whether the text matches the pattern, where '*' stands for any run of characters and nothing else is special
/// (problem lines hold brackets and question marks).
bool matches(std::string_view pattern, std::string_view text) {
    // `star` remembers the last '*' and `resume` the text position where its run currently ends.
    // For "a*c" against "abcc", the star first takes nothing, then "b"; the first "c" matches but
    // leaves text over, so the star grows to "bc" and the last "c" completes the match.
    size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and the pattern restarts just
            // after it. Earlier stars need no retry, since the latest one can absorb whatever they
            // could have.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The whole text has to be covered, not just a part of it. Stars left at the end match
    // nothing, so "ab*" accepts "ab".
    return p == pattern.size();
}

bool allowedBy(std::vector<Allowed>& entries, const std::string& problem) {
    for (auto& e : entries)
        if (matches(e.pattern, problem)) {
            // Only the first matching entry gets the credit. A narrow pattern listed after a broad
            // one that covers the same problems stays at zero and is reported as unused.
            ++e.matches;
            return true;
        }
    return false;
}
}  // namespace

int ContentCheck::Run(std::ostream& out, const std::string& allowList) {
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
    // Directory iteration has no specified order; sorting keeps the report's order stable.
    std::sort(files.begin(), files.end());

    std::vector<ContentError> problems;
    for (auto& f : files) {
        const std::string rel = fs::relative(f, root, ec).generic_string();
        // An exception costs only the rest of this file's checks; problems it had already added
        // stay in the list.
        try {
            checkFile(f, rel, problems);
        } catch (const std::exception& e) {
            problems.push_back({rel, "", "", std::string("loading failed: ") + e.what()});
        }
    }
    ContractCheck::CheckKeys(problems);

    std::vector<std::string> lines;
    // Malformed entries go straight into `lines`, so they are printed first and no pattern can
    // allow them.
    std::vector<Allowed> allowed = readAllowList(allowList, lines);
    // A broken template is reported once, however many files use it.
    std::set<std::string> seen;
    int known = 0;
    for (auto& p : problems) {
        std::string line = p.ToString();
        // Duplicates are dropped before matching, so `known` and the entries' counts refer to
        // distinct lines.
        if (!seen.insert(line).second) continue;
        if (allowedBy(allowed, line)) ++known;
        else lines.push_back(line);
    }
    // Has to follow the loop above, because the match counts are final only then.
    for (auto& e : allowed)
        if (e.matches == 0)
            lines.push_back(allowList + ":" + std::to_string(e.line) + ": '" + e.pattern +
                            "' matches no problem any more; remove the entry");
    for (auto& line : lines) out << line << "\n";
    if (known > 0) out << "content: " << known << " known problems allowed by " << allowList << "\n";
    // Allowed problems are not counted: five problems, two of them with the same text and one
    // other allowed, return 3 when every entry matched something.
    return static_cast<int>(lines.size());
}

}  // namespace engine
