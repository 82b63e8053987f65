/*
 * Describes to the content reader which named fields of waypoints, graph paths, level info and
 * road surfaces can be set from JSON. Most fields are bound by member pointer through the
 * registration chains. The level rectangle and the four surfaces need their own readers, so
 * bindings for them are built by hand and appended to LevelInfo's type record once that type is
 * registered.
 */
#include "track/TrackGraphContent.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/render/Texture2D.h"
#include "track/GraphPath.h"
#include "track/LevelInfo.h"
#include "track/RoadSurface.h"
#include "track/Waypoint.h"

namespace velmora {

namespace {
using engine::FieldReader;
using Json = nlohmann::ordered_json;

/// A surface field reads into the level's own surface: cars compare surfaces by identity, so the object
/// the level created is kept and only its values change.
engine::FieldBinding surfaceField(const char* name, std::shared_ptr<RoadSurface> LevelInfo::*member) {
    // The lambda captures the member pointer by value, so the binding stays valid after this
    // function returns and one reader serves all four surfaces.
    return {name, [member](void* object, const Json& j, FieldReader& r) {
                // The untyped pointer is turned back into a Component first and only then into
                // LevelInfo, because a cast straight from void* would skip any base-class pointer
                // adjustment.
                auto* info = static_cast<LevelInfo*>(static_cast<engine::Component*>(object));
                std::shared_ptr<RoadSurface>& surface = info->*member;
                // A surface is created only where the level has none; replacing an existing one
                // would leave other holders of the pointer with a different object.
                if (!surface) surface = std::make_shared<RoadSurface>();
                engine::content_detail::readField(j, *surface, r);
            }, {}};
}

/// The level's area as [x, y, width, height].
engine::FieldBinding rectField(const char* name, engine::Rect LevelInfo::*member) {
    return {name, [member](void* object, const Json& j, FieldReader& r) {
                auto* info = static_cast<LevelInfo*>(static_cast<engine::Component*>(object));
                engine::Vector4 v(0, 0, 0, 0);
                // readField reports problems through the reader, so the error count is compared
                // before and after. With 2 errors before and 3 after, levelRect keeps its old
                // value, while errors from earlier fields do not block a good rectangle.
                const size_t before = r.errorCount();
                engine::content_detail::readField(j, v, r);
                if (r.errorCount() == before) info->*member = engine::Rect(v.x, v.y, v.z, v.w);
            }, {}};
}
}  // namespace

void TrackGraphContent::Register() {
    engine::StructRegistration<RoadSurface>("RoadSurface")
        .field("roadChanel", &RoadSurface::roadChanel)
        .field("traction", &RoadSurface::traction)
        .field("viscosity", &RoadSurface::viscosity)
        .field("skidmarksMinVelocity", &RoadSurface::skidmarksMinVelocity)
        .field("skidmarksColor", &RoadSurface::skidmarksColor)
        .field("skidSound", &RoadSurface::skidSound)
        .field("emitParticles", &RoadSurface::emitParticles)
        .field("rate", &RoadSurface::rate);

    engine::ComponentRegistration<Waypoint>("Waypoint")
        .field("PrevWaypoints", &Waypoint::PrevWaypoints)
        .field("NextWaypoints", &Waypoint::NextWaypoints)
        .field("IsStart", &Waypoint::IsStart);
    engine::ComponentRegistration<GraphPath>("GraphPath").field("Priority", &GraphPath::Priority);

    // The quoted keys are the content format, spelling included; renaming one stops existing files
    // from matching it.
    engine::ComponentRegistration<LevelInfo>("LevelInfo")
        .field("wather", &LevelInfo::wather)
        .field("isNight", &LevelInfo::isNight)
        .field("miniMapTexture", &LevelInfo::miniMapTexture)
        .field("infoMap", &LevelInfo::infoMap);
    // Surfaces are shared objects and the area a plain rectangle, neither of which the generic reader knows.
    auto& fields = const_cast<engine::ComponentTypeInfo*>(engine::ComponentRegistry::Find(typeid(LevelInfo)))->fields;
    // Find is dereferenced at once, so this has to stay after the LevelInfo registration. The cast
    // is needed because the registry hands out a const record.
    fields.push_back(rectField("levelRect", &LevelInfo::levelRect));
    fields.push_back(surfaceField("redChanelSurface", &LevelInfo::redChanelSurface));
    fields.push_back(surfaceField("greenChanelSurface", &LevelInfo::greenChanelSurface));
    fields.push_back(surfaceField("blueChanelSurface", &LevelInfo::blueChanelSurface));
    fields.push_back(surfaceField("alphaChanelSurface", &LevelInfo::alphaChanelSurface));
}

}  // namespace velmora
