#pragma once

// What the items selected for a source-control command stand for: a workspace its targets, a target its file
// and its libraries or folder, a library its entries and those of its object list.

#include <string>
#include <vector>

#include "api/source_control.h"
#include "base/text.h"
#include "painter/pane/pane.h"
#include "scc/command_offers.h"

struct ListedObject {
  std::string text;  ///< As the dialog shows it, in lower case; each text comes once.
  ItemPtr item;
  std::string file;
  std::string library;  ///< Empty unless an entry.
  std::string entry;    ///< As in "w_main.srw".
  bool isEntry = false;
  bool fromObjectList = false;
  bool listed = false;     ///< In its library's object list.
  bool listKnown = false;  ///< Its library's object list was read.
};

class ObjectListing {
 public:
  ObjectListing(const CUB_View& pane, IUB_ServiceContainer* workspace, SccDialogOperation operation);

  void AddSelected(IUB_Item* item);
  /// Tells each entry whose object list was not read yet whether that list names it, and adds nothing.
  void MarkListedEntries();

  const std::vector<ListedObject>& objects() const { return objects_; }

  /// One status for each object, `kSccInvalid` where the query failed.
  std::vector<SccStatus> QueryStatuses(ISccOperations* operations) const;

 private:
  void BldObjListFromWorkspace();
  void BldObjListFromTarget(const std::string& targetFile);
  void BldObjListFromLibrary(const std::string& library);
  /// Reads the library's object list into the objects, and marks its entries as known by it.
  void ReadObjectListOf(const std::string& library);
  void BldObjListFromDirectory(const std::string& folder);
  /// False when the object list could not be read.
  bool BldObjListFromObjectList(const std::string& ownerFile, UINT flags, bool ofLibrary);
  void AddFileObject(const std::string& path, ItemPtr item = {});
  void CreateKWLObject(const std::string& library, const std::string& entryName, ItemPtr item = {});
  void AddItem(ListedObject object);
  /// Marks the object of the text, if there is one, as named by its object list.
  void MarkListed(const std::string& text);
  bool IsInsideLocalRoot(const std::string& path) const;

  const CUB_View& pane_;
  IUB_ServiceContainer* workspace_;
  SccDialogOperation operation_;
  std::string localRoot_;
  bool caseSensitive_ = false;
  int logLevel_ = 0;
  bool inObjectList_ = false;
  bool marksOnly_ = false;        ///< Objects found are only marked as listed, and not added.
  NoCaseMap<std::size_t> texts_;  ///< The index of each object by its text.
  std::vector<ListedObject> objects_;
};
