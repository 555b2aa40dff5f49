#pragma once

// The "Uses" tab of the class browser: one tree whose root is the current application, in which each object
// expands to the objects that it refers to. Levels are read from the run time when they are first expanded
// and stay until the next fill.

#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/vm_classes.h"

/// A tree item's data: one object as the tree shows it.
struct ObjectNodeRecord {
  HWND tree;
  int level;             ///< 1 for the root.
  std::uint16_t loaded;  ///< The references that its expansion took; 0 until it is expanded.
  std::string name;
  std::string size;  ///< Of its entry, in bytes.
  std::string library;
  std::string comment;  ///< Of its source.
  std::string date;     ///< When its entry was changed, in the pane's date format.
  int image;
  const void* classValue;  ///< What the run time keeps of its class; null when it is not one.
  std::uint16_t kind;      ///< The run time's kind code.
  TypeId type;             ///< `kNoClass` when it is not a class the run time resolves.
};

/// The dialog makes it for its left pane, with `UsesPane_Prepare` when the tab is chosen, and keeps it until
/// the pane goes or the target changes. It owns the records of the items.
struct UsesPaneState {
  HWND tree;
  Pool* pool;
  IUB_Environment* environment;
  HIMAGELIST images = nullptr;  ///< The tree's pictures, owned by the state.
  std::string dateMask;         ///< Prepared by `vm_GetFormatMask`.
  const ApplicationRecord* application;
  std::vector<std::unique_ptr<ObjectNodeRecord>> nodes;

  UsesPaneState(HWND tree, Pool* pool, IUB_Environment* environment, const ApplicationRecord* application)
      : tree(tree), pool(pool), environment(environment), application(application) {}
  ~UsesPaneState();
  UsesPaneState(const UsesPaneState&) = delete;
  UsesPaneState& operator=(const UsesPaneState&) = delete;
};

/// What the dialog asks of the pane.
enum class UsesCommand : int {
  Expand = 2,   ///< On every TVN_ITEMEXPANDING of the pane, for the item being expanded or collapsed.
  Edit = 3218,  ///< The pane menu's "&Edit", for the selected item.
};

/// Gives the tree its pictures and prepares the date format; once is enough.
void UsesPane_Prepare(UsesPaneState& state);
/// Empties the tree and inserts the application, selected, as its root.
void UsesPane_Fill(UsesPaneState& state);
/// Gives the tree the focus when it holds an item.
void UsesPane_Focus(const UsesPaneState& state);
/// Returns 0. A null item does nothing.
int UsesPane_Command(UsesPaneState& state, UsesCommand command, HTREEITEM item);

/// The item's record; null for none.
ObjectNodeRecord* UsesPane_GetNode(HWND tree, HTREEITEM item);
/// Asks the environment's frame to open the node's object in its painter; false, with a beep, for a kind
/// that has no painter.
bool UsesPane_OpenNode(IUB_Environment& environment, const ObjectNodeRecord& node);
