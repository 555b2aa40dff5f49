/*
 * Collects output lines under named tabs and tells the frame's observer about them. Writers store
 * their lines under the lock, and the observer is called after it is released, so it can read the
 * lines back from within the call.
 */
#include "host/viduv90/services/output_window.h"

#include "base/host_string.h"

namespace host {

HRESULT OutputPane::BeginSection(IUB_StringObject* category, IUB_StringObject* heading) {
  sectionOpen_ = true;
  // An empty heading opens the section and selects its tab without writing a line.
  return AddLine(category, UB_StringText(heading).empty() ? nullptr : heading);
}

HRESULT OutputPane::AddLine(IUB_StringObject* category, IUB_StringObject* text) {
  return Guarded([&] {
    const std::string tab(UB_StringText(category));
    {
      const std::lock_guard lock(lock_);
      // A tab that exists keeps its lines. With a null text this step is all that happens, and the
      // observer isn't told.
      tabs_.try_emplace(tab);
      selectedTab_ = tab;
    }
    if (text) Append(tab, {std::string(UB_StringText(text))});
  });
}

HRESULT OutputPane::AddLinkedLine(IUB_StringObject* text, IUB_StringObject* link,
                                  IUB_Environment* environment) {
  return Guarded([&] {
    // No category is given here, so the line goes to the tab that AddLine or BeginSection selected
    // last.
    Append(SelectedTab(), {std::string(UB_StringText(text)), std::string(UB_StringText(link)), environment});
  });
}

HRESULT OutputPane::EndSection() {
  sectionOpen_ = false;
  // A stop request ends with the section, so the next one starts without it.
  stopRequested_ = false;
  return S_OK;
}

HRESULT OutputPane::ShowPane() {
  return Guarded([&] { observer_.OnShowOutput(SelectedTab()); });
}

void OutputPane::Append(const std::string& tab, OutputLine line) {
  {
    const std::lock_guard lock(lock_);
    tabs_[tab].push_back(std::move(line));
  }
  observer_.OnOutputChanged(tab);
}

std::vector<std::string> OutputPane::Tabs() {
  const std::lock_guard lock(lock_);
  std::vector<std::string> names;
  for (const auto& [name, lines] : tabs_) names.push_back(name);
  return names;
}

// Returns copies of the lines from index first on: of 5 lines, a first of 3 gives the last two. An
// unknown tab, or a first at or past the end, gives none, so a reader can pass the number of lines
// it already has.
std::vector<OutputLine> OutputPane::Lines(const std::string& tab, std::size_t first) {
  const std::lock_guard lock(lock_);
  const auto found = tabs_.find(tab);
  if (found == tabs_.end() || first >= found->second.size()) return {};
  return {found->second.begin() + first, found->second.end()};
}

std::string OutputPane::SelectedTab() {
  const std::lock_guard lock(lock_);
  return selectedTab_;
}

HRESULT OutputWindow::GetPane(IUB_StringObject* name, UINT, IUB_OutputPane** pane) {
  return (EqualsNoCase(UB_StringText(name), kDefaultOutputPane) ? pane_ : nullptr).HandOut(pane);
}

}  // namespace host
