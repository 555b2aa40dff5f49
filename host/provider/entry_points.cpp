// The stand-in provider's exports. Every call is written into its journal; history, properties and
// differences also show a small window when its options ask for one, as the frame program's do, and so does
// the choice of a project.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/result.h"
#include "base/scope_guards.h"
#include "host/provider/archive_client.h"
#include "host/provider/controls.h"

// Exports the source control interface of a provider that works on a folder archive. Almost every
// entry point packs its arguments into a ProviderCall and goes through Serve, which journals the
// call and lets an arranged result or fault replace its answer. ServeProject adds the need for an
// open project, and ServeFiles runs one ArchiveClient operation for each file and reports
// revisions to an extended callback. The state between calls lives in a Context that SccInitialize
// creates, SccOpenProject fills with a client and SccUninitialize frees. Windows with history,
// properties and differences open only after the call has been served.
#define KW_PROVIDER_EXPORT extern "C" __declspec(dllexport) SccResult __cdecl

using namespace host;
using enum SccResult;

namespace {

// One for each successful initialization, handed to the caller as an opaque pointer. The entries
// of pickedNames point into the strings of pickedFiles, so the two must change together.
struct Context {
  std::optional<ArchiveClient> client;  ///< While a project is open.
  std::vector<std::string> pickedFiles;
  std::vector<const char*> pickedNames;
  LONG advancedOptions = 1;
};

/// Where an extended call reports its revisions.
struct Reporter {
  SccExCallbackProc* callback = nullptr;
  void* data = nullptr;
  // Chooses the member of the record that receives the version: revision by default,
  // checkinRevision for SccCheckinEx.
  const char* SccExRevisionRecord::*field = &SccExRevisionRecord::revision;
};

Context& ContextOf(void* context) { return *static_cast<Context*>(context); }

std::optional<std::string> OptionalText(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// Copies the names and the comment, so the journal stays valid after the caller frees its buffers.
// A count of 0 may come with a null list, but with a larger one each name must be a real string.
// The options are kept only as an address.
ProviderCall CallOf(const char* function, HWND owner, LONG count, SccNames files,
                    const char* comment = nullptr, LONG flags = 0, void* options = nullptr) {
  return {function, {files, files + count}, OptionalText(comment), flags, options, owner};
}

// An arranged result takes the place of the work, which then does not run at all and leaves the
// output arguments untouched. A fault after the work overrides even a success, so the caller sees
// AccessFailure although the archive has changed. The guard is set up right after
// BeginProviderCall, so that each call that began is also ended, on whatever path it returns.
template <class Work>
SccResult Serve(const ProviderCall& call, Work work) {
  const ProviderAnswer answer = BeginProviderCall(call);
  const ScopeExit end(EndProviderCall);
  const SccResult result = answer.arranged ? *answer.arranged : Guarded(NonSpecificError, work);
  return answer.failsAfterWork ? AccessFailure : result;
}

template <class Work>
SccResult ServeProject(void* context, const ProviderCall& call, Work work) {
  // The test for an open project is part of the work, so a call without one still reaches the
  // journal, and an arranged result takes precedence over ProjectNotOpen.
  return Serve(call,
               [&] { return ContextOf(context).client ? work(*ContextOf(context).client) : ProjectNotOpen; });
}

// Sends one record for the call as a whole, without a file name or a kind of its own. Callbacks
// thus have to tell records apart by their kind before they read a revision from them.
void ReportProgress(const Reporter& reporter) {
  const SccExRevisionRecord record{.size = SccExRevisionRecord::kLongLayoutSize};
  if (reporter.callback && CurrentProviderOptions()->usesLongLayout)
    reporter.callback(reporter.data, &record);
}

void ReportRevision(const Reporter& reporter, const ArchiveClient& client, const std::string& file) {
  if (!reporter.callback) return;
  // Holding the shared pointer keeps editRecord alive even if a test sets other options while it
  // runs.
  const auto options = CurrentProviderOptions();
  // Looked up again after the operation, so a check-in that made the third revision reports "1.3".
  // A file that is not controlled, which a query may name, gets an empty version.
  const auto archived = client.Find(file);
  const std::string version = archived ? archived->version() : "";
  // The record only points to the texts. Both file and version outlive the callback, but a
  // receiver that wants to keep them has to copy them.
  SccExRevisionRecord record{.fileName = file.c_str()};
  record.*reporter.field = version.c_str();
  if (options->usesLongLayout) {
    record.size = SccExRevisionRecord::kLongLayoutSize;
    record.kind = SccExRevisionRecord::kFileRevision;
  }
  if (options->editRecord) options->editRecord(record);
  reporter.callback(reporter.data, &record);
}

/// Goes on after a file that fails, and answers the first failure.
template <class Operation>
SccResult ServeFiles(void* context, const ProviderCall& call, Operation operation,
                     const Reporter& reporter = {}) {
  return ServeProject(context, call, [&](const ArchiveClient& client) {
    ReportProgress(reporter);
    SccResult firstFailure = Ok;
    for (const std::string& file : call.files) {
      // Invoke accepts a member function of ArchiveClient as well as a lambda that takes the
      // client and the file, so simple operations need no wrapper.
      const SccResult result = std::invoke(operation, client, file);
      if (result == Ok) ReportRevision(reporter, client, file);
      // Results of Ok, FileMissing and NotCheckedOut give FileMissing. An empty list gives Ok.
      if (firstFailure == Ok) firstFailure = result;
    }
    return firstFailure;
  });
}

// Hides the out-of-date bit unless the options ask for it. Only the report changes: Checkin
// consults StatusOf itself and still answers CheckinConflict.
SccStatus ReportedStatus(const ArchiveClient& client, const std::optional<ArchivedFile>& file) {
  return client.StatusOf(file) & ~(CurrentProviderOptions()->reportsOutOfDate ? 0 : kSccOutOfDate);
}

// The lambda owns a copy of the pointer and moves it on by one with each call, which relies on
// ServeFiles calling it once for each file, in order. The array needs room for as many statuses as
// there are files. An uncontrolled file is no failure; its status tells.
auto Querying(SccStatus* statuses) {
  return [statuses](const ArchiveClient& client, const std::string& file) mutable {
    *statuses++ = ReportedStatus(client, client.Find(file));
    return Ok;
  };
}

// Gives Add and Checkin, which take a comment, the shape that ServeFiles expects. Only the pointer
// is captured, so the result must be used before the entry point returns.
auto WithComment(SccResult (ArchiveClient::*operation)(const std::string&, const std::string&) const,
                 const char* comment) {
  return [=](const ArchiveClient& client, const std::string& file) {
    return (client.*operation)(file, std::string(TextOf(comment)));
  };
}

/// The bits of a comparison that only tells whether the files differ, which shows the user nothing.
constexpr LONG kSccDiffQuickBits = 0x08 | kSccDiffByChecksum | 0x20;
// Limits the lines listed by DifferencesText, so that the message box stays of a readable height.
constexpr std::size_t kShownDifferences = 12;

/// Stands for the provider's own window; the user closes it.
void ShowWindowOf(HWND owner, const std::string& title, const std::string& text) {
  // Blocks until the user closes the box. The entry points call this after Serve has returned, so
  // the wait is not counted as time inside the provider, unlike the choice of a project.
  if (CurrentProviderOptions()->showsWindows)
    MessageBoxA(owner, text.c_str(), (title + " - " + kProviderName).c_str(), MB_OK | MB_ICONINFORMATION);
}

/// A message box measures a line with tabs narrower than it draws it, which cuts the end of the widest line,
/// so the columns of the history are set apart by blanks.
std::string HistoryText(const ArchivedFile& file) {
  constexpr char kColumnGap[] = "   ";
  std::string text = file.name + '\n';
  // Newest first. The index is tested before it is lowered, which lets the unsigned count end at
  // 0: 3 revisions use the indexes 2, 1 and 0 and are shown as 1.3, 1.2 and 1.1.
  for (std::size_t index = file.revisions.size(); index-- > 0;) {
    const Revision& revision = file.revisions[index];
    text += "\n1." + std::to_string(index + 1) + kColumnGap + revision.author +
            (revision.comment.empty() ? "" : kColumnGap + revision.comment);
  }
  return text;
}

// Names the author of the latest revision, not of the first. Reading the last element relies on a
// record having at least one revision.
std::string PropertiesText(const ArchivedFile& file) {
  std::string holders;
  for (const std::string& holder : file.holders) holders += (holders.empty() ? "" : ", ") + holder;
  return file.name + "\n\nLatest version:\t" + file.version() + "\nAuthor:\t" + file.revisions.back().author +
         "\nChecked out by:\t" + (holders.empty() ? "nobody" : holders);
}

/// One line of a file: its text, and how it ends.
struct FileLine {
  std::string_view text;
  std::string_view end;  ///< "CR LF", "LF", or empty for a last line without an end.
};

// The results are views into the bytes, which must outlive them. "a\r\nb" gives "a" with "CR LF"
// and "b" without an end; "a\n" gives one line, not a second empty one; no bytes give no lines.
std::vector<FileLine> LinesOf(std::string_view bytes) {
  std::vector<FileLine> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back({bytes.substr(start), {}});
      break;
    }
    // The first condition keeps the look back within the line: with a line feed at the very start
    // there is no byte before it.
    const bool hasCr = end > start && bytes[end - 1] == '\r';
    // The flag counts as 0 or 1 in the length. For "ab\r\n" the line feed is at 3, so 3 - 0 - 1
    // leaves the 2 characters of "ab".
    lines.push_back({bytes.substr(start, end - start - hasCr), hasCr ? "CR LF" : "LF"});
    start = end + 1;
  }
  return lines;
}

