/*
 * Forwards typed reads and writes to the engine's Preferences under the caller's own key and keeps
 * no state itself. Only bools are converted, as they share the integer accessors: what setBool
 * writes, getInt reads under the same key.
 */
#include "framework/utils/SharedObject.h"

#include "engine/platform/Preferences.h"

namespace cobrill {

using engine::Preferences;

bool SharedObject::hasKey(const std::string& id) { return Preferences::HasKey(id); }

void SharedObject::setBool(const std::string& id, bool value) { Preferences::SetInt(id, value ? 1 : 0); }

bool SharedObject::getBool(const std::string& id, bool defaultValue) {
    // Once the key exists the default plays no part, so a stored 0 reads as false even when
    // defaultValue is true.
    if (!Preferences::HasKey(id)) return defaultValue;
    return Preferences::GetInt(id, 0) > 0;
}

void SharedObject::setInt(const std::string& id, int value) { Preferences::SetInt(id, value); }
int SharedObject::getInt(const std::string& id, int defaultValue) { return Preferences::GetInt(id, defaultValue); }

void SharedObject::setFloat(const std::string& id, float value) { Preferences::SetFloat(id, value); }
float SharedObject::getFloat(const std::string& id, float defaultValue) {
    return Preferences::GetFloat(id, defaultValue);
}

void SharedObject::setString(const std::string& id, const std::string& value) { Preferences::SetString(id, value); }
std::string SharedObject::getString(const std::string& id, const std::string& defaultValue) {
    return Preferences::GetString(id, defaultValue);
}

}  // namespace cobrill
