#include "common/split_tokens.h"

#include <cstring>

namespace {

template <typename OnCharacter, typename OnDelimiter>
void Walk(const char* text, const char* delimiters, OnCharacter onCharacter, OnDelimiter onDelimiter) {
  for (bool quoted = false; *text; ++text) {
    if (*text == '"') {
      quoted = !quoted;
    } else if (!quoted && std::strchr(delimiters, *text)) {
      onDelimiter();
    } else {
      onCharacter(*text);
    }
  }
}

}  // namespace

char** SplitTokens(const char* text, const char* delimiters, int* count) {
  int tokens = 1;
  Walk(
      text, delimiters, [](char) {}, [&] { ++tokens; });

  auto** block = static_cast<char**>(std::calloc((tokens + 1) * sizeof(char*) + std::strlen(text) + tokens + 1, 1));
  if (!block) return nullptr;
  char* next = reinterpret_cast<char*>(block + tokens + 1);
  char** token = block;
  *token = next;
  Walk(
      text, delimiters, [&](char c) { *next++ = c; }, [&] { *++token = ++next; });
  if (count) *count = tokens;
  return block;
}
