#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "ui/framework/UICanvas.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The settings screen: music, sound-effect and vibration switches, each stored at once and
// applied at once. Its label shows the state the switch is in.
class UISetting : public UICanvas {
 public:
  // Scene data.
  engine::Ref<engine::Image> imageMusic, imageSound, imageVibrate;
  engine::Ref<engine::Button> btnMusic, btnSound, btnVibrate, btnBack;
  engine::Ref<engine::Text> txtMusic, txtSound, txtVibrate;
  glm::vec4 colorON{1.0f};
  glm::vec4 colorOff{1.0f};

  static std::string MusicLabel(bool on) { return on ? "音乐开" : "音乐关"; }
  static std::string SoundLabel(bool on) { return on ? "特效开启" : "特效关闭"; }
  static std::string VibrateLabel(bool on) { return on ? "震动开" : "震动关"; }

  void Awake() override;

  void ToggleMusic();
  void ToggleSound();
  void ToggleVibrate();
  void OnClickBtnBack();
  // The in-level settings: open pauses the game, close resumes it. Opened this way, the
  // back button closes it back into the level.
  void Open();
  void Close();
  bool OnBackKey() override {
    OnClickBtnBack();
    return true;
  }

 private:
  void ShowState(engine::Image* image, engine::Text* label, const std::string& text, bool on);

  bool openedInLevel = false;
};
