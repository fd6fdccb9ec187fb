/*
 * Ties the names that scene files use to the C++ component types of the game, so that a scene
 * loader can turn a name into an object of the right class. It holds no state of its own: a
 * session is handed the one function here as its registerComponents option, as the scene fuzz
 * target does, and the function fills the registry it is given. The component headers are included
 * here because add is a template over the component type, while the function's own header only
 * forward-declares the registry and keeps its callers free of them.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/KivAdsManager.h"
#include "game/looks/ColorObject.h"
#include "game/looks/HorseAnimationRandomizer.h"
#include "game/looks/HorseView.h"
#include "game/looks/JockeyRandomTexture.h"
#include "game/looks/RandomHorseActivate.h"
#include "game/looks/SilkColors.h"
#include "game/menus/BeforRaceMenu.h"
#include "game/menus/BuyHorseMenu.h"
#include "game/menus/Loading.h"
#include "game/menus/MenuBotController.h"
#include "game/menus/MenuController.h"
#include "game/menus/MyStablesMenu.h"
#include "game/menus/RaceTypeToggle.h"
#include "game/menus/RecordsMenu.h"
#include "game/menus/Restart.h"
#include "game/menus/RewardedAdButton.h"
#include "game/menus/Tutorial.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PurseLabels.h"
#include "game/progress/SaveNotice.h"
#include "game/promo/CrossPromoBanner.h"
#include "game/promo/CrossPromoData.h"
#include "game/promo/KivSocialButtons.h"
#include "game/promo/URLButton.h"
#include "game/race/CameraFollow.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointsController.h"
#include "game/race/EndRaceKey.h"
#include "game/race/EndRaceStakes.h"
#include "game/race/EndRaceSummary.h"
#include "game/race/GameMenuController.h"
#include "game/race/HorseDust.h"
#include "game/race/NavMeshMover.h"
#include "game/race/ObstacleDetailCollision.h"
#include "game/race/ObstacleEnablesControl.h"
#include "game/race/ObstaclesRandomizer.h"
#include "game/race/OccluderFade.h"
#include "game/race/PlayerControlFromUI.h"
#include "game/race/PlayerMover.h"
#include "game/race/PlayerParametersVisualizer.h"
#include "game/race/ProgressPanelLooks.h"
#include "game/race/RaceController.h"
#include "game/race/StartGateExit.h"
#include "game/race/TrackReturn.h"
#include "game/race/WrongWayWarning.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsButton.h"
#include "game/settings/SettingsPanel.h"
#include "game/trial/LapTimes.h"
#include "game/trial/TimeTrial.h"
#include "game/trial/TrainBestLine.h"

namespace game {

// A new component needs both its include above and an add here; without the add, its name is not
// among those the game gives the registry. The string is a file format, not a label: renaming a
// class is free as long as its string stays, but changing a string cuts off the scenes that still
// use the old one.
void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<HorseView>("HorseView")
        .add<JockeyRandomTexture>("JockeyRandomTexture")
        .add<HorseAnimationRandomizer>("HorseAnimationRandomizer")
        .add<RandomHorseActivate>("RandomHorseActivate")
        .add<ColorObject>("ColorObject")
        .add<SilkColors>("SilkColors");
    // Play on the track, with the progress, ad and time-trial components. KivAdsManager describes
    // three fields for scenes and leaves out its ad-unit ids, which come from the build settings,
    // so being registered does not open the ids to a scene file.
    registry.add<PlayerData>("PlayerData")
        .add<KivAdsManager>("KivAdsManager")
        .add<RaceController>("RaceController")
        .add<GameMenuController>("GameMenuController")
        .add<PlayerMover>("PlayerMover")
        .add<NavMeshMover>("NavMeshMover")
        .add<PlayerControlFromUI>("PlayerControlFromUI")
        .add<PlayerParametersVisualizer>("PlayerParametersVisualizer")
        .add<TrackReturn>("TrackReturn")
        .add<Checkpoint>("Checkpoint")
        .add<CheckpointsController>("CheckpointsController")
        .add<ObstaclesRandomizer>("ObstaclesRandomizer")
        .add<ObstacleDetailCollision>("ObstacleDetailCollision")
        .add<ObstacleEnablesControl>("ObstacleEnablesControl")
        .add<HorseDust>("HorseDust")
        .add<CameraFollow>("CameraFollow")
        .add<EndRaceKey>("EndRaceKey")
        .add<EndRaceStakes>("EndRaceStakes")
        .add<EndRaceSummary>("EndRaceSummary")
        .add<ProgressPanelLooks>("ProgressPanelLooks")
        .add<WrongWayWarning>("WrongWayWarning")
        .add<SaveNotice>("SaveNotice")
        .add<PurseLabels>("PurseLabels")
        .add<StartGateExit>("StartGateExit")
        .add<OccluderFade>("OccluderFade")
        .add<TimeTrial>("TimeTrial")
        .add<LapTimes>("LapTimes");
    // The spelling BeforRaceMenu is part of the name a scene must match, so correcting it here
    // alone would break the scenes that use it. TrainBestLine sits with the menus although its
    // header is among the time-trial ones.
    registry.add<MenuController>("MenuController")
        .add<BeforRaceMenu>("BeforRaceMenu")
        .add<BuyHorseMenu>("BuyHorseMenu")
        .add<MyStablesMenu>("MyStablesMenu")
        .add<RaceTypeToggle>("RaceTypeToggle")
        .add<RecordsMenu>("RecordsMenu")
        .add<MenuBotController>("MenuBotController")
        .add<Loading>("Loading")
        .add<Restart>("Restart")
        .add<RewardedAdButton>("RewardedAdButton")
        .add<Tutorial>("Tutorial")
        .add<TrainBestLine>("TrainBestLine");
    registry.add<GameSettings>("GameSettings")
        .add<SettingsPanel>("SettingsPanel")
        .add<SettingsButton>("SettingsButton");
    // The registered name need not be the qualified C++ one: Tessaly::Utilites::KivSocialButtons
    // lies outside the game namespace, yet scenes know it as plain KivSocialButtons.
    registry.add<URLButton>("URLButton")
        .add<Tessaly::Utilites::KivSocialButtons>("KivSocialButtons")
        .add<CrossPromoBanner>("CrossPromoBanner")
        .add<CrossPromoData>("CrossPromoData");
}

}  // namespace game
