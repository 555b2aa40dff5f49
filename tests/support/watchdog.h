#pragma once

#include <gtest/gtest.h>
#include <windows.h>

/// Ends the process, naming the test, when a test hangs or crashes.
class Watchdog : public testing::EmptyTestEventListener {
 public:
  Watchdog();

  void OnTestStart(const testing::TestInfo& test) override;
  void OnTestEnd(const testing::TestInfo& test) override;

 private:
  HANDLE timer_ = nullptr;
};
