#include "framework/item_drag.h"

#include <shlobj.h>

#include <cstring>

#include "api/drag.h"
#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/scope_guards.h"
#include "framework/item_kinds.h"

namespace {

constexpr DWORD kAllowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
constexpr char kPasteProperty[] = "Paste";

/// Offers one format in global memory. A drop target may keep the object long after the drag.
class CUB_DropSource : public CountedObject<IDataObject, IDropSource, IEnumFORMATETC> {
 public:
  HRESULT Drag() {
    DWORD effect = DROPEFFECT_NONE;
    return DoDragDrop(this, this, kAllowedEffects, &effect);
  }

  HRESULT WINAPI GetData(FORMATETC* format, STGMEDIUM* medium) override {
    return Guarded([&] {
      if (!medium) return E_INVALIDARG;
      Check(QueryGetData(format));
      const std::string bytes = Render();
      const HGLOBAL block = CheckAllocated(GlobalAlloc(GHND, bytes.size()));
      std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
      GlobalUnlock(block);
      *medium = {.tymed = TYMED_HGLOBAL, .hGlobal = block};
      return S_OK;
    });
  }

  HRESULT WINAPI QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    if (format->cfFormat != format_.cfFormat) return DV_E_FORMATETC;
    if (format->dwAspect != format_.dwAspect) return DV_E_DVASPECT;
    if (format->lindex != format_.lindex) return DV_E_LINDEX;
    return (format->tymed & format_.tymed) ? S_OK : DV_E_TYMED;
  }

  HRESULT WINAPI EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    Reset();
    return UB_InterfacePtr<IEnumFORMATETC>(this).HandOut(formats);
  }

  HRESULT WINAPI GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT WINAPI GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT WINAPI SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT WINAPI DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT WINAPI DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT WINAPI EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

  HRESULT WINAPI QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
    constexpr DWORD kBothButtons = MK_LBUTTON | MK_RBUTTON;
    if (escapePressed || (keys & kBothButtons) == kBothButtons) return DRAGDROP_S_CANCEL;
    return (keys & kBothButtons) ? S_OK : DRAGDROP_S_DROP;
  }

  HRESULT WINAPI GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  HRESULT WINAPI Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
    if (!formats) return E_INVALIDARG;
    const ULONG taken = Advance(count);
    if (taken) *formats = format_;
    if (fetched) *fetched = taken;
    return taken == count ? S_OK : S_FALSE;
  }

  HRESULT WINAPI Skip(ULONG count) override { return Advance(count) == count ? S_OK : S_FALSE; }

  HRESULT WINAPI Reset() override {
    enumerated_ = false;
    return S_OK;
  }

  HRESULT WINAPI Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

 protected:
  explicit CUB_DropSource(UINT format)
      : format_{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL} {}

  virtual std::string Render() const = 0;

 private:
  ULONG Advance(ULONG count) { return count > 0 && !std::exchange(enumerated_, true); }

  FORMATETC format_;
  bool enumerated_ = false;
};

class CUB_ItemDataObject : public CUB_DropSource {
 public:
  explicit CUB_ItemDataObject(const std::vector<ItemPtr>& items) : CUB_DropSource(CF_HDROP) {
    for (const ItemPtr& item : items)
      if (const std::string path = UB_GetItemPath(item.get()); !path.empty()) paths_ += path + '\0';
  }

 private:
  std::string Render() const override {
    DROPFILES header{.pFiles = sizeof(DROPFILES), .fNC = TRUE};
    POINT cursor{};
    GetCursorPos(&cursor);
    header.pt = cursor;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + paths_ + '\0';
  }

  std::string paths_;  ///< Each with its terminator.
};

class CUB_RecordpaneDataObject : public CUB_DropSource {
 public:
  explicit CUB_RecordpaneDataObject(UB_DragRecord& record)
      : CUB_DropSource(RegisterClipboardFormatA(kRecordpaneDragFormat)), record_(&record), url_(record.url) {}

  void ForgetRecord() { record_ = nullptr; }

  /// Without a format, a target in this process gets the record's address in the medium's first word.
  HRESULT WINAPI GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format || !medium) return CUB_DropSource::GetData(format, medium);
    if (!record_) return E_FAIL;
    std::memcpy(medium, &record_, sizeof record_);
    return S_OK;
  }

 private:
  std::string Render() const override {
    if (!url_) throw ResultError(E_FAIL);
    return std::string(UB_StringText(url_.get())) + '\0';
  }

  UB_DragRecord* record_;
  StringPtr url_;
};

StringPtr PropertyString(IUB_Item* item, std::string_view name) {
  const auto text = UB_GetProperty(item, name);
  return text ? UB_MakeString(*text) : StringPtr();
}

HRESULT DragRecordpane(UB_DragRecord& record) {
  const auto data = Make<CUB_RecordpaneDataObject>(record);
  const ScopeExit end([&] { data->ForgetRecord(); });
  return data->Drag();
}

}  // namespace

HRESULT UB_StartItemDrag(IEnumUnknown* items, PainterService& painter) {
  return Guarded([&] {
    const UB_InterfacePtr<IEnumUnknown> enumerator(items);
    const std::vector<ItemPtr> dragged = Elements<IUB_Item>(enumerator);
    if (dragged.empty()) return S_OK;
    enumerator->Reset();

    IUB_Item* first = dragged.front().get();
    if (UB_IsFileItem(first) || UB_IsFolderItem(first)) return Make<CUB_ItemDataObject>(dragged)->Drag();

    const StringPtr url = PropertyString(first, property::kUrl);
    const StringPtr paste = PropertyString(first, kPasteProperty);
    UB_DragRecord record{url.get(), paste.get(), items, &painter};
    if (UB_IsRecordpaneItem(first)) return DragRecordpane(record);

    DWORD effect = DROPEFFECT_NONE;
    return painter.Painter_HostCall(UB_HostDragFormat, &record, kAllowedEffects, &effect);
  });
}
