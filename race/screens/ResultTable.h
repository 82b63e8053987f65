#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "race/screens/WinnerShareItemRenderer.h"

/// The standings page: the finishing order (filled by the HUD), the race picture and its share action, and
/// Next to the rewards page.
class ResultTable : public engine::Component {
    ENGINE_COMPONENT(ResultTable)
public:
    static constexpr float kButtonsDelay = 1.25f;
    static constexpr float kPreviewDelay = 0.75f;

    ResultTable();
    ResultTable(const ResultTable& other);

    engine::Ref<WinnerShareItemRenderer> _itemRenderer;
    engine::Ref<engine::Transform> _twitterTransform;
    engine::Ref<engine::Transform> _shareTransform;
    engine::Ref<engine::Transform> _everyplayTransform;
    engine::Ref<engine::Transform> _nextTransform;

    void nextButtonClick();
    /// The share action.
    void tweetButtonClick();
    void everyplayButtonClick();
    void showButtonsInvoker();
    void showNextButtonInvoker();
    void showSharePreviewInvoker();

    void Awake() override;
    void Start() override;

private:
    void registerMethods();
};
