/*
 * Checks XML loading and the joining of text below a node, using a fixture file, a text nested
 * extremely deep and a malformed one whose error must say where it broke.
 */
#include <gtest/gtest.h>

#include "engine/platform/Xml.h"

namespace engine {
namespace {

TEST(XmlTest, InnerTextJoinsTextAndCdataOfAllDescendants) {
    const auto doc = Xml::LoadFile(VELMORA_FIXTURES "/platform/strings.xml");
    // Nodes are handles into the document, so doc must stay alive while they are used.
    const pugi::xml_node resources = doc->child("resources");
    EXPECT_EQ(Xml::InnerText(resources.find_child_by_attribute("string", "name", "tip_1")), "Hold nitro & <steer> gently");
    EXPECT_EQ(Xml::InnerText(resources.find_child_by_attribute("string", "name", "empty")), "");
}

TEST(XmlTest, InnerTextOfADeeplyNestedStringDoesNotExhaustTheStack) {
    std::string text = "<resources><string name=\"deep\">a";
    // A walk using one stack frame per level could overflow here. The expected "azc" also proves
    // document order: before, inside, after.
    for (int i = 0; i < 200000; ++i) text += "<b>";
    text += "z";
    for (int i = 0; i < 200000; ++i) text += "</b>";
    text += "c</string></resources>";
    const auto doc = Xml::Load(text);
    EXPECT_EQ(Xml::InnerText(doc->child("resources").child("string")), "azc");
}

TEST(XmlTest, MalformedTextNamesWhereItBroke) {
    try {
        Xml::Load("<resources>\n  <string name=\"a\">x</string>\n  <string name=\"b\">y</strin>\n</resources>", "Locale/test");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Locale/test"), std::string::npos) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    }
    EXPECT_THROW(Xml::LoadFile(VELMORA_FIXTURES "/platform/no-such.xml"), std::runtime_error);
}

}  // namespace
}  // namespace engine
