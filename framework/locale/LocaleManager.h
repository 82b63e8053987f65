#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace pugi {
class xml_node;
}

namespace cobrill {

/// The string table of the current language, read whole from "Locale/description" + suffix. A new run
/// (engine::RunState) starts with no language and an empty table.
class LocaleManager {
public:
    static constexpr const char* kFileName = "Locale/description";

    /// Raised after every successful load; a destroyed engine-object subscriber is skipped.
    static engine::Event<>& onLanguageEvent();

    static const std::string& locale();
    /// Stores the suffix, empties the table and loads the suffix's file; throws when it does not load.
    static void setLocale(const std::string& value);

    /// "%" + id + "%" for an id the table lacks; with symbolEscaping every backslash is removed.
    static std::string getString(const std::string& id, bool symbolEscaping);
    static bool hasString(const std::string& id);
    /// Throws std::runtime_error for an id already present.
    static void setString(const std::string& id, const std::string& value);
    static void clear();
    /// Loads fileName + suffix; throws std::runtime_error naming it when it is missing or not XML.
    static void init(const std::string& fileName);
    static void initLocale(const pugi::xml_node& resources);

    static void calculateWords();
    static std::string toAndroidXMLResource(bool isSorted);
    static std::string toStringTable();

    /// Entries in the order they were read.
    static const std::vector<std::pair<std::string, std::string>>& entries();

private:
    static std::string& _locale;
    static std::unordered_map<std::string, std::size_t>& localeTable;
    static std::vector<std::pair<std::string, std::string>>& _entries;
};

}  // namespace cobrill
