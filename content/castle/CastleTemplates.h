#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

// The castle's object templates: the castle hero, the girl, the customer, the three coins and
// the room effects, and the animation the three figures share.
void RegisterCastleTemplates();

namespace castle_templates {
inline constexpr char kHero[] = "CastleHero";
inline constexpr char kGirl[] = "HotGirl";
inline constexpr char kCustomer[] = "StickMan";
inline constexpr char kCoinFly[] = "CastleCoin";               // CoinController
inline constexpr char kCoinToCoin[] = "CastleCoinToCoin";      // CoinToCoin
inline constexpr char kCustomerCoin[] = "CastleCustomerCoin";  // CustomerCoin
inline constexpr char kFxPurchase[] = "FxRoomPurchase";
inline constexpr char kFxDecoration[] = "FxRoomDecoration";
inline constexpr char kFxLanding[] = "FxCastleLanding";
inline constexpr char kFxConfetti[] = "FxCastleConfetti";
// Room colliders, the layer the figures' drag rays look at.
inline constexpr int kRoomLayer = 10;
inline constexpr float kFigureScale = 0.75f;
}  // namespace castle_templates

// Idle (1–7 by "idleIndex"), Grab, Land, Dance0–7 (by "danceIndex"), Fall, FallLand, Walk.
// Land calls PlayFxLanding.
std::shared_ptr<const engine::AnimatorController> CastleAnimator();