/// As the window shows a line: an empty one or one that is not there in words, and its end where the other
/// side ends otherwise.
std::string ShownLine(const std::optional<FileLine>& line, const std::optional<FileLine>& other) {
  if (!line) return "(no line)";
  std::string shown = line->text.empty() ? "(empty line)" : std::string(line->text);
  // Without this, lines that differ only in their ends would look alike. "x\r\n" against "x\n" is
  // shown as "x" with [CR LF] on one side and [LF] on the other.
  if (other && other->end != line->end)
    shown += "\t[" + std::string(line->end.empty() ? "no line end" : line->end) + "]";
  return shown;
}

/// The lines that differ, each as the local copy and the latest version have it.
std::string DifferencesText(const ArchivedFile& file, const std::string& local) {
  // Lines are paired by number, without looking for moved or inserted ones. A line put in at the
  // top therefore shifts the rest, and each later line is compared with its former neighbour.
  const std::vector<FileLine> mine = LinesOf(local);
  const std::vector<FileLine> theirs = LinesOf(file.revisions.back().bytes);
  const auto lineOf = [](const std::vector<FileLine>& lines, std::size_t index) {
    return index < lines.size() ? std::optional(lines[index]) : std::nullopt;
  };
  std::string text = file.name + ": the local copy against version " + file.version() + '\n';
  std::size_t shown = 0;
  // Runs to the end of the longer side, where lineOf gives nothing for the shorter one and
  // ShownLine writes "(no line)".
  for (std::size_t line = 0; line < std::max(mine.size(), theirs.size()) && shown < kShownDifferences;
       ++line) {
    const auto left = lineOf(mine, line);
    const auto right = lineOf(theirs, line);
    if (left && right && left->text == right->text && left->end == right->end) continue;
    ++shown;
    text += "\nLine " + std::to_string(line + 1) + "\n  local:\t" + ShownLine(left, right) + "\n  " +
            file.version() + ":\t" + ShownLine(right, left);
  }
  return shown ? text : text + "\nThe files are the same.";
}

