#pragma once

// The classes that a run time has looked up. An object is read from its library when it is first named,
// and again after every `Find`, so that its members follow its source. A class handle stays with its
// object for the life of the run time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/vizi90/runtime/class_model.h"

struct KindInfo;
struct Runtime;

namespace host {

/// A function or event under its id, which is its place in the class and every descendant.
struct FunctionSlot {
  const FunctionModel* function;
  bool isInherited;
};

/// The declarations of one of the language's own classes, one a line; empty for a name that is none.
std::string_view SystemClassDeclarations(std::string_view name);

class ClassRegistry {
 public:
  ClassRegistry();
  ~ClassRegistry();

  /// Reads the object anew. `library` may be empty for the library list. `kClassNotFound` when no library
  /// holds the object compiled or its source is broken.
  std::uint16_t Find(const Runtime& runtime, std::string_view library, std::string_view name);
  /// `kNoClass` when the object of the handle has no type of that name.
  TypeId Descriptor(const Runtime& runtime, ClassHandle handle, std::string_view name);

  /// The language's own classes, in the order of their table.
  std::vector<TypeId> SystemTypes() const;

  bool IsKnown(const Runtime& runtime, TypeId type) { return Class(runtime, type) != nullptr; }
  /// Null for a class that it does not know.
  const ClassModel* Class(const Runtime& runtime, TypeId type);
  std::string_view Name(const Runtime& runtime, TypeId type);
  std::uint16_t Kind(const Runtime& runtime, TypeId type);
  TypeId Ancestor(const Runtime& runtime, TypeId type);
  /// The type that the class is declared within, as a window for its control; `kNoClass` for a global type.
  TypeId Parent(const Runtime& runtime, TypeId type);
  /// False for one that the class inherits.
  bool IsOwnProperty(const Runtime& runtime, TypeId type, const VariableModel* property);

  const std::vector<FunctionSlot>& Functions(const Runtime& runtime, TypeId type);
  const std::vector<FunctionSlot>& Events(const Runtime& runtime, TypeId type);
  /// Those of its ancestors first; a redefinition takes the place of what it redefines.
  std::vector<const VariableModel*> Properties(const Runtime& runtime, TypeId type);
  /// Those of the object that declares the class; none for a system class.
  const ObjectModel* ObjectOf(const Runtime& runtime, TypeId type);
  /// The types declared within the class, in the order of the source.
  std::vector<TypeId> Members(const Runtime& runtime, TypeId type);
  /// Those of the object's types that descend from `ancestor`, directly.
  std::vector<TypeId> TypesFrom(const Runtime& runtime, TypeId type, std::string_view ancestor);
  /// The language's own classes, then the global type of every compiled object of the library list whose
  /// source reads, the first of each name. Objects that were read already are not read again.
  std::vector<TypeId> EveryClass(const Runtime& runtime);

  /// Takes the class's own function out of the object in memory; false for one that it inherits or does
  /// not have. The ids of the functions after it move up.
  bool RemoveFunction(const Runtime& runtime, TypeId type, FunctionId id);
  /// Takes a structure declared within an object out of it in memory.
  bool RemoveStructure(const Runtime& runtime, TypeId type);

  /// The class of an exception that a function names; they form a group of their own.
  TypeId ThrownClass(std::string_view name);
  static constexpr ClassHandle kThrownGroup = 0x7FFE;
  /// The handle of the language's own classes.
  static constexpr ClassHandle kSystemHandle = 0x7FFF;

 private:
  struct Object;
  struct Tables;

  Object* Loaded(const Runtime& runtime, ClassHandle handle);
  /// Loads it when it is not yet.
  std::uint16_t Reach(const Runtime& runtime, std::string_view library, std::string_view name);
  /// The handle of the object, given to it when it is first named.
  ClassHandle Register(const std::string& library, const std::string& name, const KindInfo* kind);
  Tables& TablesOf(const Runtime& runtime, TypeId type);

  std::map<ClassHandle, std::unique_ptr<Object>> objects_;
  NoCaseMap<ClassHandle> handles_;  ///< By the full path of the library and the object's name.
  std::vector<ClassModel> systemClasses_;
  std::vector<std::string> thrown_;
  std::map<TypeId, std::unique_ptr<Tables>> tables_;
};

/// The registry of the run time, made when it is first asked for.
ClassRegistry& ClassesOf(const Runtime& runtime);

}  // namespace host
