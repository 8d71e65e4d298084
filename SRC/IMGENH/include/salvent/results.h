// The result codes of image enhancement: its own small ones, and the imaging layer's statuses from 8001 up.
#pragma once

constexpr int ENH_OK = 0;
constexpr int ENH_E_ALLOCATION = 6;
constexpr int ENH_E_BINARIZE_START = 7;
constexpr int ENH_E_BINARIZE = 8;
constexpr int ENH_E_SCALE = 9;

constexpr unsigned IMG_OK = 0;
constexpr unsigned IMG_E_NO_ACCESS = 8001;
constexpr unsigned IMG_E_UNSUPPORTED = 8011;
constexpr unsigned IMG_E_BAD_ARGUMENT = 8012;
constexpr unsigned IMG_E_BAD_CHANNEL = 8013;
constexpr unsigned IMG_E_BAD_SHAPE = 8014;
constexpr unsigned IMG_E_BAD_SIZE = 8018;
constexpr unsigned IMG_E_NO_MEMORY = 8022;
constexpr unsigned IMG_E_BAD_HANDLE = 8023;
constexpr unsigned IMG_E_BAD_CLASS = 8024;
constexpr unsigned IMG_E_BAD_ROW = 8025;
constexpr unsigned IMG_E_BAD_PROPERTY = 8026;
constexpr unsigned IMG_E_FIRST_RESERVED = 8027;
constexpr unsigned IMG_E_UNKNOWN = 8063;
