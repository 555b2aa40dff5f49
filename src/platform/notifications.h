#pragma once

// The environment's broadcasters. All of them call their sinks on the user-interface thread and hold a
// reference to a sink from Advise to Unadvise.

#include "platform/linkage.h"

enum class Event : std::uint32_t;

struct IUB_BrowserEvents : IUnknown {
  static constexpr GUID kIid = MakeGuid("85C46A11-A288-11D1-BB1D-000086095DDA");

  /// The code says what `a` and `b` are.
  virtual HRESULT WINAPI OnNotify(Event code, void* a, void* b) = 0;
  virtual HRESULT WINAPI Reserved(void*) { return S_OK; }
};

/// The broadcaster of one painter or dialog.
struct IUB_Notifier : IUnknown {
  static constexpr GUID kIid = MakeGuid("85C46A10-A288-11D1-BB1D-000086095DDA");

  virtual HRESULT WINAPI Advise(IUB_BrowserEvents* sink) = 0;
  virtual HRESULT WINAPI Unadvise(IUB_BrowserEvents* sink) = 0;
  KW_UNUSED_SLOT(5)
  /// Calls every sink in turn before it returns. Sinks may come and go meanwhile.
  virtual HRESULT WINAPI Fire(IUB_BrowserEvents* sender, Event code, void* a, void* b) = 0;
};

/// The broadcaster of the whole environment.
struct IUB_NotifyService : IUB_Notifier {
  static constexpr GUID kIid = MakeGuid("7B1E0A04-52C4-4D6E-9A30-4B574C494239");
};

struct IUB_ItemSink : IUnknown {
  static constexpr GUID kIid = MakeGuid("00E541B2-AF00-11D1-BB3E-000086095DDA");

  virtual HRESULT WINAPI OnItemChanged() = 0;
};

/// Calls its sinks back at a time of its own choosing, never from within Advise.
struct IUB_ItemSinkRegistry : IUnknown {
  static constexpr GUID kIid = MakeGuid("00E541B1-AF00-11D1-BB3E-000086095DDA");

  virtual HRESULT WINAPI Advise(IUB_ItemSink* sink) = 0;
  KW_UNUSED_SLOT(4)
  virtual HRESULT WINAPI Unadvise(IUB_ItemSink* sink) = 0;
  /// Does one step of the work that waits for idle time; a failure asks for another call. `count` is the
  /// number of calls since the last message.
  virtual HRESULT WINAPI OnIdle(LONG count) = 0;
};

extern "C" HRESULT WINAPI dev_CreateNotifier(IUB_Notifier** notifier);
