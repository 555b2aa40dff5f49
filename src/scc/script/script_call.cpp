/*
 * Moves values between the virtual machine's call and C++ types. Each read takes the next argument
 * and notes in the same step whether it was null, so a position in that list is the argument's
 * index and AnyNull can be asked about a range. Writers skip a null record, and results leave
 * through Return in one 16-bit form.
 */
#include "scc/script/script_call.h"

#include <algorithm>

std::optional<std::string> ScriptArguments::Text() {
  BOOL isNull = FALSE;
  const char* text = vm_GetArgString(call_, &isNull);
  Note(isNull || !text);
  if (isNull || !text) return std::nullopt;
  return std::string(text);
}

int ScriptArguments::Boolean() {
  BOOL isNull = FALSE;
  const int value = ReadScriptBoolean(call_, &isNull);
  Note(isNull);
  return value;
}

int ScriptArguments::Integer() {
  BOOL isNull = FALSE;
  const int value = ReadScriptInteger(call_, &isNull);
  Note(isNull);
  return value;
}

ScriptValue* ScriptArguments::Reference() {
  ScriptValue* value = vm_GetArgValue(call_);
  Note(!value || (value->flags & ScriptValue::kNull));
  return value;
}

bool ScriptArguments::AnyNull(std::size_t first, std::size_t end) const {
  // The default end is clamped to what has been read. After seven reads AnyNull(6) looks at the
  // last one alone; a start past the end gives false.
  end = std::min(end, nulls_.size());
  return first < end && std::any_of(nulls_.begin() + static_cast<std::ptrdiff_t>(first),
                                    nulls_.begin() + static_cast<std::ptrdiff_t>(end), std::identity{});
}

void ScriptResults::SetText(ScriptValue* argument, const std::string& text) const {
  if (argument) vm_SetArgString(call_, argument, text.c_str());
}

void ScriptResults::SetBoolean(ScriptValue* argument, bool value) const {
  if (argument) WriteScriptBoolean(call_, argument, value);
}

void ScriptResults::SetInteger(ScriptValue* argument, int value) const {
  if (argument) WriteScriptInteger(call_, argument, value);
}

void ScriptResults::SetTexts(ScriptValue* array, const std::vector<std::string>& texts) const {
  if (!array || !vm_ArrayPrepare(call_, array, ScriptType::String)) return;
  for (std::size_t index = 0; index < texts.size(); ++index)
    if (ScriptValue* element = vm_ArrayGetElement(call_, array, static_cast<LONG>(index)))
      vm_SetValueString(call_, element, texts[index].c_str());
}

void ScriptResults::ReturnBoolean(bool value) const { Return(ScriptType::Boolean, value, false); }

void ScriptResults::ReturnUnknown() const { Return(ScriptType::Boolean, -1, false); }

void ScriptResults::ReturnInteger(int value, bool withNullMark) const {
  Return(ScriptType::Integer, value, withNullMark);
}

void ScriptResults::Return(ScriptType type, int value, bool withNullMark) const {
  // The value is cut to 16 bits, so -1 goes out as 0xFFFF. The null mark is added to the set flag,
  // and the value is still delivered.
  const ScriptValue result{
      static_cast<std::uint16_t>(value),
      static_cast<std::uint16_t>(ScriptValue::kSet | (withNullMark ? ScriptValue::kNull : 0)), type};
  vm_SetReturnValue(call_, &result);
}
