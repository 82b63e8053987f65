/*
 * Binds the names used in scene files to C++ members, so that UI components can be filled from
 * data, and registers the loader that turns .png files into sprites. One pass does it all: first
 * the loader, then the plain structs that components hold as fields, then the components
 * themselves. Each binding pairs a string with a member pointer, so it names the member itself and
 * not a setter with its clamping or notifications. Small templates hold the fields that several
 * component types share.
 */
#include "engine/ui/UiContent.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// T has to derive from Graphic. Only public members can be listed here: the friendship granted to
// UiContent does not extend to free functions, so members with restricted access are named inside
// Register.
template <class T>
void graphicFields(ComponentRegistration<T>& type) {
    type.field("raycastTarget", &Graphic::raycastTarget);
}

// The fields come from two base levels, LayoutGroup and HorizontalOrVerticalLayoutGroup. One added
// here reaches both the horizontal and the vertical group.
template <class T>
void layoutGroupFields(ComponentRegistration<T>& type) {
    type.field("padding", &LayoutGroup::padding)
        .field("childAlignment", &LayoutGroup::childAlignment)
        .field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// Adapts Sprite::LoadFromFile to the loader signature; the second argument is not used. A null
// result is passed on, so a PNG that cannot be read yields a null asset.
std::shared_ptr<Asset> loadSprite(const std::string& file, const std::string&) { return Sprite::LoadFromFile(file); }

}  // namespace

void UiContent::Register() {
    Resources::RegisterLoader(Sprite::kAssetType, {".png"}, loadSprite);

    // Element type of the persistentCalls lists that Button and Toggle bind further down.
    StructRegistration<PersistentCall>("PersistentCall")
        .field("target", &PersistentCall::target)
        .field("method", &PersistentCall::method)
        .field("argument", &PersistentCall::argument)
        .field("handler", &PersistentCall::handler);
    // Type of the "colors" field of Button and Toggle.
    StructRegistration<Selectable::ColorBlock>("ColorBlock")
        .field("normalColor", &Selectable::ColorBlock::normalColor)
        .field("highlightedColor", &Selectable::ColorBlock::highlightedColor)
        .field("pressedColor", &Selectable::ColorBlock::pressedColor)
        .field("disabledColor", &Selectable::ColorBlock::disabledColor)
        .field("colorMultiplier", &Selectable::ColorBlock::colorMultiplier);
    // Type of the "padding" field in layoutGroupFields.
    StructRegistration<LayoutGroup::Padding>("Padding")
        .field("left", &LayoutGroup::Padding::left)
        .field("right", &LayoutGroup::Padding::right)
        .field("top", &LayoutGroup::Padding::top)
        .field("bottom", &LayoutGroup::Padding::bottom);

    // "anchoredPosition" is bound to the stored member, so this path does not run
    // SetAnchoredPosition.
    ComponentRegistration<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
    ComponentRegistration<Canvas>("Canvas")
        .field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("sortingOrder", &Canvas::sortingOrder);
    ComponentRegistration<CanvasScaler>("CanvasScaler")
        .field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    ComponentRegistration<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // A named variable and not a temporary, because graphicFields takes a non-const reference,
    // which a temporary cannot bind to. Text, RawImage and the two layout groups follow the same
    // pattern.
    ComponentRegistration<Image> image("Image");
    graphicFields(image);
    image.field("color", &Image::color_)
        .field("sprite", &Image::sprite_)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect);
    ComponentRegistration<RawImage> raw("RawImage");
    graphicFields(raw);
    raw.field("color", &RawImage::color_);
    ComponentRegistration<Text> text("Text");
    graphicFields(text);
    // text_ is private to Text and reachable here through its friend declaration; a new private
    // field needs no further access.
    text.field("color", &Text::color_)
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .field("lineSpacing", &Text::lineSpacing)
        .field("supportRichText", &Text::supportRichText)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize);

    ComponentRegistration<Button> button("Button");
    // interactable_ is private to Selectable, whose own friend declaration opens it here for
    // Button, Toggle and Slider alike. Friendship is not inherited, so Toggle and Slider each
    // declare it again for their own private members. The scene name "onClick" stands for the list
    // persistentCalls, not for a member of that name.
    button.field("interactable", &Button::interactable_)
        .field("transition", &Button::transition)
        .field("colors", &Button::colors)
        .field("targetGraphic", &Button::targetGraphic)
        .field("onClick", &Button::persistentCalls);
    ComponentRegistration<Toggle> toggle("Toggle");
    // isOn_ is bound directly, so a loaded state does not pass through SetIsOn and its
    // notifications. "onValueChanged" leads to persistentCalls; the Event member of the same name
    // is for listeners added in code and is not bound.
    toggle.field("interactable", &Toggle::interactable_)
        .field("transition", &Toggle::transition)
        .field("colors", &Toggle::colors)
        .field("targetGraphic", &Toggle::targetGraphic)
        .field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::persistentCalls);
    // Membership is bound from the other side, by the "group" field of each Toggle; the toggles_
    // list is not a scene field.
    ComponentRegistration<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // Range and value are bound as three independent numbers. SetValue, which clamps and rounds,
    // is not part of this path, so data should hold a value that already lies between minValue and
    // maxValue.
    ComponentRegistration<Slider>("Slider")
        .field("interactable", &Slider::interactable_)
        .field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
    // Only settings are bound; velocity and drag state start from their in-class defaults. A
    // viewport left null makes the component's own rectangle the view.
    ComponentRegistration<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // Registered under its name with no fields to bind, as is Animator at the end.
    ComponentRegistration<RectMask2D>("RectMask2D");

    // Both layout groups take their whole field list from the shared template, so their scene data
    // has the same shape.
    ComponentRegistration<HorizontalLayoutGroup> h("HorizontalLayoutGroup");
    layoutGroupFields(h);
    ComponentRegistration<VerticalLayoutGroup> v("VerticalLayoutGroup");
    layoutGroupFields(v);
    ComponentRegistration<LayoutElement>("LayoutElement")
        .field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
    ComponentRegistration<ContentSizeFitter>("ContentSizeFitter")
        .field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
    ComponentRegistration<Animator>("Animator");
}

}  // namespace engine
