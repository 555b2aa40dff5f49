#pragma once

// The content of a key-store file, and its text:
//
//   @begin Projects
//    0 "c:\\work\\app.kwl";
//   @end;
//   appname "app";
//
// Sub-keys stand before values and values keep the order of their creation, because target files are also
// read by searching this text.

#include <memory>
#include <string>
#include <vector>

#include "base/text.h"

namespace host {

class KeyTree {
 public:
  struct Value {
    std::string name;
    std::string text;
  };

  /// Null for a text that is no key store.
  static std::shared_ptr<KeyTree> Parse(std::string_view text);
  std::string Text() const;

  /// Null when it is absent.
  const Value* Find(std::string_view name) const;
  const Value* At(std::size_t index) const;
  void Set(std::string_view name, std::string_view text);
  bool Remove(std::string_view name);

  NoCaseMap<std::shared_ptr<KeyTree>> subKeys;

 private:
  void AppendText(std::string& text, std::size_t depth) const;

  using Serial = std::uint64_t;
  using Values = std::vector<std::pair<Serial, std::unique_ptr<Value>>>;
  Values::const_iterator Locate(std::string_view name) const;

  Values values_;  ///< By rising serial.
  NoCaseMap<Serial> serials_;
  Serial nextSerial_ = 0;
};

}  // namespace host
