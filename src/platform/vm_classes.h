#pragma once

// VIZI90.dll: what the run time knows of the classes of an application. A class is named by a `TypeId`;
// every array and record handed out here is freed with `vm_RtFree`, while the texts that they point to
// belong to the run time and stay valid until it loads the object again.

#include <commctrl.h>

#include "platform/environment.h"
#include "platform/vm_runtime.h"

struct Runtime;

/// The class id in the high half, the class handle (the loaded object that declares the class) in the low.
using TypeId = std::uint32_t;
using ClassId = std::uint16_t;
using ClassHandle = std::uint16_t;
using FunctionId = std::uint16_t;

inline constexpr ClassId kNoClassId = 0xC000;
inline constexpr TypeId kNoClass = TypeId{kNoClassId} << 16;
inline constexpr std::uint16_t kClassNotFound = 0xFFFF;

constexpr TypeId MakeTypeId(ClassId id, ClassHandle handle) { return TypeId{id} << 16 | handle; }
constexpr ClassId ClassIdOf(TypeId type) { return static_cast<ClassId>(type >> 16); }
constexpr ClassHandle ClassHandleOf(TypeId type) { return static_cast<ClassHandle>(type & 0xFFFF); }
constexpr bool IsClass(TypeId type) { return ClassIdOf(type) != kNoClassId; }

/// The run time's codes of the kinds of class, besides those of `ClassKind`.
enum ObjectKindCode : std::uint16_t {
  kObjectKindFunction = 0x4061,
  kObjectKindStructure = 0x4062,
  kObjectKindUserObject = 0x406B,
  kObjectKindApplication = 0x406C,
  kObjectKindEveryMemberBuiltIn = 0x406D,
  kObjectKindRecordpane = 0x4072,
  kObjectKindWindow = 0x4074,
  kObjectKindMenu = 0x4098,
  kObjectKindProxy = 0x40BE,
  kObjectKindPipeline = 0x407F,
  kObjectKindControl = 0x4060,  ///< What `vm_Ord2283` lists.
  /// What `vm_ClassListByKind` lists for the application: every class, the language's own among them.
  kObjectKindEveryClass = 0x4060,
  kObjectKindSystemFunctions = 0x40B9,  ///< The class whose functions are the language's global ones.
};

/// The application of a run time, as `vm_ClassListByKind` takes it: a run time holds one.
inline constexpr TypeId kCurrentApplication = 0;

enum class ArgumentPassing : std::int32_t { Value = 0, Reference = 1, VariableList = 2, ReadOnly = 3 };

/// One argument of a prototype.
struct FunctionArgument {
  const char* name;
  const char* type;
  ArgumentPassing passing;
  std::int32_t hasBounds;  ///< 1 when `bounds` holds the array's bounds, as in "[1 to 10]".
  char* bounds;            ///< Freed with `vm_RtFree` by whoever writes the prototype.
};
static_assert(!kIs32Bit || sizeof(FunctionArgument) == 20);

enum class MemberAccess : std::int32_t { Public = 0, Private = 1, Protected = 2 };

/// What `vm_FuncGetPrototype` tells besides the arguments.
struct FunctionFacts {
  std::int32_t argumentCount;
  const char* name;
  const char* returnType;  ///< Null, or beginning with `kInternalMark`, for none.
  MemberAccess access;
  std::int32_t isExternal;
  std::int32_t isHidden;
  std::uint16_t reserved16;
  std::uint32_t reserved32;
  std::int32_t isInherited;
};

/// A name or type that begins with it belongs to the run time itself.
inline constexpr char kInternalMark = '\x01';

/// A property, a variable or a field of a structure.
#pragma pack(push, 1)
struct VariableRecord {
  std::uint16_t reserved0;
  const char* name;
  const char* type;
  std::uint32_t shownWhenSelfTyped;  ///< Read by `vm_Ord2213`.
  std::uint16_t flags;
  std::uint8_t reserved16[6];
  /// `MemberAccess` codes; a read or write access of another value means none. The object browser reads the
  /// access as the write access of a constant.
  std::uint32_t access;
  std::uint32_t readAccess;
  std::uint32_t writeAccess;
  std::uint8_t attributes;
  std::uint8_t reserved35[39];
};
#pragma pack(pop)
static_assert(!kIs32Bit ||
              (sizeof(VariableRecord) == 74 && offsetof(VariableRecord, name) == 2 &&
               offsetof(VariableRecord, type) == 6 && offsetof(VariableRecord, flags) == 14 &&
               offsetof(VariableRecord, access) == 22 && offsetof(VariableRecord, readAccess) == 26 &&
               offsetof(VariableRecord, writeAccess) == 30 && offsetof(VariableRecord, attributes) == 34));

