/*
 * Builds animated stick figures as small object trees: a root, a "Model" child with the animator
 * and the figure, and for the hero also a skin changer and its armour pieces. Both public builders
 * take a controller from ControllerStartingIn and pass it to BuildFigure, then add what sets their
 * figure apart. The controllers are kept in one table for the whole run and handed out as const,
 * so a change to BuildController shows in every figure built here.
 */
#include "content/items/ItemFigures.h"

#include <algorithm>
#include <map>

#include "content/hero/StickRig.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/StickFigure.h"

namespace item_figures {
namespace {
using engine::AnimatorConditionMode;
using Param = engine::AnimatorControllerParameterType;

constexpr int kWinClips = 6;
constexpr int kDanceClips = 7;

// The default state is stored as a plain name and is not checked against the states added below,
// so callers must pass one of those names exactly.
std::shared_ptr<engine::AnimatorController> BuildController(const std::string& name,
                                                            const std::string& defaultState) {
  auto c = std::make_shared<engine::AnimatorController>(name);
  c->AddParameter("winIndex", Param::Float, 1.0f);
  c->AddParameter("danceIndex", Param::Float, 1.0f);
  for (const char* trigger : {"isWin", "isLose", "isHit", "isDance"})
    c->AddParameter(trigger, Param::Trigger);
  c->AddClip(engine::AnimationClip("Idle", 1.6f, true));
  c->AddClip(engine::AnimationClip("Lose", 1.2f, true));
  c->AddClip(engine::AnimationClip("Hit", 0.4f, false));
  for (int i = 1; i <= kWinClips; ++i)
    c->AddClip(engine::AnimationClip("Win" + std::to_string(i), 1.0f, true));
  for (int i = 1; i <= kDanceClips; ++i)
    c->AddClip(engine::AnimationClip("Dance" + std::to_string(i), 0.8f, true));

  engine::AnimatorControllerLayer& layer = c->AddLayer("Base Layer");
  layer.defaultState = defaultState;
  layer.AddState("Idle", "Idle");
  engine::AnimatorState& win = layer.AddState("Win");
  win.blendParameter = "winIndex";
  // Thresholds count from 1 like the clip names, so winIndex 3 selects "Win3" and the parameter's
  // initial 1.0 selects "Win1".
  for (int i = 1; i <= kWinClips; ++i) win.AddBlendChild("Win" + std::to_string(i), i);
  layer.AddState("Lose", "Lose");
  // This transition has an exit time but no condition, so Hit moves on to Dance without a trigger.
  // Dance is named here before it is added below.
  layer.AddState("Hit", "Hit").AddTransition("Dance").SetExitTime(1.0f);
  engine::AnimatorState& dance = layer.AddState("Dance");
  dance.blendParameter = "danceIndex";
  for (int i = 1; i <= kDanceClips; ++i) dance.AddBlendChild("Dance" + std::to_string(i), i);

  // The lose pose is asked for every frame: it must not restart itself.
  for (auto [trigger, state] : {std::pair{"isWin", "Win"}, std::pair{"isLose", "Lose"},
                                std::pair{"isHit", "Hit"}, std::pair{"isDance", "Dance"}}) {
    engine::AnimatorStateTransition& t = layer.AddAnyStateTransition(state);
    t.AddCondition(AnimatorConditionMode::If, trigger);
    // Only Hit may interrupt itself, so a second blow restarts the reaction. The std::string makes
    // this a comparison of text; two const char pointers would be compared by address.
    t.canTransitionToSelf = std::string(state) == "Hit";
  }
  return c;
}

Figure BuildFigure(engine::Transform* parent, const std::string& name, glm::vec4 color,
                   float facing, std::shared_ptr<const engine::AnimatorController> controller) {
  Figure f;
  f.root = engine::GameObject::Create(name, parent);
  f.model = engine::GameObject::Create("Model", f.root->transform());
  f.animator = f.model->AddComponent<engine::Animator>();
  f.animator->SetRuntimeAnimatorController(std::move(controller));
  f.figure = f.model->AddComponent<engine::StickFigure>();
  f.figure->SetColor(color);
  f.figure->SetFacing(facing);
  PoseFromClips(f.figure, f.animator);
  return f;
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> GirlController() {
  return ControllerStartingIn("Idle");
}

std::shared_ptr<const engine::AnimatorController> ControllerStartingIn(
    const std::string& defaultState) {
  // Built once per starting state and shared by every figure (animators only read them).
  static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> built;
  // For a new key the map inserts a null pointer. Holding a reference to that entry makes the
  // assignment below fill the table itself; with a copy, each call would build again.
  auto& controller = built[defaultState];
  if (!controller) controller = BuildController("Girl" + defaultState, defaultState);
  return controller;
}

Figure BuildGirl(engine::Transform* parent, const std::string& name, glm::vec4 color,
                 const std::string& hat, float facing, const std::string& defaultState) {
  Figure f = BuildFigure(parent, name, color, facing, ControllerStartingIn(defaultState));
  f.figure->SetHat(hat);
  f.figure->SetThickness(0.15f);
  return f;
}

Figure BuildDressedHero(engine::Transform* parent, const std::string& name, float facing,
                        const std::string& defaultState, SkinChangerStick** changer) {
  Figure f = BuildFigure(parent, name, glm::vec4(1.0f), facing, ControllerStartingIn(defaultState));
  auto* skin = f.model->AddComponent<SkinChangerStick>();
  skin->dataTextureSkin = &DataTextureSkin::Standard();
  skin->playerRenderers.push_back(f.figure);
  // One armour set per look id; set 0 is none.
  const int sets = static_cast<int>(DataTextureSkin::Standard().armorIcons.size());
  // At least one piece is made even when there are no armour icons, so listArmors has an entry 0.
  // Pieces are added in id order, which keeps the list index equal to armorId: five icons give
  // Armor0 to Armor4.
  for (int id = 0; id < std::max(sets, 1); ++id) {
    engine::GameObject* piece =
        engine::GameObject::Create("Armor" + std::to_string(id), f.model->transform());
    auto* look = piece->AddComponent<StickArmorPiece>();
    look->figure = f.figure;
    look->armorId = id;
    // Every piece starts switched off, set 0 included, so the hero shows no armour until one is
    // activated.
    piece->SetActive(false);
    skin->listArmors.push_back(ArmorPieces{{piece}});
  }
  // Callers that don't need the skin changer may pass null.
  if (changer) *changer = skin;
  return f;
}

}  // namespace item_figures
