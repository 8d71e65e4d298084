// What the strain tests and the other program that they start agree on.
#pragma once

// Set by the other program after each time it opened the source.
inline constexpr char kOpenedEvent[] = "Lumetra strain: another program opened the source";