inline constexpr std::uint16_t kVariableIsArray = 0x2000;
inline constexpr std::uint8_t kVariableIsNotWritable = 0x01;
inline constexpr std::uint8_t kVariableIsObsolete = 0x40;
/// Also the mark of a member that the class inherits, as the class browser reads it.
inline constexpr std::uint8_t kVariableIsConstant = 0x10;
inline constexpr std::uint8_t kVariableIsInherited = kVariableIsConstant;

/// A structure that an object declares.
struct ClassListElement {
  const char* name;
  TypeId type;
};
static_assert(!kIs32Bit || sizeof(ClassListElement) == 8);

extern "C" {

/// `library` may be null for the library list. `kClassNotFound` when the object is not there or does not
/// compile.
std::uint16_t WINAPI vm_ClassFind(Runtime* runtime, const char* library, const char* name, int kind);
/// The type of the class `name` of the object that `vm_ClassFind` found.
TypeId WINAPI vm_ClassGetDescriptor(Runtime* runtime, std::uint16_t found, const char* name);
std::uint16_t WINAPI vm_ClassGetKind(Runtime* runtime, TypeId type);
/// Null for an unknown class.
const char* WINAPI vm_ClassGetName(Runtime* runtime, TypeId type);
/// `kNoClass` for a class without one.
TypeId WINAPI vm_ClassGetAncestor(Runtime* runtime, TypeId type);
/// A script function of a class, as a search by name finds it. The run time keeps it.
struct ClassFunction;
/// The class's function `name` that takes no arguments; null when it has none.
const ClassFunction* WINAPI vm_ClassFindFunction(Runtime* runtime, TypeId type, const char* name);
/// The class's function `name` that gives the help of the class's member `member` (a function or event id):
/// one that takes that member as its argument. Null when it has none or the member is not the class's.
const ClassFunction* WINAPI vm_Ord2390(Runtime* runtime, TypeId type, std::uint16_t member, const char* name);
/// Nonzero when a search for a script function goes no further than the class: one of the language's own,
/// which no script extends.
BOOL WINAPI vm_Ord2282(Runtime* runtime, TypeId type);
/// The name that the members of a window, user object or menu may not take: the class's own.
const char* WINAPI vm_Ord2206(Runtime* runtime, TypeId type);

FunctionId* WINAPI vm_ClassListFunctions(Runtime* runtime, TypeId type, int withInherited, int withExternal,
                                         int* count);
FunctionId* WINAPI vm_Ord2554(Runtime* runtime, TypeId type, int withInherited, int* count);
FunctionArgument* WINAPI vm_FuncGetPrototype(Runtime* runtime, TypeId type, FunctionId function,
                                             std::int32_t* argumentCount, const char** name,
                                             const char** returnType, MemberAccess* access,
                                             std::int32_t* isExternal, std::int32_t* isHidden,
                                             std::uint16_t* reserved16, std::uint32_t* reserved32,
                                             std::int32_t* isInherited);
/// The exception classes, as class ids of the group whose handle it gives.
ClassId* WINAPI vm_FuncGetThrows(Runtime* runtime, TypeId type, FunctionId function, int* count,
                                 ClassHandle* group);
BOOL WINAPI vm_Ord2162(Runtime* runtime, TypeId type, FunctionId function);
/// A text of the run time's own notation; freed with `vm_RtFree`.
char* WINAPI vm_MemberSignature(Runtime* runtime, TypeId type, int member);

VariableRecord* WINAPI vm_Ord2200(Runtime* runtime, TypeId type, int* count);
VariableRecord* WINAPI vm_Ord2284(Runtime* runtime, TypeId type, int* count);
VariableRecord* WINAPI vm_Ord2177(Runtime* runtime, TypeId type, int shared, int global, int* count);
BOOL WINAPI vm_Ord2213(Runtime* runtime, TypeId type, const std::uint32_t* shownWhenSelfTyped);

/// For `kObjectKindStructure` the structures that the class declares; for `kObjectKindEveryClass`, with
/// `kCurrentApplication`, every class of the application, the language's own first.
ClassListElement* WINAPI vm_ClassListByKind(Runtime* runtime, TypeId type, int kind, int* count);
/// The type that the class is declared within, as a window for its control; `kNoClass` for none.
TypeId WINAPI vm_ClassGetParent(Runtime* runtime, TypeId type);
/// The names of the application's objects of the run time's kind, from its whole library list: a name
/// may come more than once. One block with its texts.
char** WINAPI vm_Ord2126(Runtime* runtime, int kind, int* count);
/// Take the class's own function, or a structure that an object declares, out of the object in memory;
/// false when it is not there.
BOOL WINAPI vm_Ord2221(Runtime* runtime, TypeId type, FunctionId function);
BOOL WINAPI vm_Ord2027(Runtime* runtime, TypeId structure);
/// The names of the controls that the class holds, with their class ids in `ids`.
char** WINAPI vm_Ord2283(Runtime* runtime, TypeId type, int kind, int depth, ClassId** ids, int* count);

// The run time's view of the OLE classes that it knows, shown in the two panes of a browser. Its items
// belong to the run time from the fill to the release.
/// Fills the panes; negative on failure. The last two arguments are reserved and 0.
int WINAPI vm_Ord3805(HWND left, HWND right, int reserved1, int reserved2);
/// Expands the item that the notification names, in either pane.
void WINAPI vm_Ord3809(HWND left, HWND right, const NMTREEVIEWA* expanding);
/// Releases what the fill showed and empties the panes; nothing when they show no view.
void WINAPI vm_Ord3806(HWND left, HWND right);
/// Tells the user that the view could not be shown, over the window of the panes' control.
void WINAPI vm_Ord3504(HWND control, int result);
/// The script text of the item that the view selects, to be copied; null when it has none. It lasts until
/// vm_Ord3808 releases it.
const char* WINAPI vm_Ord3807(HWND left, HWND right);
void WINAPI vm_Ord3808();
}

