#pragma once

#include <functional>

#include "base/library_file.h"
#include "platform/service_container.h"

/// A library that is open for reading, or none when it could not be opened. Where the host offers the
/// library-listing service it is read through the calls that such a host exports by name.
class LibraryReader {
 public:
  LibraryReader(IUB_ServiceContainer* services, const std::string& path);
  LibraryReader(const LibraryReader&) = delete;
  LibraryReader& operator=(const LibraryReader&) = delete;
  ~LibraryReader();

  /// True when a reader in that container would use the library-listing service.
  static bool ListsThroughService(IUB_ServiceContainer* services);

  bool isOpen() const { return library_ != nullptr; }

  // These need an open library.
  std::string Comment() const;
  bool HasEntryEndingIn(std::string_view ending) const;
  /// Gives `visit` every entry, in the library's order, as the listing reports it. Throws when they cannot
  /// all be listed.
  void ListEntries(const std::function<void(const LibDirRecord&)>& visit) const;

 private:
  ModuleHandle module_;
  decltype(&vm_LibClose) close_ = vm_LibClose;
  decltype(&vm_LibEntryEnum) enumerate_ = vm_LibEntryEnum;
  VmLibrary* library_ = nullptr;
};
