// What an application asks about the page at hand, and how it moves on to the next.
#include <algorithm>

#include "triplets.h"

namespace {

constexpr TW_INT16 kColourSamples = 3;

void RequirePageAtHand(const Source& source) {
  Require(source.session.state >= TwainState::TransferReady || source.batch.endOfTransferOwed, TWCC_SEQERROR);
}

}  // namespace

TW_UINT16 xferGroupGet(Source&, TW_UINT32& group) {
  group = DG_IMAGE;
  return TWRC_SUCCESS;
}

// A page that was cancelled, as by a jam, is still described: it is the transfer that answers TWRC_CANCEL.
TW_UINT16 imageInfoGet(Source& source, TW_IMAGEINFO& info) {
  if (source.batch.WasAnnouncedOnly()) return TWRC_SUCCESS;
  const std::optional<S_IopImageInfo> page = source.batch.Describe();
  if (!page || source.batch.HasFailed()) source.batch.FailPage(TWCC_BUMMER);

  info = {};
  info.XResolution = ToFix32(page->xResolution);
  info.YResolution = ToFix32(page->yResolution);
  info.ImageWidth = page->width;
  info.ImageLength = page->length;
  info.SamplesPerPixel = page->bitsPerPixel == kColourBits ? kColourSamples : 1;
  std::fill_n(info.BitsPerSample, info.SamplesPerPixel, page->bitsPerPixel / info.SamplesPerPixel);
  info.BitsPerPixel = page->bitsPerPixel;
  info.Planar = page->planar;
  info.PixelType = page->pixelType;
  info.Compression = page->compression;
  return TWRC_SUCCESS;
}

TW_UINT16 pendingGet(Source& source, TW_PENDINGXFERS& pending) {
  pending.Count = source.batch.PendingCount();
  return TWRC_SUCCESS;
}

TW_UINT16 pendingEndXFer(Source& source, TW_PENDINGXFERS& pending) {
  RequirePageAtHand(source);
  pending.Count = source.batch.EndPage();
  return TWRC_SUCCESS;
}

TW_UINT16 pendingReset(Source& source, TW_PENDINGXFERS& pending) {
  RequirePageAtHand(source);
  source.batch.Abort();
  pending.Count = 0;
  return TWRC_SUCCESS;
}
