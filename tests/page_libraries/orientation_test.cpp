// zelrdd.dll on pages that are set here and shown to it all four ways up.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "orientation/zelrdd.h"
#include "page_tools.h"
#include "simulator/pages/original.h"
#include "support/guarded_buffer.h"
#include "win/handles.h"

namespace {

using sim::Image;
using Answers = std::vector<std::optional<int>>;

const Answers kAllRight{0, 90, 180, 270};
const Answers kAllDeclined(4);

// Declining is never wrong.
bool IsNeverWrong(const Answers& answers) {
  for (size_t turn = 0; turn < answers.size(); ++turn) {
    if (answers[turn] && answers[turn] != kAllRight[turn]) return false;
  }
  return true;
}

constexpr int kWidth = 901, kHeight = 603;

constexpr std::wstring_view kArabic =
    L"كان البحر هادئا في الصباح وخرج الصيادون إلى الميناء يحملون الشباك والخبز، وجلس الأطفال قرب الجدار القديم "
    L"يستمعون إلى حكايات الجد عن المدينة والسوق والنهر الذي يفيض في الربيع على الحقول الخضراء. ";
constexpr std::wstring_view kHebrew =
    L"בבוקר היה הים שקט והדייגים יצאו אל הנמל עם רשתות ולחם, והילדים ישבו ליד החומה הישנה ושמעו סיפורים על העיר "
    L"והשוק והנהר שעולה באביב על השדות הירוקים. ";

// All around the page is white.
uint8_t AtOrWhite(const Image& page, int x, int y) {
  const bool isOnPage = x >= 0 && x < page.Width() && y >= 0 && y < page.Height();
  return isOnPage ? page.At(x, y) : sim::kWhite;
}

Image Skewed(const Image& page, int percent) {
  return Repainted(page, [&](int x, int y, int) {
    return AtOrWhite(page, x + (y - page.Height() / 2) * percent / 100, y - (x - page.Width() / 2) * percent / 100);
  });
}

class Orientation : public testing::Test {
 protected:
  // The lines have no padding but their last byte's spare bits, which are black: the driver inverts whole bytes.
  Answers Recognize(const Image& upright, uint32_t dpi = 200) const {
    Answers answers;
    for (const int turn : {0, 90, 180, 270}) {
      const Image page = upright.Turned(turn);
      const uint32_t stride = PackedBytes(page.Width(), 1);
      const GuardedBuffer lines(Pack(page, 1, stride));
      for (uint8_t& byte : lines.Bytes()) byte = ~byte;
      const zelrdd::Request request(lines.Data(), stride, page.Width(), page.Height(), dpi);
      int angle = -1;
      const int result = m_recognize(&request, &angle);
      EXPECT_NE(result, zelrdd::kRefused);
      answers.push_back(result == zelrdd::kRecognized ? std::optional(angle) : std::nullopt);
    }
    return answers;
  }

