#pragma once

class UiBonusLevel;
class UiController;
class UiIngame;
class UiPickingWeapon;
class UiTutorial;
namespace engine {
class Transform;
}

// The four in-level screens of the master scene, laid out on the reference canvas under
// `parent` and registered with `ui`: UiIngame, UiPickingWeapon, UiBonusLevel, UiTutorial.
void BuildInLevelScreens(UiController& ui, engine::Transform* parent);

UiIngame* BuildUiIngame(engine::Transform* parent);
UiPickingWeapon* BuildUiPickingWeapon(engine::Transform* parent);
UiBonusLevel* BuildUiBonusLevel(engine::Transform* parent);
UiTutorial* BuildUiTutorial(engine::Transform* parent);
