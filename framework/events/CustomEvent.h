#pragma once
#include <any>
#include <string>

namespace cobrill {

class IEventDispatcher;

/// The record handed to every listener of one dispatch.
class CustomEvent {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CLOSING = "closing";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* INIT = "init";
    static constexpr const char* OPEN = "open";
    static constexpr const char* PAUSED = "paused";
    static constexpr const char* REMOVED = "removed";

    explicit CustomEvent(std::string type, std::any data = {});
    virtual ~CustomEvent() = default;

    /// Null until the record is dispatched.
    IEventDispatcher* target() const { return _target; }
    void setTarget(IEventDispatcher* target) { _target = target; }
    const std::string& type() const { return _type; }
    /// Empty when the record carries no payload.
    const std::any& data() const { return _data; }
    bool isDefaultPrevented() const { return _isDefaultPrevented; }
    /// Ends the dispatch before the next listener; never cleared.
    void stopPropagation();

private:
    IEventDispatcher* _target = nullptr;
    std::string _type;
    std::any _data;
    bool _isDefaultPrevented = false;
};

}  // namespace cobrill
