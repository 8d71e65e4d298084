// The parameters are the library's business: they are only kept, by device, and passed on.
#include "sanquel_library.h"

#include <cstring>

#include "common/settings.h"
#include "win/module.h"

namespace {

constexpr char kLibraryFile[] = "SNQLIB32.DLL";
constexpr char kSection[] = "Sanquel";
constexpr char kDefaultDevice[] = "SCSI-K4 SCANNER ";

constexpr snqlib::Parameters kDefaultDeviceParameters{8, 1, {1, 1, 1, 0}, 0.1f, 2.8f, 35.0f, 240, 35, 64, 64};

// A device without parameters of its own gets those last used in this process, or at first the library's own.
snqlib::Parameters g_parameters = snqlib::kDefaultParameters;

template <typename Signature>
bool Bind(const win::Library& library, const char* name, Signature*& entry) {
  entry = library.Find<Signature>(name);
  return entry != nullptr;
}

}  // namespace

bool SanquelLibrary::Start(std::string_view deviceIdentity) {
  EndJob();
  if (m_library || Load()) m_job = m_entries.startJob();
  if (m_job == 0) {
    m_library.Reset();
    return false;
  }
  if (const RegistryValue* stored = m_settings.Find(deviceIdentity)) {
    if (stored->GetLength() < static_cast<int>(sizeof g_parameters)) return false;
    std::memcpy(&g_parameters, stored->GetData(), sizeof g_parameters);
  }
  return m_entries.setParameters(m_job, &g_parameters) != 0;
}

bool SanquelLibrary::Binarize(const unsigned char* source, unsigned char* destination, long width, long rows) const {
  const snqlib::Block block{source, destination, width, rows};
  return m_job != 0 && m_entries.binarize(m_job, &block) != 0;
}

void SanquelLibrary::End() {
  EndJob();
  m_library.Reset();
}

// Our own folder comes first: it need not be in PATH, and the search order would prefer the current folder's file.
bool SanquelLibrary::Load() {
  LoadSettings();
  m_library = win::Library::LoadFrom(win::PathBesideModule(kLibraryFile));
  if (!m_library) m_library = win::Library::Load(kLibraryFile);
  return Bind(m_library, "StartSNQRJOB32", m_entries.startJob) && Bind(m_library, "EndSNQRJOB32", m_entries.endJob) &&
         Bind(m_library, "SetSNQRParameter32", m_entries.setParameters) &&
         Bind(m_library, "SNQRBinarize32", m_entries.binarize);
}

void SanquelLibrary::LoadSettings() {
  if (m_settings.Load(kMakerKey, kProductKey, kSection, HKEY_LOCAL_MACHINE) >= 0) return;
  m_settings.SetBinary(kDefaultDevice, &kDefaultDeviceParameters, sizeof kDefaultDeviceParameters, RVT_BINARY);
  m_settings.Save(kMakerKey, kProductKey, kSection, HKEY_LOCAL_MACHINE);
}

void SanquelLibrary::EndJob() {
  if (m_job != 0) m_entries.endJob(std::exchange(m_job, 0));
}
