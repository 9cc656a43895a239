/*
 * Runs the skin shop screen: it switches tabs, has each tab's content fill its cells from the
 * catalogue, draws the page dots and sends previews to the model that wears the item. Configure
 * has to run before Show, because it links contents and tabs to the shop and fills the dictionary
 * through which Show refreshes each kind. A tab switch goes through ActiveContentTab, whose
 * content resets itself and calls back into SetupTabBottom for its dots.
 */
#include "customisation/ShopCharacter.h"

#include <algorithm>
#include <exception>

#include "core/GameManager.h"
#include "customisation/DataShopSkin.h"
#include "customisation/LuckyWheel.h"
#include "customisation/PageIndicator.h"
#include "customisation/ShopContent.h"
#include "customisation/ShopTab.h"
#include "customisation/SkinChanger.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundManager.h"
#include "ui/framework/UiController.h"

namespace {
void PlaySoundButton() {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundButton();
}
}  // namespace

// Each content gets the shop before InitContent, which hands that pointer on to its cells. With
// two contents of one kind, the later one takes the dictionary entry and is the one ReloadLayout
// refreshes.
void ShopCharacter::Configure(IDataSkin* skin, const ::DataTextureSkin* looks) {
  dataSkin = skin;
  dataTextureSkin = looks;
  for (auto& ref : contents) {
    ShopContent* content = ref.get();
    if (!content) continue;
    content->SetShopCharacter(this);
    if (dataShopSkin)
      content->InitContent(dataShopSkin->GetDataShop(content->TypeEquipment()), true);
    shopContentsDictionary[content->TypeEquipment()] = content;
  }
  for (auto& tab : tabs)
    if (tab) tab->Init(this);
  ActiveContentTab(0);
}

void ShopCharacter::Show(bool _isShown, bool isHideMain) {
  UICanvas::Show(_isShown, isHideMain);
  // Follows isShow as it stands after the base call, not the argument.
  if (engine::GameObject* model = skinChanger ? skinChanger->gameObject() : nullptr)
    model->SetActive(isShow);
  if (!isShow) return;
  if (engine::CanvasGroup* note = notEnoughGold.get()) note->SetAlpha(0.0f);
  // The first tab at page 0 even when it was the tab left open: ActiveContentTab alone
  // keeps an active tab as it is.
  for (auto& t : tabs)
    if (t) t->DisableTab();
  ActiveContentTab(0);
  // Every kind, not the skins alone: the lucky wheel and the rewards hand out items while
  // the shop is closed, and a tab must not offer to sell what is already owned.
  for (auto& [kind, content] : shopContentsDictionary) ReloadLayout(kind);
}

// The hero may still wear a previewed item, so leaving dresses it again from what is equipped.
void ShopCharacter::OnBackPressed() {
  UICanvas::OnBackPressed();
  PlaySoundButton();
  if (showMainLobby) showMainLobby();
  DressLobbyHero();
}

// An index out of range, or a tab already active, changes nothing, so tapping the open tab keeps
// its page. A tab without a matching content still lights up, over an empty shop.
void ShopCharacter::ActiveContentTab(int idTab) {
  if (idTab < 0 || idTab >= static_cast<int>(tabs.size())) return;
  if (ShopTab* tab = tabs[idTab].get(); tab && tab->IsActive()) return;
  for (auto& c : contents)
    if (c) c->gameObject()->SetActive(false);
  for (auto& t : tabs)
    if (t) t->DisableTab();
  if (idTab < static_cast<int>(contents.size()))
    if (ShopContent* content = contents[idTab].get()) {
      content->gameObject()->SetActive(true);
      content->Reset();
    }
  if (ShopTab* tab = tabs[idTab].get()) tab->ActiveTab();
}

// Passing false keeps the player on the current page while the cells are refilled.
void ShopCharacter::ReloadLayout(::TypeEquipment typeEquipment) {
  auto it = shopContentsDictionary.find(typeEquipment);
  if (it == shopContentsDictionary.end() || !it->second || !dataShopSkin) return;
  it->second->InitContent(dataShopSkin->GetDataShop(typeEquipment), false);
}

