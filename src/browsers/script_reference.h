#pragma once

// What the script browser lists of the language: its system classes with their members, the system
// functions, the enumerations with their values and the data types. Each list is a plain function of a
// runtime session.

#include <string>
#include <vector>

#include "platform/vm_session.h"

/// One line of the reference: what the tree shows, what a drag of it pastes, and the id of what it names.
struct ReferenceEntry {
  std::string text;
  std::string paste;
  std::uint32_t value = 0;
};
using ReferenceList = std::vector<ReferenceEntry>;

/// The session of the environment's application, or one opened over the language's own library for as
/// long as this lasts.
class KSBrowser_GetRuntime {
 public:
  explicit KSBrowser_GetRuntime(IUB_Environment* environment);
  KSBrowser_GetRuntime(const KSBrowser_GetRuntime&) = delete;
  KSBrowser_GetRuntime& operator=(const KSBrowser_GetRuntime&) = delete;
  ~KSBrowser_GetRuntime();

  /// Null when there is none and none could be opened.
  Runtime* get() const { return runtime_; }

 private:
  Runtime* runtime_ = nullptr;
  Pool* temporaryPool_ = nullptr;  ///< Set when the session is this object's.
};

/// Case-insensitive, a double-byte character at a time; the order of every list but enumeration values.
int KSBrowser_CompareText(std::string_view left, std::string_view right);

/// What a drag of an event or function pastes: its name and arguments, each of them in a comment.
std::string KSBrowser_PasteText(std::string_view prototype);

ReferenceList ReferenceClasses(Runtime* runtime);
ReferenceList ReferenceProperties(Runtime* runtime, TypeId type);
ReferenceList ReferenceEvents(Runtime* runtime, TypeId type);
ReferenceList ReferenceFunctions(Runtime* runtime, TypeId type);
/// The functions of the class that holds the language's global functions.
ReferenceList ReferenceSystemFunctions(Runtime* runtime);
ReferenceList ReferenceEnumerations(Runtime* runtime);
/// In the run time's order, each as "NAME!", with the enumeration's id.
ReferenceList ReferenceEnumerationValues(Runtime* runtime, std::uint32_t enumeration);
ReferenceList ReferenceDataTypes();
