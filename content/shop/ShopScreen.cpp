/*
 * Builds the shop's node tree from the top down and hands each widget to the component that will
 * drive it, ending in one ShopCharacter whose fields reach the tabs, contents, dots and note. Tabs
 * and contents are filled in the order of kTabs, so one index means the same kind in both lists.
 * Pages and cards are not built along with the screen: BuildContent passes BuildPage and BuildCell
 * to ShopContent as templates. Sprites are registered before any node, because the nodes refer to
 * them by name.
 */
#include "content/shop/ShopScreen.h"

#include <string>

#include "content/shop/BlockFigure.h"
#include "content/shop/ShopLooks.h"
#include "customisation/DataShopSkin.h"
#include "customisation/ItemSkinShop.h"
#include "customisation/PageIndicator.h"
#include "customisation/PageScrollView.h"
#include "customisation/ShopCharacter.h"
#include "customisation/ShopContent.h"
#include "customisation/ShopTab.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "ui/framework/UiFactory.h"

namespace {
namespace s = engine::sprites;
namespace pal = engine::palette;

constexpr float kPanelHeight = 1060.0f;
constexpr float kBannerSpace = 176.0f;  // the banner ad's strip along the bottom
// Serves as the view's width, each page's width, the step between pages and the scroll view's page
// size. These must stay equal, or pages would come to rest off the view's edges.
constexpr float kPageWidth = 1000.0f;
constexpr float kViewHeight = 800.0f;
// Three columns at a 330 step and two rows at a 395 step fill one page, so a larger card also
// needs new steps in BuildCell.
constexpr glm::vec2 kCell{310.0f, 385.0f};
// Limits only the dots that are made. With six cards a page, five dots cover 30 items; BuildPage
// itself has no such limit, so a longer list needs this raised.
constexpr int kMaxPages = 5;

// One row per tab, read twice: once for the tab's button and once for its content. Hats go under
// TypeEquipment::Weapon, so that is the kind to look for when changing the hat cards.
struct TabLook {
  TypeEquipment kind;
  const char* caption;
  const char* icon;
};
// The skin tab first: the lobby hero shows skins at once.
constexpr TabLook kTabs[] = {{TypeEquipment::Skin, "SKINS", s::kSkin},
                             {TypeEquipment::Armor, "ARMOR", s::kArmor},
                             {TypeEquipment::Weapon, "HATS", s::kHat},
                             {TypeEquipment::Pet, "PETS", s::kPet}};

// Shop captions shrink to fit their box.
engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                      const UiLayout& layout, int size, glm::vec4 color = UiFactory::White()) {
  engine::Text* label = UiFactory::Caption(parent, name, text, layout, size, color);
  label->SetResizeTextForBestFit(true);
  return label;
}

// A behaviour button of a card: coloured, with an optional icon at its left.
engine::Button* CardButton(engine::Transform* cell, TypeButtonBehavior behavior, const char* sprite,
                           const char* icon, const std::string& caption, engine::Text** label) {
  engine::Button* b = UiFactory::Button(cell, ToString(behavior), sprite,
                                        UiLayout::At({0.5f, 0.0f}, {0, 14}, {270, 78}));
  // With an icon the text moves 30 to the right and narrows from 230 to 170, which keeps it clear
  // of the 60-wide picture.
  float textX = 0;
  if (icon) {
    UiFactory::Icon(b->transform(), "Icon", icon, UiLayout::At({0.0f, 0.5f}, {14, 3}, {60, 60}));
    textX = 30;
  }
  engine::Text* t =
      Caption(b->transform(), "Caption", caption,
              UiLayout::At({0.5f, 0.5f}, {textX, 3}, {icon ? 170.0f : 230.0f, 58}), 40);
  // Null is accepted for buttons whose caption stays fixed; the coin and video buttons pass a
  // pointer because the cell keeps their labels.
  if (label) *label = t;
  // Starts hidden, so a newly built card shows no behaviour button until one is activated.
  b->gameObject()->SetActive(false);
  return b;
}

