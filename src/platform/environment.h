#pragma once

#include <cstddef>

#include "platform/service_container.h"
#include "platform/vm_memory.h"

struct Compiler;
struct PainterOpenRequest;
struct PainterStateBlock;
struct Runtime;
struct ToolbarPictures;

/// The bits of `IUB_Environment::EditionFlags`. The workspace bits are always tested first.
enum Edition : std::uint32_t {
  kEditionWorkspace = 0x31,  ///< Any of these: the full edition, with workspaces and targets.
  /// The one of the workspace bits that has no source control.
  kEditionWorkspaceWithoutSourceControl = 0x20,
  kEditionReports = 0x02,
  kEditionForms = 0x04,
  kEditionRecordpanes = 0x08,
  kEditionRestricted = 0x100,
  kEditionFormDesign = 0x200,  ///< With reports or forms: also offers forms and pipelines.
  kEditionReportsOrForms = kEditionReports | kEditionForms,
  kEditionReduced = kEditionReportsOrForms | kEditionRecordpanes,
};

/// The application that is selected in a run time.
struct ApplicationRecord {
  const char* name;
  const char* library;
  char iconFile[MAX_PATH];  ///< Of the application's executable; the launcher wizard keeps its choice here.
};

/// The environment record: one for the environment itself, one for the workspace and one for each target.
/// The host owns it and keeps it until the environment ends, so it is held by plain pointer and its
/// AddRef and Release count nothing.
struct IUB_Environment : IUnknown {
  static constexpr GUID kIid = MakeGuid("00E541B0-AF00-11D1-BB3E-000086095DDA");

  /// True when any of the bits is set.
  bool IsEdition(std::uint32_t bits) const { return (EditionFlags & bits) != 0; }

  Pool* pool;
  IUB_ServiceContainer* services;
  Runtime* runtime;  ///< Null when no application is open.
  Compiler* compiler;
  ApplicationRecord* currentApplication;
  HWND frameWindow;
  HWND mdiClient;
  HWND dialogOwner;  ///< Owns dialogs in the frame window's stead while it is set.
  HINSTANCE stringModule;
  std::uint32_t EditionFlags;
  PainterOpenRequest* request;       ///< The entry that a change notice is about, while the notice is sent.
  ToolbarPictures* toolbarPictures;  ///< The pictures that a toolbar button can show.
  HWND classBrowser;                 ///< The open class browser of this record, or null.
  /// The script editor that takes a paste from a tool: it answers `kCanPasteMessage` and `kPasteMessage`.
  HWND pasteTarget;
  /// The options from which an import in this record takes its message options: those of the painter that
  /// works in it, or, put there by the batch refresh, those of its run time. Null while neither is.
  PainterStateBlock* painterState;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(!kIs32Bit || (sizeof(IUB_Environment) == 64 && offsetof(IUB_Environment, pool) == 4 &&
                            offsetof(IUB_Environment, EditionFlags) == 40 &&
                            offsetof(IUB_Environment, painterState) == 60));
#pragma GCC diagnostic pop

/// Messages to `IUB_Environment::pasteTarget`, with wParam and lParam 0. The first answers nonzero when a
/// paste from the clipboard is possible; the second pastes.
inline constexpr UINT kCanPasteMessage = 0x432;
inline constexpr UINT kPasteMessage = 0x433;

/// Texts of `IUB_Environment::stringModule`.
enum EnvironmentString : UINT {
  kEnvironmentStringReady = 150,
  kEnvironmentStringPrinter = 151,
};
