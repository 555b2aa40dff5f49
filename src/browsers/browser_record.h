#pragma once

// The record of one run of the class browser, and the nodes behind the items of its panes.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/interface_ptr.h"
#include "platform/environment.h"
#include "platform/vm_classes.h"
#include "platform/workspace.h"

/// What a tab of the browser shows. The values are those that the runtime's own code uses for its pages.
enum class BrowsePage : std::uint32_t {
  None = 0,
  Application = 6971,
  Recordpane = 6972,
  Enumerated = 6973,
  Function = 6974,
  Menu = 6975,
  DataType = 6976,
  Structure = 6977,
  System = 6978,
  UserObject = 6979,
  Window = 6980,
  Proxy = 6981,
  Ole = 10140,
  Uses = 10141,
};

/// The pages that have an object list, Application to Proxy.
inline constexpr std::size_t kObjectPageCount = 11;

/// The member id of every node that is not a declaration.
inline constexpr std::uint16_t kNoMemberId = 0xFFFF;
/// The Recordpane object type of a Recordpane listed by name, which no object inside one has.
inline constexpr std::int32_t kRecordpaneByName = 14;

struct BrowseNode;
using BrowseNodeList = std::vector<std::unique_ptr<BrowseNode>>;

/// The record behind an item of either pane; the item's lParam points to it. It lives as long as the list
/// that holds it, which is the dialog's run for the object lists.
struct BrowseNode {
  std::string name;
  /// The number of nested objects kept, or a plain flag; nonzero gives the item an expand button.
  std::uint32_t count = 0;
  TypeId type = kNoClass;
  std::uint16_t kind = 0;  ///< 0 for a node that is not a class.
  std::int32_t recordpaneType = 0;
  std::int32_t image = 0;  ///< Overrides the kind's image when nonzero.
  std::vector<std::string> nestedNames;
  std::vector<ClassId> nestedIds;  ///< The high halves of the nested objects' type ids.
  bool isGathered = false;         ///< The nested objects were asked for.
  bool isEnumeration = false;
  BrowseNodeList attributes;
  std::optional<BrowseNodeList> children;  ///< Made on the first expansion.
  std::vector<BrowseNode*> descendants;    ///< Of the hierarchy view; they belong to the same list.
  bool hasParent = false;                  ///< Placed under its ancestor in the hierarchy view.
  std::uint16_t memberId = kNoMemberId;
};

struct BrowserRecord {
  HWND dialog = nullptr;  ///< From WM_INITDIALOG to WM_DESTROY.
  std::uint32_t isStarted = 0;
  std::vector<std::string> libraries;
  Pool* pool = nullptr;  ///< Of the environment.
  /// One per page, in the order of the page codes; built on the page's first visit.
  std::array<std::optional<BrowseNodeList>, kObjectPageCount> objectLists;
  TypeId currentClass = kNoClass;
  IUB_Environment* environment = nullptr;  ///< Whose objects are shown.
  BrowsePage page = BrowsePage::None;
  std::uint32_t category = 0;
  std::optional<TypeId> shownObject;  ///< To be selected by the next tab change.
  TypeId outermostClass = kNoClass;   ///< Of the shown object.
  /// From the shown object out to the outermost object that encloses it.
  std::vector<TypeId> enclosingChain;
  TypeId applicationType = kNoClass;
  UB_InterfacePtr<IUB_WorkspaceTarget> currentTarget;
  /// Behind the member items of the right pane, until its categories are made anew.
  BrowseNodeList memberNodes;
};

/// The dialog's state besides the record.
struct BrowseDlgState {
  BrowserRecord* record = nullptr;
  HWND tabs = nullptr;
  HWND multiTree = nullptr;
  /// The painter's view of an object of a target that is made of files, over the tab area in place of the
  /// tabs; null when the tabs are shown.
  HWND hostedChild = nullptr;
  HIMAGELIST leftImages = nullptr;
  HIMAGELIST rightImages = nullptr;
  /// By the slot of the page's object list: its nodes are linked into the inheritance tree.
  std::array<bool, kObjectPageCount> isHierarchyBuilt{};
  bool isTabSwitch = false;   ///< A tab change is being carried out.
  bool isRefill = false;      ///< The member pane is being refilled after a new object selection.
  bool showsOleView = false;  ///< The run time filled the panes with its OLE view, not yet released.
};
