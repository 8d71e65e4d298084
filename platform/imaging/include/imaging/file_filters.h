// Tells the format of an image file from its first bytes, and answers with the name of the filter for that format.
#pragma once

namespace imaging {

constexpr char kBmpFilter[] = "IFFBMP32.DLL";
constexpr char kEpsFilter[] = "IFFEPS32.DLL";
constexpr char kGifFilter[] = "IFFGIF32.DLL";
constexpr char kJpegFilter[] = "IFFJPG32.DLL";
constexpr char kPcdFilter[] = "IFFPCD32.DLL";
constexpr char kPcxFilter[] = "IFFPCX32.DLL";
constexpr char kTiffFilter[] = "IFFTIF32.DLL";

// Null for a file that cannot be read or is of no known format.
const char* FindFileFilter(const char* fileName);

}  // namespace imaging
