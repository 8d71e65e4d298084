// The token splitter, and the number formats that files and fields rely on.
#include "win/text.h"

#include <gtest/gtest.h>

#include <clocale>

#include "common/split_tokens.h"

namespace {

TEST(SplitTokens, SplitsAtEveryDelimiterOutsideQuotes) {
  const struct {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
  } cases[] = {
      {"", ";", {""}},
      {";word;", ";", {"", "word", ""}},
      {"one\r\ntwo", "\r\n", {"one", "", "two"}},
      {"a\"b c\"d e", " ", {"ab cd", "e"}},
      {"a \"never closed", " ", {"a", "never closed"}},
  };
  // Each delimiter character splits by itself, so a carriage return and line feed enclose an empty
  // token. Quotes are removed and join what touches them, and an unclosed quote runs to the end.
  for (const auto& [text, delimiters, wanted] : cases) {
    int count = 0;
    const Tokens tokens(SplitTokens(text, delimiters, &count));
    EXPECT_EQ(std::vector<std::string>(tokens.get(), tokens.get() + count), wanted);
    EXPECT_EQ(tokens[count], nullptr);
  }
}

TEST(Decimals, DoNotFollowTheHostsLocale) {
  // German uses a decimal comma, so code that followed the locale would misread 8.27.
  ASSERT_TRUE(std::setlocale(LC_ALL, "German"));
  EXPECT_EQ(win::ParseDecimal(" 8.27in"), 8.27);
  EXPECT_EQ(win::ParseDecimal("-1,50", ','), -1.5);
  EXPECT_EQ(win::ParseDecimal("1,50"), 1);
  EXPECT_EQ(win::FormatDecimal(8.496, 2), "8.50");
  // The locale belongs to the whole process and would otherwise leak into later tests.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(win::FormatDecimal(1.5, 2, ','), "1,50");
}

}  // namespace
