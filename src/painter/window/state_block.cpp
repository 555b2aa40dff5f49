/*
 * Fills the painter's state block when it is set up and releases what it holds at the end. Filling
 * runs in a fixed order: the reset block gets its environment and pools, then options, drawing
 * objects, buffers and folders, where the buffers need the image height measured while the bitmaps
 * load. Texts and buffers are raw pointers from the block's pool, and freeing sets their fields to
 * null. A new field that owns something needs a place in both directions.
 */
#include "painter/window/state_block.h"

#include "base/date_text.h"
#include "base/library_file.h"
#include "base/library_list.h"
#include "base/module.h"
#include "base/paths.h"
#include "base/pool.h"
#include "base/profile.h"
#include "base/scope_guards.h"
#include "base/services.h"
#include "base/string_table.h"
#include "library/include_options.h"
#include "painter/search/results_dialog.h"
#include "painter/search/search_results.h"
#include "painter/window/list_font.h"
#include "platform/compiler.h"
#include "platform/workspace.h"

namespace {

using Block = PainterStateBlock;

constexpr std::uint32_t kWorkBufferSize = 108;
constexpr std::size_t kImageBytesPerRow = 32;

/// Those beside `kIncludeOptions`, by the ids of their keys.
constexpr std::pair<UINT, BOOL Block::*> kOptions[] = {
    {IDS_OPTION_DELETE_PROMPT, &Block::DeletePrompt},
    {IDS_OPTION_DISPLAY_DATES, &Block::DisplayDates},
    {IDS_OPTION_DISPLAY_MOD_DATE, &Block::DisplayModDate},
    {IDS_OPTION_DISPLAY_SIZES, &Block::DisplaySizes},
    {IDS_OPTION_DISPLAY_VERSION, &Block::DisplayVersion},
    {IDS_OPTION_DISPLAY_COMMENTS, &Block::DisplayComments},
    {IDS_OPTION_SAVE_BACKUPS_ON_OPTIMIZE, &Block::SaveBackupsOnOptimize},
    {IDS_OPTION_INFORMATION_MESSAGES, &Block::InformationMessages},
    {IDS_OPTION_OBSOLETE_MESSAGES, &Block::ObsoleteMessages},
    {IDS_OPTION_BATCH_COMPILE_MESSAGES, &Block::BatchCompileMessages},
};

// Set on at each fill and not looked up among the stored options, unlike the fields in `kOptions`.
constexpr BOOL Block::*kFlagsThatStartOn[] = {
    &Block::listDates,        &Block::listSizes,         &Block::listKindLetters,  &Block::SearchProperties,
    &Block::SearchScripts,    &Block::SearchVariables,   &Block::DisplayEntryName, &Block::DisplayControlName,
    &Block::DisplayEventName, &Block::DisplayLineNumber, &Block::DisplayLineText,
};

// The pool texts that `FreeStateBlock` releases; a new text field has to be listed here to be
// freed with them. Filling sets only the masks, the name filter and the three folders, so the
// others can still be null by then.
constexpr char* Block::*kTexts[] = {
    &Block::dateMask,        &Block::timeMask,           &Block::currentFolder, &Block::libraryPath,
    &Block::nameFilter,      &Block::destinationLibrary, &Block::exportFolder,  &Block::importFolder,
    &Block::changedComment,  &Block::changedLibrary,     &Block::SearchText,    &Block::SearchLibraryPath,
    &Block::ImportFileNames,
};

void ReadOptions(Block& state) {
  for (const auto flag : kFlagsThatStartOn) state.*flag = TRUE;
  for (const auto& [id, field] : kOptions) state.*field = Lib_ReadBoolOption(state.environment, id);
  for (const IncludeOption& option : kIncludeOptions)
    state.*option.field = Lib_ReadBoolOption(state.environment, option.id);

  // The compiler belongs to the environment and can be absent; the block's own options are
  // complete by this point.
  Compiler* compiler = state.environment->compiler;
  if (!compiler) return;
  // The compiler's bits mean the opposite of the options: they suppress messages. Both are cleared
  // first, so that a bit left from before does not outlast an option that is now on.
  compiler->settings &= ~(Compiler::kNoInformationMessages | Compiler::kNoObsoleteMessages);
  if (!state.InformationMessages) compiler->settings |= Compiler::kNoInformationMessages;
  if (!state.ObsoleteMessages) compiler->settings |= Compiler::kNoObsoleteMessages;
}

/// Calls `replace` with each bitmap of the block and the id of its picture, and stores the answer.
template <class Replace>
void ReplaceBitmaps(Block& state, Replace replace) {
  // The edition changes only two pictures of the first array, at index 1 and at the last, 22. The
  // positions are the same in every edition, so code that indexes `bitmaps` need not know which
  // one is running.
  const bool hasWindows = state.environment->IsEdition(kEditionWorkspace);
  // The workspace edition counts as having recordpanes too.
  const bool hasRecordpanes = hasWindows || state.environment->IsEdition(kEditionRecordpanes);
  // clang-format off
  const int general[] = {
      IDB_APPLICATION, hasRecordpanes ? IDB_RECORDPANE : IDB_REPORT, IDB_ROW_FOLDER, IDB_ROW_FOLDER_OPEN,
      IDB_STATE_CHECKED_OUT, IDB_STATE_LOCKED, IDB_STATE_CONTROLLED, IDB_STATE_NOT_CONTROLLED,
      IDB_ROW_COLLAPSED, IDB_ROW_EXPANDED, IDB_FUNCTION, IDB_SELECTED_LIBRARY, IDB_FOREIGN_LIBRARY,
      IDB_LISTED_LIBRARY, IDB_MENU, IDB_ROW_OTHER_ENTRY, IDB_PIPELINE, IDB_PROJECT, IDB_QUERY, IDB_STRUCTURE,
      IDB_USER_OBJECT, IDB_ROW_DRIVE, hasWindows ? IDB_WINDOW : IDB_FORM};
  const int containers[] = {IDB_FOLDER, IDB_WORKSPACE, IDB_TARGET, IDB_LIBRARY, IDB_FILE};
  const int marks[] = {
      IDB_STATE_CHECKED_OUT_UNVERIFIED, IDB_STATE_LOCKED_UNVERIFIED, IDB_STATE_CONTROLLED_UNVERIFIED,
      IDB_STATE_CHECKED_OUT_WITH_OTHERS, IDB_STATE_SHARED, IDB_STATE_SHARED_OUT_OF_DATE,
      IDB_STATE_SHARED_UNVERIFIED};
  // clang-format on
  for (std::size_t i = 0; i < std::size(general); ++i)
    state.bitmaps[i] = replace(state.bitmaps[i], general[i]);
  // The position in each array is the index in the block's field, so inserting a picture in the
  // middle shifts those after it.
  for (std::size_t i = 0; i < std::size(containers); ++i)
    state.containerBitmaps[i] = replace(state.containerBitmaps[i], containers[i]);
  for (std::size_t i = 0; i < std::size(marks); ++i)
    state.stateBitmaps[i] = replace(state.stateBitmaps[i], marks[i]);
  state.extraBitmap = replace(state.extraBitmap, IDB_ROW_LIBRARY_LIST);
  state.proxyBitmap = replace(state.proxyBitmap, IDB_PROXY);
}

// Overwrites the handles without deleting old ones, so the block must hold none, as after the
// reset in `FillStateBlock`.
void MakeDrawingObjects(Block& state) {
  state.windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  state.highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  state.textPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  state.listFont = CreateListFont(*state.environment);
  state.borderWidth = GetSystemMetrics(SM_CXBORDER);
  state.borderHeight = GetSystemMetrics(SM_CYBORDER);

  // Zeroed so that a picture that fails to load leaves sizes of 0 rather than stray values.
  BITMAP image{};
  BITMAP rowImage{};
  // The old handle is ignored here; the same walk serves `FreeDrawingObjects`, which ignores the
  // id instead.
  ReplaceBitmaps(state, [&](HBITMAP, int id) {
    const HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id));
    // Only two pictures are measured: this one gives the general image size, and the collapsed
    // mark gives that of the row images.
    if (id == IDB_LISTED_LIBRARY) GetObjectA(bitmap, sizeof image, &image);
    if (id == IDB_ROW_COLLAPSED) GetObjectA(bitmap, sizeof rowImage, &rowImage);
    return bitmap;
  });
  state.imageWidth = image.bmWidth;
  state.imageHeight = image.bmHeight;
  state.rowImageWidth = rowImage.bmWidth;
  state.rowImageHeight = rowImage.bmHeight;
}

