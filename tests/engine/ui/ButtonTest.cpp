/*
 * Exercises button clicks both through pointer events sent to EventSystem and through direct calls
 * on the button. Listeners are code callbacks or persistent calls, which pair a target with a
 * method name and a string argument and are set up in code or in a scene file. MenuScreen is the
 * shared target: it registers its methods by name and records what it receives, so tests compare
 * that record with the bindings. Parsing of handler text and tinting are checked separately.
 */
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/content/ObjectTreeBuilder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiContent.h"

using namespace engine;
using namespace uitest;

namespace {

class MenuScreen : public Component {
    ENGINE_COMPONENT(MenuScreen)
public:
    std::vector<std::string> calls;
    MenuScreen() {
        // Bindings reach these methods by string, so a registered name must match the handler text
        // exactly. The compiler can't catch a mismatch; it shows up as a logged warning when the
        // button is pressed, as with noSuchMethod below.
        RegisterMethod<MenuScreen>("itemClick", &MenuScreen::itemClick);
        RegisterMethod<MenuScreen>("backButtonClick", &MenuScreen::backButtonClick);
        RegisterMethod<MenuScreen>("failingClick", &MenuScreen::failingClick);
    }
    void itemClick(const std::string& item) { calls.push_back("item:" + item); }
    void backButtonClick() { calls.push_back("back"); }
    void failingClick() { throw std::runtime_error("handler failed"); }
};

TEST(ButtonTest, ASceneBoundHandlerGetsItsArgument) {
    Engine engine;
    EventSystem events;
    Canvas* canvas = MakeCanvas();
    auto* menuObject = GameObject::Create("GameModePanel");
    menuObject->AddComponent<Image>();  // a component without the method comes first
    auto* menu = menuObject->AddComponent<MenuScreen>();
    RectTransform* rt = MakeRect(canvas->transform(), "CareerButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->AddPersistentListener(menuObject, "itemClick('Career')");
    // Here the target is the component itself and the argument is a separate field, so no handler
    // text is involved. The call must still run in list order, between the two added from text.
    PersistentCall byFields(menu, "itemClick", "QuickRace");
    button->persistentCalls.push_back(byFields);
    button->AddPersistentListener(menuObject, "backButtonClick()");
    int codeListeners = 0;
    button->onClick.Add([&] { ++codeListeners; });

    events.Process({0, {640, 360}, PointerPhase::Began});
    events.Process({0, {640, 360}, PointerPhase::Ended});
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"item:Career", "item:QuickRace", "back"}));
    EXPECT_EQ(codeListeners, 1);
}

// The same through a scene file, the way garage screens bind their buttons.
TEST(ButtonTest, AHandlerBoundInASceneFileGetsItsArgument) {
    Engine engine;
    EventSystem events;
    UiContent::Register();
    // The scene names its component types as strings, so the type registrations come before
    // BuildScene.
    ComponentRegistration<MenuScreen>("MenuScreen");
    // The ~ in the raw string delimiter is needed: the handler text contains a parenthesis
    // followed by a quote, which would end a plain raw string. The two onClick entries cover both
    // forms, handler text on an object and method plus argument on a named component.
    auto doc = nlohmann::ordered_json::parse(R"~({"objects": [
        {"name": "Menu", "components": [{"type": "MenuScreen"}]},
        {"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [640, 360]}}],
         "children": [{"name": "CareerButton", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                                 "anchoredPosition": [-10, 10], "sizeDelta": [100, 40]}},
            {"type": "Image", "fields": {"color": "#3366CCFF"}},
            {"type": "Button", "fields": {"onClick": [
                {"target": {"ref": "Menu"}, "handler": "itemClick('Career')"},
                {"target": {"ref": "Menu", "component": "MenuScreen"}, "method": "itemClick", "argument": "Garage"}]}}]}]}
    ]})~");
    std::vector<ContentError> errors;
    auto roots = ObjectTreeBuilder(errors).BuildScene(doc, "ui.json");
    // Stops the test here on a failed build, because the code below indexes roots[0] and roots[1].
    // The message shows the first content error, if there is one.
    ASSERT_EQ(roots.size(), 2u) << (errors.empty() ? "" : errors[0].ToString());
    engine.BeginCreationBatch();
    for (auto& r : roots) r->AttachToScene(r, nullptr, false, true);
    engine.EndCreationBatch();
    auto* canvas = roots[1]->GetComponent<Canvas>();
    UiModule::LayoutCanvas(*canvas, 1280, 720);  // scale 2: the button is 200 x 80 at 20 px from the corner
    // The button spans x 1060 to 1260 and y 20 to 100, so a press at (1255, 25) lands inside its
    // corner and one at (1050, 25) misses by 10 pixels. At scale 1 the first press would miss too.
    events.Process({0, {1280 - 25, 25}, PointerPhase::Began});
    events.Process({0, {1280 - 25, 25}, PointerPhase::Ended});
    events.Process({0, {1280 - 230, 25}, PointerPhase::Began});  // left of it
    events.Process({0, {1280 - 230, 25}, PointerPhase::Ended});
    EXPECT_EQ(roots[0]->GetComponent<MenuScreen>()->calls, (std::vector<std::string>{"item:Career", "item:Garage"}));
}

