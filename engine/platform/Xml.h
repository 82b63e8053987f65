#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

/// Reading helpers on pugixml. Loading uses the library defaults: entities resolved, comments skipped,
/// CDATA kept as its own node kind.
class Xml {
public:
    /// Throws std::runtime_error naming the line, column and byte offset of a malformed document.
    static std::unique_ptr<pugi::xml_document> Load(std::string_view text, std::string_view sourceName = "XML text");
    /// Throws std::runtime_error when the file is missing or malformed.
    static std::unique_ptr<pugi::xml_document> LoadFile(const std::string& path);
    /// All PCDATA and CDATA below the node, in document order.
    static std::string InnerText(const pugi::xml_node& node);
};

}  // namespace engine
