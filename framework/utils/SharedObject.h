#pragma once
#include <string>

namespace cobrill {

/// Typed access to the preferences store; bools are stored as the integers 1 and 0.
class SharedObject {
public:
    SharedObject() = default;

    static bool hasKey(const std::string& id);
    static void setBool(const std::string& id, bool value);
    /// True exactly when the stored integer is greater than 0.
    static bool getBool(const std::string& id, bool defaultValue);
    static void setInt(const std::string& id, int value);
    static int getInt(const std::string& id, int defaultValue);
    static void setFloat(const std::string& id, float value);
    static float getFloat(const std::string& id, float defaultValue);
    static void setString(const std::string& id, const std::string& value);
    static std::string getString(const std::string& id, const std::string& defaultValue);
};

}  // namespace cobrill
