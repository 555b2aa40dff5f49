/*
 * Lists the painter windows of an environment and refuses commands that cannot run beside them.
 * The three checks share View_PainterWindows and differ in which of its windows count: those that
 * name any environment, all of them, or those that name one given target. A refusal shows its
 * message here, so a caller only has to stop on true.
 */
#include "painter/commands/painter_checks.h"

#include "api/events.h"
#include "base/messages.h"
#include "platform/painter_windows.h"
#include "resources/painter/library_command_ids.h"

namespace {

void Refuse(const CUB_View& pane, IUB_Environment& walked, UINT textId) {
  ShowMessage(&walked, pane.state().painterWindow, LoadText(IDS_LIBRARY), kWarning, textId);
}

}  // namespace

std::vector<HWND> View_PainterWindows(const IUB_Environment& environment, PainterWalk walk) {
  std::vector<HWND> painters;
  for (HWND child = environment.mdiClient ? GetWindow(environment.mdiClient, GW_CHILD) : nullptr; child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // The MDI client's children also include the icon titles of minimized windows; having an owner
    // tells these apart from real painters.
    if (GetWindow(child, GW_OWNER)) continue;
    if (walk == PainterWalk::ObjectPainters && GetWindowLongA(child, kNotAnObjectWord) != 0) continue;
    painters.push_back(child);
  }
  return painters;
}

IUB_Environment* View_PainterEnvironment(HWND painter) {
  // Stays null when the window does not handle the message, which is how such a window is
  // recognized.
  IUB_Environment* environment = nullptr;
  SendMessageA(painter, kMessageGetPainterEnvironment, 0, reinterpret_cast<LPARAM>(&environment));
  return environment;
}

bool View_CheckNoPainterForRebuild(const CUB_View& pane) {
  IUB_Environment& own = *sys_GetEnvironment();
  const std::vector<HWND> painters = View_PainterWindows(own);
  if (std::ranges::none_of(painters, View_PainterEnvironment)) return false;
  Refuse(pane, own, IDS_CANNOT_REBUILD_WITH_PAINTER);
  return true;
}

bool View_CheckNoPainterOpen(const CUB_View& pane) {
  IUB_Environment& own = *sys_GetEnvironment();
  if (View_PainterWindows(own).empty()) return false;
  Refuse(pane, own, IDS_PAINTER_BLOCKS_RUNTIME);
  return true;
}

bool View_CheckNoTargetPainterOpen(const CUB_View& pane, IUB_Environment& target) {
  // Records are compared by address, so a painter under the same MDI client that works in another
  // record does not block this target.
  const auto isTargets = [&](HWND painter) { return View_PainterEnvironment(painter) == &target; };
  if (std::ranges::none_of(View_PainterWindows(target), isTargets)) return false;
  Refuse(pane, target, IDS_PAINTER_BLOCKS_RUNTIME);
  return true;
}
