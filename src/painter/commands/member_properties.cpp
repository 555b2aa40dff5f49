#include "painter/commands/member_properties.h"

#include "base/runtime_block.h"
#include "items/members/object_browser.h"
#include "library/pages/member_page.h"
#include "painter/pane/selection.h"
#include "painter/pane/target_choice.h"

namespace {

/// The class of the member's object; no class (`IsClass` false) when the location does not name one that the
/// run time has, also where its "classid" is that of no class.
TypeId MemberClass(Runtime* runtime, const Location& member) {
  if (member.Has(part::kClassId) && member.Has(part::kClassHandle))
    return TypeIdOf(member).value_or(kNoClass);
  const auto kind = ObjectKindOfType(member.Get(part::kType));
  if (!kind || !member.Has(part::kPath) || !member.Has(part::kObject)) return kNoClass;
  return FindClassType(runtime, member.path().c_str(), member.Get(part::kObject), *kind);
}

}  // namespace

void ShowSelectedMemberProperties(CUB_View& pane) {
  const ItemPtr item = View_GetFirstSelected(pane);
  if (!item || !View_CurrentWorkspace(pane)) return;
  IUB_Environment* environment = View_SelectTarget(pane, item.get());
  if (!environment || !environment->runtime) return;
  const auto member = Location::TryParse(UB_GetProperty(item.get(), property::kUrl).value_or(""));
  const auto function = member ? ParseInt(member->Get(part::kFunctionId)) : std::nullopt;
  if (!function) return;
  const TypeId type = MemberClass(environment->runtime, *member);
  if (!IsClass(type)) return;

  const auto signature =
      OwnRuntimeBlock(environment->runtime, vm_MemberSignature(environment->runtime, type, *function));
  const PainterStateBlock& state = pane.state();
  ShowMemberProperties(state.environment, state.painterWindow, member->Get(part::kText),
                       std::string(TextOf(signature.get())));
}
