/*
 * Checks the timing, camera choice and event delivery of the snapshot controller with a backend
 * that needs no display. A requester subscribes to the completion event and activates the rig; the
 * controller switches on one random camera, waits half a second, then delivers the picture and
 * switches the camera off. Time moves only when a test runs frames, at 60 a second, so each delay
 * can be checked to within a frame. The remaining tests cover overlapping requests, missing or
 * destroyed cameras and requesters, and the layout of a canvas for the picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SnapshotTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "services/snapshots/PaparazzoController.h"
#include "services/snapshots/ScreenshotData.h"

using namespace engine;
using namespace snapshots_test;
using velmora::PaparazzoController;
using velmora::ScreenshotData;

namespace {

// Receives snapshots the way the share panels do: removes itself and keeps what it got.
class Requester : public Component {
    ENGINE_COMPONENT(Requester)
public:
    PaparazzoController* paparazzo = nullptr;
    std::vector<std::shared_ptr<ScreenshotData>> received;
    std::vector<std::string> texts;
    std::vector<double> times;
    int* calls = nullptr;  // outlives the requester
    void onScreenshotReady(std::shared_ptr<ScreenshotData> data) {
        if (calls) ++*calls;
        // Removes the handler while the event is still calling it, so the event has to allow
        // changes to its listeners during a call.
        paparazzo->onCompleteEvent.Remove(this, &Requester::onScreenshotReady);
        received.push_back(data);
        texts.push_back(data->caption + "|" + data->text);
        times.push_back(Time::time());
    }
    // Subscribes before activating, as the handler is what ends the subscription once the picture
    // arrives.
    void ask(const std::string& caption, const std::string& text) {
        paparazzo->onCompleteEvent.Add(this, &Requester::onScreenshotReady);
        paparazzo->activate(caption, text, false);
    }
};

class PaparazzoControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.AddModule(&render_);
        engine_.AddModule(&ui_);
    }
    void TearDown() override {
        // The modules are members declared after the engine and so are destroyed before it. They
        // are taken out here so the engine isn't left with pointers to them.
        engine_.RemoveModule(&ui_);
        engine_.RemoveModule(&render_);
    }
    Requester* makeRequester(PaparazzoController* p) {
        auto* r = GameObject::Create("Requester")->AddComponent<Requester>();
        r->paparazzo = p;
        return r;
    }
    // Adding 0.5 rounds to the nearest whole frame: 0.45 s is 27 frames and 0.1 s is 6, whatever
    // the small float error in the product.
    void runSeconds(float s) { engine_.RunFrames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }

    Engine engine_;
    // Must stay above the render module, which is built on it.
    NullRenderBackend backend_;
    RenderModule render_{backend_};
    UiModule ui_;
};

// The cameras are switched off when the controller is added, yet all of them must be found, in the
// order they were created. The snapshot data with its 800-pixel texture exists before any picture
// is requested.
TEST_F(PaparazzoControllerTest, CreationCollectsInactiveCamerasAndLogsTheirCount) {
    LogCapture log;
    Rig rig = makeRig(2);
    ASSERT_EQ(rig.controller->cameras().size(), 2u);
    EXPECT_EQ(rig.controller->cameras()[0].get(), rig.cameras[0]);
    EXPECT_EQ(rig.controller->cameras()[1].get(), rig.cameras[1]);
    EXPECT_TRUE(log.contains("cameraIndexList.Count = 2"));
    ASSERT_NE(rig.controller->getScreenShotData(), nullptr);
    EXPECT_EQ(rig.controller->getScreenShotData()->texture()->width(), 800);
}

TEST_F(PaparazzoControllerTest, OneSnapshotHalfASecondLaterWithTheTextsAndTheCameraSwitchedOff) {
    Screen::SetSize(320, 200);  // the picture keeps its own size
    Rig rig = makeRig(2);
    rig.root->SetActive(false);
    Requester* req = makeRequester(rig.controller);
    LogCapture log;
    double start = Time::time();
    req->ask("vehicleName", "shareString");
    EXPECT_TRUE(rig.root->activeSelf()) << "activating switches the rig on";
    EXPECT_EQ(activeCameras(rig), 1);
    EXPECT_TRUE(log.contains("PaparazzoController::chooseCamera()"));

    // 27 frames are short of the 30 that make half a second. The 6 more below bring it to 33, so
    // the picture must fall in between.
    runSeconds(0.45f);
    EXPECT_TRUE(req->received.empty());
    runSeconds(0.1f);
    ASSERT_EQ(req->received.size(), 1u);
    EXPECT_NEAR(req->times[0] - start, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(req->texts[0], "vehicleName|shareString");
    EXPECT_TRUE(log.contains("PaparazzoController::makePictureInvoker()"));
    const auto& data = req->received[0];
    EXPECT_EQ(data->texture()->width(), 800);
    EXPECT_EQ(data->texture()->height(), 400);
    EXPECT_EQ(data->texture()->format(), TextureFormat::RGB24);
    EXPECT_FALSE(data->texture()->mipmaps());
    EXPECT_EQ(data->renderTexture()->width(), 800);
    EXPECT_EQ(data->renderTexture()->height(), 400);
    EXPECT_EQ(data->renderTexture()->depth(), 16);
    EXPECT_FALSE(data->renderTexture()->IsCreated()) << "the target's memory is released after reading";
    EXPECT_EQ(activeCameras(rig), 0);
    for (auto* c : rig.cameras) EXPECT_EQ(c->targetTexture(), nullptr) << "pointed back at the screen";
    EXPECT_FALSE(rig.controller->onCompleteEvent.HasListeners()) << "the handler removed itself";

    // Another second without a request shows that the timed step doesn't repeat.
    runSeconds(1.0f);
    EXPECT_EQ(req->received.size(), 1u) << "one request, one picture";
}

TEST_F(PaparazzoControllerTest, TwoCallsCloseTogetherGiveOneSnapshotWithTheSecondTextsAndNoCameraLeftOn) {
    // Several seeds, so that the second call also picks a camera other than the first one's.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Random::InitState(seed);
        Rig rig = makeRig(3);
        Requester* req = makeRequester(rig.controller);
        double start = Time::time();
        req->ask("first", "a");
        runSeconds(0.2f);
        rig.controller->activate("second", "b", false);
        EXPECT_EQ(activeCameras(rig), 1) << "seed " << seed << ": the replaced camera is switched off";
        // 12 and 24 frames put this 0.6 s after the first call but only 0.4 s after the second. A
        // second call that restarted the wait would have delivered nothing yet.
        runSeconds(0.4f);
        ASSERT_EQ(req->received.size(), 1u) << "seed " << seed;
        EXPECT_NEAR(req->times[0] - start, 0.5, 1.0 / 60 + 1e-6) << "timed from the first call";
        EXPECT_EQ(req->texts[0], "second|b");
        EXPECT_EQ(activeCameras(rig), 0) << "seed " << seed;
        // Long enough for a picture timed from the second call to turn up as well, if that call
        // had scheduled one of its own.
        runSeconds(1.0f);
        EXPECT_EQ(req->received.size(), 1u);
        // Destroyed at once, so that the next seed starts without this rig and its requester.
        Object::DestroyImmediate(rig.root);
        Object::DestroyImmediate(req->gameObject());
    }
}

TEST_F(PaparazzoControllerTest, TheRandomPickCoversEveryCameraEvenly) {
    struct Case {
        int cameras;
        int draws;
    } cases[] = {{1, 50}, {2, 3000}, {3, 3000}};
    for (const Case& c : cases) {
        // The fixed seed makes the counts repeatable, so the tolerance can't be missed by chance
        // on some runs. With three cameras and 3000 draws each should get about 1000 hits, and 910
        // to 1090 are accepted.
        Random::InitState(2024);
        Rig rig = makeRig(c.cameras, "Rig" + std::to_string(c.cameras));
        std::vector<int> hits(c.cameras, 0);
        for (int i = 0; i < c.draws; ++i) {
            // No frame runs between the draws, so no picture is taken. Each call replaces the
            // camera chosen by the one before, which is why exactly one may be on.
            rig.controller->activate("c", "t", false);
            ASSERT_EQ(activeCameras(rig), 1) << c.cameras << " cameras, draw " << i;
            for (int k = 0; k < c.cameras; ++k) hits[k] += rig.cameras[k]->gameObject()->activeSelf() ? 1 : 0;
        }
        for (int k = 0; k < c.cameras; ++k)
            EXPECT_NEAR(static_cast<double>(hits[k]) / c.draws, 1.0 / c.cameras, 0.03)
                << c.cameras << " cameras, camera " << k;
        // The draws leave a picture pending; it is cancelled before the rig goes away.
        rig.controller->CancelInvoke();
        Object::DestroyImmediate(rig.root);
    }
}

TEST_F(PaparazzoControllerTest, ARigWithoutCamerasStoresTheTextsSaysSoAndRaisesNothing) {
    Rig rig = makeRig(0);
    Requester* req = makeRequester(rig.controller);
    LogCapture log;
    req->ask("caption", "text");
    EXPECT_TRUE(log.contains("the rig has no camera, no snapshot is taken", LogLevel::Warning));
    // The step is looked up by its method name, so renaming the method means changing this string;
    // otherwise the check would pass without testing anything.
    EXPECT_FALSE(rig.controller->IsInvoking("makePictureInvoker"));
    runSeconds(1.0f);
    EXPECT_TRUE(req->received.empty());
    EXPECT_FALSE(log.contains("PaparazzoController::makePictureInvoker()"));
    auto data = rig.controller->getScreenShotData();
    EXPECT_EQ(data->caption, "caption");
    EXPECT_EQ(data->text, "text");
}

TEST_F(PaparazzoControllerTest, ARequesterDestroyedBeforeThePictureGetsNothingAndOthersStillDo) {
    Rig rig = makeRig(1);
    Requester* gone = makeRequester(rig.controller);
    Requester* stays = makeRequester(rig.controller);
    // Counted in the test itself, because the requester can't be asked any more after it is
    // destroyed.
    int goneCalls = 0;
    gone->calls = &goneCalls;
    gone->ask("c", "t");
    // Both requests fall into the same wait and share one picture, which the remaining requester
    // must still get.
    stays->ask("c", "t");
    Object::Destroy(gone->gameObject());
    runSeconds(0.6f);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(stays->received.size(), 1u);
    EXPECT_EQ(activeCameras(rig), 0);
}

// The race menu makes its rig from a template and keeps it off until the finish.
TEST_F(PaparazzoControllerTest, ARigKeptInactiveSinceCreationWorksOnItsFirstActivation) {
    auto* root = GameObject::Create("Paparazzo");
    // Switched off before the controller is added, so the controller has never been on an active
    // object when the request comes. The camera has to be found during that first activation.
    root->SetActive(false);
    auto* camGo = GameObject::Create("Camera", root->transform());
    camGo->AddComponent<Camera>();
    camGo->SetActive(false);
    auto* p = root->AddComponent<PaparazzoController>();
    Requester* req = makeRequester(p);
    req->ask("late", "start");
    EXPECT_EQ(p->cameras().size(), 1u);
    EXPECT_TRUE(camGo->activeSelf());
    runSeconds(0.6f);
    ASSERT_EQ(req->received.size(), 1u);
    EXPECT_EQ(req->texts[0], "late|start");
}

TEST_F(PaparazzoControllerTest, ACameraDestroyedWhileThePictureIsPendingEndsTheStepQuietly) {
    Rig rig = makeRig(1);
    Requester* req = makeRequester(rig.controller);
    req->ask("c", "t");
    // The camera goes away after it was chosen but before the picture is due. The rig helper still
    // holds a plain pointer to it, so its cameras must not be read from here on.
    Object::Destroy(rig.cameras[0]->gameObject());
    runSeconds(0.6f);
    EXPECT_TRUE(req->received.empty());
    LogCapture log;
    // A new request has to treat the destroyed camera as missing and warn, rather than choose it
    // again.
    rig.controller->activate("c", "t", false);
    EXPECT_TRUE(log.contains("the rig has no camera", LogLevel::Warning));
}

TEST_F(PaparazzoControllerTest, TheChosenCamerasCanvasIsLaidOutForThePicture) {
    Screen::SetSize(320, 200);
    Rig rig = makeRig(1);
    auto* canvasGo = GameObject::Create("ShareMenu", rig.cameras[0]->transform());
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = rig.cameras[0];
    Requester* req = makeRequester(rig.controller);
    req->ask("c", "t");
    runSeconds(0.6f);
    ASSERT_EQ(req->received.size(), 1u);
    // The canvas follows the size of its camera's target, 800 × 400, and not the 320 × 200 screen;
    // otherwise the menu in the picture would be laid out for the wrong shape.
    EXPECT_EQ(canvas->pixelSize(), Vector2(800, 400));
}

}  // namespace
