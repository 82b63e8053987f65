/*
 * Builds object trees from scene and template files and checks their structure, references, step
 * order and logged errors. Some tests call SceneManager::LoadScene, tick the engine and only then
 * read the active scene; others use ObjectTreeBuilder, ComponentRegistry or Resources directly.
 * Expected values depend on the fixture files, so a change to the Garage scene or the Vehicles
 * templates has to be matched here. Driver::targetAtAwake and the probe journal record what the
 * creation steps saw and when they ran.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

using namespace engine;
using fixture::Driver;

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override { UseContentFixture("good"); }
    void TearDown() override { Resources::ResetRoot(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so each test has an
    // engine of its own.
    Engine engine;
};

// Searches the top level of the active scene only, not children; gives the first match, or null if
// no root has the name.
GameObject* root(const std::string& name) {
    for (GameObject* r : SceneManager::GetActiveScene()->GetRootGameObjects())
        if (r->name() == name) return r;
    return nullptr;
}

TEST_F(SceneFileTest, GarageLoadsIntoTheRightTree) {
    SceneManager::LoadScene("Garage");
    engine.Tick(0.016f);
    Scene* scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene->name(), "Garage");
    std::vector<std::string> roots;
    for (GameObject* r : scene->GetRootGameObjects()) roots.push_back(r->name());
    // Comparing whole vectors pins the order of the roots as well as their names.
    EXPECT_EQ(roots, (std::vector<std::string>{"Canvas", "Menu", "PlayerCar", "Settings"}));

    GameObject* canvas = root("Canvas");
    EXPECT_EQ(canvas->layer(), 5);
    // The path starts below Canvas, and the lookup reaches PausePanel although it is inactive.
    Transform* pause = canvas->transform()->Find("Panel/PausePanel");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->gameObject()->activeSelf());

    // The template instance: renamed, placed, its own references inside itself, overrides from the scene.
    GameObject* car = root("PlayerCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag(), "Car");
    EXPECT_EQ(car->transform()->position(), Vector3(5, 0, 0));
    auto* driver = car->GetComponent<Driver>();
    ASSERT_NE(driver, nullptr);
    Transform* wheelT = car->transform()->Find("Body/FrontWheel");
    ASSERT_NE(wheelT, nullptr);
    auto* wheel = wheelT->gameObject()->GetComponent<fixture::Wheel>();
    EXPECT_EQ(driver->maxSpeed, 55.0f);
    // The template's own target is its Body, as the clone test below shows. The scene's override
    // replaces it with an object outside the car, which works because its path starts at the
    // scene's roots.
    EXPECT_EQ(driver->target.get(), pause->gameObject());
    ASSERT_EQ(driver->waypoints.size(), 1u) << "an overridden list replaces the template's";
    EXPECT_EQ(driver->waypoints[0].get(), root("Menu"));
    EXPECT_EQ(driver->frontWheel.get(), wheel);
    EXPECT_EQ(driver->gear.ratio, 2.5f);
    EXPECT_EQ(driver->gear.shifter.get(), car->transform()->Find("Body")->gameObject());
    EXPECT_EQ(wheel->radius, 0.5f);
    EXPECT_EQ(wheel->owner.get(), driver);
    EXPECT_EQ(wheelT->localScale(), Vector3(2, 2, 2));
    // World position: the car's (5, 0, 0) plus the wheel's offset (0, 0.5, 1.2) within it.
    EXPECT_EQ(wheelT->position(), Vector3(5, 0.5f, 1.2f));
    EXPECT_EQ(wheelT->forward(), Vector3(1, 0, 0));
    // Awake stored this name as text, so it shows the state at that moment. Had Awake run before
    // the overrides were applied and resolved, it would read "Body" or "(none)".
    EXPECT_EQ(driver->targetAtAwake, "PausePanel") << "creation steps see the finished tree";

    // Every kind of value.
    auto* s = root("Settings")->GetComponent<Driver>();
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->laps, 3);
    EXPECT_TRUE(s->boost);
    // The two escapes are the UTF-8 bytes of an accented e. The second one ends at the t because t
    // is not a hex digit; a letter from a to f there would be read as part of the escape.
    EXPECT_EQ(s->title, "Grand \xc3\xa9tape");
    EXPECT_EQ(s->offset, Vector3(1, 2, 3));
    // Checks the rotation by its effect: a quarter turn about the y axis carries +z onto +x.
    EXPECT_EQ(s->tilt * Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_EQ(s->paint, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(s->mode, fixture::Mode::Drift);
    EXPECT_EQ(s->ratios, (std::vector<float>{1.5f, 2}));
    ASSERT_NE(s->notes, nullptr);
    EXPECT_EQ(s->notes->text(), "Hello pit lane");
    ASSERT_NE(s->spare, nullptr);
    // The field holds a template object that belongs to no scene, not an instance placed in this
    // one.
    EXPECT_TRUE(s->spare->isDetached());
    EXPECT_EQ(s->secret(), 7);
    EXPECT_FALSE(s->target);
}

TEST_F(SceneFileTest, EveryCreationStepRunsBeforeAnyFirstFrameStep) {
    SceneManager::LoadScene("Garage");
    engine.Tick(0.016f);
    // A second frame shows that Start runs once: the journal still has a single Start for each
    // probe.
    engine.Tick(0.016f);
    EXPECT_EQ(fixture::Probe::journal(), (std::vector<std::string>{"canvas.Awake", "menu.Awake", "car.Awake",
                                                                   "canvas.Start", "menu.Start", "car.Start"}));
}

TEST_F(SceneFileTest, HandlersCallTheirTargetWithTheArgument) {
    SceneManager::LoadScene("Garage");
    engine.Tick(0.016f);
    auto* button = root("Canvas")->transform()->Find("Panel/CareerButton")->gameObject()->GetComponent<fixture::Button>();
    ASSERT_EQ(button->onClick.size(), 2u);
    button->Click();
    EXPECT_EQ(root("Menu")->GetComponent<fixture::Menu>()->calls, (std::vector<std::string>{"itemClick:Career", "close"}));

    // Destroyed at once, without a tick, so the handler meets a dead target on the next line. The
    // button itself lives under Canvas and stays valid.
    Object::DestroyImmediate(root("Menu"));
    EXPECT_FALSE(button->onClick[0].Invoke()) << "a destroyed target is skipped";
}

TEST_F(SceneFileTest, ABrokenSceneLeavesNothingHalfLoaded) {
    // Switches the root away from the "good" folder that SetUp chose; TearDown resets it either
    // way.
    UseContentFixture("broken");
    LogCapture log;
    // A marker in the current scene: if the failed load had torn that scene down, the marker would
    // be gone.
    GameObject::Create("StillHere");
    std::string before = SceneManager::GetActiveScene()->name();
    SceneManager::LoadScene("Dangling");
    engine.Tick(0.016f);
    // The current scene keeps running: nothing of the broken file is attached and nothing was torn down.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), before);
    EXPECT_NE(GameObject::Find("StillHere"), nullptr);
    // Root is the top object of the broken file. The fault sits deeper, in Root/Car, yet not even
    // the valid parent may appear.
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    EXPECT_TRUE(log.contains("scenes/Dangling.json: Root/Car: Driver.target: no object at path 'Root/Garage/Door': 'Root' has no child 'Garage'",
                             LogLevel::Error));
}

TEST_F(SceneFileTest, AMissingSceneFileIsNamed) {
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    engine.Tick(0.016f);
    EXPECT_TRUE(log.contains("scenes/Nowhere.json: the scene file does not exist", LogLevel::Error));
}

TEST_F(SceneFileTest, ComponentsAreAddedByTypeName) {
    GameObject* go = GameObject::Create("Spill");
    Component* c = ComponentRegistry::Add(go, "Probe");
    ASSERT_NE(dynamic_cast<fixture::Probe*>(c), nullptr);
    // The label is still empty, hence ".Awake", and there is no Start entry because no tick has
    // run.
    EXPECT_EQ(fixture::Probe::journal(), (std::vector<std::string>{".Awake"})) << "creation steps run at once";

    LogCapture log;
    EXPECT_EQ(ComponentRegistry::Add(go, "Oil"), nullptr);
    EXPECT_TRUE(log.contains("Cannot add component 'Oil' to 'Spill'", LogLevel::Error));
}

TEST_F(SceneFileTest, DerivedTypesRepeatedComponentsAndTemplateReferences) {
    auto doc = nlohmann::ordered_json::parse(R"~({"objects": [
        {"name": "A", "components": [{"type": "SportDriver", "fields": {"maxSpeed": 80, "nitro": 2}}]},
        {"name": "B", "components": [{"type": "Wheel", "fields": {"owner": {"ref": "A", "component": "Driver"}, "grip": 0.5}}]},
        {"template": "Track/End", "overrides": {".": {"Wheel[1]": {"radius": 5}}}},
        {"name": "C", "components": [{"type": "Driver", "fields": {
            "waypoints": [{"asset": "Vehicles/Car", "type": "Template"}, null]}}]}
    ]})~");
    std::vector<ContentError> errors;
    // The roots come back in document order, so indexes 0 to 3 below stand for A, B, the Track/End
    // instance and C.
    auto roots = ObjectTreeBuilder(errors).BuildScene(doc, "t.json");
    ASSERT_EQ(roots.size(), 4u) << (errors.empty() ? "" : errors[0].ToString());
    auto* sport = roots[0]->GetComponent<fixture::SportDriver>();
    EXPECT_EQ(sport->maxSpeed, 80.0f) << "fields of the registered base";
    EXPECT_EQ(sport->nitro, 2.0f);
    auto* b = roots[1]->GetComponent<fixture::Wheel>();
    // A holds only a SportDriver, while the reference asks for a component named "Driver".
    EXPECT_EQ(b->owner.get(), sport) << "a base type name finds derived ones";
    EXPECT_EQ(b->grip, 0.5f);
    // Stays 0 if the loader writes the member directly, and exceeds 1 if it applies the value
    // twice.
    EXPECT_EQ(b->gripChanges, 1) << "set through its setter";
    auto wheels = roots[2]->GetComponents<fixture::Wheel>();
    ASSERT_EQ(wheels.size(), 2u);
    // Wheel[1] counts from 0 and means the second wheel. The first keeps the 1.0 of the template,
    // which differs from the class default of 0.3, so the override touched just one of them.
    EXPECT_EQ(wheels[0]->radius, 1.0f);
    EXPECT_EQ(wheels[1]->radius, 5.0f);
    auto& waypoints = roots[3]->GetComponent<Driver>()->waypoints;
    ASSERT_EQ(waypoints.size(), 2u);
    // An asset reference gives the cached template itself, not a clone, hence the same pointer.
    EXPECT_EQ(waypoints[0].get(), Resources::Load<GameObject>("Vehicles/Car").get());
    // A null entry keeps its place in the list as an empty reference instead of being dropped.
    EXPECT_FALSE(waypoints[1]);
}

// Templates from files clone like any object tree: references inside point into each clone.
TEST_F(SceneFileTest, ClonesOfAFileTemplateReferToThemselves) {
    auto tmpl = Resources::Load<GameObject>("Vehicles/Car");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Vehicles/Car"), tmpl) << "cached";
    GameObject* a = Object::Instantiate(tmpl.get());
    // Two clones are needed to show that each one refers to itself and not to the other or to the
    // template.
    GameObject* b = Object::Instantiate(tmpl.get(), Vector3(0, 0, 10), Quaternion::identity);
    for (GameObject* clone : {a, b}) {
        EXPECT_EQ(clone->name(), "Car(Clone)");
        auto* d = clone->GetComponent<Driver>();
        GameObject* body = clone->transform()->Find("Body")->gameObject();
        GameObject* wheel = clone->transform()->Find("Body/FrontWheel")->gameObject();
        EXPECT_EQ(d->target.get(), body);
        EXPECT_EQ(d->frontWheel.get(), wheel->GetComponent<fixture::Wheel>());
        ASSERT_EQ(d->waypoints.size(), 2u);
        EXPECT_EQ(d->waypoints[1].get(), wheel);
        EXPECT_EQ(d->gear.shifter.get(), body);
        EXPECT_EQ(wheel->GetComponent<fixture::Wheel>()->owner.get(), d);
        // References were already redirected into the clone when Awake ran; otherwise this would
        // not name the Body.
        EXPECT_EQ(d->targetAtAwake, "Body");
    }
    // The wheel's offset (0, 0.5, 1.2) added to the clone's (0, 0, 10) gives z = 11.2.
    EXPECT_EQ(b->transform()->Find("Body/FrontWheel")->position(), Vector3(0, 0.5f, 11.2f));
    EXPECT_EQ(tmpl->GetComponent<Driver>()->target.get(), tmpl->transform()->Find("Body")->gameObject())
        << "the template is untouched";
}

// Paths in a template start at its own root; an override's paths start where the override is written.
TEST_F(SceneFileTest, ATemplateInsideATemplateKeepsEachFilesPaths) {
    auto rig = Resources::Load<GameObject>("Vehicles/Rig");
    ASSERT_NE(rig, nullptr);
    GameObject* clone = Object::Instantiate(rig.get());
    auto* d = clone->transform()->Find("Inner")->gameObject()->GetComponent<Driver>();
    // Inner is a car placed inside the rig. Its target leads to Anchor, which lies outside the
    // car, so that path was resolved from the rig's root.
    EXPECT_EQ(d->target.get(), clone->transform()->Find("Anchor")->gameObject());
    // This reference comes with the car, so its path starts at the car's own root, which is Inner
    // here. Resolving it from the rig's root would look for a Body directly below the rig.
    EXPECT_EQ(d->frontWheel.get(), clone->transform()->Find("Inner/Body/FrontWheel")->gameObject()->GetComponent<fixture::Wheel>());
}

}  // namespace
