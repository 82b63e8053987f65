/*
 * Checks that notification requests still go through after a scene switch. The component is
 * created on an object of its own, an empty scene is loaded, and the requests are then made on the
 * same component. The complete list of captured messages is compared, so an extra or missing line
 * fails as well as a changed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "services/notifications/LocalNotificationDecorator.h"

namespace velmora {
namespace {

TEST(LocalNotificationDecoratorTest, RequestsAreLoggedAndTheServiceOutlivesASceneLoad) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::Ref<LocalNotificationDecorator> service =
        engine::GameObject::Create("LocalNotificationDecorator")->AddComponent<LocalNotificationDecorator>();
    engine::SceneManager::RegisterBuilder("NextScene", [](engine::Scene&) {});
    engine.switchSceneNow("NextScene");
    // The reference has to stay set across the load, so the component's object must not go away
    // with the scene it was created in.
    ASSERT_TRUE(service);

    service->ScheduleNotification("", "Your free gift is waiting", 1, 0);
    // Neither the title nor the last argument shows up in the expected message.
    service->ScheduleNotification("ignored title", "Come back and race", 7, 3);
    service->CancelNotifications();
    EXPECT_EQ(log.messages(), (std::vector<std::string>{
                                  "NotificationService::ScheduleNotification(): Your free gift is waiting, days = 1",
                                  "NotificationService::ScheduleNotification(): Come back and race, days = 7",
                                  "NotificationService::CancelNotifications()",
                              }));
}

}  // namespace
}  // namespace velmora
