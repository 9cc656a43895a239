/*
 * Builds the win and lose scenes once, in code, and leaves them switched off. Each scene is a root
 * object carrying its controller, a stage, and figures that each stand under a holder made by
 * Spot; the controller is given the holders, so moving or hiding one takes its whole figure along.
 * BuildEndgameScenes then passes the controllers and camera positions to the game manager and the
 * confetti to the prefab store.
 */
#include "content/items/EndgameScenes.h"

#include <string>

#include "battle/EndgameLoseController.h"
#include "battle/EndgameWinController.h"
#include "content/items/ItemFigures.h"
#include "core/GameManager.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "util/PrefabStorage.h"

namespace {
namespace es = endgame_scenes;
namespace pal = engine::palette;
using engine::GameObject;

// The holder carries both place and scale. Its x is in the scene's units, untouched by the 2.5,
// which enlarges only what is built beneath it.
GameObject* Spot(engine::Transform* parent, const std::string& name, float x) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({x, 0.0f, 0.0f});
  go->transform()->SetLocalScale(glm::vec3(es::kFigureScale));
  return go;
}

// A round stage the figures stand on.
void Stage(engine::Transform* parent, glm::vec4 color) {
  GameObject* go = GameObject::Create("Stage", parent);
  auto* disc = go->AddComponent<engine::ShapeRenderer>();
  disc->SetShape(engine::ShapeKind::Cylinder);
  // Half the height of 0.6 equals the 0.3 the disc is lowered by, so its top lies at y = 0, where
  // the holders stand. It reaches 8 units out, well past the outermost figures at 3.
  disc->SetSize({16.0f, 0.6f, 16.0f});
  disc->SetCenter({0.0f, -0.3f, 0.0f});
  disc->SetColor(color);
}

EndgameWinController* BuildWin(engine::Transform* root) {
  auto* win = root->gameObject()->AddComponent<EndgameWinController>();
  Stage(root, pal::kGrass);
  auto figure = [&](const std::string& name, float x) { return Spot(root, name, x); };

  // Filled in by each BuildDressedHero call and reused for the next, so copy it into the
  // controller before building another hero.
  SkinChangerStick* changer = nullptr;
  item_figures::Figure left = item_figures::BuildDressedHero(
      figure("PlayerLeft", -2.2f)->transform(), "Hero", 1.0f, "Dance", &changer);
  win->PlayerLeft = left.root->transform()->parent()->gameObject();
  win->playerAnimatorleft = left.animator;
  win->skinChanger = changer;

  item_figures::Figure middle = item_figures::BuildDressedHero(
      figure("PlayerMiddle", 0.0f)->transform(), "Hero", 1.0f, "Dance", &changer);
  win->PlayerMiddle = middle.root->transform()->parent()->gameObject();
  win->playerAnimatormiddle = middle.animator;
  win->skinChangerMiddle = changer;

  item_figures::Figure princess = item_figures::BuildGirl(figure("Princess", 2.2f)->transform(),
                                                          "Girl", pal::kPrincess, "crown", -1.0f);
  win->Princess = princess.root->transform()->parent()->gameObject();
  win->princessAnimator = princess.animator;

  item_figures::Figure one = item_figures::BuildGirl(figure("ThreeSome1", -3.0f)->transform(),
                                                     "Girl", pal::kHeart, "flower", 1.0f);
  win->ThreeSome1 = one.root->transform()->parent()->gameObject();
  win->ThreeSome1Anim = one.animator;
  item_figures::Figure two = item_figures::BuildGirl(figure("ThreeSome2", 3.0f)->transform(),
                                                     "Girl", pal::kGoldLight, "bunny", -1.0f);
  win->ThreeSome2 = two.root->transform()->parent()->gameObject();
  win->ThreeSome2Anim = two.animator;
  // Comes last, once all the controller's figures and animators are set.
  win->Disable();
  return win;
}

// Unlike the win scene, this controller is given no animators: the figures get their "Lose"
// animation by name as they are built.
EndgameLoseController* BuildLose(engine::Transform* root) {
  auto* lose = root->gameObject()->AddComponent<EndgameLoseController>();
  Stage(root, pal::kStoneDark);
  SkinChangerStick* changer = nullptr;
  item_figures::Figure alone = item_figures::BuildDressedHero(
      Spot(root, "stickMan", 0.0f)->transform(), "Hero", 1.0f, "Lose", &changer);
  lose->stickMan = alone.root->transform()->parent()->gameObject();
  lose->skinChanger = changer;

  item_figures::Figure beside = item_figures::BuildDressedHero(
      Spot(root, "stickMan1", -1.8f)->transform(), "Hero", 1.0f, "Lose", &changer);
  lose->stickMan1 = beside.root->transform()->parent()->gameObject();
  lose->skinChanger1 = changer;
  item_figures::Figure girl = item_figures::BuildGirl(
      Spot(root, "stickGirl", 1.8f)->transform(), "Girl", pal::kPrincess, "crown", -1.0f, "Lose");
  lose->stickGirl = girl.root->transform()->parent()->gameObject();
  lose->Disable();
  return lose;
}
}  // namespace

void BuildEndgameScenes(GameManager& gameManager) {
  GameObject* winRoot = GameObject::Create("EndgameWin");
  winRoot->transform()->SetPosition(es::kWinScene);
  EndgameWinController* win = BuildWin(winRoot->transform());
  // Switched off only after building; the objects still exist, so the controller pointer handed
  // over below stays valid.
  winRoot->SetActive(false);

  GameObject* loseRoot = GameObject::Create("EndgameLose");
  loseRoot->transform()->SetPosition(es::kLoseScene);
  EndgameLoseController* lose = BuildLose(loseRoot->transform());
  loseRoot->SetActive(false);

  gameManager.endgameWinController = win;
  gameManager.endgameLoseController = lose;
  // Works out at (-500, 10.70, -18.01) for the win scene and (-560, 10.45, -18.13) for the lose
  // scene. A change to a scene's position moves its camera along.
  gameManager.endgameWinCamPos = es::kWinScene + es::kCameraOffset + es::kWinCameraLift;
  gameManager.endgameLoseCamPos = es::kLoseScene + es::kCameraOffset;

  // Confetti over the win scene, shown with it by the end-game state.
  GameObject* fx = GameObject::Create("FxWin");
  // Nine units above the stage and one towards the camera, which sits at negative z. The effect is
  // not a child of the win root, so activating that root does not show it.
  fx->transform()->SetPosition(es::kWinScene + glm::vec3(0.0f, 9.0f, -1.0f));
  auto* confetti = fx->AddComponent<engine::ParticleSystem>();
  engine::ApplyParticlePreset(*confetti, engine::particles::kConfetti);
  fx->SetActive(false);
  // The store has to exist by now: without one the effect is still created, but fxWinPrefab is not
  // set.
  if (PrefabStorage* store = PrefabStorage::Instance()) store->fxWinPrefab = fx;
}
