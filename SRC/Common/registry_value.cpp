#include <algorithm>
#include <cstring>

#include "common/registry_value_list.h"

namespace {

// The sign of a - b where the data are read as the type says, and the difference itself where it fits.
int Difference(int type, const RegistryValue& a, const RegistryValue& b) {
  switch (type) {
    case RVT_NONE:
      return static_cast<int16_t>(a.AsDword()) - static_cast<int16_t>(b.AsDword());
    case RVT_DWORD:
      return std::clamp<int64_t>(int64_t{static_cast<int32_t>(a.AsDword())} - static_cast<int32_t>(b.AsDword()),
                                 -INT32_MAX, INT32_MAX);
    case RVT_STRING:
      return a.AsText().compare(b.AsText());
    default:
      return 0;
  }
}

}  // namespace

RegistryValue::RegistryValue(const char* name, const char* text, int type) : m_name(name) { SetString(text, type); }

RegistryValue::RegistryValue(const char* name, const void* bytes, int length, int type) : m_name(name) {
  SetBinary(bytes, length, type);
}

int RegistryValue::SetName(const char* name) {
  m_name = name;
  return 0;
}

int RegistryValue::SetBinary(const void* bytes, int length, int type) {
  m_type = type;
  if (!bytes) {
    m_data.reset();
    return 0;
  }
  m_length = std::max(length, 0);
  m_data = std::string(static_cast<const char*>(bytes), m_length);
  return m_length;
}

int RegistryValue::SetString(const char* text, int type) { return SetBinary(text, text ? std::strlen(text) : 0, type); }

uint32_t RegistryValue::AsDword() const {
  uint32_t number = 0;
  if (m_data) m_data->copy(reinterpret_cast<char*>(&number), sizeof number);
  return number;
}

int RegistryValue::CompareData(int descending, const void* value) const {
  const RegistryValue given = m_type == RVT_STRING ? RegistryValue("", static_cast<const char*>(value), m_type)
                                                   : RegistryValue("", value,
                                                                   m_type == RVT_DWORD  ? 4
                                                                   : m_type == RVT_NONE ? 2
                                                                                        : 0,
                                                                   m_type);
  const int order = Difference(m_type, given, *this);
  return descending ? -order : order;
}

int RegistryValue::Compare(int descending, const RegistryValue& other) const {
  int order = other.m_type - m_type;
  if (order == 0) order = m_type == RVT_BINARY ? m_length - other.m_length : Difference(m_type, *this, other);
  return descending ? -order : order;
}
