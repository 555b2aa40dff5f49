#pragma once

// The fixture, and with it everything that a test needs of this folder.

#include <gmock/gmock.h>

#include "tests/support/faults.h"
#include "tests/support/sandbox.h"
#include "tests/support/test_data.h"
#include "tests/support/user.h"
#include "tests/support/waiting.h"

using namespace support;

/// Gives each test a `Sandbox`, and fails the test for what the sandbox finds at its end. That comes after
/// the end of a derived fixture's members, so they may hold objects of the module.
class EnvironmentTest : public testing::Test {
 protected:
  ~EnvironmentTest() override {
    for (const std::string& problem : sandbox_.End()) ADD_FAILURE() << problem;
  }

  IUB_Environment& environment() const { return sandbox_.environment(); }
  IUB_ServiceContainer* services() const { return environment().services; }
  Pool* pool() const { return environment().pool; }
  /// Hidden.
  HWND frame() const { return environment().frameWindow; }

 private:
  Sandbox sandbox_;
};