/// A dialog template made in memory, as the provider has no resources of its own.
class DialogTemplate {
 public:
  // Lays out the header as DLGTEMPLATE demands: styles, item count, position and size, then two
  // zeros for no menu and the standard class, and the caption. DS_SETFONT makes the system expect
  // a point size and a font name after that. The item count must equal the number of Add calls
  // that follow.
  DialogTemplate(const char* caption, short width, short height, WORD itemCount) {
    AddLong(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    AddLong(0);
    words_.insert(words_.end(), {itemCount, 0, 0, static_cast<WORD>(width), static_cast<WORD>(height), 0, 0});
    AddText(caption);
    words_.push_back(8);
    AddText("MS Shell Dlg");
  }

  void Add(WORD controlClass, DWORD style, const char* text, int id, short x, short y, short width,
           short height) {
    // Each item has to start on a DWORD boundary, and texts of varying length can leave an odd
    // number of words.
    if (words_.size() % 2) words_.push_back(0);
    AddLong(style | WS_CHILD | WS_VISIBLE);
    AddLong(0);
    // 0xFFFF announces that the class follows as a predefined number instead of a name.
    words_.insert(words_.end(), {static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(width),
                                 static_cast<WORD>(height), static_cast<WORD>(id), 0xFFFF, controlClass});
    AddText(text);
    // Says that the item has no creation data.
    words_.push_back(0);
  }

  // Valid only until the next Add, which may move the words.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  // The low word goes first, as a DWORD lies in memory on Windows.
  void AddLong(DWORD value) { words_.insert(words_.end(), {LOWORD(value), HIWORD(value)}); }
  void AddText(const char* text) {
    // Widens byte by byte, which is right for the plain ASCII captions used here. The cast keeps a
    // byte above 0x7F from being sign-extended.
    for (; *text; ++text) words_.push_back(static_cast<unsigned char>(*text));
    words_.push_back(0);
  }

  std::vector<WORD> words_;
};

// Works on the string whose address comes with WM_INITDIALOG and is kept in DWLP_USER for the
// later messages. Only OK changes it; Cancel, which Esc and the close box also send, leaves it as
// it was.
INT_PTR CALLBACK ArchiveChoiceProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    SetDlgItemTextA(dialog, kArchiveFolderField, reinterpret_cast<std::string*>(lParam)->c_str());
    return TRUE;
  }
  if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    auto& folder = *reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // The buffer has room for the longest path and its terminator. The function returns the length
    // without the terminator, to which the string is then cut.
    folder.assign(kSccPathLength + 1, '\0');
    folder.resize(
        GetDlgItemTextA(dialog, kArchiveFolderField, folder.data(), static_cast<int>(folder.size())));
  }
  EndDialog(dialog, LOWORD(wParam));
  return TRUE;
}

