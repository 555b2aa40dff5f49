// The arguments and results of a native function that a script calls.

#include "host/vizi90/script_call.h"

#include <cstdlib>
#include <deque>

namespace host {

/// The record of a value stands first, so that the value's address is the argument's.
struct ScriptCall::Record {
  struct Argument {
    ScriptValue value{};
    std::string text;
    std::deque<Argument> elements;
    bool isReference = false;
  };

  std::deque<Argument> arguments;
  std::size_t next = 0;
  ScriptValue result{};

  Argument* Next() { return next < arguments.size() ? &arguments[next++] : nullptr; }

  static Argument& Of(ScriptValue* value) { return *reinterpret_cast<Argument*>(value); }

  Argument& Add(ScriptType type, bool isNull, bool isReference) {
    Argument& argument = arguments.emplace_back();
    argument.value = {0, static_cast<std::uint16_t>(ScriptValue::kSet | (isNull ? ScriptValue::kNull : 0)),
                      type};
    argument.isReference = isReference;
    return argument;
  }

  static void SetNumber(ScriptValue* value, ScriptType type, int number) {
    *value = {static_cast<std::uint16_t>(number), ScriptValue::kSet, type};
  }
};

ScriptCall::ScriptCall() : record_(std::make_unique<Record>()) {}
ScriptCall::ScriptCall(ScriptCall&&) noexcept = default;
ScriptCall& ScriptCall::operator=(ScriptCall&&) noexcept = default;
ScriptCall::~ScriptCall() = default;

ScriptCall& ScriptCall::Text(std::optional<std::string> text) { return AddText(std::move(text), false); }

ScriptCall& ScriptCall::Number(std::optional<int> number) { return AddNumber(number, false); }

ScriptCall& ScriptCall::TextReference(std::optional<std::string> text) {
  return AddText(std::move(text), true);
}

ScriptCall& ScriptCall::NumberReference(std::optional<int> number) { return AddNumber(number, true); }

ScriptCall& ScriptCall::AddText(std::optional<std::string> text, bool isReference) {
  record_->Add(ScriptType::String, !text, isReference).text = text.value_or("");
  return *this;
}

ScriptCall& ScriptCall::AddNumber(std::optional<int> number, bool isReference) {
  record_->Add(ScriptType::Integer, !number, isReference).value.value =
      static_cast<std::uint16_t>(number.value_or(0));
  return *this;
}

ScriptCall& ScriptCall::ArrayReference(bool isNull) {
  record_->Add(ScriptType::String, isNull, true);
  return *this;
}

int ScriptCall::Run(ScriptFunction* function) {
  record_->next = 0;
  record_->result = {};
  return function(reinterpret_cast<VmScriptCall*>(record_.get()),
                  static_cast<int>(record_->arguments.size()));
}

ScriptValue ScriptCall::result() const { return record_->result; }

int ScriptCall::resultNumber() const { return static_cast<std::int16_t>(record_->result.value & 0xFFFF); }

bool ScriptCall::isResultNull() const { return record_->result.flags & ScriptValue::kNull; }

std::optional<std::string> ScriptCall::TextAt(std::size_t index) const {
  const Record::Argument& argument = record_->arguments.at(index);
  if (argument.value.flags & ScriptValue::kNull) return std::nullopt;
  return argument.text;
}

int ScriptCall::NumberAt(std::size_t index) const {
  return static_cast<std::int16_t>(record_->arguments.at(index).value.value & 0xFFFF);
}

std::vector<std::string> ScriptCall::ArrayAt(std::size_t index) const {
  std::vector<std::string> texts;
  for (const Record::Argument& element : record_->arguments.at(index).elements) texts.push_back(element.text);
  return texts;
}

std::size_t ScriptCall::readCount() const { return record_->next; }

}  // namespace host

using host::ScriptCall;
using Record = ScriptCall::Record;

namespace {

Record& RecordOf(VmScriptCall* call) { return *reinterpret_cast<Record*>(call); }

/// The next argument passed by value, as the virtual machine converts it.
Record::Argument* NextValue(VmScriptCall* call, BOOL* isNull) {
  Record::Argument* argument = RecordOf(call).Next();
  if (isNull) *isNull = !argument || (argument->value.flags & ScriptValue::kNull);
  return argument;
}

int NumberOf(const Record::Argument* argument) {
  if (!argument) return 0;
  if (argument->value.type == ScriptType::String) return std::atoi(argument->text.c_str());
  return static_cast<std::int16_t>(argument->value.value & 0xFFFF);
}

}  // namespace

KW_SIBLING_EXPORT const char* WINAPI vm_GetArgString(VmScriptCall* call, BOOL* isNull) {
  Record::Argument* argument = NextValue(call, isNull);
  return argument && !(argument->value.flags & ScriptValue::kNull) ? argument->text.c_str() : nullptr;
}

KW_SIBLING_EXPORT int WINAPI vm_GetArgInt(VmScriptCall* call, BOOL* isNull) {
  return NumberOf(NextValue(call, isNull));
}

KW_SIBLING_EXPORT int WINAPI vm_Ord2046(VmScriptCall* call, BOOL* isNull) {
  return NumberOf(NextValue(call, isNull));
}

KW_SIBLING_EXPORT ScriptValue* WINAPI vm_GetArgValue(VmScriptCall* call) {
  Record::Argument* argument = RecordOf(call).Next();
  return argument ? &argument->value : nullptr;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_SetArgString(VmScriptCall*, ScriptValue* argument, const char* text) {
  return vm_SetValueString(nullptr, argument, text);
}

KW_SIBLING_EXPORT void WINAPI vm_Ord2412(VmScriptCall*, ScriptValue* argument, int value) {
  if (argument) Record::SetNumber(argument, ScriptType::Boolean, value);
}

KW_SIBLING_EXPORT void WINAPI vm_Ord2405(VmScriptCall*, ScriptValue* argument, int value) {
  if (argument) Record::SetNumber(argument, ScriptType::Integer, value);
}

KW_SIBLING_EXPORT BOOL WINAPI vm_ArrayPrepare(VmScriptCall*, ScriptValue* array, ScriptType type) {
  if (!array) return FALSE;
  Record::Of(array).elements.clear();
  array->type = type;
  return TRUE;
}

KW_SIBLING_EXPORT ScriptValue* WINAPI vm_ArrayGetElement(VmScriptCall*, ScriptValue* array, LONG index) {
  if (!array || index < 0) return nullptr;
  auto& elements = Record::Of(array).elements;
  while (elements.size() <= static_cast<std::size_t>(index))
    elements.emplace_back().value = {0, ScriptValue::kArrayElement, array->type};
  return &elements[static_cast<std::size_t>(index)].value;
}

KW_SIBLING_EXPORT BOOL WINAPI vm_SetValueString(VmScriptCall*, ScriptValue* value, const char* text) {
  if (!value) return FALSE;
  Record::Of(value).text = text ? text : "";
  value->flags = static_cast<std::uint16_t>((value->flags & ~ScriptValue::kNull) | ScriptValue::kSet);
  value->type = ScriptType::String;
  return TRUE;
}

KW_SIBLING_EXPORT void WINAPI vm_SetReturnValue(VmScriptCall* call, const ScriptValue* value) {
  if (value) RecordOf(call).result = *value;
}
