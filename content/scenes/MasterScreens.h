#pragma once

class UiController;

// The master scene's canvases: the screens (each registered with the controller), the top
// bar and the loading cover. Returns the controller.
UiController* BuildMasterScreens();
