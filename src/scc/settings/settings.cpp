#include "scc/settings/settings.h"

#include "platform/system_services.h"

namespace {

constexpr int kDefaultLogLevel = 1;
constexpr int kDefaultBatchSize = 25;

}  // namespace

int ReadSccProfileInt(IUB_Environment& environment, const char* key, int fallback) {
  return sys_ProfileGetInt(&environment, "library", key, fallback);
}

std::size_t BatchSizeOf(ISccSettings* settings) {
  return std::max(1, FetchValue(settings, &ISccSettings::GetMaxArraySize, kDefaultBatchSize));
}

CSccSettings::CSccSettings(IUB_Environment& environment, const SccConnectInfo& info,
                           std::string_view password)
    : environment_(environment),
      provider_(UB_MakeString(info.provider)),
      userId_(UB_MakeString(info.userId)),
      project_(UB_MakeString(info.project)),
      auxProject_(UB_MakeString(info.auxProject)),
      localRoot_(UB_MakeString(info.localRoot)),
      password_(UB_MakeString(password)) {
  if (Reload() == E_OUTOFMEMORY) throw std::bad_alloc();
  newConnection_ = DiffersFromLastConnection(info);
}

SccConnectInfo CSccSettings::connectInfo() const {
  const auto text = [](const StringPtr& string) { return std::string(UB_StringText(string.get())); };
  const std::lock_guard lock(lock_);
  return {text(provider_), text(userId_), text(project_), text(auxProject_), text(localRoot_)};
}

SccLogSettings CSccSettings::logSettings() const { return Read(stored_); }

HRESULT CSccSettings::QueryInterface(REFIID iid, void** object) {
  return iid == IID_IUnknown || iid == kIid ? CountedObject::QueryInterface(iid, object) : E_NOINTERFACE;
}

HRESULT CSccSettings::GetLogFile(IUB_StringObject** path) {
  if (!path) return E_FAIL;
  *path = nullptr;
  return Guarded([&] {
    const auto file = Read(stored_.logFile);
    return file ? HandOutText(*file, path) : E_FAIL;
  });
}

HRESULT CSccSettings::SetLogFile(IUB_StringObject* path) {
  if (!path) return E_FAIL;
  return Guarded([&] {
    Set(stored_.logFile, OptionalText(path));
    return SetLogging(TRUE);
  });
}

HRESULT CSccSettings::Reload() {
  return Guarded([&] {
    const auto stored = Scc_ReadLogSettings();
    Set(stored_, stored.value_or(SccLogSettings()));
    Set(newConnection_, FALSE);
    SetLogging(Read(stored_.logging));
    Set(maxArraySize_, ReadSccProfileInt(environment_, "sccmaxarraysize", kDefaultBatchSize));
    return stored ? S_OK : E_FAIL;
  });
}

HRESULT CSccSettings::SetLogging(BOOL logging) {
  Set(stored_.logging, logging != FALSE);
  return Set(logLevel_, logging ? ReadSccProfileInt(environment_, "sccloglevel", kDefaultLogLevel) : 0);
}

HRESULT CSccSettings::Get(const StringPtr& field, IUB_StringObject** text) const {
  if (!text) return E_FAIL;
  *text = Read(field).Detach();
  return S_OK;
}
