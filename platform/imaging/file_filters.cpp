// The marks by which image files are recognised.
#include "imaging/file_filters.h"

#include <string>

#include "win/file.h"

namespace imaging {
namespace {

using namespace std::string_view_literals;

// Compares fixed byte strings at fixed offsets of a file with the table's entries, in order, and
// answers with the filter of the first that matches.
struct Signature {
  DWORD offset;
  std::string_view bytes;
  const char* filter;
};

// The sv suffix keeps the zero byte in the TIFF marks; without it "MM\0*" would shrink to "MM".
constexpr Signature kSignatures[] = {
    {0, "BM", kBmpFilter},       {0, "%!PS", kEpsFilter},          {0, "\xC5\xD0\xD3\xC6", kEpsFilter},
    {0, "GIF8", kGifFilter},     {0, "\xFF\xD8\xFF", kJpegFilter}, {0, "II*\0"sv, kTiffFilter},
    {0, "MM\0*"sv, kTiffFilter}, {2048, "PCD_IPI", kPcdFilter},    {0, "\x0A", kPcxFilter},
};

}  // namespace

const char* FindFileFilter(const char* fileName) {
  if (!fileName) return nullptr;
  const win::File file = win::File::OpenForReading(fileName);
  for (const Signature& signature : kSignatures) {
    std::string found(signature.bytes.size(), '\0');
    // A file too short for one mark fails only that entry, and the search goes on.
    if (file.Seek(signature.offset) && file.Read(found.data(), found.size()) && found == signature.bytes) {
      return signature.filter;
    }
  }
  return nullptr;
}

}  // namespace imaging
