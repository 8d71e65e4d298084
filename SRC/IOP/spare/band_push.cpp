// One loop for both sources of bands.
#include "spare/band_push.h"

#include "tarrock/page_handshake.h"

namespace {

// Progress is counted in the handshake, not in a local, since PageReader::HandleBand works out the
// lines due from the same count. StartLines must therefore come before the first read.
template <typename ReadBand>
int PushBands(const ScanContext& context, const ImageGeometry& geometry, ReadBand read) {
  const Pixels page = geometry.Shape();
  PixelBuffer buffer;
  const Pixels band = buffer.Hold(page.Lines(0, geometry.linesPerBand));
  const PageHandshake handshake(context.manager);
  for (handshake.StartLines(); handshake.LinesDone() < page.lines;) {
    if (context.cancelPage) return IOP_W_CANCELED;
    const int lines = read(band, handshake.LinesDone() == 0);
    // No lines before the page is full is an error; going on would repeat the loop without
    // progress.
    if (lines <= 0) return lines < 0 ? lines : context.ErrorMessage(IOP_E_IMAGECORRUPT);
    handshake.AddLines(lines);
    // This record and the pixel buffer are used again for the next band, so a client must take
    // what it needs during the notification. `lines` is the height of the page, while bandBytes
    // covers this band only: 20 lines at a stride of 300 give 6000.
    IopBandInfo info{.size = sizeof info,
                     .width = page.width,
                     .bytesPerLine = page.stride,
                     .lines = page.lines,
                     .bitsPerPixel = static_cast<uint16_t>(page.bits),
                     .xResolution = static_cast<double>(geometry.x.dpi),
                     .yResolution = static_cast<double>(geometry.y.dpi),
                     .bandBytes = lines * page.stride,
                     .pageBytes = page.Bytes(),
                     .data = reinterpret_cast<char*>(band.data)};
    context.Notify(IOPN_BANDREADY, reinterpret_cast<unsigned long>(&info));
  }
  return 0;
}

}  // namespace

int PushPage(const ScanContext& context, PageReader& reader) {
  return PushBands(context, reader.CurrentPage().geometry,
                   [&](const Pixels& band, bool) { return reader.HandleBand(band.data, band.Bytes()); });
}

// Uses the second of the two orientation actions, where PageReader uses the first. The first band
// has its own call, recognised by a line count of 0.
int PushStoredPage(const ScanContext& context, const ImageGeometry& geometry, BandStores& stores) {
  const Enh_Orient_Type turn = GetOrientActions(geometry.lie).second;
  return PushBands(context, geometry, [&](const Pixels& band, bool isFirst) {
    return isFirst ? stores.ReadFirstBand(band, turn) : stores.ReadNextBand(band, turn);
  });
}
