#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velmora {

class BackendService;
class ProgressCollection;

/// The backend test scene: runs each of the seven requests once, one after another from the previous reply,
/// and logs every reply. A failed request ends the chain.
class BackendServiceTest : public engine::Component {
    ENGINE_COMPONENT(BackendServiceTest)
public:
    /// Install setting of the social-network user whose stored save is fetched; `_userId` when unset.
    static constexpr const char* kSaveUserSetting = "backendTest.saveUserId";
    /// The longest part of a stored text that goes into the log.
    static constexpr std::size_t kLoggedDataLimit = 512;

    void Awake() override;
    void Start() override;

    /// A new client on a new object "BackendService", registered in place of any other.
    static BackendService* registerBackend();
    /// "[" + the friends' records joined by ", " + "]", or "null" when the reply had none.
    static std::string friendsText(const ProgressCollection& response);
    /// At most kLoggedDataLimit bytes, not cut inside a UTF-8 sequence.
    static std::string loggable(const std::string& text);

    bool mockFacebook = true;
    std::string _userId = "1";
    engine::Ref<BackendService> _backendService;

private:
    void authenticate();
    void setReplay();
    void setSave();
    void setScore();
    void getReplay();
    void getSave();
    void getScore();
    /// The live client, or null (after a warning) when it is gone.
    BackendService* backend();
};

}  // namespace velmora
