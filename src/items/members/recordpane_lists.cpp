// The controls of a Recordpane object and the attributes of the object and its controls, as the Recordpane
// engine describes them.

#include <set>

#include "base/handles.h"
#include "base/module.h"
#include "base/pool.h"
#include "items/members/class_item.h"
#include "platform/recordpane_engine.h"

namespace {

constexpr DWORD kHiddenControlStyle = 0x46B00003;
constexpr UINT kHiddenControlId = 1000;
constexpr char kObjectQuery[] = "recordpane";

/// An invisible control of the engine that shows the location's object, for the time of one listing.
class HiddenRecordpane {
 public:
  // The control exists as soon as the constructor succeeds, and the window handle member holds it
  // for the lifetime of this object. A failed creation throws, so Describe can count on a window.
  HiddenRecordpane(const IUB_Environment& environment, const Location& location) {
    // The engine takes an array of pointers to changeable text, hence the copy of the path. The
    // copy, the array and the object name are locals that last through the creation call.
    PoolPtr<char> library = MakePoolText(environment.pool, location.path());
    char* libraries[] = {library.get()};
    const std::string object = location.Get(part::kObject);
    window_ = WindowHandle(rpe_CreateControl(kRecordpaneControlClass, nullptr, kHiddenControlStyle, 0, 0, 0,
                                             0, GetDesktopWindow(), kHiddenControlId, ModuleInstance(),
                                             PrepareRecordpane(libraries, 1, object.c_str())));
    if (!window_) throw ResultError(E_FAIL);
  }

  /// Nothing for a question without an answer.
  std::optional<std::string> Describe(const std::string& query) const {
    char* answer = rpe_Describe(window_.get(), query.c_str());
    if (!answer) return std::nullopt;
    // The answer must be copied before the next line gives its memory back to the engine.
    std::string text = answer;
    rpe_FreeText(window_.get(), answer);
    return text;
  }

 private:
  WindowHandle window_;
};

// Returns the matching entry of the type table and not the answer, a local string that a view must
// not outlive. A missing or unknown type falls back on the first entry.
std::string_view GetRecordpaneControlType(const HiddenRecordpane& recordpane, const std::string& name) {
  const std::string answer = recordpane.Describe(name + ".type").value_or("");
  for (const auto& type : kRecordpaneControlTypes)
    if (answer == type.first) return type.first;
  return kRecordpaneControlTypes[0].first;
}

}  // namespace

void CUB_ClassItem::ListRecordpaneControls(ItemCollection& children) {
  const HiddenRecordpane recordpane(TargetEnvironment(services(), location()), location());
  std::set<std::string> seen;
  // No answer is treated as an empty one, so the list stays empty without an error. EngineNames
  // returns copies, which do not depend on the answer's text.
  for (const std::string& name : EngineNames(recordpane.Describe("recordpane.objects").value_or(""))) {
    // The engine may name an object twice; only the first mention becomes a child, and the order
    // of the answer is kept.
    if (!seen.insert(name).second) continue;
    Location control = location();
    SetCategory(control, kCategoryRecordpaneControl);
    control.Remove(part::kSubitem).Set(part::kSubitem, name);
    control.Remove(part::kRecordpaneType)
        .Set(part::kRecordpaneType, GetRecordpaneControlType(recordpane, name));
    children.Add(CreateWrapperItem(services(), control, WrapperKind::RecordpaneControl));
  }
}

void CUB_ClassItem::ListRecordpaneAttributes(ItemCollection& children) {
  const HiddenRecordpane recordpane(TargetEnvironment(services(), location()), location());
  const std::string control = location().Get(part::kSubitem);
  // Without a subitem the question is "recordpane.attributes", about the object itself; with a
  // subitem "amount" it is "amount.attributes". The same method thus serves the object and its
  // controls.
  const std::string query = (control.empty() ? std::string(kObjectQuery) : control) + ".attributes";
  for (const std::string& name : EngineNames(recordpane.Describe(query).value_or("")))
    children.Add(CreateMemberItem(services(), location(), name));
}
