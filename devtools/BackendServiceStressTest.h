#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velmora {

class BackendService;

/// The backend load test: stores a score for each of a long row of made-up users, one request every 0.05 s.
class BackendServiceStressTest : public engine::Component {
    ENGINE_COMPONENT(BackendServiceStressTest)
public:
    static constexpr int kFirstId = 57500;
    static constexpr int kCount = 100000;
    static constexpr float kRequestInterval = 0.05f;

    void Awake() override;
    void Start() override;

    /// Sends `count` scores of all zeros for the ids firstId, firstId + 1, ..., without reading the replies.
    engine::Routine insertData(int firstId, int count);
    /// Asks `count` times for the standings of `ids`, logging each reply.
    engine::Routine getData(std::vector<std::string> ids, int count);

    std::string _userId = "1";
    engine::Ref<BackendService> _backendService;
};

}  // namespace velmora
