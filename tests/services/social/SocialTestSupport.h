#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/InstallSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/sdk/social/SocialNetwork.h"
#include "framework/services/ServiceManager.h"
#include "services/BackendServer.h"
#include "services/ServicesTestSupport.h"
#include "services/backend/BackendService.h"
#include "services/social/FBDataManager.h"

namespace social_test {

// A made-up key for these tests only.
constexpr const char* kTestKey = "Sx4-test-L2";

/// A scratch data folder with the social stand-in's profile and friends, a loopback backend registered in the
/// service registry, and fresh social caches.
class SocialFixture {
public:
    SocialFixture() {
        // The address, key and timeout are set before the BackendService component is created, so
        // it never starts with other values.
        engine::InstallSettings::Set("backend.url", server.baseUrl());
        engine::InstallSettings::Set("backend.key", kTestKey);
        engine::InstallSettings::Set("backend.timeout", "2");
        WriteData(nlohmann::json::array({{{"id", "a"}}, {{"id", "b"}}}));
        engine::sdk::SocialNetwork::Reset();
        auto* backend = engine::GameObject::Create("BackendService")->AddComponent<velmora::BackendService>();
        velmora::ServiceManager::AddService(backend);
    }
    // The social network's state is static and would reach the next test. This body runs before
    // the members are destroyed, so the engine and data folder still exist.
    ~SocialFixture() { engine::sdk::SocialNetwork::Reset(); }

    /// The player "me-1" with the given friend records.
    void WriteData(const nlohmann::json& friends, nlohmann::json user = nullptr) {
        // A null user stands for the default player, so this method cannot write a record whose
        // user is null.
        if (user.is_null()) user = {{"id", "me-1"}, {"first_name", "Ada"}, {"last_name", "Quill"}};
        nlohmann::json data = {{"user", user}, {"friends", friends}};
        engine::FileSystem::WriteAllText(engine::FileSystem::DataPath("social.json"), data.dump());
    }
    void WritePicture(const std::string& id) {
        engine::FileSystem::CreateDirectories(engine::FileSystem::DataPath("social-pictures"));
        const auto png = TwoByTwoPng();
        // The string is built from the byte range because a PNG contains zero bytes, at which a C
        // string would end.
        engine::FileSystem::WriteAllText(engine::FileSystem::DataPath("social-pictures/" + id + ".png"),
                                         std::string(png.begin(), png.end()));
    }
    static std::vector<std::uint8_t> TwoByTwoPng() {
        engine::Texture2D t(2, 2, engine::TextureFormat::RGBA32);
        t.SetPixel(0, 0, engine::Color32(255, 0, 0, 255));
        return t.EncodeToPNG();
    }
    /// Frames until the social and backend answers have settled.
    void Settle(int frames = 30) {
        // The default 30 frames advance the engine by half a second but also sleep for at least
        // 150 ms, which gives the loopback server's answers real time to arrive.
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    bool PumpUntil(const std::function<bool()>& done) { return services_test::PumpUntil(engine, done); }
    std::vector<services_test::BackendServer::Posted> PostedTo(const std::string& endpoint) const {
        std::vector<services_test::BackendServer::Posted> out;
        // Matches the whole path, so "score-get.php" finds only "/resources/vl/score-get.php". The
        // entries are copies and stay valid when more requests come in.
        for (auto& p : server.posted())
            if (p.path == "/resources/vl/" + endpoint) out.push_back(p);
        return out;
    }
    static std::string Field(const services_test::BackendServer::Posted& p, const std::string& name) {
        for (const auto& [k, v] : p.fields)
            if (k == name) return v;
        return "<none>";
    }

    // The order matters: the folder and server exist before the engine is built, and they are
    // destroyed after it.
    services_test::TempDataDir dataDir;
    services_test::BackendServer server;
    engine::Engine engine;
    engine::LogCapture log;
};

}  // namespace social_test
