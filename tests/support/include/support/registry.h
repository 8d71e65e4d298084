// The registry as an installer or an administrator sees it, without the product's own classes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TestKey {
 public:
  TestKey(HKEY root, std::string path) : m_root(root), m_path(std::move(path)) {}
  static TestKey Device(const std::string& name = "Lumetra");
  static TestKey Product(const std::string& section, HKEY root = HKEY_LOCAL_MACHINE);

  // These create the key when it is missing.
  void Set(const char* name, uint32_t number) const;
  void Set(const char* name, const std::string& text) const;
  void SetRaw(const char* name, DWORD type, std::string_view bytes) const;

  std::optional<uint32_t> Number(const char* name) const;
  std::optional<std::string> Text(const char* name) const;
  std::optional<std::string> Raw(const char* name) const;

  void Remove(const char* name) const;
  void RemoveKey() const;

  // Takes away everyone's right to write to the key, until the next test starts.
  void MakeReadOnly() const;

 private:
  HKEY m_root;
  std::string m_path;
};

void RemoveProductKeys();
