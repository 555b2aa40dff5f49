#include "api/events.h"
#include "base/counted_object.h"
#include "base/services.h"
#include "tests/support/environment_test.h"

namespace {

class Listener final : public CountedObject<IUB_BrowserEvents, IUB_ItemSink> {
 public:
  explicit Listener(std::function<void()> action) : action_(std::move(action)) {}

  HRESULT WINAPI OnNotify(Event, void*, void*) override { return Guarded(action_); }
  HRESULT WINAPI OnItemChanged() override { return Guarded(action_); }

 private:
  std::function<void()> action_;
};

class NotifierTest : public EnvironmentTest {
 protected:
  NotifierTest() { Check(dev_CreateNotifier(notifier_.put())); }

  /// Only the notifier holds the listener.
  Listener* Listen(
      char name, std::function<void()> action = [] {}) {
    const auto listener = Make<Listener>([this, name, action] {
      action();
      heard_ += name;
    });
    notifier_->Advise(listener.get());
    return listener.get();
  }

  std::string Fire() {
    notifier_->Fire(nullptr, Event::Refresh, nullptr, nullptr);
    return std::exchange(heard_, {});
  }

  UB_InterfacePtr<IUB_Notifier> notifier_;
  std::string heard_;
};

TEST_F(NotifierTest, SinksMayComeAndGoWhileItFires) {
  Listener* first = nullptr;
  Listener* second = nullptr;
  first = Listen('a', [&] {
    notifier_->Unadvise(first);
    notifier_->Unadvise(second);
    Listen('d');
  });
  second = Listen('b');
  Listen('c');

  EXPECT_EQ(Fire(), "ac");
  EXPECT_EQ(Fire(), "cd");
}

TEST_F(NotifierTest, ASinkMayEndTheNotifier) {
  Listen('a', [&] { notifier_.reset(); });
  Listen('b');

  EXPECT_EQ(Fire(), "ab");
}

TEST_F(NotifierTest, ItemSinksAreCalledOnceAtIdleTime) {
  const auto registry = GetService<IUB_ItemSinkRegistry>(services());
  int calls = 0;
  const auto sink = Make<Listener>([&] { ++calls; });
  registry->Advise(sink.get());

  host::MarkItemsChanged();
  EXPECT_EQ(calls, 0);
  for (LONG count = 0; FAILED(registry->OnIdle(count));) ++count;
  registry->OnIdle(0);

  EXPECT_EQ(calls, 1);
  registry->Unadvise(sink.get());
}

}  // namespace