// `slot` counts within one page, from 0 to 5, left to right and then down. Slot 4 gives column 1,
// row 1 and a centre at (495, -599.5). The last column ends at x 980 of 1000 and the second row at
// 792 of 800, so slot 6 would fall below the view.
ItemSkinShop* BuildCell(engine::Transform* grid, TypeEquipment kind, int slot) {
  const int col = slot % 3, row = slot / 3;
  engine::RectTransform* node = UiFactory::Node(
      grid, "Item",
      // Pivot in the middle: the not-enough-gold note comes up from the card's centre.
      UiLayout{{0.0f, 1.0f},
               {0.0f, 1.0f},
               {0.5f, 0.5f},
               {10 + kCell.x * 0.5f + col * 330.0f, -12 - kCell.y * 0.5f - row * 395.0f},
               kCell});
  auto* cell = node->gameObject()->AddComponent<ItemSkinShop>();
  cell->typeEquipment = kind;
  // The card itself is the preview button; the behaviour buttons lie over it.
  engine::Button* view =
      UiFactory::Button(node->transform(), "btnView", kCellNormal, UiLayout::Stretch());
  // Tinting shows the press without changing the image's sprite, which is left to tell a normal
  // card from an equipped one.
  view->SetTransition(engine::Selectable::Transition::ColorTint);
  cell->btnView = view;
  cell->ImgBg = view->GetComponent<engine::Image>();
  // Normal comes first here, while the tabs and dots below list their "on" sprite first. Keep each
  // order when editing, as the lists are told apart by position alone.
  cell->spriteBackgrounds = {engine::Sprite(kCellNormal), engine::Sprite(kCellEquipped)};
  cell->icon = UiFactory::Icon(view->transform(), "icon", "",
                               UiLayout::At({0.5f, 0.5f}, {0, 80}, {190, 190}));
  engine::Transform* t = node->transform();
  engine::Text* coin = nullptr;
  engine::Text* video = nullptr;
  // These are made after btnView, so as later siblings they are drawn in front of it and get the
  // touch first. `coin` and `video` are set by the calls below and can be stored only after them.
  cell->listBtnBehavior[0] =
      CardButton(t, TypeButtonBehavior::SPIN, s::kButtonPurple, s::kWheel, "SPIN", nullptr);
  cell->listBtnBehavior[1] =
      CardButton(t, TypeButtonBehavior::UNLOCK_BY_COIN, s::kButtonGreen, s::kCoin, "0", &coin);
  cell->listBtnBehavior[2] = CardButton(t, TypeButtonBehavior::UNLOCK_BY_VIDEO, s::kButtonOrange,
                                        s::kVideo, "0/0", &video);
  cell->listBtnBehavior[3] =
      CardButton(t, TypeButtonBehavior::REMOVE, s::kButtonRed, nullptr, "TAKE OFF", nullptr);
  cell->listBtnBehavior[4] =
      CardButton(t, TypeButtonBehavior::USE, s::kButtonBlue, nullptr, "USE", nullptr);
  cell->txtCoin = coin;
  cell->txtVideo = video;
  // The buttons are 78 tall, so a step of 84 leaves a gap of 6 between stacked ones.
  cell->buttonSpacing = 84.0f;
  return cell;
}

engine::GameObject* BuildPage(engine::Transform* panel) {
  // Counted before the new node joins the panel, so the first page gets 0 and the third gets 2, at
  // x 2000. This holds only while the panel has no children but pages.
  const int index = panel->childCount();
  engine::RectTransform* page = UiFactory::Node(
      panel, "Page",
      UiLayout{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {index * kPageWidth, 0}, {kPageWidth, 0}});
  UiFactory::Node(page->transform(), "Grid", UiLayout::Stretch());
  return page->gameObject();
}

// Nests a viewport that stays still, a panel that scrolls inside it, and pages to be added to that
// panel. The viewport's image has zero alpha: it is there to be hit by drags, not to be seen.
ShopContent* BuildContent(engine::Transform* view, TypeEquipment kind) {
  engine::RectTransform* node =
      UiFactory::Node(view, "Content_" + ToString(kind), UiLayout::Stretch());
  auto* content = node->gameObject()->AddComponent<ShopContent>();
  content->typeEquipment = kind;
  // The viewport takes drags anywhere on it and clips the pages outside it.
  engine::Image* viewport =
      UiFactory::Image(node->transform(), "ScrollView", s::kSquare, UiLayout::Stretch(),
                       glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<PageScrollView>();
  engine::RectTransform* panel =
      UiFactory::Node(viewport->transform(), "Panel",
                      UiLayout{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0, 0}, {kPageWidth, 0}});
  scroll->content = panel;
  scroll->pageWidth = kPageWidth;
  // The same panel goes to both components, so the pages added through one are those the other
  // scrolls.
  content->rectTransParent = panel;
  content->scrollViewController = scroll;
  content->pageTemplate = BuildPage;
  content->itemTemplate = BuildCell;
  return content;
}
}  // namespace

