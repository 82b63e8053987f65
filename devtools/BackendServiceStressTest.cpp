/*
 * Loads the backend with paced score writes from a coroutine. Awake registers a fresh client in
 * any case, while Start begins sending only if the development gate allows it. getData is the
 * reading counterpart, which nothing in this class starts.
 */
#include "devtools/BackendServiceStressTest.h"

#include <utility>

#include "devtools/BackendServiceTest.h"
#include "devtools/DevOnly.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "services/backend/BackendService.h"
#include "services/backend/ProgressCollection.h"

namespace velmora {

void BackendServiceStressTest::Awake() { _backendService = BackendServiceTest::registerBackend(); }

void BackendServiceStressTest::Start() {
    if (!DevOnly::allowed("BackendServiceStressTest")) return;
    // Ids run from 57500 to 157499; at 0.05 s each the waits alone add up to 5000 s, about 83
    // minutes.
    StartCoroutine(insertData(kFirstId, kCount));
}

engine::Routine BackendServiceStressTest::insertData(int firstId, int count) {
    engine::Log::Info("BackendStressTest::insertData(): " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        // Looked up again each turn, because the client can be destroyed while the coroutine
        // waits; the run then ends quietly.
        BackendService* backend = _backendService.get();
        if (backend == nullptr) co_return;
        backend->SetScore<BaseResponse>(std::to_string(firstId + i), 0, 0, 0, 0, 0, nullptr);
        co_await engine::WaitForSeconds(kRequestInterval);
    }
}

// The ids are taken by value because the coroutine can outlive the call that started it.
engine::Routine BackendServiceStressTest::getData(std::vector<std::string> ids, int count) {
    engine::Log::Info("BackendStressTest::getData()");
    // A reply may arrive after this component is gone, so the callback holds a checked reference
    // instead of a bare this.
    engine::Ref<BackendServiceStressTest> self(this);
    for (int i = 0; i < count; ++i) {
        BackendService* backend = _backendService.get();
        if (backend == nullptr) co_return;
        backend->GetScore<ProgressCollection>(_userId, ids, [self](std::shared_ptr<ProgressCollection> r) {
            if (self.get() == nullptr || r == nullptr) return;
            engine::Log::Info("GetScoreResponse(): " + r->id + " / " + r->status);
            engine::Log::Info("response.friends = " + BackendServiceTest::friendsText(*r));
            engine::Log::Info("Done");
        });
        co_await engine::WaitForSeconds(kRequestInterval);
    }
}

ENGINE_REGISTER_COMPONENT(BackendServiceStressTest) { type.field("_userId", &BackendServiceStressTest::_userId); }

}  // namespace velmora
