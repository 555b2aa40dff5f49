#pragma once

// How the run time names the class of a loaded object.

enum class ClassKind : int {
  Function = 0x4061,
  Structure = 0x4062,
  UserObject = 0x406B,
  Application = 0x406C,
  Recordpane = 0x4072,
  Window = 0x4074,
  Menu = 0x4098,
  Proxy = 0x40BE,
};
