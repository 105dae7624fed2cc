/*
 * Words a column's unit and permitted range for messages, with the degree sign and the
 * superscripts two and three of the unit replaced by plain text.
 */
#include "inputs/input_columns.h"

#include "base/number_format.h"

namespace calvora {

std::string unitInMessages(std::string_view unit) {
  std::string text;
  for (std::size_t k = 0; k < unit.size(); ++k) {
    const std::string_view rest = unit.substr(k);
    if (rest.starts_with("°")) {
      text += "degrees ";
      // The loop's own increment covers the last byte of the sign, hence the minus one.
      k += std::string_view("°").size() - 1;
    } else if (rest.starts_with("³")) {
      text += '3';
      k += std::string_view("³").size() - 1;
    } else if (rest.starts_with("²")) {
      text += '2';
      k += std::string_view("²").size() - 1;
    } else {
      text += unit[k];
    }
  }
  return text;
}

std::string rangeInMessages(std::string_view unit, const ValueRange& range, std::string_view rangeWords) {
  // Fixed words win over both the bounds and the unit.
  if (!rangeWords.empty()) return std::string(rangeWords);
  std::string unitText;
  if (!unit.empty()) {
    unitText = " ";
    unitText += unitInMessages(unit);
  }
  if (!std::isfinite(range.highest)) return "the values from " + numberText(range.lowest) + unitText + " up";
  return numberText(range.lowest) + " to " + numberText(range.highest) + unitText;
}

}  // namespace calvora
