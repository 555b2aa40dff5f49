#include "host/viduv90/windows/source_document.h"

#include <windowsx.h>

#include "api/events.h"
#include "api/object_kinds.h"
#include "api/open_request.h"
#include "base/controls.h"
#include "base/files.h"
#include "base/library_file.h"
#include "base/location.h"
#include "base/pool.h"
#include "host/viduv90/profile.h"
#include "host/viduv90/resource_ids.h"
#include "host/viduv90/session.h"
#include "host/viduv90/this_module.h"
#include "host/viduv90/windows/document.h"
#include "host/viduv90/windows/frame_menu.h"
#include "platform/painter_windows.h"

namespace host {
namespace {

constexpr int kTextHeight = 13;
constexpr int kTextMargin = 6;
constexpr UINT kTabWidth = 16;  // Dialog units: four characters.
/// Deploys the project that the request names.
constexpr UINT kDeployPainter = 1076;

/// As the list of recent objects names a kind, by the letter of its source.
std::string_view KindName(const KindInfo& kind) {
  constexpr std::pair<char, std::string_view> kNames[] = {
      {'a', "application"}, {'d', "recordpane"}, {'f', "function"}, {'m', "menu"},
      {'p', "pipeline"},    {'j', "project"},    {'x', "proxy"},    {'q', "query"},
      {'s', "structure"},   {'u', "userobject"}, {'w', "window"}};
  const auto* found = std::ranges::find(kNames, kind.letter(), &std::pair<char, std::string_view>::first);
  return found == std::end(kNames) ? "" : found->second;
}

/// An object of a library or, without a kind, a file.
struct Subject {
  std::string path;
  std::string name;
  const KindInfo* kind = nullptr;
  IUB_Environment* environment = nullptr;
  OpenMode mode = OpenMode::Edit;

  bool IsSameAs(const Subject& other) const {
    return kind == other.kind && EqualsNoCase(name, other.name) && IsSamePath(path, other.path);
  }

  std::string title() const { return kind ? Format("%s (%s)", name, std::string(FileNameOf(path))) : path; }

  std::optional<std::string> Read() const {
    if (!kind) return ReadWholeFile(path);
    const LibraryFile library(environment->pool, path);
    return library ? library.Read(name + "." + std::string(kind->sourceExtension)) : std::nullopt;
  }
};

std::string WithWindowsLineEnds(std::string_view text) {
  std::string converted;
  for (const char byte : text) {
    if (byte == '\n' && !converted.ends_with('\r')) converted += '\r';
    converted += byte;
  }
  return converted;
}

/// While it is open, its object counts as open in a painter.
class SourceDocument final : public Document {
 public:
  explicit SourceDocument(Subject subject)
      : subject_(std::move(subject)),
        runtime_(subject_.kind ? subject_.environment->runtime : nullptr),
        font_(CreateFontA(-kTextHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                          FIXED_PITCH | FF_MODERN, "Courier New")) {
    if (runtime_) runtime_->OpenInPainter(subject_.path, subject_.name);
  }
  ~SourceDocument() override {
    if (runtime_) runtime_->CloseInPainter(subject_.path, subject_.name);
  }

  const Subject& subject() const { return subject_; }

  void Open() {
    CreateFrame(subject_.title() + " - read-only", LoadFrameMenu(ThisModule(), IDR_FRAME_MENU),
                SmallIcon(ThisModule(), subject_.kind ? subject_.kind->libraryType : IDI_LIBRARY));
    const HWND edit =
        CreateControl(WC_EDITA, hwnd(), ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL);
    SetWindowFont(edit, font_.get(), FALSE);
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN, kTextMargin);
    Edit_SetTabStops(edit, 1, &kTabWidth);
    ShowContent();
  }

  /// Selects the line, counted from 1, unless it is 0.
  void Show(std::string_view text, int line) {
    const HWND edit = content();
    SetWindowTextA(edit, WithWindowsLineEnds(text).c_str());
    const int start = line > 0 ? Edit_LineIndex(edit, line - 1) : -1;
    if (start < 0) return;
    Edit_SetSel(edit, start, start + Edit_LineLength(edit, start));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case kMessageGetShownObject: Describe(*reinterpret_cast<PainterOpenRequest*>(lParam)); return TRUE;
      case kMessageGetPainterEnvironment:
        *reinterpret_cast<IUB_Environment**>(lParam) = subject_.environment;
        return TRUE;
      case WM_CTLCOLORSTATIC: return DefWindowProcA(hwnd(), WM_CTLCOLOREDIT, wParam, lParam);
      default: return Document::OnMessage(message, wParam, lParam);
    }
  }

  void Describe(PainterOpenRequest& request) const {
    CopyText(request.entryName, subject_.name);
    CopyText(request.libraryPath, subject_.path);
    request.mode = subject_.mode;
    request.requestCode = static_cast<std::uint16_t>(subject_.kind ? subject_.kind->libraryType : 0);
  }

  const Subject subject_;
  Runtime* const runtime_;
  const GdiObject<HFONT> font_;
};

std::shared_ptr<SourceDocument> DocumentFor(const Subject& subject) {
  for (const auto& document : Document::All())
    if (auto source = std::dynamic_pointer_cast<SourceDocument>(document);
        source && source->subject().IsSameAs(subject))
      return source;
  const auto source = std::make_shared<SourceDocument>(subject);
  source->Open();
  return source;
}

