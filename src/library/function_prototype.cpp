/*
 * Fetches a function's signature from the run time and writes it as one line of text. One call in
 * the constructor fills the facts and yields the argument block, and the formatting only reads
 * these.
 */
#include "library/function_prototype.h"

#include "base/text.h"

// `facts_` has to stay declared before `arguments_`: the call that initialises the second writes
// into the first, and in the other order the facts would be reset afterwards.
FunctionPrototype::FunctionPrototype(Runtime* runtime, TypeId type, FunctionId function)
    : runtime_(runtime),
      arguments_(OwnRuntimeBlock(
          runtime,
          vm_FuncGetPrototype(runtime, type, function, &facts_.argumentCount, &facts_.name,
                              &facts_.returnType, &facts_.access, &facts_.isExternal, &facts_.isHidden,
                              &facts_.reserved16, &facts_.reserved32, &facts_.isInherited))) {
  // Keeps `arguments()` from spanning a null block.
  if (!arguments_) facts_.argumentCount = 0;
}

FunctionPrototype::~FunctionPrototype() {
  // The bounds are blocks of their own, freed while the argument block that points at them still
  // exists.
  for (const FunctionArgument& argument : arguments())
    if (argument.hasBounds == 1) vm_RtFree(runtime_, argument.bounds);
}

std::span<const FunctionArgument> FunctionPrototype::arguments() const {
  return {arguments_.get(), static_cast<std::size_t>(std::max(facts_.argumentCount, 0))};
}

std::string FormatFunction(std::string_view name, std::span<const FunctionArgument> arguments,
                           const char* returnType) {
  std::string text = std::string(name) + " (";
  if (!arguments.empty()) text += ' ';
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const FunctionArgument& argument = arguments[i];
    if (i > 0) text += ", ";
    if (argument.passing == ArgumentPassing::VariableList) {
      // Shown without type or name, as in "of_log ( string as_a, ... )".
      text += "...";
      continue;
    }
    if (argument.passing == ArgumentPassing::Reference) text += "ref ";
    if (argument.passing == ArgumentPassing::ReadOnly) text += "readonly ";
    text.append(TextOf(argument.type)).append(" ").append(TextOf(argument.name));
    if (argument.hasBounds == 1) text += TextOf(argument.bounds);
  }
  text += " )";
  if (returnType && returnType[0] != kInternalMark) text.append("  returns ").append(returnType);
  return text;
}

std::string FormatFunction(const FunctionPrototype& prototype) {
  return FormatFunction(TextOf(prototype.facts().name), prototype.arguments(), prototype.facts().returnType);
}

ThrowsInfo GetThrowsInfo(Runtime* runtime, TypeId type, FunctionId function) {
  ThrowsInfo info;
  ClassHandle group = 0;
  const auto ids = OwnRuntimeBlock(runtime, vm_FuncGetThrows(runtime, type, function, &info.count, &group));
  if (!ids) info.count = 0;
  for (int i = 0; i < info.count; ++i) {
    const std::string_view name = TextOf(vm_ClassGetName(runtime, MakeTypeId(ids.get()[i], group)));
    // A class without a name is skipped but stays in `count`, which can thus exceed the number of
    // names.
    if (name.empty()) continue;
    if (!info.names.empty()) info.names += ',';
    info.names += name;
  }
  return info;
}
