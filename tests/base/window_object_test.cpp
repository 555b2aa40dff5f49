/*
 * Checks how CWndObject ties an object to a window: which object is offered a message, and when
 * the object learns that its window is gone. Each Probe records its events in `story`.
 * SendMessageA returns only after the handler has run, so the tests can compare the story right
 * after the call.
 */
#include "base/window_object.h"

#include <gmock/gmock.h>

#include <functional>

#include "base/handles.h"
#include "base/module.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr UINT kPoke = WM_APP;
constexpr LRESULT kReflectedAnswer = 42;

constinit WindowClass probeClass("Probe", 0);

/// A window that writes down what happens to it.
class Probe : public CWndObject {
 public:
  HRESULT Open(HWND parent = nullptr) {
    return Create(probeClass.name(), "", parent ? WS_CHILD : WS_POPUP, 0, {}, parent);
  }

  std::vector<std::string> story;
  std::function<void()> onPoke;
  bool answersReflections = true;

 private:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) story.push_back("command");
    // `onPoke` must be set before the message is sent. The probe goes on using its members and
    // DefaultProc after the call, even if the call destroyed the window or ended the subclassing.
    if (message == kPoke) {
      onPoke();
      story.push_back("handler ends");
    }
    return DefaultProc(message, wParam, lParam);
  }

  // A value becomes the result of the sender's SendMessageA, and the parent's WindowProc does not
  // see the message; nullopt passes it on to the parent.
  std::optional<LRESULT> OnReflectedMessage(UINT, WPARAM, LPARAM) override {
    story.push_back("reflected");
    return answersReflections ? std::optional(kReflectedAnswer) : std::nullopt;
  }

  void OnFinalMessage() override { story.push_back("final"); }

  WindowClass::Use class_{probeClass};
};

TEST(WindowObject, AChildIsOfferedItsOwnNotificationsBeforeItsParent) {
  Probe parent, child;
  ASSERT_EQ(parent.Open(), S_OK);
  const WindowHandle window(parent.hwnd());
  ASSERT_EQ(child.Open(parent.hwnd()), S_OK);
  const auto command = [&](HWND from) {
    return SendMessageA(window.get(), WM_COMMAND, 1, reinterpret_cast<LPARAM>(from));
  };

  EXPECT_EQ(command(child.hwnd()), kReflectedAnswer);
  EXPECT_THAT(parent.story, IsEmpty());

  child.answersReflections = false;
  command(child.hwnd());
  // Without a control's handle in lParam there is no child to ask, so the parent gets the command
  // directly.
  command(nullptr);
  EXPECT_THAT(child.story, ElementsAre("reflected", "reflected"));
  EXPECT_THAT(parent.story, ElementsAre("command", "command"));
}

TEST(WindowObject, OutlivesTheHandlerThatDestroysItsWindow) {
  Probe probe;
  ASSERT_EQ(probe.Open(), S_OK);
  probe.onPoke = [&] { DestroyWindow(probe.hwnd()); };
  SendMessageA(probe.hwnd(), kPoke, 0, 0);
  // DestroyWindow sends its last messages before it returns, while the poke is still being
  // handled. The final call waits until that handler has ended, so an override that deletes the
  // object would not pull it from under running code.
  EXPECT_THAT(probe.story, ElementsAre("handler ends", "final"));
}

TEST(WindowObject, OutlivesTheHandlerThatUnsubclassesIt) {
  const WindowHandle label(
      CreateWindowA("STATIC", "text", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
  Probe probe;
  ASSERT_EQ(probe.Subclass(label.get()), S_OK);
  probe.onPoke = [&] { probe.Unsubclass(); };
  SendMessageA(label.get(), kPoke, 0, 0);
  // The second poke goes to the label's own procedure and leaves no trace in the story.
  SendMessageA(label.get(), kPoke, 0, 0);
  EXPECT_THAT(probe.story, ElementsAre("handler ends", "final"));
}

TEST(WindowObject, AnExceptionEndsTheHandlerAndNothingElse) {
  Probe probe;
  ASSERT_EQ(probe.Open(), S_OK);
  probe.onPoke = [] { throw std::bad_alloc(); };
  SendMessageA(probe.hwnd(), kPoke, 0, 0);
  DestroyWindow(probe.hwnd());
  // The exception skips "handler ends" but does not reach SendMessageA's caller, and the window
  // still reports its end.
  EXPECT_THAT(probe.story, ElementsAre("final"));
}

TEST(WindowObject, APendingObjectGetsOnlyAWindowMadeWhileItIsPending) {
  const auto createForeign = [] {
    return WindowHandle(CreateWindowA(probeClass.name(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      ModuleInstance(), nullptr));
  };
  // The pending state of `abandoned` ends with its scope, before a window is made, so the next
  // window must not attach to it.
  Probe abandoned, waiting;
  { const CWndObject::Pending pending(abandoned); }
  EXPECT_TRUE(createForeign());
  EXPECT_THAT(abandoned.story, IsEmpty());

  const CWndObject::Pending pending(waiting);
  const WindowHandle window = createForeign();
  EXPECT_EQ(waiting.hwnd(), window.get());
}

}  // namespace
