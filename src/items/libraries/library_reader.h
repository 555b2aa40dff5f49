#pragma once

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

  bool isOpen() const { return library_ != nullptr; }
  bool usesListingService() const { return static_cast<bool>(module_); }

  // These need an open library.
  std::string Comment() const;
  bool HasEntryEndingIn(std::string_view ending) const;
  /// Throws when they cannot all be listed.
  void AppendEntriesEndingIn(std::string_view ending, std::vector<LibraryFile::Entry>& entries) const;

 private:
  ModuleHandle module_;
  decltype(&vm_LibClose) close_ = vm_LibClose;
  decltype(&vm_LibEntryEnum) enumerate_ = vm_LibEntryEnum;
  VmLibrary* library_ = nullptr;
};
