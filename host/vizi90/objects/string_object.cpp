#include "base/counted_object.h"
#include "base/host_string.h"
#include "base/text.h"

namespace host {
namespace {

HRESULT CreateString(std::string_view text, IUB_StringObject** string);

class StringObject final : public CountedObject<IUB_StringObject> {
 public:
  explicit StringObject(std::string_view text) : text_(text) {}

  HRESULT WINAPI Compare(IUB_StringObject* other, int* difference) override {
    return CompareOrder(other, difference);
  }

  HRESULT WINAPI CompareOrder(IUB_StringObject* other, int* order) override {
    return other ? HandOutValue(CompareNoCase(text_, UB_StringText(other)), order) : E_INVALIDARG;
  }

  HRESULT WINAPI GetText(const char** text) override { return HandOutValue(text_.c_str(), text); }

  HRESULT WINAPI GetSize(ULONG* size) override { return HandOutValue(text_.size() + 1, size); }

  HRESULT WINAPI GetChar(ULONG index, char* character) override {
    return index <= text_.size() ? HandOutValue(text_[index], character) : E_INVALIDARG;
  }

  HRESULT WINAPI Substring(ULONG start, ULONG count, IUB_StringObject** result) override {
    return CreateString(std::string_view(text_).substr(std::min<std::size_t>(start, text_.size()), count),
                        result);
  }

  HRESULT WINAPI Concat(IUB_StringObject* other, IUB_StringObject** result) override {
    return Guarded([&] { return CreateString(std::string(text_).append(UB_StringText(other)), result); });
  }

  HRESULT WINAPI Copy(IUB_StringObject** result) override { return CreateString(text_, result); }

  HRESULT WINAPI RemoveChar(char character, int count, IUB_StringObject** result) override {
    std::string_view rest = text_;
    for (; count != 0 && EndsWithChar(rest, character); --count) rest.remove_suffix(1);
    return CreateString(rest, result);
  }

  HRESULT WINAPI Find(ULONG start, IUB_StringObject* text, ULONG* position) override {
    return Guarded([&] {
      const std::size_t found = FindText(ToLower(text_), ToLower(UB_StringText(text)), start);
      return found == kNotFound ? E_FAIL : HandOutValue(found, position);
    });
  }

 private:
  const std::string text_;
};

HRESULT CreateString(std::string_view text, IUB_StringObject** string) {
  return CreateInstance<StringObject>(IUB_StringObject::kIid, reinterpret_cast<void**>(string), text);
}

}  // namespace
}  // namespace host

KW_SIBLING_EXPORT HRESULT WINAPI vm_StrObjCreate(const char* text, IUB_StringObject** string) {
  return host::CreateString(TextOf(text), string);
}
