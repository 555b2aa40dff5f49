#include "library/pages/entry_page.h"

#include "base/controls.h"
#include "base/date_text.h"
#include "base/kinds.h"
#include "base/library_file.h"
#include "base/messages.h"
#include "base/scc_access.h"
#include "library/dialogs/dialog_procedures.h"
#include "library/file_records.h"
#include "library/help_topics.h"
#include "library/pages/page_record.h"
#include "platform/workspace.h"

namespace {

/// Only a provider that reports revisions gives entries a version.
bool HasVersions() {
  return FetchValue(Scc_GetOperations(sys_GetWorkspace()), &ISccOperations::ProbeQueryInfoEx);
}

struct EntryPage {
  HWND window;
  PageRecord& data;

  UINT HelpTopic() const { return kHelpEntryPage; }

  std::string EntryName(std::string_view extension) const {
    return std::string(data.name).append(".").append(extension);
  }
  std::string SourceName() const { return EntryName(SourceExtensionOf(data.kind)); }

  void OnInit() {
    SetControlText(window, IDC_NAME, data.name);
    SetControlPath(window, IDC_ENTRY_LIBRARY, data.container);
    SendDlgItemMessageA(window, IDC_COMMENTS, EM_LIMITTEXT, kMaxCommentLength, 0);
    SendDlgItemMessageA(window, IDC_SCC_VERSION, EM_LIMITTEXT, kSccVersionSize - 1, 0);
    const bool hasVersions = HasVersions();
    EnableControl(window, IDC_COMMENTS, data.isEditable);
    EnableControl(window, IDC_SCC_VERSION, data.isEditable && hasVersions);
    if (ShowEntry() && hasVersions) SetControlText(window, IDC_SCC_VERSION, StoredVersion().value_or(""));
  }

  bool OnApply() const {
    if (!data.isEditable) return true;
    if (StoreComment() && (!HasVersions() || StoreVersion())) return true;
    Lib_MessageBox(window, IDS_MODIFY_COMMENTS_FAILED);
    return false;
  }

  bool ShowEntry() const {
    const LibraryFile library(data.pool, data.container);
    const auto source = library ? library.Info(SourceName()) : std::nullopt;
    if (!source) return false;
    SetControlText(window, IDC_COMMENTS, std::string(TrimBlanks(source->comment)));
    SetControlText(window, IDC_MODIFIED, Lib_FormatDateMask(source->time));

    const std::string_view typeCode = KindOfSourceName(source->name)->typeCode;
    const LibraryFile::Entry compiled = library.Info(EntryName(typeCode)).value_or(*source);
    SetControlText(window, IDC_ENTRY_SIZE, std::to_string(compiled.size));
    SetControlText(window, IDC_COMPILED, Lib_FormatDateMask(compiled.time));
    return true;
  }

  bool StoreComment() const {
    const std::string comment(TrimBlanks(ControlText(window, IDC_COMMENTS)));
    LibEntryInfo info{};
    CopyText(info.comment, comment.empty() ? " " : comment);
    const LibraryFile library(data.pool, data.container, LibraryAccess::Write);
    if (!library) return false;
    if (SetEntryComment(library.get(), SourceName().c_str(), info) == 0) return true;
    // The store may report a failure after it has kept the comment.
    const auto stored = library.Info(SourceName());
    return stored && stored->comment == FieldText(info.comment);
  }

  std::optional<std::string> StoredVersion() const {
    return Lib_RecordedVersion(data.pool, data.container, SourceName().c_str());
  }

  bool StoreVersion() const {
    const std::string name = SourceName();
    const std::string version = ControlText(window, IDC_SCC_VERSION);
    if (version.empty() && StoredVersion() == "") return true;
    const int status =
        version.empty() ? vm_LibEntryClearSccVersion(data.pool, data.container, name.c_str())
                        : vm_LibEntrySetSccVersion(data.pool, data.container, name.c_str(), version.c_str());
    // The store may report a failure after it has recorded the version.
    const bool isStored = status == 0 || StoredVersion() == version;
    if (isStored) UpdateStatusCache(version);
    return isStored;
  }

  void UpdateStatusCache(const std::string& version) const {
    const auto sourceControl = SourceControlOf(sys_GetWorkspace());
    const auto file = Lib_EntryFilePath(data.container, SourceName());
    SccStatus status = kSccInvalid;
    if (sourceControl && file && SUCCEEDED(sourceControl->GetStatus(file->c_str(), &status, nullptr)))
      sourceControl->SetRefreshStatus(file->c_str(), status, version.empty() ? nullptr : version.c_str());
  }
};

}  // namespace

INT_PTR WINAPI KL_DlgEntryProp(IUB_Environment* environment, HWND owner, const char* name,
                               const char* library, ObjectKind kind, BOOL readOnly) {
  PageRecord record{!readOnly, library, name, kind, environment, environment->pool};
  return ShowPropertyPage(owner, IDD_ENTRY_PAGE, KL_DlgEntryPropProc, &record);
}

INT_PTR CALLBACK KL_DlgEntryPropProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPageProcedure<EntryPage>(page, message, wParam, lParam);
}