/// The class's script function `name` that gives the help of its member `member`; null when it has none.
inline const ClassFunction* FindMemberHelpFunction(Runtime* runtime, TypeId type, std::uint16_t member,
                                                   const char* name) {
  return vm_Ord2390(runtime, type, member, name);
}
/// Whether a search for a script function stops at the class.
inline bool EndsFunctionSearch(Runtime* runtime, TypeId type) { return vm_Ord2282(runtime, type) != 0; }

inline int ShowOleView(HWND left, HWND right) { return vm_Ord3805(left, right, 0, 0); }
inline void ExpandOleView(HWND left, HWND right, const NMTREEVIEWA* expanding) {
  vm_Ord3809(left, right, expanding);
}
inline void ReleaseOleView(HWND left, HWND right) { vm_Ord3806(left, right); }
inline void ReportOleViewFailure(HWND control, int result) { vm_Ord3504(control, result); }
inline const char* OleViewCopyText(HWND left, HWND right) { return vm_Ord3807(left, right); }
inline void ReleaseOleViewCopyText() { vm_Ord3808(); }

/// The functions of a class, its own after those that it inherits, each under its id.
inline FunctionId* ListClassFunctions(Runtime* runtime, TypeId type, int* count) {
  return vm_ClassListFunctions(runtime, type, 1, 1, count);
}
inline FunctionId* ListClassEvents(Runtime* runtime, TypeId type, int* count) {
  return vm_Ord2554(runtime, type, 1, count);
}
/// The name that the members of a window, user object or menu may not take: the class's own.
inline const char* ReservedMemberName(Runtime* runtime, TypeId type) { return vm_Ord2206(runtime, type); }
/// Takes a function of the class's own out of it; an inherited one stays. False when nothing was removed.
inline bool RemoveClassFunction(Runtime* runtime, TypeId type, FunctionId function) {
  return vm_Ord2221(runtime, type, function) != FALSE;
}
/// Takes a structure declared within an object out of it. False when nothing was removed.
inline bool RemoveClassStructure(Runtime* runtime, TypeId structure) {
  return vm_Ord2027(runtime, structure) != FALSE;
}
/// Whether the class has the function, of its own or inherited.
inline bool ClassHasFunction(Runtime* runtime, TypeId type, FunctionId function) {
  return vm_Ord2162(runtime, type, function) != 0;
}
inline VariableRecord* ListClassProperties(Runtime* runtime, TypeId type, int* count) {
  return vm_Ord2200(runtime, type, count);
}
inline VariableRecord* ListInstanceVariables(Runtime* runtime, TypeId type, int* count) {
  return vm_Ord2284(runtime, type, count);
}
inline VariableRecord* ListSharedVariables(Runtime* runtime, TypeId type, int* count) {
  return vm_Ord2177(runtime, type, 1, 0, count);
}
inline VariableRecord* ListGlobalVariables(Runtime* runtime, TypeId type, int* count) {
  return vm_Ord2177(runtime, type, 0, 1, count);
}
/// Whether a property that is named as its type is shown all the same.
inline bool IsSelfTypedPropertyShown(Runtime* runtime, TypeId type, const VariableRecord& record) {
  return vm_Ord2213(runtime, type, &record.shownWhenSelfTyped) != 0;
}
inline ClassListElement* ListApplicationClasses(Runtime* runtime, int* count) {
  return vm_ClassListByKind(runtime, kCurrentApplication, kObjectKindEveryClass, count);
}
inline char** ListApplicationObjects(Runtime* runtime, std::uint16_t kind, int* count) {
  return vm_Ord2126(runtime, kind, count);
}
inline char** ListClassControls(Runtime* runtime, TypeId type, ClassId** ids, int* count) {
  return vm_Ord2283(runtime, type, kObjectKindControl, 2, ids, count);
}
