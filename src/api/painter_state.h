#pragma once

#include "platform/environment.h"

struct PrintOptions;
struct VmLibrary;

/// The mode of a painter that is a single tree.
inline constexpr UINT kSinglePaneMode = 1025;

#pragma pack(push, 1)

/// What the panes, the commands and the library services of one painter share. The environment keeps the
/// block for the painter's window; its texts are blocks of `pool`.
struct PainterStateBlock {
  BOOL DeletePrompt;
  std::uint32_t spare1;
  BOOL DisplayComments;
  BOOL DisplayDates;  ///< The compilation date.
  BOOL DisplayModDate;
  BOOL DisplaySizes;
  BOOL IncludeApplications;
  BOOL IncludeRecordpanes;
  BOOL IncludeFunctions;
  BOOL IncludeMenus;
  BOOL IncludePipeLines;
  BOOL IncludeProjects;
  BOOL IncludeQueries;
  BOOL IncludeStructures;
  BOOL IncludeUserObjects;
  BOOL IncludeWindows;
  BOOL listDates;
  BOOL listSizes;
  BOOL listKindLetters;
  BOOL SaveBackupsOnOptimize;
  BOOL SearchProperties;
  BOOL DisplayControlName;
  BOOL DisplayEntryName;
  BOOL DisplayEventName;
  BOOL DisplayLineNumber;
  BOOL DisplayLineText;
  BOOL MatchCase;
  std::uint32_t spare2;
  BOOL SearchScripts;
  BOOL SearchVariables;
  BOOL folderIsFromLibrary;
  BOOL layoutChanged;
  HBITMAP bitmaps[23];
  HBRUSH highlightBrush;
  HBRUSH windowBrush;
  HFONT listFont;
  HMENU menus[3];
  HPEN textPen;
  HWND focusWindow;
  HWND entryListBox;
  HWND workListBox;
  HWND mainWindow;
  WNDPROC fileDialogProcedure;  ///< Of the create-library dialog, while it is subclassed.
  HWND painterWindow;
  UINT reportHelpTopic;
  std::uint32_t workBufferSize;
  std::uint32_t spare5;
  UINT mode;
  int imageHeight;
  int imageWidth;
  std::uint32_t spare6;
  int rowImageHeight;
  int rowImageWidth;
  std::uint32_t spare7;
  int borderWidth;
  int borderHeight;
  std::uint32_t spare8;
  void* workBuffer;
  void* imageBuffer;
  char* dateMask;
  char* timeMask;
  char* currentFolder;
  char* libraryPath;  ///< The library that a page or a dialog is about.
  char* destinationLibrary;
  char* nameFilter;
  std::uint32_t spare9;
  char* exportFolder;
  char* importFolder;
  char* changedComment;
  char* changedLibrary;
  std::uint32_t spare10;
  char* SearchText;
  char* SearchLibraryPath;  ///< Null or empty for the whole library list.
  std::uint32_t spare11[2];
  IUB_Environment* environment;  ///< The one in effect: a command may put a target's here while it runs.
  Pool* pool;
  VmList* SearchResults;
  VmList* SearchEntries;
  std::uint32_t MatchCount;
  VmList* libraryLists;  ///< Of `LibraryListRecord`, for `entryListBox`; may be null.
  std::uint32_t spare12[7];
  Pool* subPool;
  char* ImportFileNames;
  PrintOptions* printOptions;
  std::uint8_t spare13[77];
  HBITMAP extraBitmap;
  std::uint32_t spare14;
  BOOL IncludeProxys;
  HBITMAP proxyBitmap;
  BOOL InformationMessages;
  BOOL ObsoleteMessages;
  std::uint32_t spare15;
  BOOL BatchCompileMessages;
  std::uint32_t spare16;
  void* SearchView;
  std::uint32_t SearchMode;
  BOOL IncludeFolders;
  BOOL IncludeWorkspaces;
  BOOL IncludeTargets;
  BOOL IncludeLibrarys;
  BOOL IncludeFiles;
  HBITMAP containerBitmaps[5];
  void* SearchPainter;
  BOOL DisplayVersion;
  HBITMAP stateBitmaps[7];
};

#pragma pack(pop)

static_assert(!kIs32Bit ||
              (sizeof(PainterStateBlock) == 657 && offsetof(PainterStateBlock, painterWindow) == 268 &&
               offsetof(PainterStateBlock, environment) == 396 &&
               offsetof(PainterStateBlock, subPool) == 448 &&
               offsetof(PainterStateBlock, IncludeProxys) == 545));
