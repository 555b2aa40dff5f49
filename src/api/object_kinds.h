#pragma once

// The kinds of object that a library holds, under each of the names and numbers that they go by.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/class_kind.h"
#include "resources/shared_ids.h"

/// As the environment passes it to the exported functions.
enum class ObjectKind : int {
  Application = 0,
  Recordpane = 1,
  Function = 2,
  Menu = 7,
  Structure = 9,
  UserObject = 15,
  Window = 16,
  Form = 23,    ///< Stored as a window.
  Report = 25,  ///< Stored as a Recordpane.
  Query = 26,
  Pipeline = 34,
  Project = 35,
  Proxy = 36,
};

/// As a `UtilEntry` holds it.
enum class EntryKind : std::uint32_t {
  ListHead = 0,
  Unspecified = 1,
  ExpandedFolder = 2,
  Folder = 3,
  ExpandedLibrary = 4,
  Library = 5,
  Application = 6,
  Recordpane = 7,
  Function = 8,
  Menu = 9,
  Other = 10,
  Pipeline = 11,
  Project = 12,
  Query = 13,
  Structure = 14,
  UserObject = 15,
  Window = 16,
  BrowserObject = 18,  ///< Names its library by its own path.
  Proxy = 23,
  Drive = 24,
};

inline constexpr int kNoLibraryType = 0;
/// The painter's action where the kind opens in it with none of its own.
inline constexpr int kNoPainterAction = 0;
inline constexpr std::string_view kBinaryExtension = "bin";
/// Every source extension is these two letters and the kind's own.
inline constexpr std::string_view kSourceExtensionStem = "sr";

struct KindInfo {
  ObjectKind objectKind;
  EntryKind entryKind;
  int libraryType;
  std::string_view typeCode;         ///< The extension of the compiled entry.
  std::string_view sourceExtension;  ///< Of the source entry and the export file.
  bool isCompiled;                   ///< False where the library holds the source alone.
  unsigned nameId;                   ///< The "Type" of its items.
  unsigned pluralId;                 ///< The "Type" of the folder that lists them.
  bool isRunnable;                   ///< Can be run or previewed.
  bool isInheritable;                ///< Can be the ancestor of a new object.
  int openAction;                    ///< Of its painter, which is its `libraryType`, to open an entry.
  int inheritAction;                 ///< Of its painter, to inherit from an entry, where it is inheritable.
  ClassKind classKind;               ///< As the run time removes its class.

  constexpr char letter() const { return sourceExtension.back(); }
};

// clang-format off
inline constexpr KindInfo kKinds[] = {
    {ObjectKind::Application, EntryKind::Application, 1000, "apl", "sra", true,  IDS_TYPE_APPLICATION, IDS_TYPE_APPLICATIONS, false, false, 1012, kNoPainterAction, ClassKind::Application},
    {ObjectKind::Recordpane,  EntryKind::Recordpane,  1006, "rpo", "srd", true,  IDS_TYPE_RECORDPANE,  IDS_TYPE_RECORDPANES,  true,  false, kNoPainterAction, kNoPainterAction, ClassKind::Window},
    {ObjectKind::Function,    EntryKind::Function,    1018, "fun", "srf", true,  IDS_TYPE_FUNCTION,    IDS_TYPE_FUNCTIONS,    false, false, 1015, kNoPainterAction, ClassKind::Function},
    {ObjectKind::Menu,        EntryKind::Menu,        1004, "men", "srm", true,  IDS_TYPE_MENU,        IDS_TYPE_MENUS,        false, true, 1014, 1014, ClassKind::Menu},
    {ObjectKind::Pipeline,    EntryKind::Pipeline,    1064, "pip", "srp", false, IDS_TYPE_PIPELINE,    IDS_TYPE_PIPELINES,    false, false, 1035, kNoPainterAction, ClassKind::Window},
    {ObjectKind::Project,     EntryKind::Project,     1076, "jjj", "srj", false, IDS_TYPE_PROJECT,     IDS_TYPE_PROJECTS,     false, false, 1036, kNoPainterAction, ClassKind::Window},
    {ObjectKind::Proxy,       EntryKind::Proxy, kNoLibraryType, "xxy", "srx", true, IDS_TYPE_PROXY,       IDS_TYPE_PROXIES,      false, false, kNoPainterAction, kNoPainterAction, ClassKind::Proxy},
    {ObjectKind::Query,       EntryKind::Query,       1032, "qry", "srq", false, IDS_TYPE_QUERY,       IDS_TYPE_QUERIES,      false, false, 1029, kNoPainterAction, ClassKind::Window},
    {ObjectKind::Structure,   EntryKind::Structure,   1008, "str", "srs", true,  IDS_TYPE_STRUCTURE,   IDS_TYPE_STRUCTURES,   false, false, 1022, kNoPainterAction, ClassKind::Structure},
    {ObjectKind::UserObject,  EntryKind::UserObject,  1022, "udo", "sru", true,  IDS_TYPE_USER_OBJECT, IDS_TYPE_USER_OBJECTS, false, true, 1024, 1023, ClassKind::UserObject},
    {ObjectKind::Window,      EntryKind::Window,      1002, "win", "srw", true,  IDS_TYPE_WINDOW,      IDS_TYPE_WINDOWS,      true,  true, 1013, 1003, ClassKind::Window},
};
// clang-format on

/// A kind as the editions for reports and forms name it: stored as another, with a picture and a name of
/// its own.
struct KindAlias {
  ObjectKind objectKind;
  ObjectKind storedAs;
  int libraryType;  ///< Of its picture and its painter.
  unsigned nameId;
  unsigned pluralId;
  int openAction;
};

inline constexpr KindAlias kKindAliases[] = {
    {ObjectKind::Form, ObjectKind::Window, 1030, IDS_TYPE_FORM, IDS_TYPE_FORMS, 1027},
    {ObjectKind::Report, ObjectKind::Recordpane, 1034, IDS_TYPE_REPORT, IDS_TYPE_REPORTS, 1028},
};

static_assert(std::ranges::all_of(kKinds, [](const KindInfo& kind) {
  return kind.sourceExtension.size() == kSourceExtensionStem.size() + 1 &&
         kind.sourceExtension.starts_with(kSourceExtensionStem);
}));
