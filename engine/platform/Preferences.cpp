/*
 * Forwards static calls to one PreferencesStore for the whole process. The store is created on
 * first use with the default file, or earlier by Open with a path of the caller's choice.
 */
#include "engine/platform/Preferences.h"

#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {
namespace {
std::unique_ptr<PreferencesStore>& instance() {
    static std::unique_ptr<PreferencesStore> s;
    return s;
}
}  // namespace

// Creates and opens the store if there is none. The result of Open is not needed here, because a
// store that cannot use its file falls back to memory and logs that.
PreferencesStore& Preferences::store() {
    auto& s = instance();
    if (!s) {
        s = std::make_unique<PreferencesStore>();
        s->Open(FileSystem::DataPath("prefs.db"));
    }
    return *s;
}

// Call this before any other access, or the default file is opened first. On an existing store it
// closes the current file and switches to the new path.
bool Preferences::Open(const std::string& path) {
    auto& s = instance();
    if (!s) s = std::make_unique<PreferencesStore>();
    return s->Open(path);
}

// Destroying the store closes its database. A later call creates a new store on the default file,
// even if Open had named another one.
void Preferences::Close() { instance().reset(); }
bool Preferences::isNewStore() { return store().isNewStore(); }
bool Preferences::HasKey(std::string_view key) { return store().HasKey(key); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { store().SetFloat(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
void Preferences::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void Preferences::DeleteAll() { store().DeleteAll(); }
void Preferences::Save() { store().Save(); }
PreferencesStore::StoredValue Preferences::Inspect(std::string_view key) { return store().Inspect(key); }
std::string Preferences::KeepCopy() { return store().KeepCopy(); }

}  // namespace engine
