// The search for sources, and the calls into one.
#include "simulator/source_manager/data_source.h"

#include <algorithm>
#include <filesystem>

namespace sim {
namespace {

// As a temporary in the argument list this lives until the source's call has returned, and is then
// zeroed. SecureZeroMemory is used because the compiler could drop an ordinary clearing of an
// object about to die.
class PassingCopy {
 public:
  explicit PassingCopy(const TW_IDENTITY& identity) : m_identity(identity) {}
  ~PassingCopy() { SecureZeroMemory(&m_identity, sizeof m_identity); }
  TW_IDENTITY* Get() { return &m_identity; }

 private:
  TW_IDENTITY m_identity;
};

std::vector<std::string> SourcePaths() {
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof windows);
  std::vector<std::string> paths;
  // With an error code a missing folder yields an empty list instead of an exception.
  std::error_code noFolder;
  for (const auto& file :
       std::filesystem::recursive_directory_iterator(std::string(windows) + "\\twain_32", noFolder)) {
    if (lstrcmpiA(file.path().extension().string().c_str(), ".ds") == 0) paths.push_back(file.path().string());
  }
  // The directory's order is unspecified, and the source manager takes the first source as the
  // default.
  std::ranges::sort(paths);
  return paths;
}

}  // namespace

std::vector<SourceFile> FindSources() {
  std::vector<SourceFile> sources;
  for (const std::string& path : SourcePaths()) {
    TW_IDENTITY identity{};
    // The library is loaded for this one question. A file without DS_Entry, or one that refuses,
    // is left out.
    if (DataSource(path).AskIdentity(identity)) sources.push_back({path, identity});
  }
  return sources;
}

TW_UINT16 DataSource::Call(const TW_IDENTITY& origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                           TW_MEMREF data) const {
  return m_entry(PassingCopy(origin).Get(), group, type, message, data);
}

TW_UINT16 DataSource::CallAboutItself(const TW_IDENTITY& origin, TW_UINT16 message, const TW_IDENTITY& source) const {
  return Call(origin, DG_CONTROL, DAT_IDENTITY, message, PassingCopy(source).Get());
}

bool DataSource::AskIdentity(TW_IDENTITY& identity) const {
  // The source fills in the caller's own structure, so no passing copy is used here.
  return m_entry && m_entry(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GET, &identity) == TWRC_SUCCESS;
}

TW_UINT16 DataSource::AskCondition(const TW_IDENTITY& origin) const {
  TW_STATUS status{};
  // A source that cannot even tell its condition counts as TWCC_BUMMER.
  return Call(origin, DG_CONTROL, DAT_STATUS, MSG_GET, &status) == TWRC_SUCCESS ? status.ConditionCode : TWCC_BUMMER;
}

}  // namespace sim
