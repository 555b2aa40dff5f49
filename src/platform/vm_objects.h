#pragma once

// VIZI90.dll: counted strings, property sets and collections, and the locations made of them. A creator
// that fails leaves its out pointer null.

#include "platform/linkage.h"

/// An immutable ANSI text. Comparisons and searches ignore case; positions count bytes from 0.
struct IUB_StringObject : IUnknown {
  static constexpr GUID kIid = MakeGuid("5CEEEEB0-6118-11D1-9E97-0000F8778DC6");

  /// `difference` is 0 when the texts are equal.
  virtual HRESULT WINAPI Compare(IUB_StringObject* other, int* difference) = 0;
  /// The sign of `order` sorts the texts.
  virtual HRESULT WINAPI CompareOrder(IUB_StringObject* other, int* order) = 0;
  /// The text lives as long as the object.
  virtual HRESULT WINAPI GetText(const char** text) = 0;
  /// Counts the terminator.
  virtual HRESULT WINAPI GetSize(ULONG* size) = 0;
  virtual HRESULT WINAPI GetChar(ULONG index, char* character) = 0;
  virtual HRESULT WINAPI Substring(ULONG start, ULONG count, IUB_StringObject** result) = 0;
  virtual HRESULT WINAPI Concat(IUB_StringObject* other, IUB_StringObject** result) = 0;
  KW_UNUSED_SLOT(10)
  virtual HRESULT WINAPI Copy(IUB_StringObject** result) = 0;
  /// Drops up to `count` (-1: all) trailing occurrences of the character.
  virtual HRESULT WINAPI RemoveChar(char character, int count, IUB_StringObject** result) = 0;
  /// Fails when the text does not occur.
  virtual HRESULT WINAPI Find(ULONG start, IUB_StringObject* text, ULONG* position) = 0;
};

/// The key of a table or property set, as its enumerator hands it out.
using IUB_TableEntry = IUB_StringObject;

/// `Next` answers S_OK while it delivers, each element with a reference.
using IUB_Enumerator = IEnumUnknown;

/// Objects by name, each held with a reference. Names ignore case.
struct IUB_PropertySet : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A01-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI Set(IUB_StringObject* name, IUnknown* value) = 0;
  KW_UNUSED_SLOT(4)
  virtual HRESULT WINAPI Remove(IUB_StringObject* name) = 0;
  KW_UNUSED_SLOT(6)
  KW_UNUSED_SLOT(7)
  /// Fails when the name is absent.
  virtual HRESULT WINAPI Get(IUB_StringObject* name, IUnknown** value) = 0;
  KW_UNUSED_SLOT(9)
  KW_UNUSED_SLOT(10)
  virtual HRESULT WINAPI EnumNames(IEnumUnknown** names) = 0;
  virtual HRESULT WINAPI Count(ULONG* count) = 0;
  KW_UNUSED_SLOT(13)
  virtual HRESULT WINAPI RemoveAll() = 0;
};

/// Objects in insertion order, each held with a reference.
struct IUB_Collection : IUnknown {
  static constexpr GUID kIid = MakeGuid("7B1E0A02-52C4-4D6E-9A30-4B574C494239");

  virtual HRESULT WINAPI Add(IUnknown* element) = 0;
  /// S_OK when the collection holds this very object.
  virtual HRESULT WINAPI FindItem(IUnknown* element) = 0;
  /// The enumerator keeps the elements as they are now, whatever becomes of the collection.
  virtual HRESULT WINAPI Enumerate(IEnumUnknown** elements) = 0;
  virtual HRESULT WINAPI Count(ULONG* count) = 0;
  virtual HRESULT WINAPI Clear() = 0;
};

extern "C" {

HRESULT WINAPI vm_StrObjCreate(const char* text, IUB_StringObject** string);
HRESULT WINAPI vm_PropertySetCreate(IUB_PropertySet** set);
HRESULT WINAPI vm_CollectionCreate(IUB_Collection** collection);

/// Splits a location into "service", "host", "path" and its named parts, each a string object. An empty
/// host or path is absent.
HRESULT WINAPI vm_UrlParse(IUB_StringObject* url, IUB_PropertySet** parts);
/// Equal sets give equal texts, in whatever order they were filled.
HRESULT WINAPI vm_UrlCompose(IUB_PropertySet* parts, IUB_StringObject** url);
}
