/*
 * Resolves a handler bound in content to a component and calls it by method name with one text
 * argument. Invoke takes the method field if it is filled and otherwise parses the handler text on
 * every call. It then looks for a receiver, first the target itself and then the components of its
 * object, and keeps exceptions from reaching the caller.
 */
#include "engine/ui/PersistentCall.h"

#include <cctype>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

PersistentCall::PersistentCall(Object* t, std::string m, std::string a)
    : target(t), method(std::move(m)), argument(std::move(a)) {}

bool PersistentCall::Parse(std::string_view h, std::string& method, std::string& argument) {
    auto trim = [](std::string_view v) {
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
        while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
        return v;
    };
    h = trim(h);
    size_t open = h.find('(');
    // Finding a bracket proves the text is not empty, so back() may be read.
    if (open == std::string_view::npos || h.back() != ')') return false;
    std::string_view name = trim(h.substr(0, open));
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    // In "itemClick('Career')" the bracket is at 9 and the length is 19, so 8 characters from 10
    // on are taken: the quoted text.
    std::string_view inside = trim(h.substr(open + 1, h.size() - open - 2));
    std::string arg;
    if (!inside.empty()) {
        char q = inside.front();
        // The size test rejects a lone quote, which would otherwise count as both the opening and
        // the closing one.
        if ((q != '\'' && q != '"') || inside.size() < 2 || inside.back() != q) return false;
        std::string_view body = inside.substr(1, inside.size() - 2);
        // There are no escapes: the enclosing quote may not occur inside, though the other kind
        // may.
        if (body.find(q) != std::string_view::npos) return false;
        arg = std::string(body);
    }
    // The outputs are written only once everything has passed, so a failed parse leaves them
    // untouched.
    method = std::string(name);
    argument = std::move(arg);
    return true;
}

void PersistentCall::Invoke() const {
    std::string m = method, arg = argument;
    if (m.empty() && !handler.empty() && !Parse(handler, m, arg)) {
        Log::Error("Cannot parse UI handler '" + handler + "'.");
        return;
    }
    // A call with neither method nor handler does nothing and logs nothing.
    if (m.empty()) return;
    Object* t = target.get();
    Component* receiver = dynamic_cast<Component*>(t);
    if (receiver == nullptr || !receiver->HasMethod(m)) {
        // A target component without the method passes the search on to its object's other
        // components. A null target fails both casts and ends at the warning below.
        GameObject* go = receiver != nullptr ? receiver->gameObject() : dynamic_cast<GameObject*>(t);
        receiver = nullptr;
        if (go != nullptr)
            for (auto& c : go->components())
                if (!c->isDestroyed() && c->HasMethod(m)) {
                    receiver = c.get();
                    break;
                }
    }
    if (receiver == nullptr) {
        Log::Warning("UI handler '" + m + "' has no receiver.");
        return;
    }
    try {
        receiver->CallMethod(m, arg);
    } catch (const std::exception& e) {
        Log::Exception(e, "UI handler " + m);
    } catch (...) {
        Log::Exception("UI handler " + m + ": unknown exception");
    }
}

}  // namespace engine