/// The provider's own choice of a project: the folder of its archive, starting at the project given.
std::optional<std::string> ChooseArchive(HWND owner, std::string folder) {
  constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
  DialogTemplate dialog((std::string("Choose a Project - ") + kProviderName).c_str(), 240, 62, 4);
  dialog.Add(kStatic, SS_LEFT, "&Folder of the project's archive:", -1, 7, 7, 226, 8);
  dialog.Add(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", kArchiveFolderField, 7, 18, 226, 14);
  dialog.Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK", IDOK, 129, 41, 50, 14);
  dialog.Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, "Cancel", IDCANCEL, 183, 41, 50, 14);
  // Modal, so the address of the local string stays valid as long as the dialog needs it. A dialog
  // that cannot be created returns something other than IDOK and counts as no choice.
  const INT_PTR chosen = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), owner,
                                                 ArchiveChoiceProcedure, reinterpret_cast<LPARAM>(&folder));
  return chosen == IDOK ? std::optional(folder) : std::nullopt;
}

/// Copies the text with its terminator, at most as much as the interface lets a provider write.
void WriteBack(char* buffer, const std::string& text) {
  // A text of up to kSccPathLength characters takes its terminator along. A longer one fills
  // kSccPathLength + 1 bytes and has none, so the buffer must be at least that large.
  std::copy_n(text.c_str(), std::min(text.size(), kSccPathLength) + 1, buffer);
}

}  // namespace

