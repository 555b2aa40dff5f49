#pragma once

#include "base/text.h"

/// The fields of an options record or a column property: commas and newlines part them, and none is empty.
inline std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (const std::string_view line : Split(text, '\n'))
    for (const std::string_view field : Split(line, ',')) fields.push_back(field);
  return fields;
}
