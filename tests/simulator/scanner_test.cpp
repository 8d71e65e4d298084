// The simulated scanner through raw ASPI requests.
#include <gtest/gtest.h>

#include "simulator/raw_scanner.h"
#include "simulator/scanner/fields.h"

namespace sim {
namespace {

const Bytes kTestUnitReady{0, 0, 0, 0, 0, 0};
// Bits of the feeder mode. With none of them set the scan is made from the flatbed.
constexpr uint8_t kOneSide = 0x20, kBothSides = 0x40, kFirstSideFirst = 0x02;
constexpr uint8_t kPaperFlag = 0x80, kJamFlag = 0x20;
constexpr PaperSize kCard{0.5, 0.25};
// The whole of kCard at 300 dpi: 0.5 x 0.25 inches are 150 x 75 pixels.
constexpr RawWindow kCardWindow{.area = {0, 0, 150, 75}};

class SimulatedScanner : public testing::Test {
 protected:
  struct Sizes {
    uint32_t lineSize, lines, bytesLeft;
    bool operator==(const Sizes&) const = default;
  };

  // The bytes left count down as the page is read, while the other two sizes stay, so the answer
  // depends on when it is asked for.
  Sizes AskSizes() {
    Bytes answer(28);
    EXPECT_TRUE(m_raw.In({0x34, 0, 0, 0, 0, 0, 0, 0, 28, 0}, answer));
    return {Field{12, 4}.In(answer), Field{16, 4}.In(answer), Field{20, 4}.In(answer)};
  }
  Bytes AskFlags() {
    Bytes answer(18);
    EXPECT_TRUE(m_raw.In({0xD3, 0, 0, 0, 18, 0}, answer));
    return answer;
  }
  // The whole lines, with their padding.
  Image ScanLines(int bits = 8) {
    // A refused scan gives an empty image, which then fails the caller's comparison.
    if (!m_raw.Scan()) return {};
    const Sizes sizes = AskSizes();
    Bytes page(sizes.bytesLeft);
    EXPECT_TRUE(m_raw.ReadInPieces(page, 1000));
    // The stride comes from the byte count because the line size may leave out the padding: a card
    // has 152 * 75 = 11400 bytes, so 152 a line, for a line size of 150. Pieces of 1000 bytes
    // therefore end in the middle of lines.
    const int stride = page.size() / sizes.lines;
    return Image::FromLines(page.data(), stride, stride * 8 / bits, sizes.lines, bits);
  }
  bool SetCardWindow() { return m_raw.SetWindow(RawScanner::WindowList(Model::Zel410, kCardWindow)); }
  // The argument is evaluated first, so the sense is that of the very request passed in. After a
  // success the last sense is not looked at.
  Sense Refusal(bool wentWell) { return wentWell ? kGood : m_raw.LastSense(); }

