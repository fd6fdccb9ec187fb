#pragma once
// The steps the three carousel screens run alike over their own fields. Each screen keeps its
// fields under the names the scene knows and befriends these steps instead of sharing a base.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ads/KivAdsManager.h"
#include "game/menus/HorseCarousel.h"
#include "game/menus/MainCamera.h"
#include "game/menus/MenuController.h"

namespace game::carousel {

struct ScreenSteps {
    // On creation: the controller, the screen's places (`places` of the controller), the
    // models and the main camera.
    template <class Screen>
    static void Link(Screen& s, const std::string& screenName,
                     std::vector<engine::Transform*> MenuController::*places) {
        s.menuControl = FindMenuController(s.object(), s.world().log(), screenName);
        if (s.menuControl) {
            s.horsePlaces = s.menuControl->*places;
            s.horseModels = s.menuControl->horseModels;
        }
        s.camera_t = mainCamera(s.world());
    }

    // The start of each opening: the earn button as the ads allow it now, the data, and the
    // first place with its arrows.
    template <class Screen>
    static void Reset(Screen& s) {
        SetButtonEnabled(s.earnButton, KivAdsManager::IsAvailableRewarded());
        s.Data = s.menuControl ? s.menuControl->GetData() : nullptr;
        s.curHorse = 0;
        SetButtonEnabled(s.leftButton, false);
        SetButtonEnabled(s.rightButton, true);
    }

    template <class Screen>
    static void AppendSwipes(Screen& s) {
        if (s.menuControl) {
            AppendSwipeHandlers(*s.menuControl, s, &Screen::MoveToLeft, &Screen::MoveToRight);
        }
    }

    // The arrow step over `n` places, then the labels.
    template <class Screen>
    static void Step(Screen& s, int32_t i, int32_t n) {
        StepAndGlide(s.world(), i, s.curHorse, n, s.leftButton, s.rightButton, s.camera_t,
                     s.horsePlaces, s.cameraDistanceToHorse);
        s.GetCurrentHorseInfo();
    }

    template <class Screen>
    static void Home(Screen& s) {
        GlideHome(s.world(), s.camera_t, s.horsePlaces, s.menuControl);
    }

    // The owned horse at the current place with its upgraded values and what they are made of,
    // or the bare captions on an empty place (null).
    template <class Screen>
    static const Horse* WriteOwnedHorse(Screen& s) {
        const Horse* h = s.menuControl
                             ? HorseAt(s.ownedHorses, s.curHorse, s.menuControl->countBoughtHorses)
                             : nullptr;
        const float staminaStep = s.menuControl ? s.menuControl->staminaUpgradeModificator : 0.0f;
        const float speedStep = s.menuControl ? s.menuControl->speedUpgradeModificator : 0.0f;
        WriteHorseLabels(s.StaminaText, s.SpeedText, s.HorseNameText, h, staminaStep, speedStep);
        WriteUpgradeSteps(s.StaminaStepsText, s.SpeedStepsText, h, staminaStep, speedStep);
        return h;
    }
};

}  // namespace game::carousel
