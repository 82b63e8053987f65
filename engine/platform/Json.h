#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonError.h"
#include "engine/platform/JsonMapper.h"

namespace engine {

/// Records to and from JSON text by field name (see JsonMapper). Keys are written in the order the record
/// lists them; enums are integers; floats are written in their shortest form that reads back exactly.
class Json {
public:
    template <class T>
    static std::string ToJson(const T& record, bool pretty = false) {
        return Dump(json_detail::toJson(record), pretty);
    }

    template <class T>
    static T FromJson(std::string_view text) {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }

    /// Fields whose keys the text lacks keep their current values.
    template <class T>
    static void FromJsonOverwrite(std::string_view text, T& record) {
        const nlohmann::ordered_json j = ParseObject(text);
        json_detail::mapperFor<T>().read(j, record, "");
    }

    /// Throws JsonError when the text is not JSON.
    static nlohmann::ordered_json Parse(std::string_view text);
    /// Throws JsonError when the text is not a JSON object.
    static nlohmann::ordered_json ParseObject(std::string_view text);
    /// Invalid UTF-8 in strings is replaced rather than failing the whole text.
    static std::string Dump(const nlohmann::ordered_json& value, bool pretty = false);
};

}  // namespace engine
