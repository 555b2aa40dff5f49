#include "library/session_commands.h"

#include "base/scc_access.h"

SccSession* ConnectedSession(IUB_ServiceContainer* services) {
  const SccStateBlock* block = FetchValue(SourceControlOf(services), &ISccSourceControl::GetStateBlock);
  return block ? block->session : nullptr;
}

SccSession* IdleSession(IUB_ServiceContainer* services) {
  const bool isIdle = RefreshStateOf(SourceControlOf(services).get()) == SccRefreshState::Idle;
  return isIdle ? ConnectedSession(services) : nullptr;
}

SccDiffResult Scc_NativeShowDifferences(IUB_ServiceContainer* services, PainterStateBlock* painter,
                                        const char* file, bool quick) {
  SccSession* session = IdleSession(services);
  if (!session) return SccDiffResult::Failed;
  session->painterState = painter;
  return Scc_Diff(session, file, false, quick);
}

void Scc_NativeAdvancedOptions(IUB_ServiceContainer* services) {
  void* options = nullptr;
  if (SccSession* session = IdleSession(services))
    Scc_ShowAdvancedOptions(session, SccCommand::Options, &options);
}

void Scc_NativeSetOwner(IUB_ServiceContainer* services, PainterStateBlock* painter) {
  SccSession* session = ConnectedSession(services);
  if (session && !(session->capabilities & SccSession::kKeepsOwner)) session->painterState = painter;
}
