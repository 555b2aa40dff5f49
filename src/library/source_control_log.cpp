#include "library/source_control_log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>

#include "base/date_text.h"
#include "base/host_string.h"
#include "base/pool.h"
#include "base/scc_access.h"
#include "base/scope_guards.h"
#include "library/output_pane.h"
#include "platform/compiler.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// The file is opened unshared for every line, so writers must take turns.
SRWLOCK fileLock = SRWLOCK_INIT;

/// A section that somebody else began is theirs to end.
std::atomic<bool> beganSection;

bool AppendToFile(const std::string& path, const std::string& bytes) {
  AcquireSRWLockExclusive(&fileLock);
  const ScopeExit unlock([] { ReleaseSRWLockExclusive(&fileLock); });
  const KernelHandle file(
      CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD count = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
         count == bytes.size();
}

bool WriteToFile(const IUB_Environment& environment, std::string_view text, LogLevel level) {
  if (text.empty()) return false;
  const auto settings = Scc_GetManager(environment.services);
  const std::string path = FetchText(settings, &ISccSettings::GetLogFile);
  return !path.empty() && FetchValue(settings, &ISccSettings::GetLogLevel) >= static_cast<int>(level) &&
         AppendToFile(path, std::string(text).append(kLineEnd));
}

/// A run of CR and LF ends one line, and tabs become blanks.
std::vector<std::string> PaneLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(kLineEnd);
    std::ranges::replace(lines.emplace_back(text.substr(0, end)), '\t', ' ');
    text.remove_prefix(std::min(text.find_first_not_of(kLineEnd, end), text.size()));
  }
  return lines;
}

void Scc_OutputPaneWrite(IUB_OutputPane& pane, std::string_view text, PaneAction action) {
  const StringPtr tab = UB_MakeString(LoadText(IDS_SOURCE_CONTROL_TAB));
  const bool needsSection = !text.empty() || action != PaneAction::End;
  if (needsSection && !FetchValue(&pane, &IUB_OutputPane::IsSectionOpen))
    beganSection = SUCCEEDED(pane.BeginSection(tab.get(), nullptr));
  if (action == PaneAction::Begin) pane.AddLine(tab.get(), nullptr);

  for (const std::string& line : PaneLines(text))
    pane.AddLinkedLine(UB_MakeString(line).get(), nullptr, nullptr);

  if (action != PaneAction::End) return;
  pane.ShowPane();
  if (beganSection.exchange(false)) pane.EndSection();
}

void WriteToPane(const IUB_Environment& environment, std::string_view text, LogLevel level,
                 PaneAction action) {
  const bool isShown = level == LogLevel::Normal || level == LogLevel::PaneOnly;
  if (!isShown || action == PaneAction::Skip || !environment.IsEdition(kEditionWorkspace)) return;
  if (const auto pane = DefaultOutputPane(environment)) Scc_OutputPaneWrite(*pane, text, action);
}

}  // namespace

BOOL WINAPI KL_UtilWriteSmsLog(const char* text, LogLevel level, PaneAction action) {
  return Guarded(FALSE, [&] {
    const IUB_Environment& environment = *sys_GetEnvironment();
    const bool isWritten = level == LogLevel::PaneOnly || WriteToFile(environment, TextOf(text), level);
    WriteToPane(environment, TextOf(text), level, action);
    return isWritten;
  });
}

std::string LogTimeStamp() {
  VmDateTime now;
  vm_GetCurrentDateTime(&now);
  return Format("%s   %5.5s ", DateText(now, "[SHORTDATE]"), DateText(now, "hh:mm:ss"));
}

void WINAPI KL_UtilFormatDateTime(char* buffer) {
  Guarded([&] { CopyText({buffer, kTimeStampSize}, LogTimeStamp()); });
}

int __cdecl _KL_UtilLogMsgBox(IUB_Environment* environment, HWND owner, const char* caption, UINT style,
                              HINSTANCE instance, int, PaneAction action, UINT textId, ...) {
  std::va_list arguments;
  va_start(arguments, textId);
  const int button = Guarded(0, [&] {
    const std::string text = FormatList(LoadText(textId, instance).c_str(), arguments);
    const ApplicationRecord* application = environment->currentApplication;
    if (!caption) caption = application ? application->name : "";
    if (!owner) owner = environment->frameWindow;
    const int pressed = MessageBoxA(owner, text.c_str(), caption, style);
    UpdateWindow(owner);
    WriteLog(LogLevel::Normal, action, text);
    return pressed;
  });
  va_end(arguments);
  return button;
}

void Scc_LogCompileErrors(const IUB_Environment& environment) {
  if (!environment.compiler) return;
  for (std::string message : ListItems<char>(cmp_GetErrorList(environment.compiler))) {
    message.resize(std::min(message.find('\t'), message.size()));
    std::ranges::replace_if(
        message, [](char byte) { return kLineEnd.find(byte) != kNotFound; }, ' ');
    WriteLog(LogLevel::Always, PaneAction::Skip, message);
  }
}
