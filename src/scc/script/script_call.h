#pragma once

// The arguments and results of the module's script functions.

#include <optional>
#include <string>
#include <vector>

#include "platform/vm_script.h"

/// Reads the arguments in order and notes which arrived null.
class ScriptArguments {
 public:
  explicit ScriptArguments(VmScriptCall* call) : call_(call) {}

  /// Nothing for a null argument.
  std::optional<std::string> Text();
  int Boolean();
  int Integer();
  /// The record of a by-reference argument, which the results write.
  ScriptValue* Reference();

  /// Among the arguments read so far, from `first` to before `end` (counting from 0).
  bool AnyNull(std::size_t first = 0, std::size_t end = SIZE_MAX) const;

 private:
  void Note(bool isNull) { nulls_.push_back(isNull); }

  VmScriptCall* call_;
  std::vector<bool> nulls_;
};

/// Writes by-reference arguments and the result.
class ScriptResults {
 public:
  explicit ScriptResults(VmScriptCall* call) : call_(call) {}

  void SetText(ScriptValue* argument, const std::string& text) const;
  void SetBoolean(ScriptValue* argument, bool value) const;
  void SetInteger(ScriptValue* argument, int value) const;
  /// One string element each, from index 0.
  void SetTexts(ScriptValue* array, const std::vector<std::string>& texts) const;

  void ReturnBoolean(bool value) const;
  /// The 16-bit -1 that stands for "cannot be answered".
  void ReturnUnknown() const;
  void ReturnInteger(int value, bool withNullMark) const;
  void ReturnFailure() const { ReturnInteger(-1, true); }

 private:
  void Return(ScriptType type, int value, bool withNullMark) const;

  VmScriptCall* call_;
};
