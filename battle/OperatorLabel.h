#pragma once

#include <string>
#include <string_view>

#include "battle/BattleTypes.h"

// The label of an operator and its power: "+5", "-3", "x2", and `divisionSign` before the
// number for DIV. An operator outside the four leaves `current` as it is.
std::string OperatorLabel(MathOperator op, int power, const std::string& current,
                          std::string_view divisionSign);