  win::Library m_library = win::Library::Load("zelrdd.dll");
  zelrdd::RecognizeDirection* m_recognize = m_library.Find<zelrdd::RecognizeDirection>("OcrRecognizeDirection_E");
};

TEST_F(Orientation, FindsTextOfManySizesAndStyles) {
  EXPECT_EQ(Recognize(SetText(kEnglish, kWidth, kHeight, {.pixels = 19}), 150), kAllRight);
  EXPECT_EQ(Recognize(SetText(kEnglish, kWidth, kHeight, {.weight = FW_BOLD})), kAllRight);
  EXPECT_EQ(Recognize(SetText(kEnglish, kWidth, kHeight, {.isItalic = true})), kAllRight);
  EXPECT_EQ(Recognize(SetText(kEnglish, 1800, 1000, {.pixels = 84}), 600), kAllRight);
}

TEST_F(Orientation, FindsSkewedColumnsBesideAPictureAndABlackEdge) {
  Image page(1300, 900);
  const Image column = SetText(kEnglish, 600, 860, {.pixels = 26});
  Paste(page, column, 40, 20);
  Paste(page, column, 660, 20);
  Paste(page, RandomImage(500, 300).Reduced(1, 70), 700, 300);
  Paste(page, Image(30, 900, sim::kBlack), 0, 0);
  for (const int percent : {-9, 4}) EXPECT_EQ(Recognize(Skewed(page, percent)), kAllRight) << percent;
}

TEST_F(Orientation, JudgesAWholePageWithEitherEntryPoint) {
  m_recognize = m_library.Find<zelrdd::RecognizeDirection>("OcrRecognizeDirection_J");
  EXPECT_EQ(Recognize(sim::Original::Sample(1, 150).View(150), 150), kAllRight);
}

// In each of these more strokes hang from the line than rise from it, as in Latin text that lies upside down.
TEST_F(Orientation, DeclinesTextThatWouldMisleadIt) {
  constexpr std::wstring_view kTexts[] = {
      L"QUAY, JETTY, QUEUE; EQUIPMENT, FREIGHT, LIQUIDS, QUOTAS. ",
      L"1,204,377  86,015  9,440,162  (731)  52,908  ",
  };
  for (const std::wstring_view& text : kTexts) {
    EXPECT_EQ(Recognize(SetText(text, kWidth, kHeight, {.pixels = 26})), kAllDeclined) << &text - kTexts;
  }
}

constexpr std::wstring_view kCyrillic = L"Утром у пруда дружно цвели ирисы, и ветер трудился в кронах груш. ";
constexpr std::wstring_view kGreek = L"Το πρωί η γη μυρίζει βροχή, και οι ψαράδες γυρίζουν χωρίς φόρτωμα. ";

// Both hang more strokes from the line than they raise, as Latin upside down does: Greek is told by its accents and
// its stops, Cyrillic by its stops alone. Latin upside down whose quotation marks and apostrophes stand where stops
// would, and Latin with hardly a dot, must not pass for either.
TEST_F(Orientation, FindsGreekAndCyrillicByTheirMarks) {
  constexpr std::wstring_view kTexts[] = {
      L"Утром у старой стены дети слушали былины деда о городе, о рынке и о большой реке, бурной весной. ",
      L"Το πρωί η γη μυρίζει βροχή, και οι ψαράδες γυρίζουν χωρίς φόρτωμα. ",
  };
  for (const std::wstring_view& text : kTexts) {
    for (const char* face : {"Liberation Serif", "DejaVu Sans"}) {
      EXPECT_EQ(Recognize(SetText(text, kWidth, kHeight, {.pixels = 26, .face = face})), kAllRight)
          << &text - kTexts << face;
    }
  }
  constexpr std::wstring_view kLatin[] = {
      L"\u2018Don\u2019t,\u2019 he\u2019d say, \u2018we\u2019ll row to the boat.\u2019 \u201cWon\u2019t you?\u201d "
      L"\u201cNo,\u201d she\u2019d answer; \u201cthe harbour\u2019s full.\u201d ",
      L"THE OLD MEN RAN DOWN FROM THE MILL, AND THE WHEEL TURNED; THE STREAM RAN GREY. ",
      L"the old men ran down from the mill where the old wheel turned on the stream under a grey sky ",
  };
  for (const std::wstring_view& text : kLatin) {
    for (const char* face : {"Liberation Serif", "DejaVu Sans", "Tahoma"}) {
      EXPECT_TRUE(IsNeverWrong(Recognize(SetText(text, kWidth, kHeight, {.pixels = 26, .face = face}))))
          << &text - kLatin << face;
    }
  }
}

// Type this small loses the dots of its i and j to their stems, and its commas pass for dots below the line: the
// stems alone must tell. Cyrillic, Greek and Hebrew in such type must not be taken for it.
TEST_F(Orientation, FindsSmallLatinTypeByItsStemsAlone) {
  for (const int pixels : {10, 11}) {
    for (const char* face : {"Liberation Sans", "Tahoma"}) {
      const Type type{.pixels = pixels, .face = face};
      EXPECT_EQ(Recognize(SetText(kEnglish, 1200, 900, type), 150), kAllRight) << face << pixels;
      for (const std::wstring_view text : {kCyrillic, kGreek, kHebrew}) {
        EXPECT_TRUE(IsNeverWrong(Recognize(SetText(text, 1200, 900, type), 150))) << face << pixels;
      }
    }
  }
}

// A page with a few lines of the text, at `top`.
Image FewLines(std::wstring_view text, int count, int top = 200) {
  Image page(kWidth, kHeight);
  Paste(page, SetText(text, kWidth - 60, 40 * count + 30, {.pixels = 28, .face = "Liberation Serif"}), 0, top);
  return page;
}

// Too few dots and stops to outweigh chance: the stems, the weight of the body's head and the marks must all agree.
// The first text has one dot in ninety letters and no stop.
TEST_F(Orientation, FindsAFewLinesOfLatinButNotOfCyrillicOrGreek) {
  constexpr std::wstring_view kFewMarks =
      L"the old men ran down from the mill where the old wheel turned on the stream under a grey sky ";
  for (const int count : {2, 4}) {
    EXPECT_EQ(Recognize(FewLines(kFewMarks, count)), kAllRight) << count;
    EXPECT_EQ(Recognize(FewLines(kEnglish, count)), kAllRight) << count;
    EXPECT_EQ(Recognize(FewLines(kCyrillic, count)), kAllDeclined) << count;
    EXPECT_EQ(Recognize(FewLines(kGreek, count)), kAllDeclined) << count;
  }
}

// These lines have a head that is hardly heavier than their foot, and hardly a dot. A title above them says which way
// is up, but not for scripts whose stems would mislead, nor when it stands below them.
TEST_F(Orientation, TakesATitleAboveAFewLinesForTheirTop) {
  constexpr std::wstring_view kLatin =
      L"the old ferry man rowed slowly across the dark water toward the harbour wall as his boats came home ";
  const auto titled = [](std::wstring_view title, std::wstring_view text, bool isAbove) {
    Image page = FewLines(text, 2, isAbove ? 260 : 160);
    Paste(page, SetText(title, 500, 90, {.pixels = 54, .weight = FW_BOLD, .face = "Liberation Serif"}), 180,
          isAbove ? 160 : 300);
    return page;
  };
  EXPECT_EQ(Recognize(titled(L"The Ferry ", kLatin, true)), kAllRight);
  EXPECT_EQ(Recognize(titled(L"The Ferry ", kLatin, false)), kAllDeclined);
  EXPECT_EQ(Recognize(titled(L"Паром ", kCyrillic, true)), kAllDeclined);
  EXPECT_EQ(Recognize(titled(L"Το πλοίο ", kGreek, true)), kAllDeclined);
}

// Capitals neither rise from the line nor hang from it, but most of those with one straight upright edge have it on
// the left. Text in lower case does not have to be there for a page of them, such as a title page, to be turned.
TEST_F(Orientation, FindsCapitalsByTheirLeftEdges) {
  constexpr std::wstring_view kCapitals = L"THE MILL STOOD IDLE ALL WINTER BEFORE THE RIVER ROSE IN APRIL ";
  for (const char* face : {"Liberation Serif", "DejaVu Sans", "Tahoma"}) {
    for (const int count : {2, 5}) {
      Image page(kWidth, kHeight);
      Paste(page, SetText(kCapitals, kWidth - 60, 44 * count + 30, {.pixels = 32, .face = face}), 0, 150);
      EXPECT_EQ(Recognize(page), kAllRight) << face << count;
    }
  }
}

constexpr std::wstring_view kFigures =
    L"18,971   3,269   23.1   97,190   48,200   5,092   66,007   14,209   41.9   76.1   22,323   57,249   8.6   ";

// Figures neither rise from the line nor hang from it, but their commas and points stand at its foot.
TEST_F(Orientation, FindsTablesOfFiguresByTheirCommasAndPoints) {
  for (const char* face : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"}) {
    EXPECT_EQ(Recognize(SetText(kFigures, 1200, 900, {.pixels = 30, .face = face})), kAllRight) << face;
  }
}

// The words that head the columns of a short table have stems, but they rise from the line.
TEST_F(Orientation, FindsTablesOfFiguresUnderTheHeadsOfTheirColumns) {
  constexpr std::wstring_view kHeads = L"District   Births   Deaths   Marriages   Total   Rate   ";
  for (const char* face : {"Liberation Sans", "Liberation Serif"}) {
    Image page(1200, 500);
    Paste(page, SetText(kHeads, 1200, 70, {.pixels = 30, .face = face}), 0, 30);
    Paste(page, SetText(kFigures, 1200, 400, {.pixels = 30, .face = face}), 0, 100);
    EXPECT_EQ(Recognize(page), kAllRight) << face;
  }
}

// A table whose columns stand far apart: each figure is a line on its own, only a few figures long, while down the
// columns the figures stand close, one above the other. A column of years has no commas or points to tell its foot.
TEST_F(Orientation, FindsTablesOfFiguresWhoseColumnsStandFarApart) {
  constexpr std::wstring_view kRow =
      L"1907            2,318            41.6            907.25            63,114            ";
  for (const char* face : {"Liberation Sans", "Liberation Serif", "DejaVu Sans"}) {
    EXPECT_EQ(Recognize(SetText(kRow, 1500, 1100, {.pixels = 26, .face = face})), kAllRight) << face;
  }
}

// Arabic rests on a stroke along its baseline.
TEST_F(Orientation, FindsArabicByItsBaseline) {
  EXPECT_EQ(Recognize(SetText(kArabic, 1700, 1100, {.pixels = 24, .face = "DejaVu Sans"}), 300), kAllRight);
}

// Hebrew hangs from a roof at the head of the line, and its straight upright edges are on the right: upside down the
// roof is at the foot, as Arabic's baseline is, and the edges are on the left, as those of capitals are. Bold type
// joins its letters, which spoils their edges, so it may be declined.
TEST_F(Orientation, FindsHebrewByItsRoofsAndRightEdges) {
  for (const int pixels : {20, 26}) {
    const Image page = SetText(kHebrew, 1700, 1100, {.pixels = pixels, .face = "DejaVu Sans"});
    EXPECT_EQ(Recognize(page, 300), kAllRight) << pixels;
  }
  for (const int pixels : {20, 32}) {
    const Image page = SetText(kHebrew, 1700, 1100, {.pixels = pixels, .weight = FW_BOLD, .face = "DejaVu Sans"});
    EXPECT_TRUE(IsNeverWrong(Recognize(page, 300))) << pixels;
  }
}

// The mean of each square of so many pixels around, then cut at the level: a copier's blur and threshold.
Image Blurred(const Image& page, int radius, int level) {
  const int side = 2 * radius + 1;
  return Repainted(page, [&](int x, int y, int) {
    int sum = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) sum += AtOrWhite(page, x + dx, y + dy);
    }
    return sum / (side * side) < level ? sim::kBlack : sim::kWhite;
  });
}

