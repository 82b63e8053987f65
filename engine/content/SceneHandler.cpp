/*
 * Parses the call text of a scene-bound handler and later runs the named method on a component.
 * ParseCall splits text into method and argument, and Invoke finds the component and passes both
 * to Component::CallMethod, containing whatever the handler throws.
 */
#include "engine/content/SceneHandler.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The casts to unsigned char are needed because std::isspace is undefined for negative char
// values, which non-ASCII bytes can give.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}
}  // namespace

// The outputs are written only on success, so a caller's strings are untouched when this returns
// false. A bare name gives an empty argument, just as empty parentheses do.
bool SceneHandler::ParseCall(std::string_view text, std::string& method, std::string& argument) {
    text = trim(text);
    auto open = text.find('(');
    if (open == std::string_view::npos) {
        if (!isIdentifier(text)) return false;
        method = std::string(text);
        argument.clear();
        return true;
    }
    if (text.back() != ')') return false;
    std::string_view name = trim(text.substr(0, open));
    // For "itemClick('Career')" the size is 19 and open is 9, so 8 characters are taken: the
    // quoted word without the parentheses.
    std::string_view inner = trim(text.substr(open + 1, text.size() - open - 2));
    if (!isIdentifier(name)) return false;
    if (!inner.empty()) {
        char q = inner.front();
        if (q == '\'' || q == '"') {
            // The size test rejects a lone quote, which would otherwise match itself as both
            // opening and closing quote.
            if (inner.size() < 2 || inner.back() != q) return false;
            inner = inner.substr(1, inner.size() - 2);
            if (inner.find(q) != std::string_view::npos) return false;
        } else if (inner.find_first_of("'\"(),") != std::string_view::npos) {
            return false;
        }
    }
    method = std::string(name);
    argument = std::string(inner);
    return true;
}

bool SceneHandler::Invoke() const {
    Component* c = component.get();
    // A named component that is gone is a failure; no other component of the target is tried in
    // its place.
    if (c == nullptr && !componentType.empty()) return false;
    if (c == nullptr) {
        GameObject* go = target.get();
        if (go == nullptr) return false;
        for (auto& each : go->components())
            if (!each->isDestroyed() && each->HasMethod(method)) {
                c = each.get();
                break;
            }
        if (c == nullptr) {
            Log::Error("Handler '" + method + "' not found on '" + go->name() + "'.");
            return false;
        }
    }
    try {
        return c->CallMethod(method, argument);
    } catch (const std::exception& e) {
        Log::Exception(e, "handler " + std::string(c->typeName()) + "." + method + " on '" + c->name() + "'");
    } catch (...) {
        Log::Exception("handler " + method + ": unknown exception");
    }
    // Also reached after an exception: the method was found and started, so the call does not
    // count as missing.
    return true;
}

}  // namespace engine
