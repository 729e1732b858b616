// A parked car's six indicator lamps: they start flashing when the player's car bumps the
// parked car and go dark completionTime seconds after a contact ends. Only its own lamps.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

class ParkedCarsBlinkerController : public platform::Component {
public:
    static constexpr std::size_t kLampCount = 6;

    // renderer01 ... renderer06 and carBlinker01 ... carBlinker06, in that order.
    std::array<platform::Ref<platform::MeshRenderer>, kLampCount> renderer{};
    std::array<platform::Ref<platform::Entity>, kLampCount> carBlinker{};
    bool blinkerStatus = true;
    float blinkerTime = 0.1f;
    bool looper = false;
    bool callBlinker = false;
    int completionTime = 1;

    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onCollisionExit(const platform::Collision& collision) override;

private:
    void showAll(bool visible);
    platform::Routine Flash();
    platform::Routine SwitchOff();
};
