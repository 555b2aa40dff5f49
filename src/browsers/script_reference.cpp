/*
 * Turns what the run time knows of the language into flat lists of entries, each with a text to
 * show, a text to paste and an id. A caller opens a session with `KSBrowser_GetRuntime`, keeps
 * that object alive while it asks for lists, and passes the type id of a listed class on to get
 * its properties, events and functions. Lists from the run time are held in owning blocks,
 * filtered, turned into strings and sorted, except that enumeration values keep their order. Data
 * types come from the string table and need no session.
 */
#include "browsers/script_reference.h"

#include <algorithm>
#include <span>

#include "base/paths.h"
#include "base/runtime_block.h"
#include "base/string_table.h"
#include "items/members/member_texts.h"
#include "library/function_prototype.h"
#include "platform/system_services.h"
#include "resources/library/library_ids.h"

namespace {

/// The language's own library, which the module file of the virtual machine stands beside.
constexpr std::string_view kLanguageLibrary = "vizi90.dll";
constexpr std::string_view kHiddenPrefix = "__";

// A null block gives an empty span, and a negative count is raised to 0 first, since -1 as a
// size_t would become the largest length there is.
template <class T>
std::span<T> Elements(const RuntimeBlock<T>& block, int count) {
  return block ? std::span<T>(block.get(), static_cast<std::size_t>(std::max(count, 0))) : std::span<T>();
}

bool StartsInternal(const char* text) { return text && text[0] == kInternalMark; }

ReferenceList Sorted(ReferenceList list) {
  // Entries that compare equal, such as names differing in case alone, keep the order in which the
  // run time gave them.
  std::ranges::stable_sort(list, [](const ReferenceEntry& left, const ReferenceEntry& right) {
    return KSBrowser_CompareText(left.text, right.text) < 0;
  });
  return list;
}

std::string LanguageLibraryPath(HMODULE machine) {
  std::string path(MAX_PATH, '\0');
  path.resize(GetModuleFileNameA(machine, path.data(), MAX_PATH));
  // The length of the folder part: for "C:\Host\vm.dll" it is 14 - 6 = 8, so the result is
  // "C:\Host\vizi90.dll". It is 0 when the module's name could not be read or has no folder, and
  // the path is then returned as it is.
  const std::size_t name = path.size() - FileNameOf(path).size();
  if (name == 0) return path;
  return path.substr(0, name) + std::string(kLanguageLibrary);
}

enum class CallKind { Event, Function };

bool IsImplicitEvent(std::string_view text) {
  return EqualsNoCase(text, "create ( )") || EqualsNoCase(text, "destroy ( )");
}

ReferenceList ListCalls(Runtime* runtime, TypeId type, CallKind kind) {
  int count = 0;
  const auto ids =
      OwnRuntimeBlock(runtime, kind == CallKind::Event ? ListClassEvents(runtime, type, &count)
                                                       : ListClassFunctions(runtime, type, &count));
  ReferenceList calls;
  for (const FunctionId id : Elements(ids, count)) {
    const FunctionPrototype prototype(runtime, type, id);
    const FunctionFacts& facts = prototype.facts();
    // The null test has to come first, because the prefix test reads the name. Of the access
    // levels, only private is left out.
    if (!facts.name || facts.isHidden || TextOf(facts.name).starts_with(kHiddenPrefix) ||
        facts.access == MemberAccess::Private)
      continue;
    std::string text = FormatFunction(prototype);
    // The test needs the formatted text: only the forms without arguments are dropped, so a
    // "create" event that takes some stays.
    if (kind == CallKind::Event && IsImplicitEvent(text)) continue;
    // Has to be made before `text` is moved into the entry.
    std::string paste = KSBrowser_PasteText(text);
    calls.push_back({std::move(text), std::move(paste), type});
  }
  return Sorted(std::move(calls));
}

}  // namespace

KSBrowser_GetRuntime::KSBrowser_GetRuntime(IUB_Environment* environment) {
  // A borrowed session leaves `temporaryPool_` null, which keeps the destructor from freeing it.
  if (environment && environment->runtime) {
    runtime_ = environment->runtime;
    return;
  }
  const VmModuleRecord* machine = sys_GetVmModule(environment);
  if (!machine) return;
  const std::string library = LanguageLibraryPath(machine->module);
  const char* const libraries[] = {library.c_str()};
  const VmContextLibraries paths{nullptr, library.c_str(), nullptr};
  runtime_ = vm_ContextOpen(machine->machine, 0, libraries, 1, machine->pool, 0, 0, &paths);
  // Set only on success, so that a failed open leaves nothing to free.
  if (runtime_) temporaryPool_ = machine->pool;
}

