#pragma once

// What an object's source declares: its types with their properties, events and functions, and its
// variables. Statements are not looked into.

#include <string>
#include <string_view>
#include <vector>

#include "platform/vm_classes.h"

/// What a search for a script function finds.
struct ClassFunction {
  /// The number that the script returns, read from its first return statement; 0 for any other.
  std::uint32_t returnedNumber = 0;
};

namespace host {

struct ArgumentModel {
  std::string name;
  std::string type;
  ArgumentPassing passing = ArgumentPassing::Value;
  std::string bounds;  ///< As written, brackets included; empty for no array.
};

struct FunctionModel {
  std::string name;
  std::string returnType;  ///< Empty for none.
  std::vector<ArgumentModel> arguments;
  std::vector<std::string> throws;
  MemberAccess access = MemberAccess::Public;
  bool isExternal = false;
  bool isEvent = false;
  ClassFunction script;  ///< What the run time hands out for it.
};

struct VariableModel {
  std::string name;
  std::string type;
  bool isArray = false;
  bool isObsolete = false;  ///< A property of a system class that is declared "obsolete".
  MemberAccess access = MemberAccess::Public;
  /// Those of the access unless the declaration restricts them, as "privatewrite" does.
  MemberAccess readAccess = MemberAccess::Public;
  MemberAccess writeAccess = MemberAccess::Public;
};

/// A type of the object: its global type, a control, a structure or a menu item.
struct ClassModel {
  std::string name;
  std::string ancestor;  ///< A system class, another object, or "object`item".
  std::string parent;    ///< The type that it is declared within; empty for the global type.
  std::vector<VariableModel> properties;
  std::vector<FunctionModel> events;  ///< Declared, or given a script without a declaration.
  std::vector<FunctionModel> functions;
  bool isRemoved = false;  ///< Taken out of the object in memory; its id stays taken.
};

struct ObjectModel {
  std::vector<ClassModel> classes;  ///< The global type first.
  std::vector<VariableModel> instanceVariables;
  std::vector<VariableModel> sharedVariables;
  std::vector<VariableModel> globalVariables;
  std::vector<FunctionModel> externalFunctions;  ///< Of the global type.
};

/// Nothing when the source is broken or declares no global type.
std::optional<ObjectModel> ReadObjectModel(std::string_view source);

/// The declarations of a type's body, one a line: "TYPE NAME [= VALUE]", "event [type T] NAME ( ARGS )
/// [throws X, Y]", "function T NAME ( ARGS )", "subroutine NAME ( ARGS )". Other lines are passed over.
void ReadDeclarations(std::string_view body, ClassModel& into);

/// "[access] function T NAME ( ARGS ) [throws X, Y] [library ...]", and the forms for subroutines and
/// events; nothing for any other text.
std::optional<FunctionModel> ReadPrototype(std::string_view text);

/// The run time's own notation of a member, as "LIRS" for a long function of an integer and a string
/// passed by reference.
std::string Signature(const FunctionModel& function);

}  // namespace host
