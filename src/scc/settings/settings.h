#pragma once

#include "api/source_control.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "scc/monitor.h"
#include "scc/settings/workspace_settings.h"

/// A number of the profile's section for source control.
int ReadSccProfileInt(IUB_Environment& environment, const char* key, int fallback);

/// The number of files in one call of the provider; at least 1.
std::size_t BatchSizeOf(ISccSettings* settings);

/// The settings of one connection. Any thread may use them.
class CSccSettings final : public CountedObject<ISccSettings> {
 public:
  CSccSettings(IUB_Environment& environment, const SccConnectInfo& info, std::string_view password);

  SccConnectInfo connectInfo() const;
  SccLogSettings logSettings() const;
  int logLevel() const { return Read(logLevel_); }
  bool isBatchMode() const { return Read(batchMode_); }
  bool isNewConnection() const { return Read(newConnection_); }

  /// Leaves the out pointer alone when it refuses.
  HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;

  HRESULT WINAPI GetLogFile(IUB_StringObject** path) override;
  HRESULT WINAPI SetLogFile(IUB_StringObject* path) override;
  HRESULT WINAPI Reload() override;
  HRESULT WINAPI SetLogging(BOOL logging) override;

  HRESULT WINAPI SetProvider(IUB_StringObject* provider) override { return Set(provider_, provider); }
  HRESULT WINAPI GetProvider(IUB_StringObject** provider) override { return Get(provider_, provider); }
  HRESULT WINAPI SetUserID(IUB_StringObject* userId) override { return Set(userId_, userId); }
  HRESULT WINAPI GetUserID(IUB_StringObject** userId) override { return Get(userId_, userId); }
  HRESULT WINAPI SetProject(IUB_StringObject* project) override { return Set(project_, project); }
  HRESULT WINAPI GetProject(IUB_StringObject** project) override { return Get(project_, project); }
  HRESULT WINAPI SetAuxProject(IUB_StringObject* project) override { return Set(auxProject_, project); }
  HRESULT WINAPI GetAuxProject(IUB_StringObject** project) override { return Get(auxProject_, project); }
  HRESULT WINAPI SetLocalRoot(IUB_StringObject* folder) override { return Set(localRoot_, folder); }
  HRESULT WINAPI GetLocalRoot(IUB_StringObject** folder) override { return Get(localRoot_, folder); }
  HRESULT WINAPI GetPassword(IUB_StringObject** password) override { return Get(password_, password); }

  HRESULT WINAPI GetLogging(BOOL* logging) override { return Get(stored_.logging, logging); }
  HRESULT WINAPI GetLogAppend(BOOL* append) override { return Get(stored_.logAppend, append); }
  HRESULT WINAPI SetLogAppend(BOOL append) override { return Set(stored_.logAppend, append); }
  HRESULT WINAPI GetCheckinComments(BOOL* required) override {
    return Get(stored_.checkinComments, required);
  }
  HRESULT WINAPI GetOffline(BOOL* ask) override { return Get(stored_.offline, ask); }
  HRESULT WINAPI SetDelGenFiles(BOOL deletes) override { return Set(stored_.delGenFiles, deletes); }
  HRESULT WINAPI GetDelGenFiles(BOOL* deletes) override { return Get(stored_.delGenFiles, deletes); }
  HRESULT WINAPI GetRefreshRate(int* minutes) override { return Get(stored_.refreshRate, minutes); }
  HRESULT WINAPI SetDiffFiles(BOOL diff) override { return Set(stored_.diffFiles, diff); }
  HRESULT WINAPI GetDiffFiles(BOOL* diff) override { return Get(stored_.diffFiles, diff); }
  HRESULT WINAPI GetClobberFiles(BOOL* clobber) override { return Get(stored_.clobberFiles, clobber); }
  HRESULT WINAPI GetLogLevel(int* level) override { return Get(logLevel_, level); }
  HRESULT WINAPI SetBatchMode(BOOL batch) override { return Set(batchMode_, batch); }
  HRESULT WINAPI GetBatchMode(BOOL* batch) override { return Get(batchMode_, batch); }
  HRESULT WINAPI SetDiffStrategy(int strategy) override { return Set(diffStrategy_, strategy); }
  HRESULT WINAPI GetDiffStrategy(int* strategy) override { return Get(diffStrategy_, strategy); }
  HRESULT WINAPI GetMaxArraySize(int* files) override { return Get(maxArraySize_, files); }
  HRESULT WINAPI SetNewConnection(BOOL isNew) override { return Set(newConnection_, isNew); }
  HRESULT WINAPI GetNewConnection(BOOL* isNew) override { return Get(newConnection_, isNew); }
  HRESULT WINAPI SetMessageLevel(int level) override { return Set(messageLevel_, level); }
  HRESULT WINAPI GetMessageLevel(int* level) override { return Get(messageLevel_, level); }

 private:
  template <class Value>
  Value Read(const Value& field) const {
    const std::lock_guard lock(lock_);
    return field;
  }

  template <class Value>
  HRESULT Set(Value& field, std::type_identity_t<Value> value) {
    const std::lock_guard lock(lock_);
    field = std::move(value);
    return S_OK;
  }

  HRESULT Get(const int& field, int* value) const { return HandOutValue(Read(field), value, E_FAIL); }
  HRESULT Get(const StringPtr& field, IUB_StringObject** text) const;

  IUB_Environment& environment_;
  mutable Monitor lock_;
  StringPtr provider_;
  StringPtr userId_;
  StringPtr project_;
  StringPtr auxProject_;
  StringPtr localRoot_;
  StringPtr password_;
  SccLogSettings stored_;
  int logLevel_ = 0;
  int maxArraySize_ = 0;
  int newConnection_ = FALSE;
  int messageLevel_ = 1;
  int batchMode_ = FALSE;
  int diffStrategy_ = 0;
};
