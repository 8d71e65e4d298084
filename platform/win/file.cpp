/*
 * Opens files and moves bytes through Win32 handles, reporting trouble through return values: an
 * empty File, false, 0 or nullopt. The three ways to open differ in access, sharing and
 * disposition.
 */
#include "win/file.h"

namespace win {
namespace {

File Open(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
  return File(CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

File File::OpenForReading(const std::string& path) { return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING); }

File File::OpenForAppending(const std::string& path) {
  File file = Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  // A file opens at position 0, so without this step writes would replace the start of an existing
  // one.
  if (file) file.Seek(file.Size());
  return file;
}

File File::Create(const std::string& path) { return Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS); }

bool File::Read(void* data, DWORD bytes) const {
  DWORD moved = 0;
  // At the end of a file ReadFile succeeds with fewer bytes, so the count has to be compared too.
  return ReadFile(Get(), data, bytes, &moved, nullptr) && moved == bytes;
}

bool File::Write(const void* data, DWORD bytes) const {
  DWORD moved = 0;
  return WriteFile(Get(), data, bytes, &moved, nullptr) && moved == bytes;
}

bool File::Seek(DWORD offset) const { return SetFilePointer(Get(), offset, nullptr, FILE_BEGIN) == offset; }

DWORD File::Size() const {
  const DWORD size = GetFileSize(Get(), nullptr);
  return size == INVALID_FILE_SIZE ? 0 : size;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const File file = File::OpenForReading(path);
  if (!file) return std::nullopt;
  // The open handle shares reading only, which keeps writers out between the sizing and the read.
  // An empty file gives an empty string, not nullopt.
  std::string content(file.Size(), '\0');
  if (!file.Read(content.data(), content.size())) return std::nullopt;
  return content;
}

}  // namespace win
