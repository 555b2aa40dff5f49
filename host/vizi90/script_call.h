#pragma once

// A call of a native script function as the environment's scripts make it, for tests and the frame program:
//
//     host::ScriptCall call;
//     call.Text("Folder Archive").TextReference();
//     call.Run(function);
//     call.TextAt(1);  // What the function wrote into the by-reference argument.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vm_script.h"

namespace host {

// The members are VIZI90's own exports.
class __declspec(dllexport) ScriptCall {
 public:
  ScriptCall();
  ScriptCall(ScriptCall&&) noexcept;
  ScriptCall& operator=(ScriptCall&&) noexcept;
  ~ScriptCall();

  // Arguments by value; nothing stands for a null one.
  ScriptCall& Text(std::optional<std::string> text);
  ScriptCall& Number(std::optional<int> number);
  // Arguments that the function may write.
  ScriptCall& TextReference(std::optional<std::string> text = std::string());
  ScriptCall& NumberReference(std::optional<int> number = 0);
  ScriptCall& ArrayReference(bool isNull = false);

  /// The function's own answer, which is 1 for every function that the virtual machine may call.
  int Run(ScriptFunction* function);

  /// As the script sees it; the flags are 0 while it is unset.
  ScriptValue result() const;
  /// The result sign-extended from its low 16 bits.
  int resultNumber() const;
  bool isResultNull() const;

  /// Of the argument at the index, counting from 0.
  std::optional<std::string> TextAt(std::size_t index) const;
  int NumberAt(std::size_t index) const;
  std::vector<std::string> ArrayAt(std::size_t index) const;
  /// How many arguments the function read.
  std::size_t readCount() const;

  /// What the virtual machine's readers and writers work on.
  struct Record;

 private:
  ScriptCall& AddText(std::optional<std::string> text, bool isReference);
  ScriptCall& AddNumber(std::optional<int> number, bool isReference);

  std::unique_ptr<Record> record_;
};

}  // namespace host
