/*
 * Checks name lookup and its error texts, the rebuild of the factory's repository, lookup of
 * presets by asset name, the reset of a rule, and the reading of a directional preset from a
 * container. The kit fixtures supply the records, templates and prefabs, while individual tests
 * alter a record or the preset list and call create() or reset() again. Failures are compared by
 * their full message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "fixtures/track/generator/TrackKit.h"
#include "track/PresetComposer.h"
#include "track/RoadElement.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Turns an expected std::runtime_error into its text, so a test can compare messages with
// EXPECT_EQ. Another exception type passes through, and a call that does not throw yields "(no
// error)", which then shows up in the failed comparison.
template <class F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(RepositoryTest, RecordsAndTemplatesAreFoundByNameAndUnknownNamesRaiseTheirOwnMessages) {
    engine::Engine engine;
    auto factory = fixtures::MakeFactory();
    EXPECT_EQ(factory->getElementData("Road Blank")->name(), "Road Blank");
    EXPECT_EQ(ErrorOf([&] { factory->getElementData("Road Loop"); }), "Cannot find Road Element 'Road Loop'.");
    // Both lookups miss the same name, and the capitals in the text tell which one raised the
    // error.
    EXPECT_EQ(ErrorOf([&] { factory->getElement("Road Loop"); }), "Cannot find road element 'Road Loop'.");

    velmora::RoadElement* piece = factory->getElement("Road Start");
    EXPECT_EQ(piece->gameObject()->name(), "Road Start");
    EXPECT_EQ(piece->transform()->childCount(), 1);

    auto prefabs = fixtures::MakePrefabs({"Ramp"});
    EXPECT_EQ(prefabs->getElement("Ramp")->name(), "Ramp");
    EXPECT_EQ(ErrorOf([&] { prefabs->getElement("Rampp"); }), "Cannot find Prefab 'Rampp'.");
}

TEST(RepositoryTest, CreateRebuildsFromEmptyRefusesDuplicatesAndWarnsOfABridgeEndThatCannotDescend) {
    engine::Engine engine;
    auto factory = fixtures::MakeFactory();
    // create() clears the repository before filling it, so the record taken off the list is gone
    // afterwards instead of lingering from the first build.
    factory->_presets.pop_back();
    factory->create();
    EXPECT_EQ(factory->_repository.count("Road Blind End Blank"), 0u);

    factory->_presets.push_back(fixtures::MakeRecord({"Road"}));
    EXPECT_EQ(ErrorOf([&] { factory->create(); }), "Road Element 'Road' is listed twice.");

    auto defs = fixtures::KitPieces();
    for (auto& s : defs)
        if (s.name == "Road Bridge End") s.levelModifier = 2;
    LogCapture log;
    fixtures::MakeFactory(defs);
    EXPECT_TRUE(log.contains("Road Bridge End has levelModifier 2 and cannot bring a bridge down.", LogLevel::Warning));
}

TEST(RepositoryTest, PresetsAreFoundByAssetName) {
    auto record = fixtures::MakeRecord({"Road Double", velmora::RoadElement::Type::Straight, 2, 0, 0,
                                        velmora::RoadElementData::Level::Any, true, {{"Road", "Road"}, {"Road Left"}}});
    // The preset number in the asset name counts from one: "Road Double Preset 2" picks the second
    // list, {"Road Left"}.
    EXPECT_TRUE(record->isSecuencePreset());
    EXPECT_EQ(record->getSecuence("Road Double Preset 2"), std::vector<std::string>{"Road Left"});
    EXPECT_EQ(ErrorOf([&] { record->getSecuence("Loop"); }), "Cannot find preset by name 'Loop'.");
    EXPECT_FALSE(fixtures::MakeRecord({"Road"})->isSecuencePreset());
}

TEST(RepositoryTest, RuleResetClearsTheCursorAndRebuildsTheFactory) {
    engine::Engine engine;
    velmora::Rule rule;
    rule.factory = fixtures::MakeFactory();
    rule.position = {1, 2, 3};
    rule.level = 4;
    rule.angle = 45;
    rule.trackLength = 9;
    rule.seed = 77;
    rule.trackList.emplace_back(rule.factory->getElement("Road"));
    // Emptied by hand so that the size check at the end can pass only if reset() fills the
    // repository again.
    rule.factory->_repository.clear();
    rule.reset();
    EXPECT_EQ(rule.position, engine::Vector3::zero);
    EXPECT_EQ(rule.level, 0);
    EXPECT_EQ(rule.angle, 0.0f);
    EXPECT_EQ(rule.trackLength, 0);
    EXPECT_EQ(rule.seed, 1);
    EXPECT_TRUE(rule.trackList.empty());
    EXPECT_EQ(rule.factory->_repository.size(), fixtures::KitPieces().size());
}

TEST(RepositoryTest, DirectionalPresetSkipsTheFirstChildAndSwapsLeftAndRight) {
    engine::Engine engine;
    engine::GameObject* container = engine::GameObject::Create("Secuence");
    for (const char* name : {"Start", "Road Left", "Road Right Bend", "Road Left Right"})
        engine::GameObject::Create(name, container->transform());
    auto* composer = container->AddComponent<velmora::PresetComposer>();
    EXPECT_EQ(composer->path(), "Assets/Generator/Prefabs/Secuences");
    // "Start" is the first child and is left out of the result in both directions.
    EXPECT_EQ(composer->populateDirectionalPreset(container->transform(), false),
              (std::vector<std::string>{"Road Left", "Road Right Bend", "Road Left Right"}));
    // A name containing both words has just its "Left" replaced: "Road Left Right" becomes "Road
    // Right Right", not "Road Right Left".
    EXPECT_EQ(composer->populateDirectionalPreset(container->transform(), true),
              (std::vector<std::string>{"Road Right", "Road Left Bend", "Road Right Right"}));
}
