#pragma once

// The pets, by id.
enum class TypePet : int { PET_1 = 0, PET_2, PET_3, PET_4, PET_5, PET_6 };
inline constexpr int kTypePetCount = 6;