/// The line on which the script or the control of the location starts; 0 when it names none.
int LineOf(std::string_view source, const Location& location) {
  std::vector<std::string> headers;
  if (location.Has("control")) headers.push_back("type " + location.Get("control") + " from");
  if (location.Has("event")) headers.push_back("event " + location.Get("event"));
  if (location.Has("function")) headers.push_back(" " + location.Get("function") + " (");

  const auto lines = Split(source, '\n', EmptyFields::Keep);
  // Controls and functions are declared before they are defined.
  const auto declared = std::find_if(lines.rbegin(), lines.rend(), [](std::string_view line) {
    return Trim(line) == "end forward" || Trim(line) == "end prototypes";
  });
  auto found = declared.base();
  int line = 0;
  for (const std::string& header : headers) {
    found =
        std::find_if(found, lines.end(), [&](std::string_view text) { return ContainsNoCase(text, header); });
    if (found != lines.end()) line = static_cast<int>(found - lines.begin()) + 1;
  }
  return line;
}

bool Show(const Subject& subject, const Location& place = {}, int line = 0) {
  const auto text = subject.Read();
  if (!text) {
    MessageBoxA(Session::Current().frame().window(), Format("%s cannot be read.", subject.title()).c_str(),
                kProductName, MB_ICONEXCLAMATION);
    return false;
  }
  if (subject.kind) {
    RememberObject(subject.kind->libraryType, subject.name);
    RememberRecentObject(*subject.environment, subject.path, subject.name, KindName(*subject.kind));
  }
  const auto document = DocumentFor(subject);
  document->Activate();
  document->Show(*text, line ? line : LineOf(*text, place));
  return true;
}

const KindInfo* KindOfPainter(UINT painter) {
  const int type = painter == IDI_FORM ? IDI_WINDOW : painter == IDI_REPORT ? IDI_RECORDPANE : painter;
  const KindInfo* kind = std::ranges::find(kKinds, type, &KindInfo::libraryType);
  return kind == std::end(kKinds) ? nullptr : kind;
}

/// Of the first kind that the library holds under that name.
void ShowObjectNamed(IUB_Environment& environment, const std::string& library, const std::string& name,
                     const Location& place, int line) {
  Subject subject{library, name, nullptr, &environment};
  for (const KindInfo& kind : kKinds) {
    subject.kind = &kind;
    if (subject.Read()) break;
  }
  Show(subject, place, line);
}

/// A compiler's message starts like "orders.kwl(w_main).12:".
void ShowPlaceOfMessage(IUB_Environment& environment, std::string_view message) {
  if (!environment.runtime) return;
  for (const std::string& library : environment.runtime->libraries) {
    const std::string start = std::string(FileNameOf(library)) + "(";
    const std::size_t end = FindChar(message, ')', start.size());
    if (!StartsWithNoCase(message, start) || end == kNotFound) continue;
    const std::string rest(message.substr(end + 1));
    return ShowObjectNamed(environment, library,
                           std::string(message.substr(start.size(), end - start.size())), {},
                           rest.starts_with('.') ? std::atoi(rest.c_str() + 1) : 0);
  }
}

}  // namespace

bool ShowTextFile(const std::string& path) { return Show({path}); }

bool ShowObject(IUB_Environment& environment, const std::string& library, const std::string& name,
                int libraryType) {
  const KindInfo* kind = KindOfPainter(libraryType);
  return kind && Show({library, name, kind, &environment});
}

void CloseSourcesOf(const IUB_Environment& environment) {
  for (const auto& document : Document::All())
    if (auto* source = dynamic_cast<SourceDocument*>(document.get());
        source && source->subject().environment == &environment)
      source->Destroy();
}

KW_SIBLING_EXPORT BOOL WINAPI sys_TargetHasOpenPainters(IUB_Environment* environment, UINT, WPARAM, LPARAM) {
  return Guarded(false, [&] {
    const auto documents = Document::All();
    return std::ranges::any_of(documents, [&](const std::shared_ptr<Document>& document) {
      const auto* source = dynamic_cast<const SourceDocument*>(document.get());
      return source && source->subject().kind && source->subject().environment == environment;
    });
  });
}

KW_HOST_EXPORT void FollowOutputLine(const OutputLine& line) {
  IUB_Environment& environment = line.environment ? *line.environment : Session::Current().root();
  const auto link = line.link.empty() ? std::nullopt : Location::TryParse(line.link);
  if (link && link->Has("entry"))
    ShowObjectNamed(environment, link->path(), link->Get("entry"), *link, 0);
  else
    ShowPlaceOfMessage(environment, line.text);
}

KW_SIBLING_EXPORT BOOL WINAPI sys_OpenPainter(IUB_Environment* environment, UINT painter, UINT action,
                                              PainterOpenRequest* given) {
  const PoolPtr<PainterOpenRequest> request(given, {environment->pool});
  const PoolPtr<char> url(+request->url, {environment->pool});
  return Guarded(false, [&] {
    Session& session = Session::Current();
    session.openPainterCalls.push_back(
        {environment, painter, action, *request, std::string(TextOf(url.get())), session.isBuilding});
    session.openPainterCalls.back().request.url = nullptr;

    const Subject subject{std::string(FieldText(request->libraryPath)),
                          std::string(FieldText(request->entryName)), KindOfPainter(painter), environment,
                          request->mode};
    if (painter == kDeployPainter)
      return SUCCEEDED(session.RecordRequest(Format("Deploy %s (%s)", subject.name, subject.path)));
    if (subject.mode == OpenMode::Inherit || subject.mode == OpenMode::Run) {
      const char* verb = subject.mode == OpenMode::Run ? "Run " : "Inherit from ";
      return SUCCEEDED(Session::Current().RecordRequest(verb + subject.name));
    }
    return subject.kind && Show(subject, Location::TryParse(TextOf(url.get())).value_or(Location()));
  });
}

}  // namespace host
