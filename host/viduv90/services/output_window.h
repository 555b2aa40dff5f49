/*
 * Keeps the text that writers send to the output pane and lets the frame program read it by tab.
 * The lines and the selection are shared under a lock, while the section and stop flags are atomic
 * and can be polled without it.
 */
#pragma once

#include <atomic>

#include "base/counted_object.h"
#include "base/text.h"
#include "host/viduv90/controls.h"
#include "host/vizi90/slim_lock.h"
#include "platform/output_window.h"

namespace host {

/// The lines of the pane "Default", by tab. Showing them is the frame program's business.
class OutputPane final : public CountedObject<IUB_OutputPane> {
 public:
  // The observer is held by reference only and must outlive the pane.
  explicit OutputPane(FrameObserver& observer) : observer_(observer) {}

  HRESULT WINAPI BeginSection(IUB_StringObject* category, IUB_StringObject* heading) override;
  HRESULT WINAPI AddLine(IUB_StringObject* category, IUB_StringObject* text) override;
  HRESULT WINAPI AddLinkedLine(IUB_StringObject* text, IUB_StringObject* link,
                               IUB_Environment* environment) override;
  HRESULT WINAPI EndSection() override;
  HRESULT WINAPI IsSectionOpen(BOOL* open) override { return HandOutValue(sectionOpen_, open); }
  HRESULT WINAPI IsStopRequested(BOOL* stop) override { return HandOutValue(stopRequested_, stop); }
  HRESULT WINAPI ShowPane() override;

  /// Leaves the selection alone.
  void Append(const std::string& tab, OutputLine line);
  // Only sets the flag: the work that writes the output has to ask IsStopRequested, and EndSection
  // clears the answer.
  void RequestStop() { stopRequested_ = true; }

  std::vector<std::string> Tabs();
  std::vector<OutputLine> Lines(const std::string& tab, std::size_t first);

 private:
  std::string SelectedTab();

  FrameObserver& observer_;
  std::atomic<bool> sectionOpen_ = false;
  std::atomic<bool> stopRequested_ = false;
  // Guards the tabs and the selection. It must not be held while the observer is called, since the
  // observer may ask for lines.
  SlimLock lock_;
  NoCaseMap<std::vector<OutputLine>> tabs_;
  // Linked lines that come before any category go to this tab.
  std::string selectedTab_ = kDefaultOutputPane;
};

// Knows a single pane, which it hands out under the default name.
class OutputWindow final : public CountedObject<IUB_OutputWindow> {
 public:
  explicit OutputWindow(UB_InterfacePtr<IUB_OutputPane> pane) : pane_(std::move(pane)) {}

  HRESULT WINAPI GetPane(IUB_StringObject* name, UINT flags, IUB_OutputPane** pane) override;

 private:
  const UB_InterfacePtr<IUB_OutputPane> pane_;
};

}  // namespace host
