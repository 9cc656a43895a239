#pragma once

namespace engine {
class Transform;
}
class LevelTransition;
class PopupNoInternet;
class UISetting;
class UiLose;
class UiMainLobby;
class UiWin;

// The screens of the level loop, built under the master scene's screen canvas.
UiMainLobby* BuildUiMainLobby(engine::Transform* parent);
UISetting* BuildUISetting(engine::Transform* parent);
UiWin* BuildUiWin(engine::Transform* parent);
UiLose* BuildUiLose(engine::Transform* parent);

// Canvases of their own: the scene-change cover over the screens and the top bar, and the
// no-internet popup over everything.
LevelTransition* BuildLevelTransition();
PopupNoInternet* BuildPopupNoInternet();

// The object template "Popup/PopupRateGame".
void RegisterLoopTemplates();
