#pragma once

#include "base/host_string.h"
#include "host/viduv90/session.h"
#include "host/viduv90/windows/source_document.h"

namespace host {

/// What a workspace and a target have in common: a file, a container and an environment record. `Info` is
/// the interface that shows the object.
template <class Model, class Info, class... Others>
class ModelObject : public CountedObject<Model, Info, Others...> {
 public:
  HRESULT WINAPI GetFileName(IUB_StringObject** path) final { return HandOutText(file_, path); }
  HRESULT WINAPI GetContainer(IUB_ServiceContainer** container) final { return services_.HandOut(container); }

  HRESULT WINAPI GetName(IUB_StringObject** name) final { return HandOutText(this->name(), name); }
  HRESULT WINAPI GetDisplayName(IUB_StringObject** name) final {
    return Guarded(
        [&] { return HandOutText(this->name() + " (" + std::string(FolderOf(file_)) + ")", name); });
  }
  HRESULT WINAPI GetImageIndex(int* index) final {
    return Session::Current().typeImages().GetImageIndex(icon(), index);
  }
  HRESULT WINAPI ShowProperties() final {
    RecordRequest("Properties of");
    return 0;
  }

  const std::string& file() const { return file_; }
  Container& services() const { return *services_; }

 protected:
  ModelObject(std::string file, UB_InterfacePtr<Container> services, bool hasOwnPool)
      : file_(std::move(file)),
        services_(std::move(services)),
        record_(Session::Current().AddRecord(*services_, hasOwnPool)) {}

  virtual int icon() const = 0;

  EnvironmentRecord& record() const { return record_; }
  std::string name() const { return std::string(WithoutExtension(FileNameOf(file_))); }

  HRESULT RecordRequest(const char* verb) const {
    return Guarded([&] { return Session::Current().RecordRequest(Format("%s %s", verb, name())); });
  }

  /// The record outlives its container, and falls back on the environment's.
  void EndServices() {
    CloseSourcesOf(record_);
    services_->RevokeAll();
    record_.CloseApplication();
    record_.services = &Session::Current().services();
  }

 private:
  const std::string file_;
  const UB_InterfacePtr<Container> services_;
  EnvironmentRecord& record_;
};

}  // namespace host
