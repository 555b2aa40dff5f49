#pragma once

// Copying and moving library entries into another library: the Copy and Move commands, and drops.

#include <string>

#include "painter/pane/pane.h"

/// What one command or drop shares among its entries. The destination's target is found once.
class EntryTransfer {
 public:
  EntryTransfer(CUB_View& pane, std::string destination, bool isMove);

  /// True when the entry was copied or moved whole. `showFailures` asks whether to go on after a failure.
  bool Lib_CopyMoveEntry(IUB_Item* item, bool showFailures = true);

  bool cancelled() const { return cancelled_; }
  bool changed() const { return changed_; }

 private:
  enum class Gate { Passes, Skip };
  Gate SourceControlGate(IUB_Item* item, const std::string& source, const std::string& objectName);
  /// One numbered part of a window; a declined overwrite counts as done.
  bool Lib_CopyMoveRecordpaneEntry(const std::string& source, const std::string& name);
  bool CopyCompanions(const std::string& source, const std::string& window);

  CUB_View& pane_;
  const std::string destination_;
  const bool isMove_;
  IUB_Environment* classEnvironment_;
  bool cancelled_ = false;
  bool changed_ = false;
};

/// Copies or moves every selected entry into the library.
void Lib_CopyMoveEntries(CUB_View& pane, const std::string& destination, bool isMove);

/// True unless the library holds the entry, such as "w_main.win", and the user keeps it.
bool Lib_ConfirmOverwriteEntry(Pool* pool, HWND owner, const std::string& library,
                               const std::string& entryName);

/// The Copy and Move commands: they ask for the library.
void View_OnCopy(CUB_View& pane);
void View_OnMove(CUB_View& pane);
