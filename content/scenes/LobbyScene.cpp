#include "content/scenes/LobbyScene.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"

void BuildLobbyScene(engine::Scene&) {
  engine::GameObject* root = engine::GameObject::Create("Lobby");
  // The view the lobby manager copies onto the main camera; it never draws itself.
  engine::GameObject* view = engine::GameObject::Create("LobbyCamera", root->transform());
  view->transform()->SetPosition({0.0f, 1.0f, -20.0f});
  auto* camera = view->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.0f);
  camera->SetEnabled(false);
}
