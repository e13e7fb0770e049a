// A base for the classes whose objects a large part makes and frees by the hundred thousand: their
// memory comes from the host's own blocks, where the objects made together lie together, rather than
// from the process's allocator. Derived classes are freed through a virtual destructor, so that the
// size given back is that of the whole object.
#pragma once

#include <cstddef>
#include <new>

#include "QRVTypes.h"

struct QRV_EXPORT QRVSmallObject {
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  // An over-aligned class would not fit the blocks' slots.
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
  }
  static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);
  }
};
