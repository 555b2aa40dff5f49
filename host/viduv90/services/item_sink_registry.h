/*
 * Tells sinks of changed items one at a time, as idle calls come in. MarkAll sets the range of
 * tickets that are due, and each idle call takes the next sink from it.
 */
#pragma once

#include "base/counted_object.h"
#include "host/viduv90/services/sink_list.h"
#include "platform/notifications.h"

namespace host {

class ItemSinkRegistry final : public CountedObject<IUB_ItemSinkRegistry> {
 public:
  HRESULT WINAPI Advise(IUB_ItemSink* sink) override { return sinks_.Add(sink); }
  HRESULT WINAPI Unadvise(IUB_ItemSink* sink) override { return sinks_.Remove(sink); }

  // E_PENDING asks for another call. With two sinks due, three calls return E_PENDING, E_PENDING
  // and S_OK.
  HRESULT WINAPI OnIdle(LONG) override {
    const auto sink = sinks_.Next(nextDue_, endDue_);
    if (!sink) return S_OK;
    sink->OnItemChanged();
    return E_PENDING;
  }

  // A mark set midway starts again at the first sink; sinks advised later wait for the next mark.
  void MarkAll() {
    nextDue_ = 0;
    endDue_ = sinks_.end();
  }

  std::size_t sinkCount() const { return sinks_.size(); }

 private:
  using Sinks = SinkList<IUB_ItemSink>;

  Sinks sinks_;
  Sinks::Ticket nextDue_ = 0;
  Sinks::Ticket endDue_ = 0;
};

}  // namespace host
