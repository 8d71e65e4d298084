// Data sources as the source manager handles them: found, loaded and called with identities that do not last.
#pragma once

#include <string>
#include <vector>

#include "twain/twain.h"
#include "win/handles.h"

namespace sim {

struct SourceFile {
  std::string path;
  TW_IDENTITY identity;
};

// Loads each *.ds file in and below the Windows folder's twain_32, asks its identity and frees it again.
std::vector<SourceFile> FindSources();

class DataSource {
 public:
  explicit DataSource(const std::string& path)
      : m_library(win::Library::LoadFrom(path)), m_entry(m_library.Find<DsEntryProc>("DS_Entry")) {}

  explicit operator bool() const { return m_entry != nullptr; }

  // The source gets copies of the identities that are spoilt when the call returns, so one that keeps the pointers
  // is found out.
  TW_UINT16 Call(const TW_IDENTITY& origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data) const;
  TW_UINT16 CallAboutItself(const TW_IDENTITY& origin, TW_UINT16 message, const TW_IDENTITY& source) const;
  bool AskIdentity(TW_IDENTITY& identity) const;
  TW_UINT16 AskCondition(const TW_IDENTITY& origin) const;

 private:
  win::Library m_library;
  DsEntryProc* m_entry;
};

}  // namespace sim
