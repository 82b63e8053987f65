/*
 * Builds mixers from code or JSON, keeps them by name and fades their group volumes towards
 * snapshots. Groups are addressed by slash paths and stored depth-first. TransitionTo records
 * start and target volumes; a timed fade also enters a shared list, which UpdateAll advances and
 * prunes. The registry owns its mixers, whereas the fade list holds only weak references and keeps
 * none alive.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/content/Resources.h"
#include "engine/platform/Json.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioMixer>>& registry() {
    static std::map<std::string, std::shared_ptr<AudioMixer>> mixers;
    return mixers;
}

// Mixers with a running transition, registered or not (a scene may hold one the registry has replaced).
std::vector<std::weak_ptr<AudioMixer>>& transitioning() {
    static std::vector<std::weak_ptr<AudioMixer>> list;
    return list;
}
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    auto mixer = std::make_shared<AudioMixer>(name);
    registry()[name] = mixer;
    return mixer;
}

// Looks in the registry first and only then among the resources; a name with no mixer file gives
// null.
std::shared_ptr<AudioMixer> AudioMixer::Get(const std::string& name) {
    auto it = registry().find(name);
    if (it != registry().end()) return it->second;
    AudioContent::Register();
    const std::string path = "sounds/" + name;
    if (name.empty() || Resources::FileFor(path, kAssetType).empty()) return nullptr;
    auto mixer = Resources::Load<AudioMixer>(path);
    // A file whose inner name differs from the requested one is still returned, but not stored
    // under the requested name, so the next Get for it goes to Resources again.
    if (mixer && mixer->name() == name) registry()[name] = mixer;
    return mixer;
}

// Sections are read in order of dependence: groups, then the snapshots that refer to them, then
// the start snapshot. Registration comes last, so a file that fails leaves the registry as it was.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& text, const std::string& where) {
    using JsonValue = nlohmann::ordered_json;
    auto fail = [&](const std::string& why) { return std::runtime_error("Mixer '" + where + "': " + why + "."); };
    try {
        ::engine::Json::CheckNesting(text);
    } catch (const JsonError& e) {
        throw fail(e.what());
    }
    // With exceptions switched off, bad syntax yields a discarded value, which the next check
    // reports under this mixer's label.
    JsonValue j = JsonValue::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw fail("not a JSON object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw fail("\"name\" must be a non-empty string");
    auto volumeOf = [&](const JsonValue& v, const std::string& what) {
        if (!v.is_number()) throw fail(what + " must be a number of dB");
        return v.get<float>();
    };
    auto mixer = std::make_shared<AudioMixer>(j["name"].get<std::string>());
    if (j.contains("groups")) {
        if (!j["groups"].is_object()) throw fail("\"groups\" must map group paths to dB");
        for (auto& [path, v] : j["groups"].items()) {
            if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
                throw fail("group path '" + path + "' is not a slash path");
            // AddGroup also creates missing parents. A parent listed later in the file is found
            // rather than duplicated, and receives its volume then.
            mixer->AddGroup(path)->SetVolume(volumeOf(v, "group '" + path + "'"));
        }
    }
    if (j.contains("snapshots")) {
        if (!j["snapshots"].is_object()) throw fail("\"snapshots\" must map names to group volumes");
        for (auto& [name, groups] : j["snapshots"].items()) {
            if (!groups.is_object()) throw fail("snapshot '" + name + "' must map group paths to dB");
            auto snapshot = mixer->AddSnapshot(name);
            for (auto& [path, v] : groups.items()) {
                // A typo here would leave a group deaf to the settings; refuse it rather than ignore it.
                if (!mixer->FindGroup(path)) throw fail("snapshot '" + name + "' names unknown group '" + path + "'");
                snapshot->SetVolume(path, volumeOf(v, "snapshot '" + name + "' group '" + path + "'"));
            }
        }
    }
    // Every section but the name is optional, so without this check a misspelt key would pass for
    // an absent section.
    for (auto& [key, v] : j.items()) {
        if (key != "name" && key != "groups" && key != "snapshots" && key != "startSnapshot")
            throw fail("unknown key '" + key + "'");
    }
    if (j.contains("startSnapshot")) {
        auto start = j["startSnapshot"].is_string() ? mixer->FindSnapshot(j["startSnapshot"].get<std::string>()) : nullptr;
        if (!start) throw fail("\"startSnapshot\" must name one of its snapshots");
        start->TransitionTo(0.0f);
    }
    registry()[mixer->name()] = mixer;
    return mixer;
}

void AudioMixer::Unregister(const std::string& name) { registry().erase(name); }

void AudioMixer::UpdateAll(float deltaSeconds) {
    // Works on a copy, so a transition started during the loop can add to the shared list without
    // invalidating the iteration. Pruning then runs on the shared list itself and keeps such
    // newcomers.
    auto list = transitioning();
    for (auto& w : list)
        if (auto mixer = w.lock()) mixer->Update(deltaSeconds);
    std::erase_if(transitioning(), [](const std::weak_ptr<AudioMixer>& w) {
        auto mixer = w.lock();
        return !mixer || !mixer->isTransitioning();
    });
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

// Creates the parents first by recursion. The mixer must already be owned by a shared_ptr, or
// weak_from_this gives the group an empty link back.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto existing = FindGroup(path)) return existing;
    std::shared_ptr<AudioMixerGroup> parent;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) parent = AddGroup(path.substr(0, slash));
    auto group = std::make_shared<AudioMixerGroup>(path, parent, weak_from_this());
    // Keep depth-first order: a new child goes after everything already below its parent.
    size_t at = groups_.size();
    if (parent) {
        size_t i = 0;
        while (i < groups_.size() && groups_[i] != parent) ++i;
        ++i;
        // The closing slash keeps "Master/MusicBox" from counting as a child of "Master/Music".
        // With Master, Master/Music, Master/Music/A and Master/Effects stored, adding
        // Master/Music/B skips A and inserts at index 3, before Effects.
        const std::string prefix = parent->path() + "/";
        while (i < groups_.size() && groups_[i]->path().rfind(prefix, 0) == 0) ++i;
        at = i;
    }
    groups_.insert(groups_.begin() + static_cast<std::ptrdiff_t>(at), group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& path) const {
    for (auto& g : groups_)
        if (g->path() == path) return g;
    return nullptr;
}

// Matches the text anywhere in the path, so an empty string returns every group.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(const std::string& name) {
    if (auto existing = FindSnapshot(name)) return existing;
    auto snapshot = std::make_shared<AudioMixerSnapshot>(name, weak_from_this());
    snapshots_.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    for (auto& s : snapshots_)
        if (s->name() == name) return s;
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float timeToReach) {
    current_ = FindSnapshot(snapshot.name());
    Transition t;
    for (auto& [path, db] : snapshot.volumes()) {
        auto group = FindGroup(path);
        if (!group) continue;
        // Starting from the present volume lets a new transition take over a running one without a
        // jump. Groups the new snapshot doesn't name stay where the old fade left them.
        t.from[path] = group->volume();
        t.to[path] = db;
    }
    t.duration = std::isnan(timeToReach) ? 0.0f : timeToReach;
    t.active = true;
    transition_ = std::move(t);
    if (transition_.duration <= 0) {
        apply(1.0f);
        return;
    }
    auto self = weak_from_this();
    auto& list = transitioning();
    // Compares ownership, so no lock is needed. A mixer listed twice would advance twice per
    // UpdateAll and finish its fade early.
    bool listed = std::any_of(list.begin(), list.end(), [&](auto& w) { return !w.owner_before(self) && !self.owner_before(w); });
    if (!listed && !self.expired()) list.push_back(self);
}

void AudioMixer::Update(float deltaSeconds) {
    if (!transition_.active) return;
    // A zero or negative step doesn't move the clock.
    if (deltaSeconds > 0) transition_.elapsed += deltaSeconds;
    apply(transition_.duration > 0 ? transition_.elapsed / transition_.duration : 1.0f);
}

// From -20 dB to 0 dB over 2 s, 0.5 s gives t = 0.25 and -15 dB. A frame that overshoots is
// clamped to the target and ends the transition.
void AudioMixer::apply(float t) {
    if (t >= 1.0f) {
        t = 1.0f;
        transition_.active = false;
    }
    // Linear in dB, as a mixer fader moves.
    for (auto& [path, to] : transition_.to) {
        if (auto group = FindGroup(path)) group->SetVolume(transition_.from[path] + (to - transition_.from[path]) * t);
    }
}

}  // namespace engine