// One pixel in about so many, in squares of three by three: a copier's specks.
Image Specked(const Image& page, uint32_t rarity) {
  return Repainted(page, [&](int x, int y, int level) {
    const uint32_t hash = (x / 3 * 2654435761u) ^ (y / 3 * 2246822519u);
    return hash % rarity == 0 ? sim::kBlack : level;
  });
}

// Chinese read along its columns hangs strokes from the line and sets marks beside it much as Greek or Cyrillic do,
// and read along its lines it has neither stems nor marks above, as figures have none.
TEST_F(Orientation, NeverTakesChineseForAScriptThatItKnows) {
  constexpr std::wstring_view kChinese =
      L"早晨的海面很平静，渔民们带着渔网和面包走向港口。孩子们坐在旧城墙边，听祖父讲城市、市场和河流的故事。";
  for (const int pixels : {20, 26, 32, 40, 48, 64}) {
    for (const int weight : {FW_NORMAL, FW_BOLD}) {
      const Image page =
          SetText(kChinese, 1700, 1100, {.pixels = pixels, .weight = weight, .face = "WenQuanYi Micro Hei"});
      EXPECT_TRUE(IsNeverWrong(Recognize(page, 300))) << pixels << " " << weight;
    }
  }
  constexpr std::wstring_view kPhrases =
      L"春天河水漫过绿色的田野 桥是很多年前建成的 市场和河流的故事 孩子们坐在旧城墙边 渔民们带着渔网和面包走向港口 "
      L"钟声每小时响两次 早晨的海面很平静 听祖父讲城市 ";
  for (const int pixels : {42, 46, 50}) {
    const Image text = SetText(kPhrases, 3000, 3600, {.pixels = pixels, .face = "WenQuanYi Micro Hei"});
    const std::pair<const char*, Image> copies[] = {{"sharp", text}, {"blurred", Blurred(text, 1, 160)}};
    for (const auto& [name, copy] : copies) {
      for (const int rarity : {300, 1000}) {
        EXPECT_TRUE(IsNeverWrong(Recognize(Specked(copy, rarity), 400))) << pixels << " " << name << " " << rarity;
      }
    }
  }
}

