#pragma once

#include "tests/framework/browser_site.h"
#include "tests/support/environment_test.h"

using Texts = std::vector<std::string>;

/// Notes the events of a browser, and may act inside one.
class Listener : public CountedObject<IUB_BrowserEvents> {
 public:
  using Heard = std::pair<Event, std::string>;  ///< With the label of its item.

  HRESULT WINAPI OnNotify(Event code, void* a, void* b) override;

  /// Runs the action inside the next such event.
  void Once(Event code, std::function<void()> action) { actions_[code] = std::move(action); }
  /// The labels that the event was fired with.
  Texts LabelsOf(Event code) const;

  std::vector<Heard> heard;
  IUB_Environment* selectionEnvironment = nullptr;

 private:
  std::map<Event, std::function<void()>> actions_;
};

/// Works a browser through its real control. The model starts as this drive:
///
///   Q:  apps { main.kwl { w_main, w_about, m_file }, old { notes.txt } }, docs { b.txt, a.txt }, readme.txt
class BrowserTest : public EnvironmentTest {
 protected:
  ~BrowserTest() override;

  void Open(BrowserKind kind);
  void Open(BrowserKind kind, Thing& root);
  /// Opens the browser at a real folder.
  ItemPtr OpenFolder(BrowserKind kind, const std::string& folder);

  IUB_Browser* browser() const { return site->browser(); }
  HWND control() const { return site->control(); }

  /// The rows, or the nodes that can be seen, these with a "." for each level.
  Texts Shown(int column = 0) const;
  Texts Selection() const;
  std::string RootLabel() const { return LabelOf(Fetch(browser(), &IUB_Browser::GetRoot).get()); }

  HRESULT NavigateTo(const Thing& thing, bool expand = false) const;
  HRESULT SetOptions(const std::string& text) const;
  void Command(UINT id) const;
  void Fire(Event code, void* a = nullptr, void* b = nullptr) const;

  HTREEITEM Node(const std::string& label) const;
  int Row(const std::string& label) const;
  void Select(const std::string& label) const;
  /// Moves the cursor onto the label; for the empty text, onto the empty space below.
  void PointAt(const std::string& label) const;
  void Click(const std::string& label) const;
  void DoubleClick(const std::string& label) const;
  void RightClick(const std::string& label) const;
  /// Sends a notification as the control does.
  LRESULT Notify(NMHDR& header, UINT code) const;
  LRESULT BeginDrag(const std::string& label) const;

  /// The context menu at the label: "(grayed)", "+checked" and "Parent/entry". Chooses `choice`, if any.
  Texts ContextMenu(const std::string& label, const std::string& choice = "") const;

  /// Null unless a label is being edited.
  HWND Editor() const;
  void Type(const std::string& text, WPARAM closingKey = VK_RETURN) const;

  bool isTree = false;
  std::shared_ptr<Thing> drive = Thing::Drive();
  Thing& apps = drive->AddFolder("apps");
  Thing& library = apps.AddLibrary("main.kwl");
  Thing& mainWindow = library.AddWindow("w_main");
  Thing& aboutWindow = library.AddWindow("w_about");
  Thing& fileMenu = library.AddMenu("m_file");
  Thing& old = apps.AddFolder("old");
  Thing& notes = old.AddFile("notes.txt");
  Thing& readme = drive->AddFile("readme.txt");
  Thing& docs = drive->AddFolder("docs");
  Thing& fileB = docs.AddFile("b.txt");
  Thing& fileA = docs.AddFile("a.txt");

  UB_InterfacePtr<Listener> listener = Make<Listener>();
  std::optional<BrowserSite> site;
};

/// For what both kinds of browser do.
class AnyBrowserTest : public BrowserTest, public testing::WithParamInterface<BrowserKind> {
 protected:
  Event Either(Event inTree, Event inList) const { return GetParam() == BrowserKind::Tree ? inTree : inList; }
  /// The labels directly under the root.
  Texts Children() const;
};
