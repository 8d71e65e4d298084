// The binarization library, loaded for the length of one scan, with its open job and the devices' parameters.
#pragma once

#include <cstdint>
#include <string_view>

#include "binarizer/snqlib.h"
#include "common/registry_value_list.h"
#include "win/handles.h"

class SanquelLibrary {
 public:
  ~SanquelLibrary() { End(); }

  bool Start(std::string_view deviceIdentity);
  bool Binarize(const unsigned char* source, unsigned char* destination, long width, long rows) const;
  void End();

 private:
  struct EntryPoints {
    snqlib::StartJob* startJob;
    snqlib::EndJob* endJob;
    snqlib::SetParameters* setParameters;
    snqlib::Binarize* binarize;
  };

  bool Load();
  void LoadSettings();
  void EndJob();

  win::Library m_library;
  EntryPoints m_entries{};
  uint32_t m_job = 0;
  RegistryValueList m_settings;
};
