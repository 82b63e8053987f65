/*
 * Walks through the backend's requests as a chain of callbacks: authenticate, store a replay, a
 * save and a score, then fetch each of them in the same order. Each step only sends its request;
 * the reply handler logs the status and calls the next step. The status is not examined, so any
 * reply object moves the chain on, while a null one stops it. registerBackend and friendsText also
 * serve the stress test.
 */
#include "devtools/BackendServiceTest.h"

#include "devtools/DevOnly.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/InstallSettings.h"
#include "framework/services/ServiceManager.h"
#include "services/backend/AuthenticationData.h"
#include "services/backend/BackendService.h"
#include "services/backend/ProgressCollection.h"
#include "services/backend/ReplayData.h"
#include "services/backend/SaveData.h"

namespace velmora {

namespace {
/// A reply callback that reaches the test only while it lives: replies outlast the scene.
template <class T>
BackendService::Callback<T> whileAlive(BackendServiceTest* test, void (*handle)(BackendServiceTest&, const T&)) {
    // The handler receives the component as an argument, because a plain function pointer cannot
    // capture it; the liveness check below therefore covers every step of the chain.
    engine::Ref<BackendServiceTest> self(test);
    return [self, handle](std::shared_ptr<T> response) {
        BackendServiceTest* live = self.get();
        // Ends the chain without a log line of its own; the last response logged tells which step
        // got no usable answer.
        if (live == nullptr || response == nullptr) return;
        handle(*live, *response);
    };
}

void warn(const std::string& text) { engine::Log::Warning(text); }
}  // namespace

// The client is a component, so it needs a game object to live on. Each call creates another
// object, so one call per test scene, from Awake, is enough.
BackendService* BackendServiceTest::registerBackend() {
    engine::GameObject* go = engine::GameObject::Create("BackendService");
    return ServiceManager::AddService(go->AddComponent<BackendService>());
}

std::string BackendServiceTest::friendsText(const ProgressCollection& response) {
    if (!response.friends) return "null";
    std::string text = "[";
    // The opening bracket makes the length 1, so the first record gets no comma and later ones do;
    // an empty list gives "[]".
    for (const ProgressData& f : *response.friends) text += (text.size() > 1 ? ", " : "") + f.ToString();
    return text + "]";
}

std::string BackendServiceTest::loggable(const std::string& text) {
    if (text.size() <= kLoggedDataLimit) return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to that character's
    // first byte. A three-byte character at offsets 511 to 513 is left out whole and 511 bytes
    // remain. Index 512 is valid because the text is longer than the limit.
    std::size_t end = kLoggedDataLimit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

void BackendServiceTest::Awake() { _backendService = registerBackend(); }

void BackendServiceTest::Start() {
    if (!mockFacebook) {
        warn("Not implemented");
        return;
    }
    if (!DevOnly::allowed("BackendServiceTest")) return;
    authenticate();
}

// Checked anew at every step, since the client may be destroyed before the next request; the chain
// then stops with a warning.
BackendService* BackendServiceTest::backend() {
    BackendService* service = _backendService.get();
    if (service == nullptr) warn("BackendServiceTest: the backend client is gone");
    return service;
}

void BackendServiceTest::authenticate() {
    if (auto* b = backend())
        b->Authenticate<AuthenticationData>(_userId, whileAlive<AuthenticationData>(this, [](BackendServiceTest& t, const AuthenticationData& r) {
            warn("AuthenticateResponse(): " + r.status);
            t.setReplay();
        }));
}

// Stores the replay under the same number 1 that getReplay asks for later, which is why the fetch
// waits until this reply is in.
void BackendServiceTest::setReplay() {
    if (auto* b = backend())
        b->SetReplay<BaseResponse>(_userId, 1, 3600, "Replay 3600 ms for Track 1",
                                   whileAlive<BaseResponse>(this, [](BackendServiceTest& t, const BaseResponse& r) {
                                       warn("SetReplayResponse(): " + r.status);
                                       t.setSave();
                                   }));
}

void BackendServiceTest::setSave() {
    if (auto* b = backend())
        b->SetSave<BaseResponse>(_userId, "Save for Player", whileAlive<BaseResponse>(this, [](BackendServiceTest& t, const BaseResponse& r) {
            warn("SetSaveResponse(): " + r.status);
            t.setScore();
        }));
}

void BackendServiceTest::setScore() {
    if (auto* b = backend())
        b->SetScore<BaseResponse>(_userId, 1, 1, 1, 1, 1, whileAlive<BaseResponse>(this, [](BackendServiceTest& t, const BaseResponse& r) {
            warn("SetScoreResponse(): " + r.status);
            t.getReplay();
        }));
}

void BackendServiceTest::getReplay() {
    if (auto* b = backend())
        b->GetReplay<ReplayData>(_userId, 1, whileAlive<ReplayData>(this, [](BackendServiceTest& t, const ReplayData& r) {
            warn("GetReplayResponse(): " + r.id + " / " + r.status);
            warn("response.data = " + loggable(r.data));
            t.getSave();
        }));
}

void BackendServiceTest::getSave() {
    // The setting may name a different user from the one setSave wrote for, so the text fetched
    // need not be "Save for Player".
    const std::string user = engine::InstallSettings::Get(kSaveUserSetting, _userId);
    if (auto* b = backend())
        b->GetSave<SaveData>(user, whileAlive<SaveData>(this, [](BackendServiceTest& t, const SaveData& r) {
            warn("GetSaveResponse(): " + r.id + " / " + r.status);
            warn("response.data = " + loggable(r.data));
            t.getScore();
        }));
}

// The last link: its handler starts no further request, so it leaves the component argument
// unnamed.
void BackendServiceTest::getScore() {
    if (auto* b = backend())
        b->GetScore<ProgressCollection>(_userId, {"1", "2", "3"},
                                        whileAlive<ProgressCollection>(this, [](BackendServiceTest&, const ProgressCollection& r) {
                                            warn("GetScoreResponse(): " + r.id + " / " + r.status);
                                            warn("response.friends = " + friendsText(r));
                                            // A reply without the list has no friends to go through.
                                            if (r.friends) {
                                                for (const ProgressData& f : *r.friends) {
                                                    warn("friend.id = " + f.id);
                                                    warn("friend.track = " + std::to_string(f.track));
                                                    warn("friend.copper = " + std::to_string(f.copper));
                                                    warn("friend.silver = " + std::to_string(f.silver));
                                                    warn("friend.gold = " + std::to_string(f.gold));
                                                }
                                            }
                                            // Reached even when the friends list is absent, so
                                            // this line marks a chain that ran to its end.
                                            warn("Done");
                                        }));
}

ENGINE_REGISTER_COMPONENT(BackendServiceTest) {
    type.field("mockFacebook", &BackendServiceTest::mockFacebook).field("_userId", &BackendServiceTest::_userId);
}

}  // namespace velmora
