/*
 * Builds road pieces from plain game objects, attaches one of the track components, and checks
 * which children are switched once its start step has run. The side tests compare the names of the
 * active side pieces and the logged errors; the level test looks at flora, shadow casting and the
 * road collider. Two more tests cover pieces that lack the expected children and the flora
 * dressing chosen by a decoration name. Component fields are set before flushStarts(), because the
 * components read them when they start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "track/BankingElement.h"
#include "track/ForkDeprecatedElement.h"
#include "track/ForkElement.h"
#include "track/IntersectionElement.h"
#include "track/TransitionElement.h"
#include "track/UnderBridgeElement.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using velmora::TransitionElement;
using Side = velmora::TransitionElement::SideType;
using LevelType = velmora::TransitionElement::LevelType;

namespace {

// Shown() walks this list in order, so the expected strings in the side cases have to name the
// pieces in the same order.
const std::vector<std::string> kSides = {
    "RoadSide",          "RoadSideHill",        "RoadSide_1",      "RoadSide_2",      "RoadSide_3",
    "RoadSide_4",        "RoadSideHill_1",      "RoadSideHill_2",  "RoadSideHill_3",  "RoadSideHill_4",
    "RoadSideSharp_1",   "RoadSideSharp_2",     "RoadSideHillSharp_1", "RoadSideHillSharp_2"};

/// A piece with flora, a road surface and every side piece, all active.
GameObject* MakePiece(const std::string& name = "Piece") {
    // Tree stands at x = 3 and Bush at x = -3, both at z = 1. The flora test relies on these
    // offsets to tell which replacement belongs to which plant.
    GameObject* piece = GameObject::Create(name);
    GameObject* flora = GameObject::Create("Flora", piece->transform());
    for (const char* plant : {"Tree", "Bush"}) {
        GameObject* p = GameObject::Create(plant, flora->transform());
        p->transform()->SetLocalPosition({plant[0] == 'T' ? 3.0f : -3.0f, 0, 1});
        GameObject::Create("Shadow", p->transform());
    }
    GameObject* surface = GameObject::Create("RoadSurface", piece->transform());
    surface->AddComponent<engine::MeshRenderer>();
    surface->AddComponent<engine::BoxCollider>();
    GameObject* sides = GameObject::Create("RoadSideConstructor", piece->transform());
    for (const auto& side : kSides) GameObject::Create(side, sides->transform());
    return piece;
}

// Joins the names of the active side pieces, each followed by a space, which is why the expected
// strings end in one. Find() is dereferenced directly, so the piece must own every name in kSides,
// as those from MakePiece() do.
std::string Shown(GameObject* piece) {
    std::string shown;
    for (const auto& side : kSides)
        if (piece->transform()->Find("RoadSideConstructor/" + side)->gameObject()->activeSelf()) shown += side + " ";
    return shown;
}

}  // namespace

TEST(RoadPieceTest, EachComponentSwitchesTheSidesOfItsSettings) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> add;
        std::string shown;
        std::vector<std::string> errors;
    };
    // The expected text for a component that switches nothing off.
    const std::string all = [] {
        std::string s;
        for (const auto& side : kSides) s += side + " ";
        return s;
    }();
    const Case cases[] = {
        {"under bridge, hill",
         [](GameObject* p) { p->AddComponent<velmora::UnderBridgeElement>()->side = Side::Hill; },
         "RoadSideHill RoadSide_1 RoadSide_2 RoadSide_3 RoadSide_4 RoadSideHill_1 RoadSideHill_2 RoadSideHill_3 "
         "RoadSideHill_4 RoadSideSharp_1 RoadSideSharp_2 RoadSideHillSharp_1 RoadSideHillSharp_2 ",
         {}},
        {"intersection, all hill",
         [](GameObject* p) {
             // Hill on a numbered side hides its flat piece, so RoadSide_1 to RoadSide_4
             // disappear. The unnumbered and the sharp pieces are not touched by an intersection.
             auto* e = p->AddComponent<velmora::IntersectionElement>();
             e->firstSide = e->secondSide = e->thirdSide = e->fourthSide = Side::Hill;
         },
         "RoadSide RoadSideHill RoadSideHill_1 RoadSideHill_2 RoadSideHill_3 RoadSideHill_4 RoadSideSharp_1 "
         "RoadSideSharp_2 RoadSideHillSharp_1 RoadSideHillSharp_2 ",
         {}},
        {"intersection, undefined sides",
         [](GameObject* p) {
             // Each side is handled by itself: Flat on the second hides RoadSideHill_2 and Hill on
             // the third hides RoadSide_3. The two undefined sides keep both variants visible and
             // log one error each.
             auto* e = p->AddComponent<velmora::IntersectionElement>();
             e->secondSide = Side::Flat;
             e->thirdSide = Side::Hill;
         },
         "RoadSide RoadSideHill RoadSide_1 RoadSide_2 RoadSide_4 RoadSideHill_1 RoadSideHill_3 RoadSideHill_4 "
         "RoadSideSharp_1 RoadSideSharp_2 RoadSideHillSharp_1 RoadSideHillSharp_2 ",
         {"FirstSide Type is Undefined.", "FourthSide Type is Undefined."}},
        {"fork, sharp first corner",
         [](GameObject* p) {
             // With isFirstCorner false, the flat first side shows RoadSideSharp_1 in place of
             // RoadSide_1, and the other three variants of number 1 are hidden. The second side
             // keeps its default corner setting and ends with RoadSideHill_2 alone. Side picks
             // between the two variants of number 3, while number 4 stays as built.
             auto* e = p->AddComponent<velmora::ForkElement>();
             e->firstSide = Side::Flat;
             e->isFirstCorner = false;
             e->secondSide = Side::Hill;
             e->side = Side::Flat;
         },
         "RoadSide RoadSideHill RoadSide_3 RoadSide_4 RoadSideHill_2 RoadSideHill_4 RoadSideSharp_1 ", {}},
        {"fork, undefined",
         [](GameObject* p) { p->AddComponent<velmora::ForkElement>(); },
         all, {"FirstSide Type is Undefined.", "SecondSide Type is Undefined.", "Side Type is Undefined."}},
        {"old fork leaves the sharp pieces",
         [](GameObject* p) {
             // The first side hides RoadSide_1 and the other setting hides RoadSideHill_3. Number
             // 2 and all sharp pieces stay visible, unlike with ForkElement.
             auto* e = p->AddComponent<velmora::ForkDeprecatedElement>();
             e->firstSide = Side::Hill;
             e->side = Side::Flat;
         },
         "RoadSide RoadSideHill RoadSide_2 RoadSide_3 RoadSide_4 RoadSideHill_1 RoadSideHill_2 RoadSideHill_4 "
         "RoadSideSharp_1 RoadSideSharp_2 RoadSideHillSharp_1 RoadSideHillSharp_2 ",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        GameObject* piece = MakePiece();
        LogCapture log;
        // The component's fields are filled in here, ahead of flushStarts(); values set later
        // would come after the switching was done.
        c.add(piece);
        engine.flushStarts();
        EXPECT_EQ(Shown(piece), c.shown);
        // Compares the whole list, so the order of the errors counts and an unexpected extra error
        // fails the case.
        EXPECT_EQ(log.messages(LogLevel::Error), c.errors);
    }
}

TEST(RoadPieceTest, LevelSwitchesFloraShadowAndRoadCollider) {
    struct Case {
        LevelType level;
        bool banking;
        bool flora, shadows, collider;
    };
    // Only the first row changes the surface from the state MakePiece() gives it: a transition
    // piece on the ground loses shadow casting and its collider. The rows with an undefined level
    // or with banking expect both to remain on.
    const Case cases[] = {
        {LevelType::Ground, false, true, false, false},
        {LevelType::Bridge, false, false, true, true},
        {LevelType::Undefinded, false, true, true, true},  // as authored
        {LevelType::Bridge, true, false, true, true},      // banking touches the flora only
        {LevelType::Ground, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Adding 10 for banking keeps the trace numbers of the two component kinds apart when they
        // share a level.
        SCOPED_TRACE(static_cast<int>(c.level) + (c.banking ? 10 : 0));
        engine::Engine engine;
        GameObject* piece = MakePiece();
        GameObject* flora = piece->transform()->Find("Flora")->gameObject();
        // Defined levels start from the opposite state so the switch shows.
        flora->SetActive(c.level == LevelType::Undefinded || !c.flora);
        if (c.banking) piece->AddComponent<velmora::BankingElement>()->level = c.level;
        else piece->AddComponent<TransitionElement>()->level = c.level;
        engine.flushStarts();
        GameObject* surface = piece->transform()->Find("RoadSurface")->gameObject();
        EXPECT_EQ(flora->activeSelf(), c.flora);
        EXPECT_EQ(surface->GetComponent<engine::MeshRenderer>()->castShadows(), c.shadows);
        EXPECT_EQ(surface->GetComponent<engine::BoxCollider>()->enabled(), c.collider);
    }
}

TEST(RoadPieceTest, MissingChildrenAreSkippedWithAWarningNamingPieceAndChild) {
    engine::Engine engine;
    // The piece is created bare, and both level and side are defined so that the lookup of the
    // surface and the lookup of the side pieces each run into a missing child. The test expects
    // warnings and no error, so an incomplete piece does not stop the start step.
    GameObject* piece = GameObject::Create("Road Bridge End");
    auto* e = piece->AddComponent<velmora::UnderBridgeElement>();
    e->level = LevelType::Bridge;
    e->side = Side::Flat;
    LogCapture log;
    engine.flushStarts();
    EXPECT_TRUE(log.contains("Road piece 'Road Bridge End' has no child 'RoadSurface'.", LogLevel::Warning));
    EXPECT_TRUE(log.contains("Road piece 'Road Bridge End' has no child 'RoadSideConstructor/RoadSide'.",
                             LogLevel::Warning));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(RoadPieceTest, FloraIsDressedForTheSceneDecorationSet) {
    engine::Engine engine;
    engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/track/generator/content");
    // The decoration source and the resource root are static and outlive the test. Restoring them
    // in a destructor also covers an early exit through an exception, so later tests do not
    // inherit the fixture content.
    struct Reset {
        ~Reset() {
            velmora::RoadElement::floraDecorationSource = velmora::RoadElement::SceneFloraDecoration;
            engine::Resources::ResetRoot();
        }
    } reset;
    // Outside a race scene there is no controller and no environment: the flora stays as authored.
    EXPECT_FALSE(velmora::RoadElement::SceneFloraDecoration().has_value());
    GameObject* authored = MakePiece();
    authored->AddComponent<velmora::RoadElement>();
    engine.flushStarts();
    EXPECT_TRUE(authored->transform()->Find("Flora")->gameObject()->activeSelf());
    EXPECT_TRUE(authored->transform()->Find("Flora/Tree/Shadow")->gameObject()->activeSelf());

    std::string decoration = "Winter";
    // The lambda captures the string by reference, so assigning to decoration later changes the
    // answer for pieces started after that. It must not be called once this test has ended, and
    // the reset object puts the normal source back.
    velmora::RoadElement::floraDecorationSource = [&] { return std::optional<std::string>(decoration); };

    GameObject* winter = MakePiece();
    // Moving the piece to x = 100 shows that replacements follow its world position: the tree is
    // expected at 100 + 3 = 103 and the bush at 100 - 3 = 97.
    winter->transform()->SetPosition({100, 0, 0});
    winter->AddComponent<velmora::RoadElement>();
    decoration = "Winter";
    engine.flushStarts();
    EXPECT_FALSE(winter->transform()->Find("Flora")->gameObject()->activeSelf());
    engine.RunFrames(3);
    int dressed = 0;
    for (engine::Transform* child : winter->transform()->childrenSnapshot()) {
        // rfind with start position 0 can match only at the beginning of the name, which makes
        // this a prefix test.
        if (child->name().rfind("Winter_", 0) != 0) continue;
        ++dressed;
        const float x = child->name().find("Tree") != std::string::npos ? 103.0f : 97.0f;
        EXPECT_NEAR(child->position().x, x, 1e-4f) << child->name();
        EXPECT_NEAR(child->position().z, 1.0f, 1e-4f);
    }
    // Guards against the loop passing without having found a replacement: one is expected for each
    // of the two plants.
    EXPECT_EQ(dressed, 2);

    decoration = "Summer";
    GameObject* summer = MakePiece();
    summer->AddComponent<velmora::RoadElement>();
    engine.flushStarts();
    // Summer keeps the authored flora and switches off just the Shadow child of each plant,
    // whereas Winter hides the whole Flora object.
    EXPECT_TRUE(summer->transform()->Find("Flora")->gameObject()->activeSelf());
    EXPECT_FALSE(summer->transform()->Find("Flora/Tree/Shadow")->gameObject()->activeSelf());
    EXPECT_FALSE(summer->transform()->Find("Flora/Bush/Shadow")->gameObject()->activeSelf());
}
