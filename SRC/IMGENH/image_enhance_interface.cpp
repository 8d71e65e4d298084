// The enhancement object's parts and the calls that it passes on to them. The curves are in tone_curves.cpp.
#include "salvent/image_enhance_interface.h"

#include <new>

#include "huemark_session.h"
#include "salvent/pelq_halo_interface.h"
#include "sanquel_library.h"

namespace {

// Turns a failed allocation into false, so that the callers can return a status. The part is
// assigned only after it is built: on failure the object keeps the one it had.
template <typename Part>
bool Allocate(std::shared_ptr<Part>& part) {
  try {
    part = std::make_shared<Part>();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// For calls that never reach the operations: the caller's pointer is still cleared, as it may be
// deleted or tested after a failure.
int Refuse(PelqImage** out, int result) {
  if (out) *out = nullptr;
  return result;
}

}  // namespace

C_ImageEnhanceInterface::C_ImageEnhanceInterface() = default;
C_ImageEnhanceInterface::C_ImageEnhanceInterface(const C_ImageEnhanceInterface&) = default;
C_ImageEnhanceInterface& C_ImageEnhanceInterface::operator=(const C_ImageEnhanceInterface&) = default;
C_ImageEnhanceInterface::~C_ImageEnhanceInterface() = default;

// The binarizer is not tried when the operations fail. A second call gives this object new parts,
// while copies made earlier keep sharing the old ones.
int C_ImageEnhanceInterface::InitImageEnhanceInterface() {
  return Allocate(m_operations) && Allocate(m_binarizer) ? ENH_OK : ENH_E_ALLOCATION;
}

int C_ImageEnhanceInterface::Orient(PelqImage* image, Enh_Orient_Type action, PelqImage** out) {
  return m_operations ? m_operations->Orient(image, nullptr, action, out) : Refuse(out, ENH_E_ALLOCATION);
}

int C_ImageEnhanceInterface::Invert(PelqImage* image, const RECT* rect, int channels) {
  return m_operations ? m_operations->InvertColors(image, rect, channels) : ENH_E_ALLOCATION;
}

// A side beyond 16 bits is refused: cut to 16, it would pass off an image of another size as a success.
int C_ImageEnhanceInterface::Scale(PelqImage* image, PelqImage** out, unsigned long width, unsigned long height,
                                   int mode) {
  // A width of 65636 has a high word of 1 and is refused; its low word alone would ask for 100
  // pixels.
  if (!m_operations || HIWORD(width) != 0 || HIWORD(height) != 0) return Refuse(out, ENH_E_SCALE);
  return m_operations->Scale(image, nullptr, out, LOWORD(width), LOWORD(height), mode) == IMG_OK ? ENH_OK : ENH_E_SCALE;
}

void C_ImageEnhanceInterface::GetPalette(PelqImage* image, PALETTEENTRY* entries) {
  if (m_operations) m_operations->GetPalette(image, entries);
}

int C_ImageEnhanceInterface::StartSanquel(const char* deviceIdentity) {
  try {
    // A missing binarizer and a failed start give the same result, and a null identity is passed
    // on as empty text.
    return m_binarizer && m_binarizer->Start(deviceIdentity ? deviceIdentity : "") ? ENH_OK : ENH_E_BINARIZE_START;
  } catch (const std::bad_alloc&) {
    return ENH_E_BINARIZE_START;
  }
}

int C_ImageEnhanceInterface::ProcessSanquel(const unsigned char* source, unsigned char* destination, long width,
                                            long rows) {
  return m_binarizer && m_binarizer->Binarize(source, destination, width, rows) ? ENH_OK : ENH_E_BINARIZE;
}

void C_ImageEnhanceInterface::EndSanquel() {
  if (m_binarizer) m_binarizer->End();
}

int C_ImageEnhanceInterface::OpenHuemark(const char* /*deviceName*/) {
  // Opening again replaces the session, and with it the profile name; the profile number is static
  // and stays.
  return Allocate(m_colorSession) ? ENH_OK : ENH_E_ALLOCATION;
}

int C_ImageEnhanceInterface::InitProfiles(Enh_Device_Type /*from*/, Enh_Device_Type /*to*/, int /*flag*/) {
  return ENH_OK;
}

int C_ImageEnhanceInterface::ColorMatching(unsigned char* pixels, unsigned long width, unsigned long lines,
                                           unsigned long stride) {
  // Without an open session this is a success that leaves the pixels alone, so callers need not
  // check whether OpenHuemark worked.
  if (!m_colorSession) return ENH_OK;
  for (unsigned long line = 0; line < lines; ++line) {
    if (const int result = m_colorSession->MatchLine(pixels + line * stride, width)) return result;
  }
  return ENH_OK;
}

int C_ImageEnhanceInterface::DisposeProfiles() { return ENH_OK; }

int C_ImageEnhanceInterface::CloseHuemark() {
  // The move empties the member, so a second close finds no session and returns ENH_OK. The
  // session is freed on return unless a copy of this object still shares it.
  const std::shared_ptr<HuemarkSession> session = std::move(m_colorSession);
  return session ? session->Close() : ENH_OK;
}

void C_ImageEnhanceInterface::SetMonitorProfile(unsigned int number, const char* name) {
  if (m_colorSession) m_colorSession->SetMonitorProfile(number, name);
}
