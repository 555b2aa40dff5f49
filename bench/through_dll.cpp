/*
 * Carries out the steps that the benchmarks of the DLL share: setting and reading properties,
 * making items, filling folders and libraries, and driving a browser. A `DllBrowser` makes its own
 * service container and parent window first, then the browser in them, and last the item for its
 * path through the same container. Nothing is shown until `Show` gives that item to the browser as
 * its root, so the counts mean something only after it. A failed step ends in `Check` or `Verify`,
 * except in `LabelOf` and `PreparedFolder`, which answer with an empty result.
 */
#include "bench/through_dll.h"

#include "api/item_creators.h"
#include "base/controls.h"
#include "base/library_file.h"
#include "base/location.h"
#include "base/paths.h"
#include "base/text.h"
#include "host/vizi90/controls.h"
#include "platform/service_container.h"
#include "tests/support/test_data.h"

BrowserServices::BrowserServices(IUB_ServiceContainer* parent) {
  Check(vm_ServiceContainerCreate(parent, container_.put()));
}

BrowserServices::~BrowserServices() {
  for (const GUID& id : {IUB_ProviderManager::kIid, SID_UBLibraryProvider, SID_UBFileProvider})
    container_->RevokeService(id);
}

void SetProperty(IUnknown* object, const char* name, const std::string& value) {
  const auto properties = Query<IUB_Properties>(object);
  Verify(
      properties && SUCCEEDED(properties->SetProperty(UB_MakeString(name).get(), UB_MakeString(value).get())),
      "a property is set");
}

void SetIntProperty(IUnknown* object, const char* name, int value) {
  const auto properties = Query<IUB_Properties>(object);
  Verify(properties && SUCCEEDED(properties->SetIntProperty(UB_MakeString(name).get(), value)),
         "a property is set");
}

std::string LabelOf(IUB_Item* item) {
  const auto properties = Query<IUB_Properties>(item);
  // An object without properties and one that refuses the label both give an empty text, so a
  // caller cannot tell these from an empty label.
  StringPtr label;
  if (!properties || FAILED(properties->GetProperty(UB_MakeString(property::kLabel).get(), label.put())))
    return {};
  return std::string(UB_StringText(label.get()));
}

std::vector<ItemPtr> ChildrenOf(IUB_Item* item) {
  return Elements<IUB_Item>(Fetch(item, &IUB_Item::GetChildren));
}

ItemPtr FileItem(IUB_ServiceContainer* services, const std::string& url) {
  UB_InterfacePtr<IUB_Provider> provider;
  Check(DLL_EXPORT(KL_CreateFileProvider)(services, IUB_Provider::kIid, provider.putVoid()));
  ItemPtr item;
  Check(provider->CreateItem(UB_MakeString(url).get(), item.put()));
  return item;
}

std::string FileNameAt(int index) {
  // The multiplier is odd and the product wraps at 32 bits, so different indexes never share a
  // name: 0, 1 and 2 give file00000000.txt, file9e3779b1.txt and file3c6ef362.txt, where 2 already
  // sorts before 1.
  return Format("file%08x.txt", static_cast<unsigned>(index) * 2654435761u);
}

WindowHandle MakeParent() {
  return WindowHandle(CreateWindowA("static", "", WS_POPUP | WS_VISIBLE, 0, 0, kBounds.right, kBounds.bottom,
                                    nullptr, nullptr, nullptr, nullptr));
}

std::string MakeLargeLibrary(const support::Sandbox& sandbox, int objects, const std::string& name) {
  constexpr const char* kExtensions[][2] = {{"win", "srw"}, {"rpo", "srd"}, {"udo", "sru"}, {"fun", "srf"}};
  const std::string library = support::MakeLibrary(name);
  LibraryFile file(sandbox.environment().pool, library, LibraryAccess::ReadWrite);
  for (int index = 0; index < objects; ++index) {
    // The kinds take turns by index: object 5 has remainder 1 and becomes an "rpo" with an "srd"
    // source.
    const auto [compiled, source] = kExtensions[index % std::size(kExtensions)];
    const std::string object = Format("object_%08x.", static_cast<unsigned>(index) * 2654435761u);
    // Set before both writes, so that an object's source and compiled form are written under the
    // same clock setting.
    host::host_SetClock(1'000'000'000 + index * 61);
    Verify(file.Write(object + source, "source", "A comment of the usual length") &&
               file.Write(object + compiled, "compiled"),
           "the library is written");
  }
  return library;
}

std::optional<std::string> PreparedFolder(const std::string& name) {
  char prepared[MAX_PATH] = "";
  const DWORD length = GetEnvironmentVariableA(kPreparedFolders, prepared, sizeof prepared);
  // The call gives 0 for a variable that is unset or empty, and the size it needs when the buffer
  // is too small; neither leaves a usable path.
  if (length == 0 || length >= sizeof prepared) return std::nullopt;
  return JoinPath(prepared, name);
}

std::string FolderOfFiles(int files) {
  if (auto prepared = PreparedFolder(std::to_string(files))) return std::move(*prepared);

  const std::string folder = support::MakeFolder(Format("files%d", files));
  for (int index = 0; index < files; ++index) {
    // CREATE_NEW refuses a name that exists already, so the folder must start without these files.
    const KernelHandle file(CreateFileA((folder + '\\' + FileNameAt(index)).c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    Verify(file.get() != INVALID_HANDLE_VALUE, "the folder's files are made");
  }
  return folder;
}

// Members end in reverse order: the browser, the item and the parent window go before `scope_`,
// which then revokes the providers left in its container.
DllBrowser::DllBrowser(const support::Sandbox& sandbox, Kind kind, const std::string& path)
    : kind_(kind), scope_(sandbox.environment().services) {
  Check(kind == Kind::Tree ? DLL_EXPORT(KL_CreateTreeBrowser)(scope_.get(), IUB_Browser::kIid, parent_.get(),
                                                              browser_.putVoid())
                           : DLL_EXPORT(KL_CreateListBrowser)(scope_.get(), IUB_Browser::kIid, parent_.get(),
                                                              TRUE, browser_.putVoid()));
  browser_->Resize(0, 0, kBounds.right, kBounds.bottom);
  item_ = FileItem(scope_.get(), Location(kFileService, path).Url());
}

double DllBrowser::Show() const {
  return SecondsOf([&] {
    Check(browser_->SetRoot(item_.get()));
    // Paints at once instead of when messages are next dispatched, so that the drawing counts in
    // the measured time.
    UpdateWindow(control());
  });
}

int DllBrowser::ShownCount() const {
  // A tree's count includes the root: 30,000 nodes below it give 30,001.
  return kind_ == Kind::Tree ? static_cast<int>(TreeView_GetCount(control()))
                             : ListView_GetItemCount(control());
}

int DllBrowser::SelectedCount() const {
  return static_cast<int>(Elements<IUB_Item>(Fetch(browser_, &IUB_Browser::GetSelectedItems)).size());
}
