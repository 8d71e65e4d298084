/*
 * Lets tests put values into the registry, read them back and clear away whole keys. A TestKey
 * works from a root and a path, so each call opens the key anew with the access that it needs. The
 * number and text setters both end in SetRaw, which creates a missing key, and the getters start
 * from Raw, which gives nullopt for a missing key or value. Making a key read-only and removing it
 * both go through SetAccess, which replaces the key's access list.
 */
#include "support/registry.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include "win/handles.h"

namespace {

// Besides reading, this list grants WRITE_DAC, so that SetAccess can still open a read-only key
// and RemoveTree can give itself full access again.
constexpr char kEveryoneReads[] = "D:(A;;KRWD;;;WD)";
constexpr char kEveryoneWrites[] = "D:(A;;KA;;;WD)";

win::Key Open(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  return win::Key(RegOpenKeyExA(root, path.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

bool SetAccess(HKEY root, const std::string& path, const char* rights) {
  const win::Key key = Open(root, path, WRITE_DAC);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!key || !ConvertStringSecurityDescriptorToSecurityDescriptorA(rights, SDDL_REVISION_1, &descriptor, nullptr)) {
    return false;
  }
  // The conversion allocates the descriptor with LocalAlloc, and it has to outlive the
  // RegSetKeySecurity call.
  const win::LocalBlock owner(descriptor);
  return RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
}

void RemoveTree(HKEY root, const std::string& path) {
  // A key that does not exist ends the removal here, so removing it twice is harmless.
  if (!SetAccess(root, path, kEveryoneWrites)) return;
  const win::Key key = Open(root, path, KEY_READ);
  // The index stays 0 because each pass deletes the child it found, which moves the next one to
  // the front.
  char child[MAX_PATH];
  while (RegEnumKeyA(key.Get(), 0, child, sizeof child) == ERROR_SUCCESS) RemoveTree(root, path + '\\' + child);
  // RegDeleteKeyA refuses a key that still has subkeys, hence the children first.
  RegDeleteKeyA(root, path.c_str());
}

}  // namespace

TestKey TestKey::Device(const std::string& name) {
  return {HKEY_LOCAL_MACHINE, "Software\\Orvane Inc\\Zel Lumetra Devices\\" + name};
}

TestKey TestKey::Product(const std::string& section, HKEY root) {
  return {root, "Software\\Orvane Inc\\Zel Lumetra\\" + section};
}

void TestKey::Set(const char* name, uint32_t number) const {
  SetRaw(name, REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number});
}

void TestKey::Set(const char* name, const std::string& text) const {
  // REG_SZ data includes its terminator: "300" is stored as four bytes.
  SetRaw(name, REG_SZ, {text.c_str(), text.size() + 1});
}

void TestKey::SetRaw(const char* name, DWORD type, std::string_view bytes) const {
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyA(m_root, m_path.c_str(), &created), ERROR_SUCCESS) << m_path;
  const win::Key key(created);
  ASSERT_EQ(RegSetValueExA(created, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()),
            ERROR_SUCCESS);
}

std::optional<std::string> TestKey::Raw(const char* name) const {
  const win::Key key = Open(m_root, m_path, KEY_READ);
  DWORD size = 0;
  if (!key || RegQueryValueExA(key.Get(), name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  std::string bytes(size, '\0');
  RegQueryValueExA(key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()), &size);
  return bytes;
}

std::optional<uint32_t> TestKey::Number(const char* name) const {
  const auto bytes = Raw(name);
  if (!bytes || bytes->size() != sizeof(uint32_t)) return std::nullopt;
  uint32_t number = 0;
  bytes->copy(reinterpret_cast<char*>(&number), sizeof number);
  return number;
}

std::optional<std::string> TestKey::Text(const char* name) const {
  const auto bytes = Raw(name);
  // Going through c_str() drops the stored terminator, which Raw leaves in the bytes.
  return bytes ? std::optional<std::string>(bytes->c_str()) : std::nullopt;
}

void TestKey::Remove(const char* name) const { RegDeleteValueA(Open(m_root, m_path, KEY_SET_VALUE).Get(), name); }

void TestKey::RemoveKey() const { RemoveTree(m_root, m_path); }

void TestKey::MakeReadOnly() const { ASSERT_TRUE(SetAccess(m_root, m_path, kEveryoneReads)) << m_path; }

void RemoveProductKeys() {
  for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const char* maker : {"Orvane Inc", "Orvane Inc.", "Orvane Information Systems"}) {
      RemoveTree(root, std::string("Software\\") + maker);
    }
  }
}
