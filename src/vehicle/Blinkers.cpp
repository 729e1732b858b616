// One routine per lamp, restarted after each flip.
#include "vehicle/Blinkers.h"

void Blinkers::onStart() {
    m_Renderer = getComponent<platform::MeshRenderer>();
    startRoutine(Blink());
}

platform::Routine Blinkers::Blink() {
    co_await platform::waitSeconds(blinkerTime);
    blinkerStatus = !blinkerStatus;
    if (m_Renderer) m_Renderer->setEnabled(blinkerStatus);
    startRoutine(Blink());
}
