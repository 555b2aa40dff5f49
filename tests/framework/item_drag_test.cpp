/*
 * Runs UB_StartItemDrag with OLE drops onto the list control of a test browser and checks what
 * travels. The fixture registers a drop target that keeps the data object, and supplies a painter
 * that notes the labels of a drag handed to the host instead. Drag comes back after the drop, so a
 * test reads afterwards what these two have kept. OLE has to be initialised before the target is
 * registered and stay so until it is revoked.
 */
#include "framework/item_drag.h"

#include <shellapi.h>

#include <cstring>

#include "api/drag.h"
#include "tests/framework/browser_test.h"

namespace {

using testing::ElementsAre;

// The record's address comes back in the first bytes of the medium, which is then no real storage
// medium, so it is copied out and not given to ReleaseStgMedium. Null if the data object refuses.
UB_DragRecord* RecordOf(IDataObject* data) {
  STGMEDIUM medium{};
  UB_DragRecord* record = nullptr;
  if (SUCCEEDED(data->GetData(nullptr, &medium))) std::memcpy(&record, &medium, sizeof record);
  return record;
}

Texts LabelsOf(const UB_DragRecord& record) {
  Texts labels;
  for (const ItemPtr& item : Elements<IUB_Item>(record.items)) labels.push_back(LabelOf(item.get()));
  return labels;
}

/// Keeps the data object past the drag.
struct KeepingTarget : CountedObject<IDropTarget> {
  HRESULT WINAPI DragEnter(IDataObject* data, DWORD, POINTL, DWORD*) override {
    kept = data;
    // The labels are copied now because the record is lent only while the drag runs.
    if (const UB_DragRecord* record = RecordOf(data)) recordLabels = LabelsOf(*record);
    return S_OK;
  }
  HRESULT WINAPI DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
  HRESULT WINAPI DragLeave() override { return S_OK; }
  HRESULT WINAPI Drop(IDataObject*, DWORD, POINTL, DWORD*) override { return S_OK; }

  UB_InterfacePtr<IDataObject> kept;
  Texts recordLabels;
};

struct DraggingPainter : CountedObject<PainterService> {
  IUB_Environment& environment() const override { return *sys_GetEnvironment(); }
  IUB_ServiceContainer* services() const override { return environment().services; }
  PainterStateBlock& state() const override { return block; }
  HWND window() const override { return nullptr; }
  IUB_Browser* activeBrowser() const override { return nullptr; }

  HRESULT Painter_HostCall(UINT format, void* data, DWORD, DWORD*) override {
    if (format == UB_HostDragFormat) hostLabels = LabelsOf(*static_cast<UB_DragRecord*>(data));
    return S_OK;
  }

  mutable PainterStateBlock block{};
  Texts hostLabels;
};

class ItemDragTest : public BrowserTest {
 protected:
  ItemDragTest() {
    OleInitialize(nullptr);
    Open(BrowserKind::List);
    RegisterDragDrop(control(), target.get());
    PointAt("");
  }

  ~ItemDragTest() override {
    // The control still exists here, since the base class is destroyed after this body.
    RevokeDragDrop(control());
    OleUninitialize();
  }

  /// No button is down, so the items are dropped where the cursor is.
  HRESULT Drag(std::initializer_list<Thing*> things) const {
    ItemCollection items;
    for (Thing* thing : things) items.Add(site->ItemOf(*thing));
    // The temporary enumerator lives until the call returns, which covers the whole drag.
    return UB_StartItemDrag(items.Enumerator().get(), *painter);
  }

  static FORMATETC Global(UINT format) {
    return {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  }

  UB_InterfacePtr<KeepingTarget> target = Make<KeepingTarget>();
  UB_InterfacePtr<DraggingPainter> painter = Make<DraggingPainter>();
};

TEST_F(ItemDragTest, FilesTravelAsPathsThatOutliveTheDrag) {
  EXPECT_EQ(Drag({&docs, &library, &readme}), DRAGDROP_S_DROP);
  ASSERT_TRUE(target->kept);

  FORMATETC format{};
  ASSERT_EQ(Query<IEnumFORMATETC>(target->kept)->Next(1, &format, nullptr), S_OK);
  STGMEDIUM medium{};
  ASSERT_EQ(target->kept->GetData(&format, &medium), S_OK);
  Texts paths;
  // The number of paths read so far is the index of the next one; with three files, index 3 yields
  // 0 and ends the loop.
  for (char path[MAX_PATH]; DragQueryFileA(static_cast<HDROP>(medium.hGlobal), paths.size(), path, MAX_PATH);)
    paths.push_back(path);
  ReleaseStgMedium(&medium);
  EXPECT_THAT(paths, ElementsAre("Q:\\docs", "Q:\\apps\\main.kwl", "Q:\\readme.txt"));

  format.tymed = TYMED_ISTREAM;
  EXPECT_EQ(target->kept->GetData(&format, &medium), DV_E_TYMED);
}

TEST_F(ItemDragTest, ARecordpaneLendsItsRecordOnlyDuringTheDrag) {
  Thing& pane = library.Add(IDS_TYPE_RECORDPANE, "d_orders", IDS_TYPE_RECORDPANES);
  Drag({&pane, &mainWindow});
  ASSERT_TRUE(target->kept);
  EXPECT_THAT(target->recordLabels, ElementsAre("d_orders", "w_main"));
  // This is the data object that gave the record during the drag.
  EXPECT_EQ(RecordOf(target->kept.get()), nullptr);

  STGMEDIUM medium{};
  FORMATETC format = Global(CF_HDROP);
  // With a recordpane in front there is no list of files, only its own format, which holds the URL
  // of that first item.
  EXPECT_EQ(target->kept->GetData(&format, &medium), DV_E_FORMATETC);
  format = Global(RegisterClipboardFormatA(kRecordpaneDragFormat));
  ASSERT_EQ(target->kept->GetData(&format, &medium), S_OK);
  EXPECT_EQ(static_cast<const char*>(GlobalLock(medium.hGlobal)), pane.Url());
  ReleaseStgMedium(&medium);
}

TEST_F(ItemDragTest, EverythingElseIsDraggedByTheEnvironment) {
  EXPECT_EQ(Drag({}), S_OK);
  Drag({&mainWindow, &readme});
  // A window in front of a file starts no OLE drag: the host gets both labels and the drop target
  // sees nothing.
  EXPECT_THAT(painter->hostLabels, ElementsAre("w_main", "readme.txt"));
  EXPECT_FALSE(target->kept);
}

}  // namespace
