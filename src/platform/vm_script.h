#pragma once

// VIZI90.dll: the arguments and results of a native function that a script calls. Arguments are read in
// order, one per call of a reader; a by-reference argument is read as its value record and written through
// it.

#include <cstdint>

#include "platform/linkage.h"

struct VmScriptCall;

enum class ScriptType : std::uint16_t { Integer = 1, String = 6, Boolean = 7 };

/// A script value as the virtual machine keeps it. A boolean or an integer sets only the low 16 bits.
struct ScriptValue {
  enum Flags : std::uint16_t {
    kNull = 0x0001,
    kSet = 0x0500,
    kArrayElement = 0x0D00,
  };

  std::uint32_t value;
  std::uint16_t flags;
  ScriptType type;
};
static_assert(sizeof(ScriptValue) == 8);

/// What the virtual machine calls. The result is always 1; the script sees what `vm_SetReturnValue` set.
using ScriptFunction = int WINAPI(VmScriptCall* call, int argumentCount);

extern "C" {

/// The text is the call's; `isNull` receives whether the argument is null.
const char* WINAPI vm_GetArgString(VmScriptCall* call, BOOL* isNull);
int WINAPI vm_GetArgInt(VmScriptCall* call, BOOL* isNull);
int WINAPI vm_Ord2046(VmScriptCall* call, BOOL* isNull);
ScriptValue* WINAPI vm_GetArgValue(VmScriptCall* call);

/// Stores a copy of the text.
BOOL WINAPI vm_SetArgString(VmScriptCall* call, ScriptValue* argument, const char* text);
void WINAPI vm_Ord2412(VmScriptCall* call, ScriptValue* argument, int value);
void WINAPI vm_Ord2405(VmScriptCall* call, ScriptValue* argument, int value);

/// Makes the argument an empty array whose elements have the type.
BOOL WINAPI vm_ArrayPrepare(VmScriptCall* call, ScriptValue* array, ScriptType type);
/// Grows the array to hold the index.
ScriptValue* WINAPI vm_ArrayGetElement(VmScriptCall* call, ScriptValue* array, LONG index);
BOOL WINAPI vm_SetValueString(VmScriptCall* call, ScriptValue* value, const char* text);

void WINAPI vm_SetReturnValue(VmScriptCall* call, const ScriptValue* value);
}

/// Read as a boolean.
inline int ReadScriptBoolean(VmScriptCall* call, BOOL* isNull) { return vm_GetArgInt(call, isNull); }
/// Read as an integer.
inline int ReadScriptInteger(VmScriptCall* call, BOOL* isNull) { return vm_Ord2046(call, isNull); }
inline void WriteScriptBoolean(VmScriptCall* call, ScriptValue* argument, int value) {
  vm_Ord2412(call, argument, value);
}
inline void WriteScriptInteger(VmScriptCall* call, ScriptValue* argument, int value) {
  vm_Ord2405(call, argument, value);
}
