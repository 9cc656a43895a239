/*
 * Builds an operator's label by putting a sign before the decimal power, which is neither clamped
 * nor shortened: MUL with 12 gives "x12".
 */
#include "battle/OperatorLabel.h"

std::string OperatorLabel(MathOperator op, int power, const std::string& current,
                          std::string_view divisionSign) {
  const std::string number = std::to_string(power);
  switch (op) {
    case MathOperator::ADD:
      return "+" + number;
    case MathOperator::SUB:
      return "-" + number;
    case MathOperator::MUL:
      return "x" + number;
    case MathOperator::DIV:
      return std::string(divisionSign) + number;
  }
  return current;
}
