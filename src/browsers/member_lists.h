#pragma once

// The members under a category of the class browser's right pane: their declarations and their icons.

#include <span>
#include <string_view>

#include "browsers/browser_record.h"

/// The category of a member list, as the copy command formats by it.
enum BrowseCategoryCode : std::uint32_t {
  kCodeNone = 0,
  kCodeProperties = 6981,
  kCodeFunctions = 6982,
  kCodeGlobalVariables = 6983,
  kCodeInstanceVariables = 6984,
  kCodeSharedVariables = 6985,
  kCodeStructures = 6986,
  kCodeDataTypes = 6987,
  kCodeExternalFunctions = 6988,
  kCodeEvents = 6989,
};

/// The code of a category label; none for any other text.
BrowseCategoryCode BrowseCodeOfLabel(std::string_view text);

/// The tab of the language's own classes, whose private members are never listed.
inline constexpr int kSystemTabIndex = 7;

/// Lists, under the category item, the members of the object that the left pane has selected; the category
/// becomes the record's.
void BrowseFillMembers(BrowserRecord& record, int tabIndex, HWND left, HWND right, HTREEITEM category);

/// One node per shown member under the parent item, sorted. With a structure name the members are its
/// fields.
void BrowseListVariables(BrowserRecord& record, HWND right, std::span<const VariableRecord> members,
                         std::uint32_t filterCategory, std::string_view structure, TypeId holder,
                         HTREEITEM parent, int tabIndex, std::uint32_t category);
/// The declarations of the class's functions or events that the category shows; empty when it has none.
BrowseNodeList BrowseListFunctions(BrowserRecord& record, TypeId type, HWND right, int tabIndex,
                                   std::uint32_t category);
BrowseNodeList BrowseListEvents(BrowserRecord& record, TypeId type, HWND right, int tabIndex,
                                std::uint32_t category);
/// Every object has these two events, so that the lists leave them out.
bool BrowseIsImplicitEvent(std::string_view declaration);

/// The picture of a member: by its access, its read and write access and whether it is inherited.
int BrowseMemberImage(std::uint32_t access, std::uint32_t readAccess, std::uint32_t writeAccess,
                      bool isWritable, bool isInherited);

/// Asks the Recordpane engine, through a hidden control under `parent`, for the objects of the Recordpane and
/// the attributes of it and of each object, and keeps them in the node. The number of objects; 0 when the
/// control could not be made, and the node keeps nothing.
int BrowseListRecordpaneObjects(BrowserRecord& record, HWND parent, BrowseNode& node);
