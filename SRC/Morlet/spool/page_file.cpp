/*
 * Names, writes and reads back the files that hold spooled pages. The header is computed from the
 * page's layout both when a file is created and at each read, so the two must be given the same
 * layout. The lines follow it in the order in which they are appended.
 */
#include "spool/page_file.h"

#include <algorithm>

#include "errors/driver_error.h"

namespace {

std::vector<uint8_t> HeaderFor(const PageLayout& layout) {
  // The width is that of a full stride, padding included: 216 bytes at 1 bit give 1728 pixels.
  const win::DibLayout dib{.width = layout.Stride() * CHAR_BIT / layout.bits,
                           .height = layout.lines,
                           .bits = layout.bits,
                           .colours = layout.bits == 1 ? 0 : win::PaletteEntries(layout.bits)};
  return dib.FileHeader();
}

int LastWriteError() {
  const DWORD error = GetLastError();
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? DRVERR_DISKSPACE : DRVERR_UNRECOVERABLE;
}

bool ReadChecked(const std::string& path, const PageLayout& layout, uint32_t offset, std::span<uint8_t> data) {
  const std::vector<uint8_t> expected = HeaderFor(layout);
  std::vector<uint8_t> header(expected.size());
  const win::File file = win::File::OpenForReading(path);
  // The size must match to the byte, so a page cut short is refused before any of it is used.
  if (!file || file.Size() != header.size() + layout.Bytes()) return false;
  if (!file.Read(header.data(), header.size()) || header != expected || !file.Seek(header.size() + offset)) {
    return false;
  }
  for (size_t done = 0; done < data.size(); done += kSpoolChunkBytes) {
    if (!file.Read(&data[done], std::min<size_t>(kSpoolChunkBytes, data.size() - done))) return false;
  }
  return true;
}

}  // namespace

std::string PageFilePath(const std::string& folder, uint32_t page) {
  return folder + (folder.ends_with('\\') ? "Zel" : "\\Zel") + std::to_string(page) + ".BMP";
}

int CheckDiskSpace(const std::string& folder, uint64_t bytesNeeded) {
  const bool hasDrive = folder.size() > 1 && folder[1] == ':';
  // "C:\Spool" is asked about as "C:\", while a folder without a drive letter keeps its whole
  // path.
  const std::string root = (hasDrive ? folder.substr(0, 2) : folder) + '\\';
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, allClusters;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &allClusters)) {
    return DRVERR_UNRECOVERABLE;
  }
  // The product needs 64 bits: 1048576 free clusters of 8 sectors of 512 bytes are 4 GB, which is
  // 0 in 32 bits.
  return uint64_t{freeClusters} * sectorsPerCluster * bytesPerSector < bytesNeeded ? DRVERR_DISKSPACE : 0;
}

int CreatePageFile(const std::string& path, const PageLayout& layout, win::File& file) {
  const std::vector<uint8_t> header = HeaderFor(layout);
  file = win::File::Create(path);
  if (!file) return LastWriteError();
  return file.Write(header.data(), header.size()) ? 0 : DRVERR_DISKSPACE;
}

int AppendToPageFile(const win::File& file, std::span<const uint8_t> data) {
  SetLastError(ERROR_DISK_FULL);  // what a short write means; it sets no error of its own
  return file.Write(data.data(), data.size()) ? 0 : LastWriteError();
}

int ReadPageFile(const std::string& path, const PageLayout& layout, uint32_t offset, std::span<uint8_t> data) {
  if (!ReadChecked(path, layout, offset, data)) return DRVERR_UNRECOVERABLE;
  // Only a read that ends exactly at the layout's last byte deletes the file. The handle was local
  // to ReadChecked, so it no longer stands in the way. A failed read leaves the file in place.
  if (offset + data.size() == layout.Bytes()) DeleteFileA(path.c_str());
  return 0;
}
