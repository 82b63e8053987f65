#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Object;

/// A handler bound in a scene file: a target (an object, or one of its components), a method registered
/// under its name, and one text argument. Content writes either `method` and `argument`, or the whole call as
/// `handler` text ("itemClick('Career')").
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    std::string argument;
    std::string handler;

    PersistentCall() = default;
    PersistentCall(Object* target, std::string method, std::string argument = {});

    /// "name()", "name('text')" or "name(\"text\")"; false when the text is none of these.
    static bool Parse(std::string_view handler, std::string& method, std::string& argument);

    /// Calls the method on the target component, or on the first component of the target's object that has
    /// it. A missing receiver or an unparsable handler is logged; an exception of the handler is logged and
    /// ends only this call.
    void Invoke() const;
};

}  // namespace engine
