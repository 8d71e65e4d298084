// What this process holds. The counts are taken by trying every handle that could exist, because Wine's counters
// (GetProcessHandleCount, GetGuiResources) always answer 0.
#pragma once

#include <cstddef>

int KernelHandleCount();
int ThreadCount();
int GdiObjectCount();
int UserObjectCount();  // windows, menus, icons and cursors

// Allocated and not freed, in all heaps of the process: exact to the byte, but blind to what is taken from the memory
// manager directly.
struct HeapUse {
  size_t heaps = 0;
  size_t bytes = 0;
  size_t blocks = 0;
};
HeapUse HeapInUse();
// Private memory that is committed and belongs to no heap: thread stacks, and whatever is taken from the memory
// manager directly. It moves by whole pages.
size_t CommittedOutsideHeaps();
// Everything but the libraries' own images: complete, but it moves in the steps by which a heap grows.
size_t CommittedBytes();