/// Deletes the object, and gives what its field is to hold then.
template <class Handle>
Handle Deleted(Handle object) {
  GdiObject<Handle>(object).reset();
  return nullptr;
}

void FreeDrawingObjects(Block& state) {
  state.textPen = Deleted(state.textPen);
  state.listFont = Deleted(state.listFont);
  state.windowBrush = Deleted(state.windowBrush);
  state.highlightBrush = Deleted(state.highlightBrush);
  ReplaceBitmaps(state, [](HBITMAP bitmap, int) { return Deleted(bitmap); });
  // The menus are not made in `MakeDrawingObjects`, yet they are destroyed here along with the
  // drawing objects.
  for (std::size_t i = 0; i < std::extent_v<decltype(state.menus)>; ++i) {
    MenuHandle(state.menus[i]).reset();
    state.menus[i] = nullptr;
  }
}

void MakeBuffers(Block& state) {
  // Sized by the measured image height, so it has to follow `MakeDrawingObjects`: a height of 16
  // gives 512 bytes. `release()` leaves the block in the field, to be freed by `FreeBlock`.
  state.imageBuffer = MakeInPool<char>(state.pool, kImageBytesPerRow * state.imageHeight).release();
  state.workBufferSize = kWorkBufferSize;
  state.workBuffer = MakeInPool<char>(state.pool, kWorkBufferSize).release();
  state.nameFilter = MakePoolText(state.pool, "*").release();
  state.dateMask = MakePoolText(state.pool, FormatMask(kGeneralFormat)).release();
  state.timeMask = MakePoolText(state.pool, FormatMask(LoadText(IDS_TIME_FORMAT).c_str())).release();
}

