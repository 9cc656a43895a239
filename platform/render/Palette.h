/*
 * Supplies compile-time RGBA colours that drawing code reads by name. Particle presets derive
 * their fades from these values with color::Darker and color::WithAlpha, Renderer::Dissolved
 * blends in kDissolve, and the coin particle takes its rim and edge from kInk and kGoldDark. The
 * constants hold no state, and being inline constexpr they can sit in a header that many sources
 * include without breaking the one-definition rule. kConfetti is indexed modulo its own std::size,
 * so entries can be added or removed without touching the emitter, as long as one remains.
 */
#pragma once

#include "platform/render/ColorMath.h"

// The one palette everything is drawn from: warm, flat, high-contrast colours with a single
// dark ink for outlines, so figures, towers and screens read as one game.
namespace engine::palette {

using color::Hex;

// Ink: outlines, text outlines, dark text.
inline constexpr glm::vec4 kInk = Hex(0x2B2440);
// Explosion particles blend towards this while their alpha falls to zero, so a change here also
// recolours the late stage of a blast.
inline constexpr glm::vec4 kInkSoft = Hex(0x4A4163);
inline constexpr glm::vec4 kWhite = Hex(0xFFFFFF);
inline constexpr glm::vec4 kShadow = Hex(0x1A1430, 0.22f);

// Sky and land.
inline constexpr glm::vec4 kSkyTop = Hex(0x6EC3F4);
inline constexpr glm::vec4 kSkyBottom = Hex(0xCDEEFF);
inline constexpr glm::vec4 kCloud = Hex(0xFFFFFF, 0.85f);
inline constexpr glm::vec4 kHillFar = Hex(0x9BD88F);
inline constexpr glm::vec4 kGrass = Hex(0x6CC25C);
inline constexpr glm::vec4 kGrassDark = Hex(0x4E9E45);
inline constexpr glm::vec4 kDirt = Hex(0xC98B57);
inline constexpr glm::vec4 kWater = Hex(0x4FA9E8);

// Towers.
inline constexpr glm::vec4 kStone = Hex(0xD9C7A7);
inline constexpr glm::vec4 kStoneDark = Hex(0xB29C7A);
inline constexpr glm::vec4 kStoneEnemy = Hex(0xB9B2C9);
inline constexpr glm::vec4 kStoneEnemyDark = Hex(0x8F87A6);
inline constexpr glm::vec4 kWood = Hex(0xB5743F);
inline constexpr glm::vec4 kWoodDark = Hex(0x87512A);
inline constexpr glm::vec4 kRoofEnemy = Hex(0xE5533D);
inline constexpr glm::vec4 kRoofPlayer = Hex(0x3F86E0);
inline constexpr glm::vec4 kMetal = Hex(0xC9D3DD);
inline constexpr glm::vec4 kMetalDark = Hex(0x8391A0);
inline constexpr glm::vec4 kHighlight = Hex(0xFFF27A, 0.55f);
inline constexpr glm::vec4 kHighlightOutline = Hex(0xFFE14D);

// Figures.
inline constexpr glm::vec4 kHero = Hex(0x2F7BEA);
inline constexpr glm::vec4 kEnemy = Hex(0xE2413B);
inline constexpr glm::vec4 kBoss = Hex(0x7A45C2);
inline constexpr glm::vec4 kPrincess = Hex(0xFF7FB8);
inline constexpr glm::vec4 kSkinTone = Hex(0xFFD2B0);

// Rewards and effects.
inline constexpr glm::vec4 kGold = Hex(0xFFC531);
inline constexpr glm::vec4 kGoldDark = Hex(0xD88A16);
inline constexpr glm::vec4 kGoldLight = Hex(0xFFE79A);
inline constexpr glm::vec4 kKey = Hex(0xFFCF3F);
inline constexpr glm::vec4 kGem = Hex(0x3FD6C8);
inline constexpr glm::vec4 kBlood = Hex(0xD6283A);
inline constexpr glm::vec4 kDust = Hex(0xEADCC6);
inline constexpr glm::vec4 kSpark = Hex(0xFFF2B0);
inline constexpr glm::vec4 kFire = Hex(0xFF8A2B);
inline constexpr glm::vec4 kCharge = Hex(0x7FE3FF);
inline constexpr glm::vec4 kHeart = Hex(0xFF4F7B);
// Renderer::Dissolved mixes this in by at most 0.6, reached once the dissolve amount is 0.625, so
// the original colour stays partly visible.
inline constexpr glm::vec4 kDissolve = Hex(0xFFB14D);

// Screens.
inline constexpr glm::vec4 kPanel = Hex(0xFFF5E1);
inline constexpr glm::vec4 kPanelEdge = Hex(0xE7B977);
inline constexpr glm::vec4 kPanelDark = Hex(0x3B3357);
// Repeats the RGB of kInk as its own literal, so a change to kInk has to be made here too if the
// two are to match.
inline constexpr glm::vec4 kBarBack = Hex(0x2B2440, 0.55f);
inline constexpr glm::vec4 kButtonGreen = Hex(0x45C25A);
inline constexpr glm::vec4 kButtonBlue = Hex(0x3C9CFF);
inline constexpr glm::vec4 kButtonOrange = Hex(0xFF9D2E);
inline constexpr glm::vec4 kButtonRed = Hex(0xF0524F);
inline constexpr glm::vec4 kButtonPurple = Hex(0x9B62E8);
inline constexpr glm::vec4 kDisabled = Hex(0xA7A9B4);
inline constexpr glm::vec4 kTextDark = Hex(0x3B2F45);
inline constexpr glm::vec4 kDim = Hex(0x120E20, 0.6f);

// Confetti and pick-up accents, in the order effects cycle through them.
inline constexpr glm::vec4 kConfetti[] = {Hex(0xFF5A5F), Hex(0xFFC531), Hex(0x45C25A),
                                          Hex(0x3C9CFF), Hex(0x9B62E8), Hex(0xFF7FB8)};

}  // namespace engine::palette