// Of the five bindings, the last is the one that can reach itemClick. The others fail in different
// ways: a throwing handler logs an Exception, an unknown method a Warning and malformed text an
// Error.
TEST(ButtonTest, BrokenBindingsAreLoggedAndTheOthersStillRun) {
    Engine engine;
    auto* go = GameObject::Create("Panel");
    auto* menu = go->AddComponent<MenuScreen>();
    auto* buttonObject = GameObject::Create("Button");
    auto* button = buttonObject->AddComponent<Button>();
    button->AddPersistentListener(go, "failingClick()");
    button->AddPersistentListener(go, "noSuchMethod()");
    button->AddPersistentListener(go, "itemClick('Career'");
    auto* gone = GameObject::Create("Gone");
    button->AddPersistentListener(gone, "itemClick('x')");
    // The binding still refers to this object when the button is pressed, so the press has to cope
    // with a destroyed target. No log entry is expected here for that case.
    Object::DestroyImmediate(gone);
    button->AddPersistentListener(go, "itemClick(\"Garage\")");
    LogCapture log;
    button->Press();
    EXPECT_EQ(menu->calls, std::vector<std::string>{"item:Garage"});
    EXPECT_TRUE(log.contains("handler failed", LogLevel::Exception));
    EXPECT_TRUE(log.contains("noSuchMethod", LogLevel::Warning));
    EXPECT_TRUE(log.contains("itemClick('Career'", LogLevel::Error));
}

TEST(PersistentCallTest, ParsesHandlerText) {
    struct {
        const char* text;
        bool ok;
        const char* method;
        const char* argument;
    } cases[] = {
        {"itemClick('Career')", true, "itemClick", "Career"},
        {" localeButtonClick ( \"ru\" ) ", true, "localeButtonClick", "ru"},
        {"tabButtonClick()", true, "tabButtonClick", ""},
        {"ButtonClick('')", true, "ButtonClick", ""},
        {"itemClick(Career)", false, "", ""},
        {"itemClick('a'b')", false, "", ""},
        {"item Click()", false, "", ""},
        {"itemClick", false, "", ""},
        {"('x')", false, "", ""},
    };
    for (auto& c : cases) {
        // The preset values show whether Parse writes to its outputs. After a rejected text the
        // method must still read "unchanged"; the argument is not compared in that case.
        std::string method = "unchanged", argument = "unchanged";
        EXPECT_EQ(PersistentCall::Parse(c.text, method, argument), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(method, c.method) << c.text;
            EXPECT_EQ(argument, c.argument) << c.text;
        } else {
            EXPECT_EQ(method, "unchanged") << c.text;
        }
    }
}

TEST(ButtonTest, TintFollowsPressAndInteractableButKeepsTheAuthoredColour) {
    Engine engine;
    auto* go = GameObject::Create("Button");
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    auto* button = go->AddComponent<Button>();
    // The handlers are called directly with a default event, so neither an EventSystem nor a hit
    // test takes part.
    PointerEventData e;
    button->OnPointerDown(e);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    button->OnPointerUp(e);
    EXPECT_EQ(image->tint(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
    // Tint and colour are stored apart: after three tint changes the colour set at the start is
    // intact.
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
