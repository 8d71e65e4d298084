#include "common/registry_value_list.h"

#include <algorithm>
#include <cstring>

#include "win/handles.h"

namespace {

// "Software", the maker, the product and the section each fail with a result of their own, counting up from these.
constexpr int kLoadNoSoftwareKey = -6;
constexpr int kSaveNoSoftwareKey = -4;
constexpr int kSaveNotWritten = -1;

win::Key OpenKey(HKEY parent, const char* name, REGSAM access) {
  HKEY key = nullptr;
  return win::Key(RegOpenKeyExA(parent, name, 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

win::Key CreateKey(HKEY parent, const char* name, REGSAM access) {
  char keyClass[] = "option";
  HKEY key = nullptr;
  const LONG result =
      RegCreateKeyExA(parent, name, 0, keyClass, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
  return win::Key(result == ERROR_SUCCESS ? key : nullptr);
}

std::vector<std::string> ValueNames(HKEY key) {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    char name[MAX_PATH];
    DWORD length = sizeof name;
    const LONG result = RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) {
      names.emplace_back(name);
    } else if (result != ERROR_MORE_DATA) {
      return names;
    }
  }
}

std::optional<int> TypeCodeOf(DWORD registryType) {
  if (registryType > REG_RESOURCE_LIST) return std::nullopt;
  if (registryType == REG_NONE) return RVT_NONE;
  if (registryType == REG_DWORD || registryType == REG_DWORD_BIG_ENDIAN) return RVT_DWORD;
  return registryType == REG_SZ ? RVT_STRING : RVT_BINARY;
}

DWORD RegistryTypeOf(int typeCode) {
  if (typeCode == RVT_NONE) return REG_NONE;
  if (typeCode == RVT_DWORD) return REG_DWORD;
  return typeCode == RVT_STRING ? REG_SZ : REG_BINARY;
}

bool Write(HKEY key, const RegistryValue& value) {
  const auto* data = reinterpret_cast<const BYTE*>(value.GetData());
  return RegSetValueExA(key, value.GetName(), 0, RegistryTypeOf(value.GetType()), data, data ? value.GetLength() : 0) ==
         ERROR_SUCCESS;
}

}  // namespace

int RegistryValueList::IndexOf(std::string_view name) const {
  const auto found = std::ranges::find_if(m_items, [&](const auto& item) { return item->GetName() == name; });
  return found == m_items.end() ? -1 : found - m_items.begin();
}

RegistryValue& RegistryValueList::FindOrAdd(const char* name) {
  if (RegistryValue* value = Find(name)) return *value;
  return *m_items.emplace_back(std::make_unique<RegistryValue>(name, nullptr, RVT_NONE));
}

RegistryValue* RegistryValueList::Find(std::string_view name) const { return GetAt(IndexOf(name)); }

RegistryValue* RegistryValueList::Get(const char* name) {
  if (!Find(name)) SetString(name, kEmptyValue);
  return Find(name);
}

RegistryValue* RegistryValueList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
}

int RegistryValueList::GetInfo(int index, char* name, void* data, int* length, int* type) const {
  const RegistryValue* value = GetAt(index);
  if (!value) return -1;
  if (name) std::strcpy(name, value->GetName());
  if (data && value->GetData()) std::memcpy(data, value->GetData(), value->GetLength());
  if (length) *length = value->GetLength();
  if (type) *type = value->GetType();
  return 0;
}

int RegistryValueList::SetBinary(const char* name, const void* bytes, int length, int type) {
  FindOrAdd(name).SetBinary(bytes, length, type);
  return 0;
}

int RegistryValueList::SetString(const char* name, const char* text, int type) {
  FindOrAdd(name).SetString(text, type);
  return 0;
}

const char* RegistryValueList::GetString(const char* name) const {
  const RegistryValue* value = Find(name);
  return value ? value->GetData() : nullptr;
}

int RegistryValueList::GetLength(const char* name) const {
  const RegistryValue* value = Find(name);
  return value ? value->GetLength() : -1;
}

std::optional<uint32_t> RegistryValueList::FindDword(const char* name) const {
  const RegistryValue* value = Find(name);
  return value ? std::optional(value->AsDword()) : std::nullopt;
}

int RegistryValueList::RemoveAt(int index) {
  if (!GetAt(index)) return -1;
  m_removed.push_back(std::move(m_items[index]));
  m_items.erase(m_items.begin() + index);
  return 0;
}

int RegistryValueList::Remove(const char* name) {
  const int index = IndexOf(name);
  RemoveAt(index);
  return index;
}

int RegistryValueList::RemoveAll() {
  while (!m_items.empty()) RemoveAt(0);
  return 0;
}

int RegistryValueList::Load(const char* maker, const char* product, const char* section, HKEY root) {
  RemoveAll();
  // Reading is all that a load needs. A user who may read the settings but not change them still gets them, where a
  // request for full access would be refused and leave the list empty.
  win::Key key;
  int failure = kLoadNoSoftwareKey;
  for (const char* level : {"Software", maker, product, section}) {
    key = OpenKey(key ? key.Get() : root, level, KEY_READ);
    if (!key) return failure;
    ++failure;
  }

  for (const std::string& name : ValueNames(key.Get())) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
    std::vector<BYTE> data(size + 1);
    if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) continue;
    if (const auto code = TypeCodeOf(type)) SetBinary(name.c_str(), data.data(), size, *code);
  }
  return 0;
}

std::string RegistryValueList::KeyPath(const char* maker, const char* product, const char* section) {
  return std::string("Software\\") + maker + '\\' + product + '\\' + section;
}

// The old values go only after all new ones are written, so that a failure loses nothing.
int RegistryValueList::Save(const char* maker, const char* product, const char* section, HKEY root) const {
  std::string path = "Software";
  if (!OpenKey(root, path.c_str(), KEY_READ)) return kSaveNoSoftwareKey;
  int failure = kSaveNoSoftwareKey;
  for (const char* level : {maker, product}) {
    path += '\\' + std::string(level);
    ++failure;
    if (!OpenKey(root, path.c_str(), KEY_READ) && !CreateKey(root, path.c_str(), KEY_READ)) return failure;
  }
  if (const win::Key productKey = OpenKey(root, path.c_str(), KEY_SET_VALUE)) {
    RegDeleteValueA(productKey.Get(), section);
  }

  const win::Key key = CreateKey(root, KeyPath(maker, product, section).c_str(), KEY_QUERY_VALUE | KEY_SET_VALUE);
  if (!key) return kSaveNotWritten;
  for (const auto& item : m_items) {
    if (!Write(key.Get(), *item)) return kSaveNotWritten;
  }
  for (const std::string& name : ValueNames(key.Get())) {
    // The registry, unlike the list, ignores case.
    const auto sameName = [&](const auto& item) { return lstrcmpiA(item->GetName(), name.c_str()) == 0; };
    if (std::ranges::none_of(m_items, sameName) && RegDeleteValueA(key.Get(), name.c_str()) != ERROR_SUCCESS) {
      return kSaveNotWritten;
    }
  }
  return 0;
}
