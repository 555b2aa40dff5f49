// The Recordpane engine's control: it reads a Recordpane object's source, a row of definitions such as
// column(band=detail x=8 name=order_id), and answers questions about its presentation.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/library_file.h"
#include "base/text.h"
#include "platform/recordpane_engine.h"
#include "platform/vm_memory.h"

// Carries the source from rpe_Ord112 to rpe_CreateControl, which deletes it. The window parses the
// source while it is being created and keeps no pointer to this.
struct RecordpaneCreationData {
  std::string source;
};

namespace {

struct Definition {
  std::string keyword;
  std::vector<std::pair<std::string, std::string>> attributes;  ///< In the order of the source.

  // The first of several equal keys wins. A missing key and an empty value both give an empty
  // string.
  std::string Get(std::string_view key) const {
    const auto found = std::ranges::find(attributes, key, &std::pair<std::string, std::string>::first);
    return found == attributes.end() ? std::string() : found->second;
  }
};

/// The definitions of the source, each "KEYWORD(KEY=VALUE ...)"; values may be quoted or parenthesized.
std::vector<Definition> ReadDefinitions(std::string_view source) {
  std::vector<Definition> definitions;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < source.size() && std::string_view(" \t\r\n;").find(source[i]) != std::string_view::npos) ++i;
  };
  // Reads up to a blank or a closing parenthesis outside any nesting and leaves that character for
  // the caller. In "(a + (b)) x=8" the blanks inside are at depth 1, so the value is "(a + (b))".
  const auto readValue = [&] {
    const std::size_t start = i;
    int depth = 0;
    for (; i < source.size(); ++i) {
      if (source[i] == '"') {
        // Jumps to the closing quote, so blanks and parentheses between quotes do not count.
        // Without a closing quote it goes to the last character and the loop ends.
        i = std::min(source.find('"', i + 1), source.size() - 1);
      } else if (source[i] == '(') {
        ++depth;
      } else if (source[i] == ')') {
        if (depth-- == 0) break;
      } else if (depth == 0 && std::string_view(" \t\r\n").find(source[i]) != std::string_view::npos) {
        break;
      }
    }
    return std::string(source.substr(start, i - start));
  };
  while (skipBlanks(), i < source.size()) {
    // A line feed before any parenthesis means that the line holds no definition. "release 9;" is
    // passed over this way, and reading goes on at the next line.
    const std::size_t open = source.find_first_of("(\n", i);
    if (open == std::string_view::npos || source[open] != '(') {
      i = open == std::string_view::npos ? source.size() : open + 1;
      continue;
    }
    Definition definition{std::string(Trim(source.substr(i, open - i))), {}};
    i = open + 1;
    while (skipBlanks(), i < source.size() && source[i] != ')') {
      // A word without "=" is skipped. The search stops at ")" too, so such a word at the end does
      // not swallow the end of the definition.
      const std::size_t equals = source.find_first_of("= \t\r\n)", i);
      if (equals == std::string_view::npos || source[equals] != '=') {
        i = equals == std::string_view::npos ? source.size() : std::max(equals, i + 1);
        continue;
      }
      std::string key(source.substr(i, equals - i));
      i = equals + 1;
      std::string value = readValue();
      // Quotes are taken off but parentheses stay: "a b" in quotes becomes a b, while (1) remains
      // (1).
      if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
      definition.attributes.emplace_back(std::move(key), std::move(value));
    }
    // Steps over the closing parenthesis. If the source ended first, the definition is still kept,
    // and i is then one past the end, which the loop conditions allow for.
    ++i;
    definitions.push_back(std::move(definition));
  }
  return definitions;
}

/// What every control of a type has, besides what its definition sets.
std::string_view StandardAttributes(std::string_view keyword) {
  static constexpr std::pair<std::string_view, std::string_view> kStandard[] = {
      {"column", "band x y width height name visible format color"},
      {"compute", "band x y width height name expression visible format"},
      {"text", "band x y width height name text alignment color"},
  };
  for (const auto& [type, attributes] : kStandard)
    if (type == keyword) return attributes;
  return "band x y width height name visible";
}

// Definitions with these keywords describe the object as a whole, so they do not count as controls
// even when they have a name.
constexpr std::string_view kOwnDefinitions[] = {"release", "recordpane", "table"};

// The source is parsed once, in the constructor, and the definitions do not change afterwards.
// That keeps the pointers from Control valid as long as the object lives.
class Presentation {
 public:
  explicit Presentation(std::string_view source) : definitions_(ReadDefinitions(source)) {}

  // Splits at the last dot, so a name may contain dots itself: "a.b.type" asks for the type of
  // "a.b". Nothing comes back for an unknown name or question, which differs from an empty answer.
  std::optional<std::string> Describe(std::string_view query) const {
    const std::size_t dot = query.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view name = query.substr(0, dot);
    const std::string_view question = query.substr(dot + 1);
    if (name == "recordpane" && question == "objects") return Objects();
    if (name == "recordpane" && question == "attributes") return OwnAttributes();
    const Definition* control = Control(name);
    if (!control) return std::nullopt;
    if (question == "type") return control->keyword;
    if (question == "attributes") return Attributes(*control);
    return std::nullopt;
  }

 private:
  bool IsControl(const Definition& definition) const {
    return !std::ranges::count(kOwnDefinitions, definition.keyword) && !definition.Get("name").empty();
  }

  const Definition* Control(std::string_view name) const {
    const auto found = std::ranges::find_if(definitions_, [&](const Definition& definition) {
      return IsControl(definition) && definition.Get("name") == name;
    });
    return found == definitions_.end() ? nullptr : &*found;
  }

