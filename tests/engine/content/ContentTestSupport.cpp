/*
 * Binds the fixture types to the field names used in content files and prepares the state a
 * content test starts from. UseContentFixture first runs RegisterTestComponents, which goes
 * through the same types as the registration blocks, and then sets up the loaders, the root and
 * the probe journal.
 */
#include "ContentTestSupport.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"

namespace fixture {

ENGINE_REGISTER_STRUCT(Gear) { type.field("ratio", &Gear::ratio).field("shifter", &Gear::shifter); }

ENGINE_REGISTER_COMPONENT(Driver) {
    type.field("maxSpeed", &Driver::maxSpeed)
        .field("laps", &Driver::laps)
        .field("boost", &Driver::boost)
        .field("title", &Driver::title)
        .field("offset", &Driver::offset)
        .field("tilt", &Driver::tilt)
        .field("paint", &Driver::paint)
        .field("mode", &Driver::mode)
        .field("target", &Driver::target)
        .field("frontWheel", &Driver::frontWheel)
        .field("waypoints", &Driver::waypoints)
        .field("ratios", &Driver::ratios)
        .field("notes", &Driver::notes)
        .field("spare", &Driver::spare)
        .field("gear", &Driver::gear)
        .field("secret", &Driver::secret_);
}

// With the base registered, a SportDriver entry in a file can also set Driver fields such as
// maxSpeed.
ENGINE_REGISTER_COMPONENT(SportDriver) { type.base<Driver>().field("nitro", &SportDriver::nitro); }
// Here grip is bound to the setter, not the member, so a loaded value also raises gripChanges.
ENGINE_REGISTER_COMPONENT(Wheel) {
    type.field("radius", &Wheel::radius).field("owner", &Wheel::owner).field("grip", &Wheel::SetGrip);
}
ENGINE_REGISTER_COMPONENT(Menu) {}
ENGINE_REGISTER_COMPONENT(Button) { type.field("onClick", &Button::onClick); }
ENGINE_REGISTER_COMPONENT(Probe) { type.field("label", &Probe::label); }

void RegisterTestComponents() {
    ENGINE_LINK_STRUCT(Gear);
    ENGINE_LINK_COMPONENT(Driver);
    ENGINE_LINK_COMPONENT(SportDriver);
    ENGINE_LINK_COMPONENT(Wheel);
    ENGINE_LINK_COMPONENT(Menu);
    ENGINE_LINK_COMPONENT(Button);
    ENGINE_LINK_COMPONENT(Probe);
}

}  // namespace fixture

void UseContentFixture(const std::string& folder) {
    fixture::RegisterTestComponents();
    // Ignores the file's bytes, so a fixture picture need not be a real image.
    engine::Resources::RegisterLoader(fixture::FakeTexture::kAssetType, {".png"},
                                      [](const std::string&, const std::string&) {
                                          return std::make_shared<fixture::FakeTexture>();
                                      });
    engine::Resources::SetRoot(std::string(VELMORA_FIXTURES) + "/content/" + folder);
    engine::SceneLoader::Install();
    // The journal is one static list shared by all probes; without this, entries of an earlier
    // test would remain.
    fixture::Probe::journal().clear();
}
