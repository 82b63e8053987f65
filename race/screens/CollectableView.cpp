/*
 * Shows a collected/total counter for a short time after each pickup. RaceManager's OnCollectItem
 * event writes the new count and sets a hide time, Update compares that time with the clock, and
 * both switch visibility through setShown. setShown keeps _isHidden and the animator's "IsActive"
 * parameter in step, so Update hides the counter once per showing.
 */
#include "race/screens/CollectableView.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Formatter.h"
#include "framework/services/SceneSearch.h"
#include "race/flow/RaceManager.h"

void CollectableView::Start() {
    if (!raceManager) raceManager = velmora::SceneSearch::FindFirst<RaceManager>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    // A counter authored without states of its own shows its children exactly while "IsActive" is set.
    if (auto* a = animator.get(); a != nullptr && a->currentState().empty()) {
        // Switches the children of the animator's object and leaves that object itself active.
        auto showChildren = [](engine::Animator& anim, bool value) {
            for (engine::Transform* child : anim.transform()->children()) child->gameObject()->SetActive(value);
        };
        a->AddState("Shown", [](engine::Animator& anim) { return anim.GetBool("IsActive"); },
                    [showChildren](engine::Animator& anim) { showChildren(anim, true); });
        a->AddState("Hidden", [](engine::Animator& anim) { return !anim.GetBool("IsActive"); },
                    [showChildren](engine::Animator& anim) { showChildren(anim, false); });
    }
    if (auto* rm = raceManager.get()) rm->OnCollectItem.Add(this, &CollectableView::OnCollectItemHandler);
    // Brings the animator in line with _isHidden, which starts as true.
    setShown(false);
}

void CollectableView::OnCollectItemHandler(int collected, int total) {
    if (_isHidden) setShown(true);
    // Each pickup sets the hide time afresh: one at 10.0 s hides after 12.0 s, and another at 11.0
    // s moves that to 13.0 s, or to 14.0 s if it completes the total.
    _hiddenTime = engine::Time::time() + (collected == total ? kShowTimeAll : kShowTime);
    if (auto* t = text.get()) t->SetText(engine::Formatter::Format("{0}/{1}", collected, total));
    if (auto* anim = textAnim.get()) anim->Play("Play");
}

void CollectableView::Update() {
    if (!_isHidden && engine::Time::time() > _hiddenTime) setShown(false);
}

void CollectableView::setShown(bool value) {
    _isHidden = !value;
    if (auto* a = animator.get()) a->SetBool("IsActive", value);
}

ENGINE_REGISTER_COMPONENT(CollectableView) {
    type.field("text", &CollectableView::text).field("textAnim", &CollectableView::textAnim);
}
