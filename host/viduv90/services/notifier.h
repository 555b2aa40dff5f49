#pragma once

#include "base/counted_object.h"
#include "host/viduv90/services/sink_list.h"
#include "platform/notifications.h"

namespace host {

/// An event reaches the sinks that were advised when it was fired and still are when their turn comes.
template <class Interface>
class Notifier final : public CountedObject<Interface> {
 public:
  HRESULT WINAPI Advise(IUB_BrowserEvents* sink) override { return sinks_.Add(sink); }
  HRESULT WINAPI Unadvise(IUB_BrowserEvents* sink) override { return sinks_.Remove(sink); }

  HRESULT WINAPI Fire(IUB_BrowserEvents*, Event code, void* a, void* b) override {
    // A sink may close the window that owns this notifier.
    const UB_InterfacePtr<Notifier> self(this);
    const auto end = sinks_.end();
    for (Sinks::Ticket position = 0; const auto sink = sinks_.Next(position, end);)
      sink->OnNotify(code, a, b);
    return S_OK;
  }

  std::size_t sinkCount() const { return sinks_.size(); }

 private:
  using Sinks = SinkList<IUB_BrowserEvents>;

  Sinks sinks_;
};

}  // namespace host