  ScannerControl m_scanner;
  RawScanner m_raw;
};

TEST_F(SimulatedScanner, EachModelDeliversAPageInItsOwnUnits) {
  // The window is in the model's units, pixels is the same area at the window's resolution, and
  // paddedWidth is the width of a line in pixels once it is filled up to whole groups of four
  // bytes.
  struct Case {
    Model model;
    RawWindow window;
    Area pixels;
    uint32_t lineSize;
    int paddedWidth;
  };
  // Zel410 and Qor630 place the window in 1/600 inch but size it in pixels: at 300 dpi, left 101
  // becomes 50.5 and rounds to 51, while width 77 stays. Zel70 counts everything in 1/400 inch:
  // width 101 at 300 dpi is 75.75, so 76. For 101 pixels of one bit Zel70 reports 16, the padded
  // bytes, whereas Zel410 reports 77 for 77 pixels.
  const Case cases[] = {
      {Model::Zel410, {300, {101, 60, 77, 40}, 1}, {51, 30, 77, 40}, 77, 96},
      {Model::Zel410, {600, {5050, 6580, 99, 40}, 4}, {5050, 6580, 99, 40}, 99, 104},  // partly off the sheet
      {Model::Zel70, {300, {41, 8, 101, 50}, 8}, {31, 6, 76, 38}, 76, 76},
      {Model::Zel70, {100, {0, 0, 404, 40}, 1}, {0, 0, 101, 10}, 16, 128},
      {Model::Qor630, {150, {8, 4, 301, 20}, 8}, {2, 1, 301, 20}, 301, 304},
      {Model::Qor630, {600, {10100, 0, 200, 5}, 4}, {10100, 0, 200, 5}, 200, 200},  // overhangs the bed
  };
  const Original original = Original::Pattern(7);
  m_scanner->PlaceOnFlatbed(original);
  for (const auto& [model, window, pixels, lineSize, paddedWidth] : cases) {
    SCOPED_TRACE(testing::Message() << ProductId(model) << window.dpi);
    m_scanner->SetModel(model);
    ASSERT_TRUE(m_raw.SetWindow(RawScanner::WindowList(model, window)));
    // The expectation is cropped to the padded width, so the padding is compared as well.
    const Image expected = original.View(pixels, window.dpi).Reduced(window.bits);
    EXPECT_EQ(Difference(ScanLines(window.bits), expected.Cropped({0, 0, paddedWidth, pixels.height})), "");
    EXPECT_EQ(AskSizes(), (Sizes{lineSize, uint32_t(pixels.height), 0}));
  }
}

TEST_F(SimulatedScanner, IdentifiesItselfAtItsAddressOnly) {
  m_scanner->SetModel(Model::Zel70);
  m_scanner->SetAddress({1, 5});
  Bytes answer(74);
  const Bytes inquiry{0x12, 0, 0, 0, 36, 0};
  // Nothing answers at the old address, and that is an ASPI status, not a sense from the scanner.
  EXPECT_FALSE(m_raw.In(inquiry, std::span(answer).first(36)));
  EXPECT_EQ(m_raw.LastStatus(), AspiStatus::NoDevice);

  m_raw.address = {1, 5};
  ASSERT_TRUE(m_raw.In(inquiry, std::span(answer).first(36)));
  EXPECT_EQ(std::string(&answer[16], &answer[32]), "RTV SCANNER     ");
  ASSERT_TRUE(m_raw.In({0x12, 1, 0xF0, 0, 74, 0}, answer));
  // Zel70 states its bed in 1/400 inch, so 6616 is the first left edge that the window test below
  // finds off the bed.
  const std::pair<Field, uint32_t> facts[] = {{{5, 2}, 400},   {{7, 2}, 400}, {{20, 4}, 6616},
                                              {{24, 4}, 6800}, {{38, 1}, 43}, {{68, 4}, 64 << 20}};
  for (const auto& [field, value] : facts) EXPECT_EQ(field.In(answer), value);

  const auto support =
      win::Library::Find<GetAspiSupportInfoProc>(GetModuleHandleA("WNASPI32.DLL"), "GetASPI32SupportInfo");
  // The high byte is the status SS_COMP and the low byte the number of host adapters: two, so
  // adapter 1 in the address above exists.
  EXPECT_EQ(support(), 0x0102u);
}

TEST_F(SimulatedScanner, AppliesThresholdHalftoneAndTable) {
  m_scanner->PlaceOnFlatbed(Original::FromImage(Image(64, 64, 64), 300));
  // Each change overwrites one byte of an otherwise valid window list, given as offset and value.
  const auto scan = [this](int bits, std::initializer_list<std::pair<int, uint8_t>> changes) {
    Bytes list = RawScanner::WindowList(Model::Zel410, {300, {0, 0, 64, 64}, bits});
    for (const auto& [offset, value] : changes) list[offset] = value;
    EXPECT_TRUE(m_raw.SetWindow(list));
    return ScanLines(bits);
  };
  const Image white(64, 64);
  // Level 64 is black at the usual threshold and white at a threshold of 9. Bit 0x01 of byte 50
  // reverses that. The halftone turns a quarter of the pixels white, as 64 is a quarter of 256.
  EXPECT_EQ(Agreement(scan(1, {}), white), 0);
  EXPECT_EQ(Agreement(scan(1, {{31, 9}}), white), 1);
  EXPECT_EQ(Agreement(scan(1, {{31, 9}, {50, 0x01}}), white), 0);
  EXPECT_EQ(Agreement(scan(1, {{33, 1}, {35, 0x10}, {36, 0x01}}), white), 0.25);

  // Bytes 6 to 8 of the command hold the length, 0x000100 = 256, one entry for each level. Sending
  // the table changes nothing until a window sets bit 0x08 of byte 50, and a black and white scan
  // stays black even then.
  ASSERT_TRUE(m_raw.Out({0x2A, 0, 3, 0, 0, 0, 0, 1, 0, 0}, Bytes(256, 200)));
  EXPECT_EQ(scan(8, {}).At(0, 0), 64);
  EXPECT_EQ(scan(8, {{50, 0x08}}).At(0, 0), 200);
  EXPECT_EQ(scan(1, {{50, 0x08}}).At(0, 0), kBlack);
}

TEST_F(SimulatedScanner, FeedsTheSidesInTheOrderAskedFor) {
  const Original sides[] = {Original::Pattern(1, kCard), Original::Pattern(2, kCard), Original::Pattern(3, kCard),
                            Original::Pattern(4, kCard)};
  // Sides 0 and 1 are the first sheet and 2 and 3 the second, with the odd ones on the back.
  // Without kFirstSideFirst the stack is taken from its other end, so both sides come as 3, 2, 1,
  // 0.
  const std::pair<uint8_t, std::vector<int>> cases[] = {{kOneSide | kFirstSideFirst, {0, 2}},
                                                        {kOneSide, {2, 0}},
                                                        {kBothSides | kFirstSideFirst, {0, 1, 2, 3}},
                                                        {kBothSides, {3, 2, 1, 0}}};
  ASSERT_TRUE(SetCardWindow());
  for (const auto& [mode, order] : cases) {
    m_scanner->LoadFeeder({{sides[0], sides[1]}, {sides[2], sides[3]}});
    for (const int side : order) {
      EXPECT_EQ(AskFlags()[0], kPaperFlag);
      // The mode is sent again before every side, and the scan that follows takes the next side in
      // order.
      ASSERT_TRUE(m_raw.SetFeederMode(mode));
      // Backs arrive upside down: side % 2 * 180 is 180 for sides 1 and 3.
      const Image expected = sides[side].View(300).Turned(side % 2 * 180);
      EXPECT_EQ(Difference(ScanLines().Cropped(kCardWindow.area), expected), "") << int(mode) << " " << side;
    }
    EXPECT_EQ(AskFlags()[0], 0);
    EXPECT_EQ(AskFlags()[3], 1);
    EXPECT_EQ(Refusal(m_raw.SetFeederMode(mode)), kNoPaper);
    EXPECT_EQ(Refusal(m_raw.Scan()), kNoPaper);
  }
  // Running out of paper is refused but does not count as a malformed command.
  EXPECT_TRUE(m_scanner.Malformed().empty());
}

// A model feeds only in the ways of the feeder that is fitted, and scans only at the resolutions of the bed or of that
// feeder. What it lacks is a field of D4h or SET WINDOW that it does not take, even when the window came first.
TEST_F(SimulatedScanner, RefusesWhatTheFittedFeederCannotDo) {
  constexpr uint8_t kContinuous = 0x04, kBed = 0;
  struct Case {
    Model model;
    FeederKind feeder;
    uint8_t mode;
    int dpi;
    bool taken;
  };
  // The pairs around a limit show the lowest resolution: Zel410 goes down to 150 on the bed but
  // only to 300 through its Adf, and Zel70 with the Rdf down to 100.
  const Case cases[] = {
      {Model::Zel410, FeederKind::None, kOneSide | kFirstSideFirst, 300, false},
      {Model::Zel410, FeederKind::None, kBed, 150, true},
      {Model::Zel410, FeederKind::None, kBed, 149, false},
      {Model::Zel410, FeederKind::Adf, kBed, 150, true},
      {Model::Zel410, FeederKind::Adf, kOneSide | kFirstSideFirst, 300, true},
      {Model::Zel410, FeederKind::Adf, kOneSide | kFirstSideFirst, 299, false},
      {Model::Zel410, FeederKind::Adf, kOneSide, 300, false},
      {Model::Zel410, FeederKind::Adf, kBothSides | kFirstSideFirst, 300, false},
      {Model::Zel410, FeederKind::Rdf, kBothSides, 150, true},
      {Model::Zel70, FeederKind::Rdf, kBothSides | kContinuous, 100, true},
      {Model::Zel70, FeederKind::Rdf, kBothSides | kContinuous, 99, false},
      {Model::Zel70, FeederKind::Rdf, kBothSides, 100, false},
      {Model::Zel70, FeederKind::Adf, kOneSide | kContinuous | kFirstSideFirst, 100, false},
      {Model::Qor630, FeederKind::Adf, kBothSides | kFirstSideFirst, 600, true},
      {Model::Qor630, FeederKind::Adf, kBothSides, 600, false},
  };
  int refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    m_scanner->SetModel(c.model);
    m_scanner->SetFeeder(c.feeder);
    m_scanner.LoadPatterns(1, kCard);
    // The chain stops at the first refusal, so each refused case adds exactly one malformed
    // command, which the count after the loop relies on.
    const bool wentWell = m_raw.SetFeederMode(c.mode) &&
                          m_raw.SetWindow(RawScanner::WindowList(c.model, {c.dpi, kCardWindow.area})) && m_raw.Scan();
    EXPECT_EQ(Refusal(wentWell), c.taken ? kGood : kBadParameter);
    refused += !c.taken;
    // A refused case may leave its sheets behind, and they must not reach the next one.
    m_scanner->EmptyFeeder();
  }
  EXPECT_EQ(m_scanner.Malformed().size(), size_t(refused));

