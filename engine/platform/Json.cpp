/*
 * Turns JSON text into nlohmann documents and back, reporting malformed or too deeply nested text
 * as JsonError. Both parse flavours go through parseBounded, which runs CheckNesting before any
 * document is built, and ParseObject then adds the check that the root is an object.
 */
#include "engine/platform/Json.h"

namespace engine {

void Json::CheckNesting(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the \" in "a\"[" does not end the string and the
            // bracket after it is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxNesting 2, "[[],[]]" passes because siblings reuse a level, while "[[["
            // throws at the third bracket.
            if (++depth > maxNesting)
                throw JsonError("JSON text nests deeper than " + std::to_string(maxNesting) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

namespace {
template <class Document>
Document parseBounded(std::string_view text) {
    Json::CheckNesting(text);
    try {
        return Document::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(std::string("Invalid JSON: ") + e.what());
    }
}
}  // namespace

nlohmann::json Json::ParseUnordered(std::string_view text) { return parseBounded<nlohmann::json>(text); }

nlohmann::ordered_json Json::Parse(std::string_view text) { return parseBounded<nlohmann::ordered_json>(text); }

nlohmann::ordered_json Json::ParseObject(std::string_view text) {
    nlohmann::ordered_json j = Parse(text);
    if (!j.is_object()) throw JsonError(std::string("JSON text is not an object but ") + j.type_name());
    return j;
}

std::string Json::Dump(const nlohmann::ordered_json& value, bool pretty) {
    return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
