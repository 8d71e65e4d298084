#include <gtest/gtest.h>

#include <numeric>

#include "common/trace.h"
#include "diagnostics/data_pipe.h"
#include "diagnostics/message_text.h"
#include "diagnostics/test_console.h"
#include "harness/twain_client.h"
#include "win/file.h"

namespace {

TEST(MessageText, NamesTheMessagesThatItKnows) {
  EXPECT_EQ(DescribeMessage({nullptr, WM_PAINT, 1, -1, 0, {}}), "MSG WM_PAINT        -> 00000000 00000001 ffffffff");
  EXPECT_EQ(DescribeMessage({nullptr, 0xC123, 0, 0, 0, {}}), "MSG 00000000000c123 -> 00000000 00000000 00000000");
}

TEST(DataPipe, CarriesBytesInOrderOnceAConsumerIsThere) {
  std::vector<uint8_t> sent(20'000), taken(sent.size() + 1);
  std::iota(sent.begin(), sent.end(), 0);
  TwDataPipe pipe;
  win::Thread producer;
  producer.Start([&] { pipe.Append(sent); });
  EXPECT_FALSE(pipe.WaitForData());
  pipe.AttachConsumer();
  producer.Join();

  EXPECT_TRUE(pipe.WaitForData());
  EXPECT_EQ(pipe.Take(taken), TwDataPipe::kTooFewBytes);
  taken.pop_back();
  EXPECT_EQ(pipe.Take(std::span(taken).first(7)), TwDataPipe::kDone);
  EXPECT_EQ(pipe.Take(std::span(taken).subspan(7)), TwDataPipe::kDone);
  EXPECT_EQ(taken, sent);
  EXPECT_EQ(pipe.Length(), 0);
}

TEST(DataPipe, AbortFreesAProducerThatHasNoConsumer) {
  TwDataPipe pipe;
  int result = TwDataPipe::kDone;
  win::Thread producer;
  producer.Start([&] { result = pipe.Append({}); });
  pipe.Abort();
  producer.Join();
  EXPECT_EQ(result, TwDataPipe::kClosed);
}

TEST(TestConsole, RunsTheLineAsItWasEdited) {
  const TwainClient twain;
  TW_IDENTITY source{};
  Session session(source);
  session.Attach(twain.Application(), source);
  const win::OwnedWindow console(OpenTestConsole(session));
  ASSERT_TRUE(console);
  const auto wakesApplication = [&](std::string_view typed) {
    for (const char character : typed) SendMessageA(console.Get(), WM_CHAR, character, 0);
    MSG message;
    return PeekMessageA(&message, twain.Window(), 0, 0, PM_REMOVE) != FALSE;
  };
  EXPECT_FALSE(wakesApplication("quiz\r"));
  EXPECT_TRUE(wakesApplication("junk\x1bQUIz\bt now\r"));

  TraceSaveToFile("console.txt");
  EXPECT_EQ(win::ReadWholeFile("console.txt"), "% quiz\r\nBogus command!\r\n% QUIt now\r\n% \r\n");
}

}  // namespace