ShopCharacter* BuildShopCharacter(engine::Transform* parent) {
  RegisterShopSprites();
  RegisterBlockFigureTemplates();
  auto* shop = UiFactory::Screen<ShopCharacter>(parent, "ShopCharacter");
  engine::Transform* root = shop->transform();
  // Stored as a pointer to the shared catalogue, not as a copy.
  shop->dataShopSkin = &DataShopSkin::Standard();

  engine::Button* back = UiFactory::Button(root, "btnBack", s::kButtonOrange,
                                           UiLayout::At({0.0f, 1.0f}, {120, -110}, {170, 150}));
  UiFactory::Icon(back->transform(), "Icon", s::kHome,
                  UiLayout::At({0.5f, 0.5f}, {0, 6}, {100, 100}));
  back->onClick.AddListener([shop] { shop->OnBackPressed(); });
  engine::Image* ribbon =
      UiFactory::Image(root, "Title", s::kRibbon,
                       UiLayout::At({0.5f, 1.0f}, {-40, -110}, {420, 120}), pal::kButtonPurple);
  ribbon->SetRaycastTarget(false);
  Caption(ribbon->transform(), "Caption", "SHOP", UiLayout::Stretch(18.0f), 64);

  engine::Image* panel = UiFactory::Image(
      root, "Panel", s::kPanel,
      UiLayout{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0, kBannerSpace}, {-20, kPanelHeight}});
  engine::Transform* p = panel->transform();

  engine::RectTransform* tabs =
      UiFactory::Node(p, "Tabs", UiLayout::At({0.5f, 1.0f}, {0, -78}, {1000, 124}));
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    // A 236-wide tab at a step of 250 leaves 14 between neighbours, and four steps fill the
    // 1000-wide strip. A fifth tab would need both numbers reduced.
    engine::Button* b =
        UiFactory::Button(tabs->transform(), "Tab_" + std::to_string(i), kTabOff,
                          UiLayout::At({0.0f, 0.5f}, {7 + i * 250.0f, 0}, {236, 124}));
    auto* tab = b->gameObject()->AddComponent<ShopTab>();
    tab->btnTab = b;
    tab->imgButton = b->GetComponent<engine::Image>();
    tab->listSprStateTabs = {engine::Sprite(kTabOn), engine::Sprite(kTabOff)};
    UiFactory::Icon(b->transform(), "Icon", kTabs[i].icon,
                    UiLayout::At({0.0f, 0.5f}, {14, 4}, {72, 72}));
    Caption(b->transform(), "Caption", kTabs[i].caption,
            UiLayout::At({0.5f, 0.5f}, {34, 4}, {140, 60}), 40, UiFactory::Ink());
    // The tab is given no kind of its own here; its position in this list is what pairs it with a
    // content.
    shop->tabs.push_back(tab);
  }

  engine::RectTransform* view =
      UiFactory::Node(p, "Pages", UiLayout::At({0.5f, 1.0f}, {0, -160}, {kPageWidth, kViewHeight}));
  for (const TabLook& t : kTabs) shop->contents.push_back(BuildContent(view->transform(), t.kind));

  engine::RectTransform* dots =
      UiFactory::Node(p, "Dots", UiLayout::At({0.5f, 0.0f}, {0, 40}, {600, 60}));
  // All dots start hidden and stacked at the strip's centre. At the spacing of 70 set below, five
  // 52-wide dots span 332, well within the strip's 600.
  for (int i = 0; i < kMaxPages; ++i) {
    engine::Image* img =
        UiFactory::Image(dots->transform(), "Dot_" + std::to_string(i), kPageDotOff,
                         UiLayout::At({0.5f, 0.5f}, {0, 0}, {52, 52}));
    img->SetRaycastTarget(false);
    auto* dot = img->gameObject()->AddComponent<PageIndicator>();
    dot->imgIcon = img;
    dot->listSprTab = {engine::Sprite(kPageDotOn), engine::Sprite(kPageDotOff)};
    img->gameObject()->SetActive(false);
    shop->listObjTabBottom.push_back(dot);
  }
  shop->indicatorSpacing = 70.0f;

  // The note floats up from the card that was touched; it never takes the pointer.
  // As narrow as a card: the page view clips what sticks out of it.
  engine::Image* note = UiFactory::Image(root, "notEnoughGold", s::kPanelDark,
                                         UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 130}));
  note->SetRaycastTarget(false);
  UiFactory::Icon(note->transform(), "Coin", s::kCoin,
                  UiLayout::At({0.0f, 0.5f}, {12, 0}, {72, 72}));
  engine::Text* noteText =
      Caption(note->transform(), "Text", "Not enough\ngold!",
              UiLayout::At({0.5f, 0.5f}, {38, 2}, {200, 110}), 40, pal::kGoldLight);
  noteText->SetLineSpacing(0.9f);
  auto* group = note->gameObject()->AddComponent<engine::CanvasGroup>();
  // Zero alpha keeps the note unseen while its object stays active, so showing it means raising
  // the group's alpha.
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  shop->notEnoughGold = group;
  return shop;
}
