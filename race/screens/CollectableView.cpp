#include "race/screens/CollectableView.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Formatter.h"
#include "framework/services/SceneSearch.h"
#include "race/flow/RaceManager.h"

void CollectableView::Start() {
    if (!raceManager) raceManager = velmora::SceneSearch::FindFirst<RaceManager>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    if (auto* rm = raceManager.get()) rm->OnCollectItem.Add(this, &CollectableView::OnCollectItemHandler);
    setShown(false);
}

void CollectableView::OnCollectItemHandler(int collected, int total) {
    if (_isHidden) setShown(true);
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
