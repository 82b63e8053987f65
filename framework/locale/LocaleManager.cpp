/*
 * Holds the texts of one language in two linked containers: a vector keeps the entries in file
 * order, and a hash table maps each id to its position there. Setting a locale empties both, loads
 * the file named by the suffix, adds its entries through setString and then raises the language
 * event. Lookups and exports read the same containers, which live in the run state together with
 * the suffix and the event.
 */
#include "framework/locale/LocaleManager.h"

#include <algorithm>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Xml.h"
#include "engine/core/RunState.h"
#include "framework/assets/ResourceSource.h"

namespace cobrill {

namespace {
struct RunValues {
    std::string locale;
    // Values are positions in entries, so the two must be filled and cleared together.
    std::unordered_map<std::string, std::size_t> table;
    std::vector<std::pair<std::string, std::string>> entries;
    engine::Event<> onLanguage;
};
RunValues& run() { return engine::RunState::Part<RunValues>(); }
}  // namespace

// These references are bound once, at static initialisation, and see a new run's values only while
// RunState keeps the part at the same address.
std::string& LocaleManager::_locale = run().locale;
std::unordered_map<std::string, std::size_t>& LocaleManager::localeTable = run().table;
std::vector<std::pair<std::string, std::string>>& LocaleManager::_entries = run().entries;

engine::Event<>& LocaleManager::onLanguageEvent() { return run().onLanguage; }

const std::string& LocaleManager::locale() { return _locale; }

// The order matters: init appends _locale to the file name ("_en-en" gives
// "Locale/description_en-en"), and setString throws on ids left from the previous language. If
// loading fails, the new suffix stays and the old texts are gone.
void LocaleManager::setLocale(const std::string& value) {
    _locale = value;
    clear();
    init(kFileName);
}

std::string LocaleManager::getString(const std::string& id, bool symbolEscaping) {
    auto it = localeTable.find(id);
    if (it == localeTable.end()) return "%" + id + "%";
    std::string text = _entries[it->second].second;
    // Works on a copy, so the stored entry keeps its backslashes.
    if (symbolEscaping) std::erase(text, '\\');
    return text;
}

bool LocaleManager::hasString(const std::string& id) { return localeTable.contains(id); }

void LocaleManager::setString(const std::string& id, const std::string& value) {
    if (localeTable.contains(id)) throw std::runtime_error("Value with id '" + id + "' is laready exist.");
    // The size is read before the append: with three entries the new id maps to 3, where the next
    // line puts it.
    localeTable.emplace(id, _entries.size());
    _entries.emplace_back(id, value);
}

void LocaleManager::clear() {
    localeTable.clear();
    _entries.clear();
}

void LocaleManager::init(const std::string& fileName) {
    const std::string file = fileName + _locale;
    // Declared outside the try block because nodes only point into the document, which must
    // outlive the initLocale call.
    std::unique_ptr<pugi::xml_document> document;
    pugi::xml_node resources;
    try {
        auto text = ResourceSource::LoadText(file);
        if (!text) throw std::runtime_error("no such text resource");
        document = engine::Xml::Load(*text, file);
        resources = document->child("resources");
        if (!resources) throw std::runtime_error("no 'resources' element");
    } catch (const std::exception& e) {
        throw std::runtime_error("Error while loading or xml document '" + file + "' (" + e.what() + ").");
    }
    // Outside the try block, so a duplicate id surfaces with setString's own message and not as a
    // loading error.
    initLocale(resources);
}

void LocaleManager::initLocale(const pugi::xml_node& resources) {
    for (pugi::xml_node child : resources.children()) {
        // Comments and loose text between elements are passed over silently; an element counts
        // whatever its tag name.
        if (child.type() != pugi::node_element) continue;
        pugi::xml_attribute name = child.attribute("name");
        if (!name) {
            engine::Log::Warning("Locale '" + _locale + "': an entry <" + std::string(child.name()) +
                                 "> has no name and is skipped.");
            continue;
        }
        setString(name.value(), engine::Xml::InnerText(child));
    }
    // Raised after the last entry so that subscribers read a complete table. A duplicate id throws
    // earlier, leaving the entries read so far and no event.
    onLanguageEvent().Invoke();
}

void LocaleManager::calculateWords() {
    std::size_t words = 0;
    // Counts spaces plus one: "a b c" gives 3, an empty text 1, and a double space adds one more.
    for (const auto& [id, text] : _entries) words += static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    engine::Log::Warning("Locale '" + _locale + "' contains " + std::to_string(words) + " words.");
}

std::string LocaleManager::toAndroidXMLResource(bool isSorted) {
    // Sorting a copy keeps _entries in place; reordering it would break the positions in
    // localeTable.
    std::vector<std::pair<std::string, std::string>> rows = _entries;
    if (isSorted) std::sort(rows.begin(), rows.end());
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
    for (const auto& [id, text] : rows) out += "\t<string name=\"" + id + "\">" + text + "</string>\n";
    out += "</resources>";
    return out;
}

std::string LocaleManager::toStringTable() {
    std::string out;
    for (const auto& [id, text] : _entries) out += id + "\t" + text + "\n";
    return out;
}

const std::vector<std::pair<std::string, std::string>>& LocaleManager::entries() { return _entries; }

}  // namespace cobrill
