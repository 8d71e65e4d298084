// The values of one registry key, <root>\Software\<maker>\<product>\<section>, loaded and saved as a whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum : int { RVT_NONE, RVT_DWORD, RVT_STRING, RVT_BINARY };

// What Get makes of a value that is missing.
inline constexpr char kEmptyValue[] = "empty";

class RegistryValue {
 public:
  RegistryValue() = default;
  RegistryValue(const char* name, const char* text, int type);
  RegistryValue(const char* name, const void* bytes, int length, int type);

  const char* GetName() const { return m_name.c_str(); }
  int SetName(const char* name);

  // Null, or the bytes with a zero after them that the length does not count.
  const char* GetData() const { return m_data ? m_data->c_str() : nullptr; }
  int GetLength() const { return m_length; }
  int SetBinary(const void* bytes, int length, int type);
  int SetString(const char* text, int type);
  int GetType() const { return m_type; }

  // The first four bytes as a number; bytes that a short value lacks count as 0.
  uint32_t AsDword() const;
  std::string AsText() const { return m_data ? m_data->c_str() : ""; }

  int CompareData(int descending, const void* value) const;
  int Compare(int descending, const RegistryValue& other) const;

 private:
  std::string m_name;
  std::optional<std::string> m_data;
  int m_length = 0;
  int m_type = RVT_NONE;
};

// Names are compared byte for byte. Values keep the order in which they came.
class RegistryValueList {
 public:
  RegistryValue* Find(std::string_view name) const;
  // Adds a missing value, as the text "empty".
  RegistryValue* Get(const char* name);
  RegistryValue* GetAt(int index) const;
  int GetInfo(int index, char* name, void* data, int* length, int* type) const;
  int GetCount() const { return m_items.size(); }

  int SetBinary(const char* name, const void* bytes, int length, int type);
  int SetString(const char* name, const char* text, int type = RVT_STRING);
  int SetDword(const char* name, uint32_t number) { return SetBinary(name, &number, sizeof number, RVT_DWORD); }

  // These never add a value: a missing one gives null, -1 and nothing.
  const char* GetString(const char* name) const;
  int GetLength(const char* name) const;
  std::optional<uint32_t> FindDword(const char* name) const;

  // A removed value lives as long as the list, so that pointers to its data stay valid.
  int RemoveAt(int index);
  int Remove(const char* name);
  int RemoveAll();

  // The key that Load and Save use, below their root.
  static std::string KeyPath(const char* maker, const char* product, const char* section);
  // Both give 0, or a negative number that tells which key failed.
  int Load(const char* maker, const char* product, const char* section, HKEY root);
  int Save(const char* maker, const char* product, const char* section, HKEY root) const;

 private:
  int IndexOf(std::string_view name) const;
  RegistryValue& FindOrAdd(const char* name);

  std::vector<std::unique_ptr<RegistryValue>> m_items;
  std::vector<std::unique_ptr<RegistryValue>> m_removed;
};