// Does not go through Serve, so it is neither journaled nor open to arranged results, holds or
// faults.
extern "C" __declspec(dllexport) LONG __cdecl SccGetVersion() { return MAKELONG(1, 1); }

KW_PROVIDER_EXPORT SccInitialize(void** context, HWND owner, const char* caller, char* name,
                                 LONG* capabilities, char* auxLabel, LONG* checkoutCommentLength,
                                 LONG* commentLength) {
  // The name of the calling program is journaled as the comment of the call.
  return Serve(CallOf(__func__, owner, 0, nullptr, caller), [&] {
    const auto options = CurrentProviderOptions();
    CopyText({name, kSccPathLength + 1}, options->name);
    CopyText({auxLabel, kSccNameLength + 1}, "Server");
    *capabilities = options->capabilities;
    *checkoutCommentLength = options->checkoutCommentLength;
    *commentLength = options->commentLength;
    *context = new Context;
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccUninitialize(void* context) {
  // Takes ownership at once, so the context is freed on return whatever result was arranged. The
  // pointer must not be used afterwards.
  const std::unique_ptr<Context> owner(&ContextOf(context));
  SetProviderTextOut(nullptr);
  return Serve({__func__}, [] { return Ok; });
}

KW_PROVIDER_EXPORT SccSetCredentials(void*, const char*, const char* password, const char*, const char*,
                                     LONG) {
  return Serve(CallOf(__func__, nullptr, 0, nullptr, password), [] { return Ok; });
}

KW_PROVIDER_EXPORT SccOpenProject(void* context, HWND owner, char* user, char* project, const char* localPath,
                                  char* auxPath, const char* comment, SccTextOutProc* textOut, LONG flags) {
  // The journal shows these four as the files of the call, in this order, with the values they had
  // before anything was written back.
  const char* texts[] = {user, project, localPath, auxPath};
  return Serve(CallOf(__func__, owner, std::size(texts), texts, comment, flags), [&] {
    const auto options = CurrentProviderOptions();
    if (!*user) return InvalidUser;
    // Creates only the last folder of the path; if its parent is missing, the project cannot be
    // opened.
    if (!IsDirectory(project) && !CreateDirectoryA(project, nullptr)) return CannotCreateProject;
    if (options->auxProject) WriteBack(auxPath, *options->auxProject);
    // Replaces the client of a project that is still open. Whether several users may check out is
    // fixed here until the next opening, whereas SccIsMultiCheckoutEnabled reads the current
    // options.
    ContextOf(context).client.emplace(Archive(project), user, localPath, options->allowsMultipleCheckouts);
    SetProviderTextOut(textOut);
    return Ok;
  });
}

/// Answers the project that the user picks; the local path stays. A folder without an archive is a new
/// project.
KW_PROVIDER_EXPORT SccGetProjPath(void*, HWND owner, char* user, char* project, char* localPath,
                                  char* auxPath, BOOL, BOOL* isNew) {
  const char* texts[] = {user, project, localPath, auxPath};
  return Serve(CallOf(__func__, owner, std::size(texts), texts), [&] {
    const auto options = CurrentProviderOptions();
    // A project arranged by the test comes first and opens no dialog. An empty choice counts as a
    // cancel, like none at all.
    std::optional<std::string> picked = options->pickedProject;
    if (!picked && options->showsWindows) picked = ChooseArchive(owner, project);
    if (!picked || picked->empty()) return Cancelled;
    WriteBack(project, *picked);
    if (options->auxProject) WriteBack(auxPath, *options->auxProject);
    // New means that the folder does not exist yet; SccOpenProject creates it.
    if (isNew) *isNew = !IsDirectory(*picked);
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccCloseProject(void* context) {
  // Destroys the very client that the work receives, so the parameter stays unnamed and must not
  // be used. A second close answers ProjectNotOpen.
  return ServeProject(context, {__func__}, [&](const ArchiveClient&) {
    ContextOf(context).client.reset();
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccIsMultiCheckoutEnabled(void*, BOOL* enabled) {
  return Serve({__func__}, [&] {
    *enabled = CurrentProviderOptions()->allowsMultipleCheckouts;
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccGetCommandOptions(void* context, HWND owner, SccCommand command, void** options) {
  return Serve(CallOf(__func__, owner, 0, nullptr, nullptr, static_cast<LONG>(command), options), [&] {
    // Callers can ask in two steps: a null pointer only learns whether the command has options,
    // any other receives the address of a value in the context, which is valid until
    // SccUninitialize.
    if (!CurrentProviderOptions()->commandsWithOptions.contains(command)) return NotSupported;
    if (!options) return AdvancedSupported;
    *options = &ContextOf(context).advancedOptions;
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccQueryInfo(void* context, LONG count, SccNames files, SccStatus* statuses) {
  return ServeFiles(context, CallOf(__func__, nullptr, count, files), Querying(statuses));
}

KW_PROVIDER_EXPORT SccQueryInfoEx(void* context, LONG count, SccNames files, SccStatus* statuses,
                                  SccExCallbackProc* callback, void* data) {
  return ServeFiles(context, CallOf(__func__, nullptr, count, files), Querying(statuses), {callback, data});
}

KW_PROVIDER_EXPORT SccGet(void* context, HWND owner, LONG count, SccNames files, LONG flags, void* options) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, nullptr, flags, options),
                    &ArchiveClient::Get);
}

KW_PROVIDER_EXPORT SccCheckout(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                               LONG flags, void* options) {
  // Flags, options and comment go to the journal only; the archive keeps no comment for a
  // checkout.
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, flags, options),
                    &ArchiveClient::Checkout);
}

KW_PROVIDER_EXPORT SccCheckoutEx(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                                 LONG flags, void* options, SccExCallbackProc* callback, void* data) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, flags, options),
                    &ArchiveClient::Checkout, {callback, data});
}

KW_PROVIDER_EXPORT SccCheckin(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                              LONG flags, void* options) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, flags, options),
                    WithComment(&ArchiveClient::Checkin, comment));
}

KW_PROVIDER_EXPORT SccCheckinEx(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                                LONG flags, void* options, SccExCallbackProc* callback, void* data) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, flags, options),
                    WithComment(&ArchiveClient::Checkin, comment),
                    {callback, data, &SccExRevisionRecord::checkinRevision});
}

KW_PROVIDER_EXPORT SccUncheckout(void* context, HWND owner, LONG count, SccNames files, LONG flags,
                                 void* options) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, nullptr, flags, options),
                    &ArchiveClient::Uncheckout);
}

