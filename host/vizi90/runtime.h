#pragma once

#include <map>
#include <string>
#include <vector>

#include <memory>
#include "api/painter_state.h"
#include "base/paths.h"
#include "base/text.h"
#include "platform/compiler.h"
#include "platform/vm_runtime.h"

namespace host {

/// A compiled entry begins with this and the number of its format.
inline constexpr std::string_view kCompiledHeader = "KWOBJECT ";
inline constexpr int kCompiledFormat = 9;

class ClassRegistry;

/// Ends the session of `vm_ContextOpen` that lives in the block before the block is freed; false for any
/// other block.
bool EndContextSession(void* block);

/// The compiler behind a `Compiler` record.
class MessageList : public Compiler {
 public:
  MessageList() : Compiler{} {}

  /// The settings word in effect when an object was last compiled.
  std::uint32_t settingsOfLastCompile = 0;

  const std::vector<std::string>& texts() const { return texts_; }

  void Add(std::string_view library, std::string_view entry, int line, std::string_view text) {
    std::string place =
        Format("%s(%s)", std::string(FileNameOf(library)), std::string(WithoutExtension(entry)));
    if (line > 0) place += Format(".%d", line);
    texts_.push_back(place.append(": Error: ").append(text));
    ++messageCount;
    ++errorsInRun;
  }

  void Clear() {
    texts_.clear();
    messageCount = 0;
  }

  /// Valid until the messages change.
  VmList* AsList() {
    nodes_.assign(texts_.size(), {});
    for (std::size_t i = 0; i < nodes_.size(); ++i)
      nodes_[i] = {i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr, texts_[i].data()};
    list_ = nodes_.empty() ? VmList{} : VmList{&nodes_.front(), &nodes_.back(), nullptr};
    return &list_;
  }

 private:
  std::vector<std::string> texts_;
  std::vector<VmListNode> nodes_;
  VmList list_{};
};

struct LoadedObject {
  std::string library;
  std::string name;  ///< Without its type code.
  int painters = 0;  ///< That have it open.
};

}  // namespace host

/// The run time of one application. Its environment record points to it and to its `compiler`.
struct Runtime {
  explicit Runtime(Pool* environmentPool) : pool(environmentPool) {
    options.InformationMessages = options.ObsoleteMessages = options.BatchCompileMessages = TRUE;
  }

  LoadedObjectId Find(const std::string& library, std::string_view entry) const {
    for (const auto& [id, object] : objects)
      if (EqualsNoCase(object.name, WithoutExtension(entry)) && IsSamePath(object.library, library))
        return id;
    return kObjectNotLoaded;
  }

  LoadedObjectId Load(const std::string& library, std::string_view entry) {
    LoadedObjectId id = Find(library, entry);
    if (id != kObjectNotLoaded) return id;
    id = objects.empty() ? 0 : objects.rbegin()->first + 1;
    objects[id] = {library, std::string(WithoutExtension(entry))};
    return id;
  }

  void OpenInPainter(const std::string& library, std::string_view entry) {
    ++objects[Load(library, entry)].painters;
  }
  void CloseInPainter(const std::string& library, std::string_view entry) {
    --objects[Load(library, entry)].painters;
  }

  void ReleaseUnused() {
    std::erase_if(objects, [](const auto& object) { return object.second.painters == 0; });
  }

  Pool* pool;
  std::vector<std::string> libraries;  ///< Full paths.
  std::string application;             ///< The selected one, with the library that holds it.
  std::string applicationLibrary;
  host::MessageList compiler;
  RuntimeMode mode = RuntimeMode::Design;
  int migrationState = 0;  ///< As `vm_RtMigrationState` gives it; a test sets it.
  std::map<LoadedObjectId, host::LoadedObject> objects;
  /// Made by the virtual machine when a class is first looked up.
  std::shared_ptr<host::ClassRegistry> classes;
  /// What the environment keeps for the imports that no painter's options govern; its message options come
  /// from the profile.
  PainterStateBlock options{};
};
