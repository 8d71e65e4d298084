#include "device_config.h"

#include "common/settings.h"
#include "errors/driver_error.h"

namespace {

constexpr char kTargetValue[] = "SCSI Id";
constexpr char kAdapterValue[] = "Host Adapter";
constexpr char kFeederTypeValue[] = "FeederType";

}  // namespace

int DeviceKey::Load(const std::string& deviceName) {
  m_deviceName = deviceName;
  m_values = {};
  return m_values.Load(kMakerKey, kDevicesKey, m_deviceName.c_str(), HKEY_LOCAL_MACHINE) < 0 ? DRVERR_CONFIG : 0;
}

int DeviceKey::Save() const {
  return m_values.Save(kMakerKey, kDevicesKey, m_deviceName.c_str(), HKEY_LOCAL_MACHINE) < 0 ? DRVERR_CONFIG : 0;
}

std::optional<uint32_t> DeviceKey::Number(const char* name) const {
  const RegistryValue* value = m_values.Find(name);
  if (!value || value->AsText() == kEmptyValue) return std::nullopt;
  return value->AsDword();
}

std::string DeviceKey::Text(const char* name) const {
  const RegistryValue* value = m_values.Find(name);
  return value && value->AsText() != kEmptyValue ? value->AsText() : "";
}

int DeviceConfig::Load(const std::string& deviceName) {
  model = nullptr;
  if (const int error = key.Load(deviceName)) return error;
  model = FindModel(key.Text("ProductId"));
  address = {.adapter = key.Number(kAdapterValue).value_or(0),
             .target = key.Number(kTargetValue).value_or(0),
             .unit = key.Number("LUN Number").value_or(0)};
  feederType = key.Number(kFeederTypeValue).value_or(FEEDER_NONE);
  installDir = key.Text("InstallDir");
  return model ? 0 : DRVERR_CONFIG;
}

void DeviceConfig::RememberAddress() {
  if (key.Number(kAdapterValue) == address.adapter && key.Number(kTargetValue) == address.target) return;
  key.Set(kTargetValue, address.target);
  key.Set(kAdapterValue, address.adapter);
  key.Save();  // without it, the next start merely searches again
}

void DeviceConfig::ReloadFeederType() {
  feederType = key.Number(kFeederTypeValue) == FEEDER_RDF ? FEEDER_RDF : FEEDER_ADF;
}
