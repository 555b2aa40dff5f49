/*
 * Refreshes the panes once the library prompt reports success, and otherwise leaves them alone.
 */
#include "painter/commands/create_library.h"

#include "library/operations/library_commands.h"
#include "painter/pane/pane.h"

void View_OnCreateLibrary(CUB_View& pane) {
  if (Lib_CreateLibraryPrompt(pane.state())) pane.painter().RefreshPanes();
}
