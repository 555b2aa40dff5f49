#pragma once

// The block structure of KestrelScript source.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vm_runtime.h"

namespace host {

struct SourceSection {
  SectionKind kind;
  std::string_view text;  ///< From its header to the line end of its last line.
  int firstLine;
  int lineCount;
};

/// The header "[global] type NAME from ANCESTOR[`ITEM] [within PARENT]".
struct TypeHeader {
  std::string name;
  std::string ancestor;
  std::string inheritedItem;  ///< The control or menu item of the ancestor that this one descends from.
  bool isGlobal;
  int line;
};

struct SourceError {
  int line;
  std::string text;
};

struct SourceOutline {
  std::vector<SourceSection> sections;  ///< Together they are the whole source, however broken.
  std::vector<TypeHeader> types;
  std::optional<SourceError> error;  ///< The first.

  /// The object's own type, or null.
  const TypeHeader* globalType() const;
};

/// The outline points into the source.
SourceOutline ReadOutline(std::string_view source);

}  // namespace host
