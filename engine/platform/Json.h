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

    /// Deepest nesting of lists and objects a text may have. The shipped content stays far below it; a deeper
    /// text is hostile or broken, and would exhaust the stack of the recursive writer and copy.
    static constexpr int kMaxNesting = 128;

    /// Throws JsonError when lists and objects nest deeper than maxNesting. Text inside strings is skipped;
    /// runs in one pass, before anything is allocated for the parse.
    static void CheckNesting(std::string_view text, int maxNesting = kMaxNesting);
    /// Fields whose keys the text lacks, or whose values cannot be read, keep their current values; each
    /// unreadable value adds its problem. Throws JsonError only when the text is not a JSON object.
    template <class T>
    static void FromJsonLenient(std::string_view text, T& record, std::vector<std::string>& problems) {
        const nlohmann::ordered_json j = ParseObject(text);
        json_detail::mapperFor<T>().readEach(j, record, problems);
    }

    /// Throws JsonError when the text is not JSON or nests too deep.
    static nlohmann::ordered_json Parse(std::string_view text);
    /// The same for readers that use unordered objects.
    static nlohmann::json ParseUnordered(std::string_view text);
    /// Throws JsonError when the text is not a JSON object.
    static nlohmann::ordered_json ParseObject(std::string_view text);
    /// Invalid UTF-8 in strings is replaced rather than failing the whole text.
    static std::string Dump(const nlohmann::ordered_json& value, bool pretty = false);
};

}  // namespace engine
