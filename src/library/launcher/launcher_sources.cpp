/*
 * Composes the three source texts of the launcher from fixed runs of the string table and lines
 * made for each menu item. MakeLauncherSources first reduces the checked rows to a numbered menu,
 * and both the menu source and the frame source are made from that one list, so they agree on what
 * is shown. Pieces are appended strictly in the order of the finished source, so moving a call
 * moves the lines. Menu entries only point at the caller's items, which must stay in place until
 * the texts are built.
 */
#include "library/launcher/launcher_sources.h"

#include "base/paths.h"
#include "base/string_table.h"
#include "resources/library/launcher_ids.h"

namespace {

// A range of string table ids with both ends included, so {4210, 4210} is a single text.
struct TextRun {
  unsigned first;
  unsigned last;
};

// The runs of plain lines of the three templates.
constexpr TextRun kMenuForward{4200, 4202};
constexpr TextRun kMenuEndForward{4210, 4210};
constexpr TextRun kMenuType{4220, 4229};
constexpr TextRun kMenuObjectsType{4230, 4230};
constexpr TextRun kMenuObjectsEnd{4235, 4235};
constexpr TextRun kMenuObjectsCreate{4240, 4241};
constexpr TextRun kMenuObjectsCreateEnd{4245, 4245};
constexpr TextRun kMenuObjectsDestroy{4250, 4250};
constexpr TextRun kMenuObjectsDestroyEnd{4255, 4255};
constexpr TextRun kMenuItemClicked{4260, 4265};
constexpr TextRun kMenuItemClickedEnd{4270, 4270};
constexpr TextRun kFrameForward{4400, 4404};
constexpr TextRun kFrameType{4430, 4436};
constexpr TextRun kFrameEnd{4460, 4464};
// These three ids lie between the end of kFrameType and the start of kFrameEnd, so no run includes
// them. FrameSource adds each one only on its condition.
constexpr unsigned kHideForms = 4437;
constexpr unsigned kHideReports = 4438;
constexpr unsigned kHidePipelines = 4439;
constexpr TextRun kApplicationStart{4500, 4516};
constexpr TextRun kApplicationEnd{4600, 4635};

void Append(std::string& text, TextRun run) { Launcher_AppendTexts(text, run.first, run.last); }

/// A menu item of the frame: a checked object that is not hidden.
struct MenuItem {
  // Borrowed from the vector given to MenuItemsOf, not owned.
  const LaunchItem* item;
  std::string name;  ///< As in "m_form2".
};

std::vector<MenuItem> MenuItemsOf(const std::vector<LaunchItem>& items) {
  std::vector<MenuItem> menu;
  // Each group counts for itself from 1: the rows form, report, form get form item 1, report item
  // 1 and form item 2.
  int forms = 0, pipelines = 0, reports = 0;
  for (const LaunchItem& item : items) {
    // Skipped rows are left out before the counting, so the numbers in the names have no gaps.
    if (item.kind == LaunchKind::Query || item.hide) continue;
    if (item.kind == LaunchKind::Form)
      menu.push_back({&item, FormatText(IDS_MENU_FORM_ITEM, ++forms)});
    else if (item.kind == LaunchKind::Pipeline)
      menu.push_back({&item, FormatText(IDS_MENU_PIPELINE_ITEM, ++pipelines)});
    else
      menu.push_back({&item, FormatText(IDS_MENU_REPORT_ITEM, ++reports)});
  }
  return menu;
}

bool IsEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Appends the type block of one item: its click script, then its texts and its toolbar button.
// Values the user left out fall back to the object's name or comment.
void AppendItemBlock(std::string& text, const MenuItem& entry) {
  const LaunchItem& item = *entry.item;
  const std::string name = Launcher_EscapeText(item.name);
  const std::string trimmed(IsEmpty(item.text) ? "" : TrimBlanks(*item.text));
  const std::string label = trimmed.empty() ? name : Launcher_EscapeText(trimmed);
  // A text of blanks only differs from a missing one. With "  " the label falls back to the name
  // but the toolbar text is empty; with no text both are the name; with " Open " both are "Open".
  const std::string toolbarText = IsEmpty(item.text) ? name : Launcher_EscapeText(trimmed);
  // The microhelp goes into a string literal on one line, so a comment with a line break is not
  // used for it and the microhelp stays empty.
  const bool commentIsOneLine = FindAnyChar(item.comment, "\r\n") == kNotFound;
  const std::string microhelp = Launcher_EscapeText(!IsEmpty(item.microhelp) ? *item.microhelp
                                                    : commentIsOneLine       ? item.comment
                                                                             : std::string());
  // Kinds without a letter of their own are passed as 'r', in step with the choice of the report
  // script below and the report numbering in MenuItemsOf.
  const std::string letter(1, LaunchLetter(item.kind) == '?' ? 'r' : LaunchLetter(item.kind));

  text += FormatText(IDS_MENU_ITEM_TYPE, entry.name);
  Append(text, kMenuItemClicked);
  const UINT open = item.kind == LaunchKind::Form       ? IDS_OPEN_FORM
                    : item.kind == LaunchKind::Pipeline ? IDS_OPEN_PIPELINE
                                                        : IDS_OPEN_REPORT;
  text += FormatText(open, name);
  Append(text, kMenuItemClickedEnd);
  text += FormatText(IDS_MENU_ITEM_TEXTS, entry.name, label, microhelp, letter, name);
  text += FormatText(IDS_MENU_ITEM_TOOLBAR, Launcher_EscapeText(item.picture.value_or("")), toolbarText);
}

// Each item appears in five places: the forward part, the declarations, the create and destroy
// scripts, and a block of its own. All of them use the name from MenuItemsOf, so the parts refer
// to the same control. With an empty menu just the fixed lines remain.
std::string MenuSource(const std::vector<MenuItem>& menu, bool hidesOpenForm) {
  std::string text;
  Append(text, kMenuForward);
  for (const MenuItem& item : menu) text += FormatText(IDS_MENU_ITEM_TYPE, item.name);
  Append(text, kMenuEndForward);
  Append(text, kMenuType);
  Append(text, kMenuObjectsType);
  for (const MenuItem& item : menu) text += FormatText(IDS_MENU_ITEM_DECLARATION, item.name, item.name);
  Append(text, kMenuObjectsEnd);
  Append(text, kMenuObjectsCreate);
  // This belongs inside the create script, so it must stay between the start and the end of that
  // run.
  if (hidesOpenForm) text += LoadText(IDS_HIDE_OPEN_FORM);
  for (const MenuItem& item : menu) text += FormatText(IDS_MENU_ITEM_CREATE, item.name, item.name, item.name);
  Append(text, kMenuObjectsCreateEnd);
  Append(text, kMenuObjectsDestroy);
  for (const MenuItem& item : menu) text += FormatText(IDS_MENU_ITEM_DESTROY, item.name);
  Append(text, kMenuObjectsDestroyEnd);
  for (const MenuItem& item : menu) AppendItemBlock(text, item);
  return text;
}

std::string FrameSource(const std::vector<MenuItem>& menu, const std::string& title) {
  const auto has = [&](LaunchKind kind) {
    return std::ranges::any_of(menu, [&](const MenuItem& item) {
      const LaunchKind shown = item.item->kind;
      // All kinds besides form and pipeline went into the menu as report items, so they count as
      // reports here. A single checked function therefore keeps the kHideReports text out of the
      // frame.
      if (kind == LaunchKind::Report) return shown != LaunchKind::Form && shown != LaunchKind::Pipeline;
      return shown == kind;
    });
  };
  std::string text;
  Append(text, kFrameForward);
  text += FormatText(IDS_FRAME_TITLE, Launcher_EscapeText(title));
  Append(text, kFrameType);
  // The menu holds no hidden items, so a report that is checked but hidden does not count as
  // present.
  if (!has(LaunchKind::Form)) text += LoadText(kHideForms);
  if (!has(LaunchKind::Report)) text += LoadText(kHideReports);
  if (!has(LaunchKind::Pipeline)) text += LoadText(kHidePipelines);
  Append(text, kFrameEnd);
  return text;
}

std::string ApplicationSource(const std::string& executableName) {
  std::string text;
  Append(text, kApplicationStart);
  text += FormatText(IDS_EXE_NAME, Launcher_EscapeText(executableName));
  // The settings file takes its name from the executable: "orders.exe" gives "orders.ini".
  text += FormatText(IDS_INI_NAME, Launcher_EscapeText(WithExtension(executableName, "ini")));
  Append(text, kApplicationEnd);
  return text;
}

}  // namespace

void Launcher_AppendTexts(std::string& text, unsigned first, unsigned last) {
  for (unsigned id = first; id <= last; ++id) text += LoadText(id);
}

LauncherSources MakeLauncherSources(const std::vector<LaunchItem>& items, const LauncherSettings& settings) {
  // Built once and shared, since both sources depend on the same selection. It points into `items`
  // and is gone when the function returns; the sources are texts of their own.
  const std::vector<MenuItem> menu = MenuItemsOf(items);
  return {MenuSource(menu, settings.hidesOpenForm), FrameSource(menu, settings.title),
          ApplicationSource(settings.executableName)};
}