  m_scanner->SetModel(Model::Zel410);
  m_scanner->SetFeeder(FeederKind::Adf);
  m_scanner.LoadPatterns(1, kCard);
  // The window and the mode are each accepted, though this feeder starts at 300 dpi. The conflict
  // shows only at the scan, which must refuse before it draws in the sheet.
  ASSERT_TRUE(m_raw.SetWindow(RawScanner::WindowList(Model::Zel410, {150, kCardWindow.area})));
  ASSERT_TRUE(m_raw.SetFeederMode(kOneSide | kFirstSideFirst));
  EXPECT_EQ(Refusal(m_raw.Scan()), kBadParameter);
  EXPECT_EQ(m_scanner->SheetsInFeeder(), 1);
}

TEST_F(SimulatedScanner, RefusesMalformedCommandsAndSequences) {
  // One byte more than 64 KB, which the read below needs to exceed the largest buffer.
  Bytes data(65537);
  const auto buffer = [&data](size_t size) { return std::span(data).first(size); };
  EXPECT_EQ(Refusal(m_raw.Scan()), kBadSequence);
  EXPECT_EQ(Refusal(m_raw.Read(buffer(4))), kBadSequence);
  EXPECT_EQ(Refusal(m_raw.In({0x08, 0, 0, 0, 0, 0})), kBadOperation);
  EXPECT_EQ(Refusal(m_raw.In({0, 0, 0, 0, 0, 1})), kBadCdbField);
  EXPECT_EQ(Refusal(m_raw.In({0xD3, 0, 0, 0, 18, 0}, buffer(17))), kBadCdbField);
  EXPECT_EQ(Refusal(m_raw.In({0xD4, 0, 0, 0, 2, 0}, buffer(2))), kBadCdbField);
  // 0x60 asks for one side and both sides at once.
  EXPECT_EQ(Refusal(m_raw.SetFeederMode(0x60)), kBadParameter);
  EXPECT_EQ(Refusal(m_raw.SetFeederMode(0, 0x48)), kBadParameter);
  EXPECT_EQ(Refusal(m_raw.SetWindow(Bytes(50))), kBadParameterLength);

  ASSERT_TRUE(SetCardWindow() && m_raw.Scan());
  EXPECT_FALSE(m_raw.Read(data));
  EXPECT_EQ(m_raw.LastStatus(), AspiStatus::BufferTooBig);
  EXPECT_EQ(Refusal(m_raw.Read(buffer(AskSizes().bytesLeft + 1))), kIncorrectLength);
  // Nine refusals before the window is set and two reads after it. The oversized read counts too,
  // though it ends with a status and not a sense.
  EXPECT_EQ(m_scanner.Malformed().size(), 11u);
}

TEST_F(SimulatedScanner, RefusesWindowsThatTheModelCannotScan) {
  m_scanner->SetModel(Model::Zel70);
  const std::pair<Field, uint32_t> flaws[] = {{{6, 2}, 42}, {{10, 2}, 401},  {{14, 4}, 6616}, {{22, 4}, 6617},
                                              {{26, 4}, 0}, {{30, 1}, 1},    {{31, 1}, 0},    {{33, 1}, 0},
                                              {{34, 1}, 4}, {{37, 1}, 0x80}, {{50, 1}, 0}};
  // Every list starts out valid and gets a single flaw, so nothing else can cause the refusal. A
  // width of 6617, for example, is one unit more than the bed.
  for (const auto& [field, value] : flaws) {
    Bytes list = RawScanner::WindowList(Model::Zel70, kCardWindow);
    field.Put(list, value);
    EXPECT_EQ(Refusal(m_raw.SetWindow(list)), kBadParameter) << field.offset;
  }
}

TEST_F(SimulatedScanner, AJamStrikesWhenDueAndLastsUntilRepaired) {
  m_scanner.LoadPatterns(2, kCard);
  // After(1) spares the first scan, so the jam strikes the second while a sheet is still waiting.
  // That is why the paper flag stays set beside the jam flag.
  m_scanner->Inject(Fault::Jam().At(Op::Scan).After(1));
  ASSERT_TRUE(SetCardWindow() && m_raw.SetFeederMode(kOneSide) && m_raw.Scan());
  EXPECT_EQ(Refusal(m_raw.Scan()), kPaperJam);
  EXPECT_EQ(Refusal(m_raw.SetFeederMode(kOneSide)), kPaperJam);
  EXPECT_EQ(AskFlags()[0], kPaperFlag | kJamFlag);
  EXPECT_TRUE(m_raw.In(kTestUnitReady));
  m_scanner->Repair();
  // The window and the mode outlast the jam, so the scan can simply be repeated.
  EXPECT_TRUE(m_raw.Scan());
  EXPECT_EQ(m_scanner->SheetsInFeeder(), 0);
}

TEST_F(SimulatedScanner, FailsAndLiesOnRequest) {
  m_scanner->Inject(Fault::Check(kParityError).Times(2));
  for (const Sense expected : {kParityError, kParityError, kGood}) {
    EXPECT_EQ(Refusal(m_raw.In(kTestUnitReady)), expected);
  }

  ASSERT_TRUE(SetCardWindow() && m_raw.Scan());
  // The lie changes only the field it names and only one answer: the byte count is still that of
  // 75 lines, and the next answer gives 75 again.
  m_scanner->Inject(Fault::Lie({.lines = 1}));
  EXPECT_EQ(AskSizes(), (Sizes{150, 1, 152 * 75}));
  m_scanner->Inject(Fault::EndPage());
  EXPECT_EQ(AskSizes(), (Sizes{150, 75, 0}));

  m_scanner->Inject(Fault::SwitchOff());
  // Two requests, because the scanner must stay away until it is repaired and not just miss one.
  EXPECT_FALSE(m_raw.In(kTestUnitReady) || m_raw.In(kTestUnitReady));
  EXPECT_EQ(m_raw.LastStatus(), AspiStatus::NoDevice);
  m_scanner->Repair();
  EXPECT_EQ(Refusal(m_raw.Scan()), kBadSequence) << "the window went with the power";
}

TEST_F(SimulatedScanner, AHeldRequestEndsByAbortOrCompletesLate) {
  for (const bool abortable : {true, false}) {
    m_scanner->Inject(abortable ? Fault::Hold() : Fault::HoldIgnoringAbort());
    Bytes answer(36);
    SRB_ExecSCSICmd request = m_raw.Prepare({0x12, 0, 0, 0, 36, 0}, SRB_DIR_IN, answer);
    EXPECT_EQ(m_raw.Send(request), SS_PENDING);
    EXPECT_TRUE(m_scanner->WaitUntilHeld(0));

    // An abort names the request by its address, so the request and its buffer must live until
    // Wait returns.
    SRB_Abort abort{{SC_ABORT_SRB, 0, 0, 0, 0}, &request};
    m_raw.Send(abort);
    EXPECT_EQ(uint8_t{request.status}, abortable ? SS_ABORTED : SS_PENDING);
    m_scanner->ResumeHeld();
    m_raw.Wait();
    EXPECT_EQ(uint8_t{request.status}, abortable ? SS_ABORTED : SS_COMP);
    // The buffer starts as zeros, so it is unchanged if the abort took effect and filled if the
    // request ran to its end.
    EXPECT_EQ(answer == Bytes(36), abortable);
  }
}

TEST_F(SimulatedScanner, CompletesFromAnotherThreadAtTheSetSpeed) {
  // At this speed the 11400 bytes of the card take about 11 ms.
  m_scanner->SetTiming({.fromAnotherThread = true, .scanMs = 5, .bytesPerSecond = 1'000'000});
  ASSERT_TRUE(SetCardWindow());
  // With nothing placed on the flatbed, the scan shows pattern 0.
  EXPECT_EQ(Difference(ScanLines().Cropped(kCardWindow.area), Original::Pattern(0).View(kCardWindow.area, 300)), "");

  // A scan of an hour cannot end by itself during the test, so only the abort can let Wait return.
  m_scanner->SetTiming({.fromAnotherThread = true, .scanMs = 3'600'000});
  SRB_ExecSCSICmd scan = m_raw.Prepare({0x1B, 0, 0, 0, 0, 0});
  EXPECT_EQ(m_raw.Send(scan), SS_PENDING);
  SRB_Abort abort{{SC_ABORT_SRB, 0, 0, 0, 0}, &scan};
  EXPECT_EQ(m_raw.Send(abort), SS_COMP);
  m_raw.Wait();
  // After the abort the scanner must accept the next request.
  EXPECT_TRUE(m_raw.In(kTestUnitReady));
}

}  // namespace
}  // namespace sim
