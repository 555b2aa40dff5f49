#pragma once

#include <map>
#include <unordered_map>

#include "base/interface_ptr.h"
#include "base/result.h"

namespace host {

/// Sinks in the order of their arrival, each held with a reference. A walk goes by ticket, so the list
/// may change under it.
template <class Sink>
class SinkList {
 public:
  using Ticket = std::uint64_t;

  /// S_FALSE for a sink that is listed already.
  HRESULT Add(Sink* sink) {
    if (!sink) return E_INVALIDARG;
    return Guarded([&] {
      if (!tickets_.emplace(sink, end_).second) return S_FALSE;
      sinks_.emplace(end_++, sink);
      return S_OK;
    });
  }

  HRESULT Remove(Sink* sink) {
    const auto ticket = tickets_.extract(sink);
    if (!ticket) return E_FAIL;
    // Out of the list before it is released: a sink that ends may remove others.
    const auto removed = sinks_.extract(ticket.mapped());
    return S_OK;
  }

  /// The first sink from `position` up to `end`, which `position` then passes; empty when there is none.
  UB_InterfacePtr<Sink> Next(Ticket& position, Ticket end) const {
    const auto next = sinks_.lower_bound(position);
    if (next == sinks_.end() || next->first >= end) return nullptr;
    position = next->first + 1;
    return next->second;
  }

  /// The ticket of the next sink to come.
  Ticket end() const { return end_; }
  std::size_t size() const { return sinks_.size(); }

 private:
  std::map<Ticket, UB_InterfacePtr<Sink>> sinks_;
  std::unordered_map<Sink*, Ticket> tickets_;
  Ticket end_ = 0;
};

}  // namespace host
