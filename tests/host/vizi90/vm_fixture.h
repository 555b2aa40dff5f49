/*
 * Gives each test a temporary folder of its own and checks at the end that no heap block is left
 * over and no misuse was recorded.
 */
#pragma once

#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "base/paths.h"
#include "host/vizi90/controls.h"

/// A folder and a leak check, without the environment that stands on the virtual machine.
class VmTest : public testing::Test {
 protected:
  VmTest() { std::filesystem::create_directory(folder_); }

  ~VmTest() override {
    // Comes before the count, so that blocks held by the controls are not taken for leaks.
    host::host_ResetControls();
    std::filesystem::remove_all(folder_);
    EXPECT_EQ(host::host_LiveBlockCount(), liveBlocks_);
    EXPECT_EQ(TakeFaults(), host::HeapFaults{});
  }

  static host::HeapFaults TakeFaults() {
    host::HeapFaults faults;
    host::host_TakeHeapFaults(&faults);
    return faults;
  }

  std::string PathOf(std::string_view name) const { return JoinPath(folder_, name); }

 private:
  const std::string folder_ = TemporaryNameBeside((std::filesystem::temp_directory_path() / "vm").string());
  const std::size_t liveBlocks_ = host::host_LiveBlockCount();
};