template <class T>
void FreeBlock(Block& state, T* Block::*field) {
  T* block = state.*field;
  // The field is cleared before the block goes back to the pool, so it does not point to freed
  // memory at any time.
  state.*field = nullptr;
  FreePoolBlock(state.pool, block);
}

/// That of the workspace's default target, or without a workspace the environment's own; may be empty.
std::string DefaultTargetLibrary(IUB_Environment& environment) {
  IUB_Environment* owner = &environment;
  // A workspace replaces the environment's own library even when it has no default target; the
  // owner is then null and the answer empty.
  if (const auto workspace = GetService<IUB_Workspace>(environment.services))
    owner = UB_QueryHostObject(Fetch(workspace, &IUB_Workspace::GetDefaultTarget).get());
  return owner ? CurrentLibrary(owner) : std::string();
}

void SetFolders(Block& state) {
  const std::string library = DefaultTargetLibrary(*state.environment);
  // An empty name is not tried as a file. If the library does not pass, the current directory
  // serves as the folder.
  state.folderIsFromLibrary = !library.empty() && LibraryFile(state.pool, library);
  const std::string folder = state.folderIsFromLibrary ? std::string(FolderOf(library)) : CurrentDirectory();
  // Each field gets a copy of its own, since each is changed and freed separately; one shared text
  // would be freed three times.
  for (const auto field : {&Block::currentFolder, &Block::exportFolder, &Block::importFolder})
    state.*field = MakePoolText(state.pool, folder).release();
}

}  // namespace

void FillStateBlock(IUB_Environment& environment, PainterStateBlock& state) {
  const WaitCursor wait;
  // Assigning the whole block resets the fields not named here. Pointers from an earlier fill
  // would be lost, so such a block has to go through `FreeStateBlock` first.
  state = {
      .environment = &environment, .pool = environment.pool, .subPool = vm_SubPoolCreate(environment.pool)};
  ReadOptions(state);
  MakeDrawingObjects(state);
  MakeBuffers(state);
  SetFolders(state);
}

void FreeStateBlock(PainterStateBlock& state) {
  // The dialog closes before the search results are freed, so that it is not left open over
  // results that are gone.
  CloseResultsDialog(state);
  Search_FreeResults(state);
  FreeDrawingObjects(state);
  for (const auto text : kTexts) FreeBlock(state, text);
  FreeBlock(state, &Block::imageBuffer);
  FreeBlock(state, &Block::workBuffer);
  // Filling does not set this one, so it is null unless something has stored print options since.
  FreeBlock(state, &Block::printOptions);
  // The check and the reset let a block without a sub-pool pass through.
  if (state.subPool) vm_SubPoolDestroy(state.subPool);
  state.subPool = nullptr;
}
