/*
 * Appends a folder to the process's PATH and remembers it, so that the removal takes out that
 * entry and does nothing a second time.
 */
#include "path_entry.h"

#include <windows.h>

#include <utility>

namespace {

constexpr char kVariable[] = "PATH";
constexpr size_t kLongestPath = 1023;

std::string ReadPath() {
  // The size asked for here counts the terminating null; the second call's result does not, so the
  // resize drops it.
  std::string path(GetEnvironmentVariableA(kVariable, nullptr, 0), '\0');
  path.resize(path.empty() ? 0 : GetEnvironmentVariableA(kVariable, path.data(), path.size()));
  return path;
}

}  // namespace

void PathEntry::AddToPath(const std::string& folder) {
  const std::string path = ReadPath();
  const std::string extended = path + ';' + folder;
  if (extended.size() > kLongestPath || path.find(folder) != std::string::npos) return;
  if (SetEnvironmentVariableA(kVariable, extended.c_str())) m_added = folder;
}

void PathEntry::RemoveFromPath() {
  if (m_added.empty()) return;
  const std::string entry = ';' + std::exchange(m_added, {});
  std::string path = ReadPath();
  // The semicolons make whole entries match: ";C:\A;" is not found in "D:\X;C:\AB;".
  const size_t at = (path + ';').find(entry + ';');
  if (at != std::string::npos) SetEnvironmentVariableA(kVariable, path.erase(at, entry.size()).c_str());
}
