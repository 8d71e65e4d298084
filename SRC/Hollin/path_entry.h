// The install folder's stay in PATH, which belongs to the host: only what we added is taken out again.
#pragma once

#include <string>

class PathEntry {
 public:
  // Leaves a PATH alone that mentions the folder already, or that would grow too long.
  void AddToPath(const std::string& folder);
  void RemoveFromPath();

 private:
  std::string m_added;
};
