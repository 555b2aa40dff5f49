#pragma once

// The Windows headers and the conventions that every shared declaration uses.

#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

/// Stands before a sibling module's definition of a function that is declared in this folder.
#define KW_SIBLING_EXPORT extern "C" __declspec(dllexport)

/// True on the build that ships, whose record layouts the environment relies on.
inline constexpr bool kIs32Bit = sizeof(void*) == 4;

/// The id that is written "C025C045-9402-11D1-9847-0060B01AC697".
consteval GUID MakeGuid(std::string_view text) {
  const auto hex = [text](std::size_t start, std::size_t digits) {
    std::uint32_t value = 0;
    for (const char digit : text.substr(start, digits))
      value = value * 16 + static_cast<std::uint32_t>(std::string_view("0123456789ABCDEF").find(digit));
    return value;
  };
  GUID guid{hex(0, 8), static_cast<WORD>(hex(9, 4)), static_cast<WORD>(hex(14, 4))};
  for (std::size_t i = 0; i < 8; ++i)
    guid.Data4[i] = static_cast<BYTE>(hex(i < 2 ? 19 + 2 * i : 20 + 2 * i, 2));
  return guid;
}

/// The id of an interface: its `kIid`, or what the Windows headers give it.
template <class Interface>
const IID& IidOf() {
  if constexpr (requires { Interface::kIid; })
    return Interface::kIid;
  else
    return __uuidof(Interface);
}

/// Holds the place of an operation that this module neither calls nor implements.
#define KW_UNUSED_SLOT(number) \
  virtual HRESULT WINAPI Unused##number() { return E_NOTIMPL; }