  /// The names of each band on a line of their own, each name followed by a tab.
  std::string Objects() const {
    // The map would sort the bands by name, so this list keeps the order of their first
    // appearance. With a in detail, b in header and c in detail, the answer is "a\tc\t\nb\t".
    std::vector<std::string> bands;
    std::map<std::string, std::string> names;
    for (const Definition& definition : definitions_) {
      if (!IsControl(definition)) continue;
      const std::string band = definition.Get("band");
      if (!names.contains(band)) bands.push_back(band);
      names[band] += definition.Get("name") + "\t";
    }
    std::string answer;
    for (const std::string& band : bands) answer += (answer.empty() ? "" : "\n") + names[band];
    return answer;
  }

  static std::string Joined(const std::vector<std::string>& names) {
    std::string answer;
    for (const std::string& name : names) answer += name + "\t";
    return answer;
  }

  static void AddUnique(std::vector<std::string>& names, std::string name) {
    if (!std::ranges::count(names, name)) names.push_back(std::move(name));
  }

  // The standard names come first, then those that the definition adds. A text with x=8 and font=2
  // lists x once, in its standard place, and font at the end.
  std::string Attributes(const Definition& control) const {
    std::vector<std::string> names;
    for (const std::string_view name : Split(StandardAttributes(control.keyword), ' '))
      AddUnique(names, std::string(name));
    for (const auto& [key, value] : control.attributes) AddUnique(names, key);
    return Joined(names);
  }

  // Keys of a table get a prefix, so update becomes "table.update" and cannot be mistaken for a
  // key of the recordpane. Repeated keys are listed once, and column is left out.
  std::string OwnAttributes() const {
    std::vector<std::string> names;
    for (const Definition& definition : definitions_)
      if (definition.keyword == "recordpane" || definition.keyword == "table")
        for (const auto& [key, value] : definition.attributes)
          if (key != "column") AddUnique(names, definition.keyword == "table" ? "table." + key : key);
    return Joined(names);
  }

  std::vector<Definition> definitions_;
};

// The window owns its Presentation from WM_NCCREATE to WM_NCDESTROY. Both messages still go to
// DefWindowProcA, whose answer to the first one lets the creation continue.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* data =
        static_cast<RecordpaneCreationData*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Presentation(data->source)));
  } else if (message == WM_NCDESTROY) {
    // Storing zero returns the old pointer, so it is cleared and deleted in one step. Deleting
    // null does nothing if the creation never got that far.
    delete reinterpret_cast<Presentation*>(SetWindowLongPtrA(window, GWLP_USERDATA, 0));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A destroyed window gives null. A live one must belong to this control class, because its user
// data is taken for a Presentation.
const Presentation* PresentationOf(HWND control) {
  return IsWindow(control) ? reinterpret_cast<const Presentation*>(GetWindowLongPtrA(control, GWLP_USERDATA))
                           : nullptr;
}

// Finds the module by an address inside it, so no DllMain has to store the handle. The reference
// count stays as it is, and there is nothing to release.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const char*>(&ControlProc), &module);
  return module;
}

// The first control registers the class and later ones find it. CS_GLOBALCLASS lets callers create
// the window with the instance of another module.
bool RegisterControlClass() {
  WNDCLASSA windowClass{};
  if (GetClassInfoA(ThisModule(), kRecordpaneControlClass, &windowClass)) return true;
  windowClass = {.style = CS_GLOBALCLASS,
                 .lpfnWndProc = ControlProc,
                 .hInstance = ThisModule(),
                 .hCursor = LoadCursor(nullptr, IDC_ARROW),
                 .lpszClassName = kRecordpaneControlClass};
  return RegisterClassA(&windowClass) != 0;
}

}  // namespace

// The first library that has the object wins, and null entries are skipped. When none has it, the
// result is data with an empty source, not null.
KW_SIBLING_EXPORT RecordpaneCreationData* WINAPI rpe_Ord112(char** libraries, int count, const char* object,
                                                            int) {
  Pool* pool = vm_SubPoolCreate(nullptr);
  std::optional<std::string> source;
  for (int i = 0; i < count && !source; ++i)
    if (libraries[i]) source = LibraryFile(pool, libraries[i]).Read(std::string(TextOf(object)) + ".srd");
  // The library is a temporary and already closed here. It was opened on the pool, so the pool has
  // to go last.
  vm_SubPoolDestroy(pool);
  return new RecordpaneCreationData{source.value_or("")};
}

KW_SIBLING_EXPORT HWND WINAPI rpe_CreateControl(const char* windowClass, const char* text, DWORD style, int x,
                                                int y, int width, int height, HWND parent, UINT id,
                                                HINSTANCE instance, RecordpaneCreationData* data) {
  // Takes the data over on every path, refusals included, so a caller can use it for one call
  // only.
  const std::unique_ptr<RecordpaneCreationData> owned(data);
  // Null data has to stop here, because ControlProc reads the source without a check.
  if (!data || TextOf(windowClass) != kRecordpaneControlClass || !RegisterControlClass()) return nullptr;
  return CreateWindowExA(0, windowClass, text, style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, data);
}

// The text belongs to the caller, who returns it through rpe_FreeText. Null means no such window,
// no answer or no memory.
KW_SIBLING_EXPORT char* WINAPI rpe_Describe(HWND control, const char* query) {
  const Presentation* presentation = PresentationOf(control);
  const auto answer = presentation ? presentation->Describe(TextOf(query)) : std::nullopt;
  if (!answer) return nullptr;
  auto* text = static_cast<char*>(vm_MemAlloc(answer->size() + 1));
  if (text) *std::ranges::copy(*answer, text).out = '\0';
  return text;
}

KW_SIBLING_EXPORT void WINAPI rpe_FreeText(HWND, char* text) { vm_MemFree(text); }
