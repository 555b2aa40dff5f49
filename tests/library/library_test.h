#pragma once

#include "api/painter_state.h"
#include "base/files.h"
#include "base/pool.h"
#include "base/text.h"
#include "library/include_options.h"
#include "platform/system_services.h"
#include "platform/vm_dates.h"
#include "resources/library/library_ids.h"
#include "tests/support/environment_test.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

/// Whether the library could still answer what a failed call had done: where every call from the failed one
/// on fails after its work, nothing tells a write that happened from one that did not.
inline bool CouldTell(const Fault& fault) {
  return !fault.persists() || fault.timing() == FaultTiming::BeforeEffect ||
         fault.kind() != CallKind::Library;
}

/// An open target with the one library "app.kwl", and a painter's block for it.
class LibraryTest : public EnvironmentTest {
 protected:
  LibraryTest() {
    state.environment = &app;
    state.pool = app.pool;
    state.painterWindow = frame();
    state.dateMask = Mask("yyyy");
    state.timeMask = Mask("ss");
    SetPoolText(state.pool, state.nameFilter, "*");
    for (const IncludeOption& option : kIncludeOptions) state.*option.field = TRUE;
  }

  ~LibraryTest() override {
    for (char* text : {state.dateMask, state.timeMask, state.nameFilter, state.exportFolder,
                       state.libraryPath, state.changedLibrary, state.changedComment})
      FreePoolBlock(state.pool, text);
  }

  /// Source that compiles.
  static std::string Window(const std::string& name, const std::string& ancestor = "window") {
    return Format("global type %s from %s\r\nend type\r\n", name, ancestor);
  }

  static std::string MakeExportFile(const std::string& name, const std::string& source) {
    return MakeFile("in\\" + name, "$KWExportHeader$" + name + "\r\n" + source);
  }

  /// Fails every file call in turn, and then every library call, each before and then after its effect.
  static void ForEveryStorageFault(const std::function<void(Fault&)>& story) {
    for (const CallKind kind : {CallKind::File, CallKind::Library}) ForEveryFault(kind, story);
  }
  static void ForEveryStorageFault(std::initializer_list<FaultMode> modes,
                                   const std::function<void(Fault&)>& story) {
    for (const CallKind kind : {CallKind::File, CallKind::Library}) ForEveryFault(kind, modes, story);
  }

  int ProfileInt(const char* section, const char* key) { return sys_ProfileGetInt(&app, section, key, -1); }

  IUB_Environment& app = OpenTarget({"app.kwl"});
  const std::string library = TestPath("app.kwl");
  PainterStateBlock state{};

 private:
  char* Mask(const char* format) const {
    auto mask = MakeInPool<char>(app.pool, kFormatMaskSize);
    vm_GetFormatMask(mask.get(), format, kFormatMaskSize);
    return mask.release();
  }
};
