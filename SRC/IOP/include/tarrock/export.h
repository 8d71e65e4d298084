/*
 * Exports the library's classes while tarrock_EXPORTS is defined, and imports them everywhere
 * else.
 */
#pragma once

#ifdef tarrock_EXPORTS
#define TARROCK_API __declspec(dllexport)
#else
#define TARROCK_API __declspec(dllimport)
#endif