void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
  for (auto& dot : listObjTabBottom)
    if (dot) dot->gameObject()->SetActive(false);
  // Pages beyond the number of dots in the scene get no dot.
  for (int i = 0; i < countTab && i < static_cast<int>(listObjTabBottom.size()); ++i)
    if (PageIndicator* dot = listObjTabBottom[i].get()) {
      dot->gameObject()->SetActive(true);
      dot->Setup(false);
    }
  if (currentTab >= 0 && currentTab < static_cast<int>(listObjTabBottom.size()))
    if (PageIndicator* dot = listObjTabBottom[currentTab].get()) dot->Setup(true);
  if (indicatorSpacing <= 0.0f) return;
  // Centres the row on x = 0 and keeps each dot's y. Four dots spaced 40 apart land at -60, -20,
  // 20 and 60.
  const int shown = std::min(countTab, static_cast<int>(listObjTabBottom.size()));
  for (int i = 0; i < shown; ++i)
    if (PageIndicator* dot = listObjTabBottom[i].get())
      if (auto* rt = engine::RectTransform::Of(dot->gameObject()))
        rt->SetAnchoredPosition(
            {(i - (shown - 1) * 0.5f) * indicatorSpacing, rt->anchoredPosition().y});
}

void ShopCharacter::NotifyNotEnoughGold(engine::Transform* trans) {
  engine::CanvasGroup* note = notEnoughGold.get();
  if (!note || !trans) return;
  engine::Transform* t = note->transform();
  t->SetParent(trans, false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  t->SetAsLastSibling();
  note->SetAlpha(1.0f);
  // Stops the previous run first, or an old fade would go on hiding the note just made opaque by a
  // repeated tap.
  noteFade.Kill();
  noteMove.Kill();
  engine::Tweens::Kill(note);
  // The fade waits 0.75 s and takes 0.75 s, so it ends together with the 1.5 s rise.
  noteFade =
      engine::UiTweens::Fade(note, 0.0f, 0.75f).SetDelay(0.75f).SetEase(engine::Ease::OutQuad);
  noteMove = engine::Tweens::LocalMoveY(t, 50.0f, 1.5f).SetEase(engine::Ease::OutSine);
}

bool ShopCharacter::IsNotEnoughGoldShown() const {
  const engine::CanvasGroup* note = notEnoughGold.get();
  return note && note->alpha() > 0.0f;
}

void ShopCharacter::Preview(::TypeEquipment typeEquipment, int id) {
  // Hats and pets are not worn by the stick figure: they go on the preview model.
  if (typeEquipment == ::TypeEquipment::Weapon || typeEquipment == ::TypeEquipment::Pet) {
    if (::SkinChanger* model = skinChanger.get()) model->Change(typeEquipment, id);
    return;
  }
  SkinChangerStick* hero = lobbyHero ? lobbyHero() : nullptr;
  if (!hero) return;
  // A standard exception from the hero ends here as a log line; the preview model's Change above
  // is outside this guard.
  try {
    hero->Change(typeEquipment, id);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("ShopCharacter: ") + e.what());
  }
}

void ShopCharacter::DressLobbyHero() {
  // Calling an empty std::function throws, hence the test before the call.
  if (SkinChangerStick* hero = lobbyHero ? lobbyHero() : nullptr) hero->Init();
  if (::SkinChanger* model = skinChanger.get()) model->Init();
}

void ShopCharacter::OpenLuckyWheel() {
  GameManager* gm = GameManager::Instance();
  if (UiController* ui = gm ? gm->UiController() : nullptr) ui->OpenLuckyWheel();
}

int ShopCharacter::ActiveTabIndex() const {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] && tabs[i]->IsActive()) return static_cast<int>(i);
  return -1;
}

// Null when no tab is active or the active tab has no content at its index.
ShopContent* ShopCharacter::ActiveContent() const {
  const int i = ActiveTabIndex();
  return i >= 0 && i < static_cast<int>(contents.size()) ? contents[i].get() : nullptr;
}
