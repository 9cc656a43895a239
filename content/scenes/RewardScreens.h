#pragma once

class PlayerDataManager;
class UiController;
class UiWin;
namespace engine {
class Transform;
}

// The lucky wheel, the reward popup, the chest-key popup and the reward-track popup, built
// under the master scene's screen canvas and registered on the UI controller; the win screen's
// track widgets get their track component, and the store its wheel and track data.
void BuildRewardScreens(UiController& ui, engine::Transform* parent, UiWin* win);
void ProvideRewardData(PlayerDataManager& store);
