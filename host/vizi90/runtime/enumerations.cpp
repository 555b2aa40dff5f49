// The language's enumerations, whose values a script writes with a "!" behind them.

#include <array>

#include "host/vizi90/runtime.h"
#include "platform/vm_session.h"

namespace {

struct Enumeration {
  std::string_view name;
  std::initializer_list<const char*> values;
};

// clang-format off
const std::array<Enumeration, 6> kEnumerations{{
    {"alignment", {"left", "center", "right", "justify"}},
    {"borderstyle", {"stylebox", "styleshadowbox", "stylelowered", "styleraised"}},
    {"button", {"ok", "okcancel", "yesno", "yesnocancel", "retrycancel", "abortretryignore"}},
    {"icon", {"information", "stopsign", "exclamation", "question", "none"}},
    {"windowstate", {"normal", "minimized", "maximized"}},
    {"sqlpreviewtype", {"previewselect", "previewinsert", "previewdelete", "previewupdate"}},
}};
// clang-format on

NamedValue* Listed(std::size_t count, int* listed, auto element) {
  *listed = 0;
  auto* elements = count ? static_cast<NamedValue*>(vm_MemAlloc(count * sizeof(NamedValue))) : nullptr;
  if (!elements) return nullptr;
  for (std::size_t i = 0; i < count; ++i) elements[i] = element(i);
  *listed = static_cast<int>(count);
  return elements;
}

}  // namespace

KW_SIBLING_EXPORT NamedValue* WINAPI vm_Ord2074(Runtime*, TypeId, int* count) {
  return Listed(kEnumerations.size(), count, [](std::size_t i) {
    return NamedValue{kEnumerations[i].name.data(), static_cast<std::uint32_t>(i + 1)};
  });
}

KW_SIBLING_EXPORT NamedValue* WINAPI vm_Ord2128(Runtime*, std::uint32_t enumeration, int* count) {
  if (enumeration == 0 || enumeration > kEnumerations.size()) {
    *count = 0;
    return nullptr;
  }
  const auto& values = kEnumerations[enumeration - 1].values;
  return Listed(values.size(), count, [&](std::size_t i) {
    return NamedValue{values.begin()[i], static_cast<std::uint32_t>(i)};
  });
}
