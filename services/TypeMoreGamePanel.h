#pragma once

// Where a cross-promotion panel stands; its name goes into the store link ("af_adset").
enum class TypeMoreGamePanel {
  SceneMainHome = 0,
  SceneChoose = 1,
  Pause_SceneLevel = 2,
  EndGame_SceneLevel = 3,
  Reborn_SceneLevel = 4,
};

const char* ToString(TypeMoreGamePanel type);
