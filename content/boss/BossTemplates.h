#pragma once

// The boss ("Boss"): a giant fighter two and a half times the hero's size, facing the towers,
// with its power over its head.
void RegisterBossTemplates();

namespace boss_templates {
inline constexpr char kBoss[] = "Boss";
inline constexpr float kScale = 2.5f;
}  // namespace boss_templates
