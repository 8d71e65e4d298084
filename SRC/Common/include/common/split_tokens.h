// Cuts a text into tokens.
#pragma once

#include <cstdlib>
#include <memory>

// Every delimiter character separates, except within double quotes, which are dropped; a quote that is not closed
// runs to the end. The result is one block for `free`: a null-terminated array of pointers, then the tokens.
// Null when there is no memory.
char** SplitTokens(const char* text, const char* delimiters, int* count);

struct FreeTokens {
  void operator()(char** tokens) const { std::free(tokens); }
};
using Tokens = std::unique_ptr<char*[], FreeTokens>;