KW_PROVIDER_EXPORT SccUncheckoutEx(void* context, HWND owner, LONG count, SccNames files, LONG flags,
                                   void* options, SccExCallbackProc* callback, void* data) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, nullptr, flags, options),
                    &ArchiveClient::Uncheckout, {callback, data});
}

KW_PROVIDER_EXPORT SccAdd(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                          LONG* fileFlags, void* options) {
  // The flags are an array with an entry for each file, of which the journal keeps the first. It
  // is not read for an empty list.
  const LONG firstFlags = fileFlags && count > 0 ? *fileFlags : 0;
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, firstFlags, options),
                    WithComment(&ArchiveClient::Add, comment));
}

KW_PROVIDER_EXPORT SccRemove(void* context, HWND owner, LONG count, SccNames files, const char* comment,
                             LONG flags, void* options) {
  return ServeFiles(context, CallOf(__func__, owner, count, files, comment, flags, options),
                    &ArchiveClient::Remove);
}

KW_PROVIDER_EXPORT SccDiff(void* context, HWND owner, const char* file, LONG flags, void* options) {
  // Declared outside the work so that the window can open after the call has ended. It stays
  // empty, and no window opens, if a result was arranged or either version of the file is missing.
  std::string text;
  const SccResult result = ServeProject(context, CallOf(__func__, owner, 1, &file, nullptr, flags, options),
                                        [&](const ArchiveClient& client) {
                                          const auto archived = client.Find(file);
                                          const auto local = ReadWholeFile(client.LocalPath(file));
                                          if (archived && local) text = DifferencesText(*archived, *local);
                                          return client.Diff(file, flags & kSccDiffIgnoreSpace);
                                        });
  // A quick comparison gives the same result as a full one but shows nothing.
  if (!(flags & kSccDiffQuickBits) && !text.empty()) ShowWindowOf(owner, "Differences", text);
  return result;
}

