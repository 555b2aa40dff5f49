#pragma once

// The texts of the members of an object, as the object browser shows and pastes them. Plain functions
// of text.

#include <string>
#include <string_view>
#include <vector>

/// A member's category: the first character of a location's "browse".
enum MemberCategory : char {
  kCategoryProperties = 'p',
  kCategoryEvents = 'e',
  kCategoryFunctions = 'f',
  kCategoryExternalFunctions = 'x',
  kCategoryGlobalVariables = 'g',
  kCategoryInstanceVariables = 'i',
  kCategorySharedVariables = 'v',
  kCategoryStructures = 's',
  kCategoryControls = 'c',
  kCategoryControl = 'b',
  kCategoryStructure = 'd',
  kCategoryRecordpaneControl = 'w',
  kCategoryNone = ' ',
};

/// A function's or event's label: its prototype, " returns (none)" for a function that returns nothing,
/// and " throws " with the names of the exceptions that it declares.
std::string MemberFunctionText(std::string prototype, bool isFunction, std::string_view throws);

/// "TYPE NAME", or "TYPE NAME[]" for an array.
std::string VariableText(std::string_view type, std::string_view name, bool isArray);
/// "NAME (TYPE)".
std::string FieldText(std::string_view name, std::string_view type);

/// What a drag of the member's text item pastes into a script: a call template for a function or event, the
/// bare name of a variable, a qualified name for a field of the structure `structure`.
std::string PasteText(std::string_view label, std::string_view category, std::string_view structure);

/// "of_calc ( integer a, long b[1 to 2, 3] )" gives "of_calc( /*integer a*/, /*long b[1 to 2, 3] */)".
std::string CommentOutArguments(std::string_view prototype);

/// The names of an answer of the Recordpane engine, separated by tabs and line ends; no empty ones.
std::vector<std::string> EngineNames(std::string_view answer);
