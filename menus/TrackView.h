#pragma once
#include <memory>
#include <string>

#include "data/Cup.h"
#include "data/OnSelectTrackArgs.h"
#include "data/Track.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace velmora {

/// One row of the career track list: thumbnail, medals, prize, laps and the lock.
class TrackView : public engine::Component {
    ENGINE_COMPONENT(TrackView)
public:
    static inline const engine::Color kUnlit{0.8f, 0.8f, 0.8f, 0.3f};
    static constexpr const char* kTutorialTrack = "01-tutorial";

    engine::Event<TrackView*, OnSelectTrackArgs> OnSelectTrack;

    void SetTrack(const Cup& season, std::shared_ptr<Track> track);
    /// A locked row still takes clicks: the list answers them with the refusal sound.
    void SetLock(bool locked);
    void PressButton();
    void UpdateSocialState();

    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Image> gold;
    engine::Ref<engine::Image> silver;
    engine::Ref<engine::Image> bronze;
    engine::Ref<engine::Image> collection;
    engine::Ref<engine::Text> trackName;
    engine::Ref<engine::Text> prize;
    engine::Ref<engine::Text> laps;
    /// The friend badge.
    engine::Ref<engine::GameObject> avatar;
    engine::Ref<engine::RawImage> userAvatar;
    engine::Ref<engine::Text> userName;
    engine::Ref<engine::Button> button;
    std::shared_ptr<Track> track;

private:
    void setChild(const char* name, bool value);
    bool _bound = false;
};

}  // namespace velmora
