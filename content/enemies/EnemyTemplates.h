#pragma once

// One template per EnemyType, named after it ("Enemy_Empty" … "Rainbow_Orange"): a fighter
// facing the hero (-x) with its power over its head, its weapon in hand, and the look and
// sounds of its type.
void RegisterEnemyTemplates();