KSBrowser_GetRuntime::~KSBrowser_GetRuntime() {
  if (temporaryPool_) vm_PoolFree(temporaryPool_, runtime_);
}

int KSBrowser_CompareText(std::string_view left, std::string_view right) {
  return CompareNoCase(left, right);
}

std::string KSBrowser_PasteText(std::string_view prototype) {
  constexpr char kCall[] = {kCategoryFunctions, '\0'};
  return PasteText(prototype, kCall, {});
}

ReferenceList ReferenceClasses(Runtime* runtime) {
  int count = 0;
  const auto classes = OwnRuntimeBlock(
      runtime, vm_ClassListByKind(runtime, kCurrentApplication, kObjectKindEveryClass, &count));
  ReferenceList list;
  for (const ClassListElement& element : Elements(classes, count))
    if (element.name) list.push_back({element.name, element.name, element.type});
  return Sorted(std::move(list));
}

ReferenceList ReferenceProperties(Runtime* runtime, TypeId type) {
  int count = 0;
  const auto records = OwnRuntimeBlock(runtime, ListClassProperties(runtime, type, &count));
  ReferenceList list;
  for (const VariableRecord& record : Elements(records, count)) {
    const std::string_view name = TextOf(record.name), typeName = TextOf(record.type);
    if (StartsInternal(record.name) || StartsInternal(record.type)) continue;
    if (name == typeName && !IsSelfTypedPropertyShown(runtime, type, record)) continue;
    // A property that only its object may write is still read by scripts; only a private one is not.
    if ((record.attributes & kVariableIsObsolete) ||
        record.access == static_cast<std::uint32_t>(MemberAccess::Private))
      continue;
    std::string text = VariableText(typeName, name, record.flags & kVariableIsArray);
    // Pastes the last word alone: in "integer width" the last space is at 7, so the paste is
    // "width". Without a space, `rfind` gives npos, npos + 1 wraps to 0 and the whole text is
    // pasted.
    std::string paste = text.substr(text.rfind(' ') + 1);
    list.push_back({std::move(text), std::move(paste), type});
  }
  return Sorted(std::move(list));
}

ReferenceList ReferenceEvents(Runtime* runtime, TypeId type) {
  return ListCalls(runtime, type, CallKind::Event);
}

ReferenceList ReferenceFunctions(Runtime* runtime, TypeId type) {
  return ListCalls(runtime, type, CallKind::Function);
}

ReferenceList ReferenceSystemFunctions(Runtime* runtime) {
  int count = 0;
  const auto holders = OwnRuntimeBlock(
      runtime, vm_ClassListByKind(runtime, kCurrentApplication, kObjectKindSystemFunctions, &count));
  const auto holder = Elements(holders, count);
  // Only the first holder is read; without one the list is empty.
  return holder.empty() ? ReferenceList() : ListCalls(runtime, holder.front().type, CallKind::Function);
}

ReferenceList ReferenceEnumerations(Runtime* runtime) {
  int count = 0;
  const auto enumerations = OwnRuntimeBlock(runtime, ListEnumerations(runtime, kCurrentApplication, &count));
  ReferenceList list;
  for (const NamedValue& enumeration : Elements(enumerations, count))
    if (enumeration.name) list.push_back({enumeration.name, enumeration.name, enumeration.value});
  return Sorted(std::move(list));
}

ReferenceList ReferenceEnumerationValues(Runtime* runtime, std::uint32_t enumeration) {
  int count = 0;
  const auto values = OwnRuntimeBlock(runtime, ListEnumerationValues(runtime, enumeration, &count));
  ReferenceList list;
  for (const NamedValue& value : Elements(values, count)) {
    if (!value.name) continue;
    std::string text = std::string(value.name) + "!";
    list.push_back({text, text, enumeration});
  }
  return list;
}

ReferenceList ReferenceDataTypes() {
  ReferenceList list;
  // Relies on the ids between these two being consecutive; an id without a text is skipped.
  for (UINT id = IDS_DATA_TYPE_BLOB; id <= IDS_DATA_TYPE_ANY; ++id)
    if (std::string name = LoadText(id); !name.empty()) list.push_back({name, name, 0});
  return Sorted(std::move(list));
}
