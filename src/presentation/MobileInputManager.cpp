#include "presentation/MobileInputManager.h"

#include "engine/Scene.h"

void MobileInputManager::Start() {
    // A build hosted in a web page would ask the page to look for a touch screen here; this build has
    // no hosting page, so the editor's switch alone decides.
    IsMobileDevice();
    ActiveMobileContainer();
}

bool MobileInputManager::IsMobileDevice() {
    if (FirstCheckMobile == 1) return Mobile;
    FirstCheckMobile = 1;
    if (TestInIspector) {
        scene().input.cursorLocked = false;
        scene().input.cursorVisible = true;
    }
    Mobile = TestInIspector;
    return Mobile;
}

void MobileInputManager::ActiveMobileContainer() {
    activeContainer = !activeContainer;
    if (IsMobileDevice()) Show(mobileInputContainer.Get(), activeContainer);
}

void MobileInputManager::ActiveContainerFire(bool active) {
    if (!IsMobileDevice()) return;
    activeFireContainer = active;
    Show(fireContainer.Get(), active);
}

void MobileInputManager::Show(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
}
