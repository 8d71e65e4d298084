// The files of a spooled batch. Each is a BMP in its headers, but holds the lines as the device gave them, first line
// first, and has no colour table at 1 bit.
#pragma once

#include <string>

#include "scan/page_image.h"
#include "win/file.h"

constexpr uint32_t kSpoolChunkBytes = 65536;

std::string PageFilePath(const std::string& folder, uint32_t page);

int CheckDiskSpace(const std::string& folder, uint64_t bytesNeeded);

// Leaves the file ready for its lines.
int CreatePageFile(const std::string& path, const PageLayout& layout, win::File& file);
int AppendToPageFile(const win::File& file, std::span<const uint8_t> data);

// A PageSource. It refuses a file that is not the page that was written, and deletes the file after its last byte.
int ReadPageFile(const std::string& path, const PageLayout& layout, uint32_t offset, std::span<uint8_t> data);
