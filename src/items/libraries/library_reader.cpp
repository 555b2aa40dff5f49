/*
 * Opens a library for reading, through linked functions or through ones looked up by name in a
 * module, and reads its comment and entries. The constructor settles which functions serve the
 * object's whole life, and the destructor closes with the matching one.
 */
#include "items/libraries/library_reader.h"

#include "base/text.h"
#include "items/item_environment.h"

namespace {

template <class Function>
void Resolve(const ModuleHandle& module, const char* name, Function*& function) {
  const FARPROC address = module ? GetProcAddress(module.get(), name) : nullptr;
  // A module that did not load ends here too, as its address is null.
  if (!address) throw ResultError(E_FAIL);
  function = reinterpret_cast<Function*>(reinterpret_cast<void*>(address));
}

constexpr char kEveryEntry[] = ".*";

// An ending of "_x" gives the pattern ".*_x$".
std::string PatternFor(std::string_view ending) { return std::string(".*").append(ending).append("$"); }

struct Visitor {
  const std::function<void(const LibDirRecord&)>& visit;
  HRESULT result = S_OK;
};

int WINAPI Visit(EntryInfo* entry, void* context) {
  auto& [visit, result] = *static_cast<Visitor*>(context);
  // An exception must not cross the C callback, so it is kept as a result. After a failure the
  // remaining entries pass by unvisited, and ListEntries raises the first error.
  if (SUCCEEDED(result)) result = Guarded([&] { visit(*entry); });
  return 0;
}

}  // namespace

LibraryReader::LibraryReader(IUB_ServiceContainer* services, const std::string& path) {
  auto open = vm_LibOpen;
  if (ListsThroughService(services)) {
    module_ = ModuleHandle(LoadLibraryA(kVirtualMachineModule));
    // The functions are resolved before the library is opened, so a missing one throws while there
    // is nothing to close.
    Resolve(module_, "LMI_OpenLibrary", open);
    Resolve(module_, "LMI_CloseLibrary", close_);
    Resolve(module_, "LMI_ListEntriesExtended", enumerate_);
  }
  library_ = open(RequireEnvironment(services).pool, path.c_str(), LibraryAccess::Read, 0);
}

bool LibraryReader::ListsThroughService(IUB_ServiceContainer* services) {
  return static_cast<bool>(GetService<IUnknown>(services, SID_UBLibraryListing));
}

LibraryReader::~LibraryReader() {
  // This runs before module_ is destroyed, so close_ may still point into that module.
  if (library_) close_(library_);
}

std::string LibraryReader::Comment() const {
  LibInfo info{};
  vm_LibGetInfo(library_, &info);
  return std::string(FieldText(info.comment));
}

bool LibraryReader::HasEntryEndingIn(std::string_view ending) const {
  BOOL found = FALSE;
  vm_LibHasMatchingEntry(library_, PatternFor(ending).c_str(), &found);
  return found;
}

void LibraryReader::ListEntries(const std::function<void(const LibDirRecord&)>& visit) const {
  Visitor visitor{visit};
  if (enumerate_(library_, kEveryEntry, Visit, &visitor) != 0) throw ResultError(E_FAIL);
  Check(visitor.result);
}
