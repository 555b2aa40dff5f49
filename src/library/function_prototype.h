#pragma once

// The one-line prototype of a function, as every list of members shows it.

#include <span>
#include <string>

#include "base/runtime_block.h"

/// What the run time tells of one function. It owns the argument records and their bounds.
class FunctionPrototype {
 public:
  FunctionPrototype(Runtime* runtime, TypeId type, FunctionId function);
  FunctionPrototype(const FunctionPrototype&) = delete;
  FunctionPrototype& operator=(const FunctionPrototype&) = delete;
  ~FunctionPrototype();

  const FunctionFacts& facts() const { return facts_; }
  std::span<const FunctionArgument> arguments() const;

 private:
  Runtime* runtime_;
  FunctionFacts facts_{};
  RuntimeBlock<FunctionArgument> arguments_;
};

/// "of_calc ( integer ai_a, ref string as_b[] )  returns long"; " ( )" closes a function without
/// arguments, and a return type that is null or begins with `kInternalMark` is left out.
std::string FormatFunction(std::string_view name, std::span<const FunctionArgument> arguments,
                           const char* returnType);
std::string FormatFunction(const FunctionPrototype& prototype);

/// The names of the exception classes that the function declares, as "ex_io,ex_format", and their number.
struct ThrowsInfo {
  int count = 0;
  std::string names;
};
ThrowsInfo GetThrowsInfo(Runtime* runtime, TypeId type, FunctionId function);