// Blurred small type loses its stops among crumbs of its letters, and the dots of its i and j merge into the head of
// the body: upside down they pass for the full stops that Cyrillic has at its foot.
TEST_F(Orientation, NeverTakesBlurredSmallLatinUpsideDownForCyrillic) {
  for (const char* face : {"Tahoma", "Liberation Serif"}) {
    for (const int pixels : {16, 18}) {
      for (const int level : {110, 128, 150}) {
        const Image page = Blurred(SetText(kEnglish, 1200, 1400, {.pixels = pixels, .face = face}), 1, level);
        EXPECT_TRUE(IsNeverWrong(Recognize(page, 300))) << face << " " << pixels << " " << level;
      }
    }
  }
}

// Type so small and so blurred that its letters run together leaves no phrase along its lines. Across them, the
// blots of one line after another stand in rows of a few, as coarse as the blur: they must not pass for a title.
TEST_F(Orientation, NeverTakesTheRunTogetherLettersOfTinyTypeForTitles) {
  for (const char* face : {"Tahoma", "Liberation Sans"}) {
    const Image page = Blurred(SetText(kEnglish, 1300, 1700, {.pixels = 10, .face = face}), 1, 160);
    EXPECT_TRUE(IsNeverWrong(Recognize(page, 150))) << face;
  }
}

