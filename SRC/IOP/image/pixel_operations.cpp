// Into an image object, from object to object, and out again.
#include "image/pixel_operations.h"

#include <memory>

#include "tarrock/iop_results.h"

namespace {

using Image = std::unique_ptr<PelqImage>;

// Loads pixels into an image object, runs the wanted operations on it and reads the result out
// into the target. The order is fixed: first orientation action, inversion, second orientation
// action, then scaling to the target's size. Pixels of 4 bits are widened to 8 in a scratch
// buffer, take the same path and are packed again.
constexpr int kScaleMode = 1;

Image CreateNewPelqImage(const Pixels& pixels) {
  auto image = std::make_unique<PelqImage>();
  // Depths other than 1 and 24 count as grey. If creating or filling the object fails, the caller
  // gets null.
  image->SetClass(pixels.bits == 1 ? IMG_CLASS_BILEVEL : pixels.bits == kColourBits ? IMG_CLASS_RGB : IMG_CLASS_GRAY);
  image->SetWidth(pixels.width);
  image->SetHeight(pixels.lines);
  image->SetBits(pixels.bits);
  if (image->Create() != IMG_OK || image->PutData(nullptr, pixels.data, pixels.stride) != IMG_OK) image.reset();
  return image;
}

// Whatever came back replaces the old object before the status is looked at, so after a failure
// the image may be null and must not be used further.
bool Orient(C_ImageEnhanceInterface& enhance, Image& image, Enh_Orient_Type action) {
  if (action == ENH_ORIENT_NONE) return true;
  PelqImage* result = nullptr;
  const int status = enhance.Orient(image.get(), action, &result);
  image.reset(result);
  return status == ENH_OK;
}

bool ScaleToFit(C_ImageEnhanceInterface& enhance, Image& image, const Pixels& target) {
  // Compared after the turns, so the target must have the turned shape: 100 by 200 pixels turned a
  // quarter fit a target of 200 by 100 unscaled.
  if (image->GetWidth() == target.width && image->GetHeight() == target.lines) return true;
  PelqImage* result = nullptr;
  const int status = enhance.Scale(image.get(), &result, target.width, target.lines, kScaleMode);
  image.reset(result);
  return status == ENH_OK;
}

int TransformNibbles(C_ImageEnhanceInterface& enhance, const Pixels& source, const PixelOperations& operations,
                     const Pixels& target) {
  PixelBuffer buffer;
  const Pixels resultShape{nullptr, target.width, target.lines, kBitsPerByte};
  // Grows the buffer for the result before any pointer is kept. Without this, the last Hold could
  // reallocate and leave `expanded` pointing at freed memory. Both shapes start at the same
  // address, so the result overwrites the expanded source.
  buffer.Hold(resultShape);
  const Pixels expanded = buffer.Hold({nullptr, source.width, source.lines, kBitsPerByte});
  const Pixels result = buffer.Hold(resultShape);
  putGray4to8(source, expanded);
  // The expanded pixels have 8 bits, so this call does not come back here.
  if (const int failure = TransformPixels(enhance, expanded, operations, result)) return failure;
  putGray8to4(result, target);
  return 0;
}

}  // namespace

int TransformPixels(C_ImageEnhanceInterface& enhance, const Pixels& source, const PixelOperations& operations,
                    const Pixels& target) {
  if (source.bits == kNibbleBits) return TransformNibbles(enhance, source, operations, target);

  Image image = CreateNewPelqImage(source);
  if (!image) return IOP_E_OUTOFMEMORY;
  if (!Orient(enhance, image, operations.actions.first)) return IOP_E_ROTATE;
  if (operations.invert && enhance.Invert(image.get(), nullptr, ENH_CHANNEL_ALL) != ENH_OK) return IOP_E_INVERT;
  if (!Orient(enhance, image, operations.actions.second)) return IOP_E_ROTATE;
  if (!ScaleToFit(enhance, image, target)) return IOP_E_OUTOFMEMORY;
  return image->GetData(nullptr, target.data, target.stride) == IMG_OK ? 0 : IOP_E_IMAGECORRUPT;
}
