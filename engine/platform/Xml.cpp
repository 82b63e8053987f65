/*
 * Parses XML from memory or from a file and gathers the text below a node. The file route reads
 * everything first and then joins the in-memory route with the path as source name, so malformed
 * input is reported alike. The caller owns the returned document and must keep it alive while
 * using its nodes.
 */
#include "engine/platform/Xml.h"

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {
// Walks the tree without recursion: a hostile file may nest elements deeper than the stack allows.
void appendText(const pugi::xml_node& root, std::string& out) {
    pugi::xml_node child = root.first_child();
    while (child) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element && child.first_child()) {
            child = child.first_child();
            continue;
        }
        while (!child.next_sibling() && child.parent() != root) child = child.parent();
        // The climb stops at a direct child of root, so a null sibling here ends the walk before
        // any text outside root. For <a>x<b>y</b>z</a> the result is "xyz".
        child = child.next_sibling();
    }
}
}  // namespace

std::unique_ptr<pugi::xml_document> Xml::Load(std::string_view text, std::string_view sourceName) {
    auto doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
    if (!result) {
        const auto offset = static_cast<std::size_t>(result.offset);
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw std::runtime_error(std::string(sourceName) + ": " + result.description() + " at line " +
                                 std::to_string(line) + ", column " + std::to_string(column) + " (offset " +
                                 std::to_string(offset) + ")");
    }
    return doc;
}

std::unique_ptr<pugi::xml_document> Xml::LoadFile(const std::string& path) {
    const auto text = FileSystem::ReadAllText(path);
    if (!text) throw std::runtime_error(path + ": no such file");
    return Load(*text, path);
}

std::string Xml::InnerText(const pugi::xml_node& node) {
    std::string out;
    appendText(node, out);
    return out;
}

}  // namespace engine