// The same line, `count` times one under another.
Image LineOverAndOver(std::wstring_view text, int count, const Type& type) {
  const int spacing = type.pixels * 13 / 10;
  const Image line = SetText(text, 1500, spacing + type.pixels / 2, type).Cropped({0, 0, 1500, spacing});
  Image page(line.Width(), spacing * count + 2 * type.pixels);
  for (int at = 0; at < count; ++at) Paste(page, line, 0, type.pixels + at * spacing);
  return page;
}

// A printer's test page: its lines are all one pangram, whose stems hang nearly as often as they rise, so that more
// lines add no more certainty to them. Its dots, stops and straight left edges are as many as its lines.
TEST_F(Orientation, FindsAPageOfOneLineOverAndOver) {
  const std::pair<std::wstring_view, int> lines[] = {{L"The quick brown fox jumps over the lazy dog. ", 50},
                                                     {L"Pack my box with five dozen liquor jugs. ", 42}};
  for (const auto& [text, pixels] : lines) {
    EXPECT_EQ(Recognize(LineOverAndOver(text, 40, {.pixels = pixels, .face = "Liberation Sans"}), 300), kAllRight)
        << pixels;
  }
}

// Without the dots of i and j or stops, which small type scanned coarsely loses, the stems, the heavier head of the
// body and the straight left edges of the letters still agree.
TEST_F(Orientation, FindsSmallTypeWithoutDotsOrStops) {
  constexpr std::wstring_view kNoMarks =
      L"the old men ran down from the mole where the old wheel turned on the stream under a grey sky and the boats "
      L"rowed back to the harbour wall ";
  const Answers answers = Recognize(SetText(kNoMarks, 1300, 1700, {.pixels = 14, .face = "Liberation Serif"}), 150);
  EXPECT_TRUE(IsNeverWrong(answers));
  EXPECT_LE(std::ranges::count(answers, std::optional<int>()), 1);
}