KW_PROVIDER_EXPORT SccHistory(void* context, HWND owner, LONG count, SccNames files, LONG flags,
                              void* options) {
  const ProviderCall call = CallOf(__func__, owner, count, files, nullptr, flags, options);
  std::string text;
  const SccResult result =
      ServeFiles(context, call, [&](const ArchiveClient& client, const std::string& file) {
        const auto archived = client.Find(file);
        // Texts of several files are joined with a blank line between them and shown in one
        // window. Files that are not controlled add nothing.
        if (archived) text += (text.empty() ? "" : "\n\n") + HistoryText(*archived);
        return archived ? Ok : NotControlled;
      });
  if (!text.empty()) ShowWindowOf(owner, "History", text);
  return result;
}

KW_PROVIDER_EXPORT SccProperties(void* context, HWND owner, const char* file) {
  std::string text;
  const SccResult result = ServeFiles(context, CallOf(__func__, owner, 1, &file),
                                      [&](const ArchiveClient& client, const std::string& name) {
                                        const auto archived = client.Find(name);
                                        if (archived) text = PropertiesText(*archived);
                                        return archived ? Ok : NotControlled;
                                      });
  if (!text.empty()) ShowWindowOf(owner, "Properties", text);
  return result;
}

KW_PROVIDER_EXPORT SccRunScc(void*, HWND owner, LONG count, SccNames files) {
  return Serve(CallOf(__func__, owner, count, files), [] { return Ok; });
}

/// Lists the whole archive, whatever it is asked for, as some providers do.
KW_PROVIDER_EXPORT SccPopulateList(void* context, SccCommand command, LONG count, SccNames names,
                                   SccPopulateProc* callback, void* data, SccStatus*, LONG) {
  const ProviderCall call = CallOf(__func__, nullptr, count, names, nullptr, static_cast<LONG>(command));
  return ServeProject(context, call, [&](const ArchiveClient& client) {
    // A callback that returns zero ends the listing with Cancelled, before the stray files. The
    // path passed to it is a temporary, valid only during that callback.
    for (const ArchivedFile& file : client.archive().Files())
      if (!callback(data, TRUE, ReportedStatus(client, file), client.LocalPath(file.name).c_str()))
        return Cancelled;
    const auto options = CurrentProviderOptions();
    // Strays are reported as controlled without a look into the archive, and the callback's answer
    // is ignored for them.
    for (const std::string& file : options->strayFiles) callback(data, TRUE, kSccControlled, file.c_str());
    return Ok;
  });
}

KW_PROVIDER_EXPORT SccAddFromScc(void* context, HWND owner, LONG* count, SccNames* files) {
  // The journal's flags are 1 if the caller passed a count and 0 if not.
  return Serve(CallOf(__func__, owner, 0, nullptr, nullptr, count != nullptr), [&] {
    Context& state = ContextOf(context);
    // The old pointers go before the strings they point to are replaced. A call without a count
    // stops after that, which releases the last list.
    state.pickedNames.clear();
    state.pickedFiles = count ? CurrentProviderOptions()->pickedFiles : std::vector<std::string>();
    if (!count) return Ok;
    // The pointers are taken once the strings are in their final place. The caller may read the
    // list until its next call of this function or SccUninitialize.
    for (const std::string& file : state.pickedFiles) state.pickedNames.push_back(file.c_str());
    *count = static_cast<LONG>(state.pickedNames.size());
    *files = state.pickedNames.data();
    return *count > 0 ? Ok : Cancelled;
  });
}
