#pragma once
#include <string>
#include <string_view>

#include "engine/platform/PreferencesStore.h"

namespace engine {

/// The process's preferences store. Opens "prefs.db" in the data folder on first use unless Open(path)
/// named another file. Main thread.
class Preferences {
public:
    static bool Open(const std::string& path);
    static void Close();
    static bool isNewStore();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    static PreferencesStore::StoredValue Inspect(std::string_view key);
    /// See PreferencesStore::KeepCopy.
    static std::string KeepCopy();

private:
    static PreferencesStore& store();
};

}  // namespace engine