// Five lines a staff apart, with notes on them: heads, and stems that rise on the right or hang on the left.
void DrawStaves(Image& page, int top, int bottom) {
  constexpr int kGap = 16, kStaff = 9 * kGap, kMargin = 60, kNoteSpacing = 70;
  uint32_t hash = 1;
  for (int staff = top; staff + 5 * kGap < bottom; staff += kStaff) {
    for (int line = 0; line < 5; ++line) {
      std::fill(page.Row(staff + line * kGap).begin() + kMargin, page.Row(staff + line * kGap).end() - kMargin,
                sim::kBlack);
    }
    for (int x = 2 * kMargin; x < page.Width() - 2 * kMargin; x += kNoteSpacing) {
      hash = hash * 1103515245 + 12345;
      const int step = hash >> 16 & 7, y = staff + (step - 1) * kGap / 2;
      for (int dy = -kGap / 2; dy <= kGap / 2; ++dy) {
        for (int dx = -kGap * 2 / 3; dx <= kGap * 2 / 3; ++dx) {
          if (dx * dx * 9 / 4 + dy * dy <= kGap * kGap / 4) page.Row(y + dy)[x + dx] = sim::kBlack;
        }
      }
      const bool isUp = step > 3;
      const int stemX = isUp ? x + kGap * 2 / 3 - 2 : x - kGap * 2 / 3;
      for (int dy = 0; dy < 3 * kGap; ++dy) {
        for (int dx = 0; dx < 3; ++dx) page.Row(isUp ? y - dy : y + dy)[stemX + dx] = sim::kBlack;
      }
    }
  }
}

// A title and the composer's name at the right under it say too little on their own: the staves have no text.
TEST_F(Orientation, DeclinesMusicUnderNoMoreThanATitleAndAName) {
  const auto titled = [](std::wstring_view title, const char* face) {
    Image page(1700, 2200);
    const int pixels = 60, width = title.size() * pixels / 2;
    Paste(page, SetText(title, 1500, 2 * pixels, {.pixels = pixels, .face = face}).Cropped({0, 0, width, 2 * pixels}),
          100, 150);
    Paste(page, SetText(L"Edmund Locke ", 420, 60, {.pixels = 34, .face = face}).Cropped({0, 0, 220, 60}), 1200, 270);
    DrawStaves(page, 450, 2100);
    return page;
  };
  for (const char* face : {"Liberation Serif", "DejaVu Sans"}) {
    EXPECT_EQ(Recognize(titled(L"Hold Fast the Little Boat ", face), 300), kAllDeclined) << face;
  }
}

TEST_F(Orientation, DeclinesPagesWithLittleOrNoText) {
  const Image pages[] = {Image(1, 1),
                         Image(kWidth, kHeight),
                         Image(kWidth, kHeight, sim::kBlack),
                         RandomImage(kWidth, kHeight).Reduced(1, 90),
                         sim::Original::Blocks(1, {4, 3}).View(200),
                         SetText(kEnglish, 260, 60)};
  for (const Image& page : pages) EXPECT_EQ(Recognize(page), kAllDeclined) << &page - pages;
}

TEST_F(Orientation, GoesByTheMainTextAndDeclinesWhenThereIsNone) {
  const Image text = SetText(kEnglish, kHeight, kHeight, {.pixels = 22, .face = "Liberation Sans"});
  Image page(2 * kHeight, kHeight);
  Paste(page, text, 0, 0);
  Paste(page, text.Cropped({0, 0, kHeight, 66}).Turned(90), kHeight, 0);
  EXPECT_EQ(Recognize(page), kAllRight);
  for (const int turn : {90, 180}) {
    Paste(page, text.Turned(turn), kHeight, 0);
    EXPECT_EQ(Recognize(page), kAllDeclined) << turn;
  }
}

TEST_F(Orientation, RefusesUnsoundRequests) {
  const GuardedBuffer lines(4 * 10);
  const void* image = lines.Data();
  const zelrdd::Request unsound[] = {{nullptr, 4, 32, 10, 300},      {image, 4, 0, 10, 300},
                                     {image, 4, 32, 0, 300},         {image, 4, 33, 10, 300},
                                     {image, 4, 32, 11, 300},        {image, 1 << 16, 32, 1 << 16, 300},
                                     {image, 4, UINT32_MAX, 10, 300}};
  int angle = 0;
  for (const zelrdd::Request& request : unsound) {
    EXPECT_EQ(m_recognize(&request, &angle), zelrdd::kRefused) << &request - unsound;
  }
  const zelrdd::Request sound{image, 4, 32, 10, 300};
  EXPECT_EQ(m_recognize(nullptr, &angle), zelrdd::kRefused);
  EXPECT_EQ(m_recognize(&sound, nullptr), zelrdd::kRefused);
}

}  // namespace
