#pragma once

// The level scene's own templates: the enemy floor (five spawn slots, fourteen parts, the
// highlight sprites, the lock and its gates), the player's floor and the tower top. Also names
// the floor layers the hero's drag ray sees.
void RegisterLevelTemplates();

namespace level_templates {
inline constexpr char kFloor[] = "Level/Floor";
inline constexpr char kPlayerFloor[] = "Level/PlayerFloor";
inline constexpr char kSummit[] = "Level/Summit";

inline constexpr int kFloorLayer = 8;        // "Floor": enemy floors the hero can be dropped on
inline constexpr int kFloorPlayerLayer = 9;  // "FloorPlayer": floors of the hero's tower

// Spawn slots, left to right, one unit apart, on top of the floor plate.
inline constexpr int kSlotCount = 5;
inline constexpr float kSlotSpacing = 1.0f;
inline constexpr float kStandHeight = 0.4f;
inline constexpr float kFloorWidth = 5.0f;
}  // namespace level_templates
