// An open file. A short read or write counts as a failure.
#pragma once

#include <optional>

#include "win/handles.h"

namespace win {

class File : public Handle {
 public:
  File() = default;
  explicit File(HANDLE handle) : Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}

  static File OpenForReading(const std::string& path);
  static File OpenForAppending(const std::string& path);
  // Replaces an existing file; nobody else may open it meanwhile.
  static File Create(const std::string& path);

  bool Read(void* data, DWORD bytes) const;
  bool Write(const void* data, DWORD bytes) const;
  bool Seek(DWORD offset) const;
  DWORD Size() const;
};

std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace win
