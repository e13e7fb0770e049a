// The memory of the host's small objects: topology, geometry and journal entries, made and freed by the
// hundred thousand in a large part. Sizes are rounded up to classes of 16 bytes, each class keeps the
// slots freed in it for the next object of that class, and new slots are cut one after the other from
// large aligned blocks taken from the system, so that the objects made together (a cell, its domains,
// its curves) lie together. Blocks are never given back while the process lives; a freed slot serves
// the next object of its class. An object larger than the largest class, and every object of a build
// with the address sanitizer (which must see each object's use after its free and each leak), comes
// from the general allocator.
#pragma once

#include <cstddef>

// The address sanitizer tracks each allocation of the general allocator; slots of our own would hide
// a use after free and a leak of these objects from it.
#if defined(__SANITIZE_ADDRESS__)
#define QRV_OBJECT_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QRV_OBJECT_POOL_PLAIN 1
#endif
#endif

namespace QRVObjectPool {
// False where the general allocator serves every object.
#ifdef QRV_OBJECT_POOL_PLAIN
inline constexpr bool kOwnBlocks = false;
#else
inline constexpr bool kOwnBlocks = true;
#endif
// The largest size served from the blocks.
inline constexpr std::size_t kLargest = 512;
// The size of each block, that of a huge page of the processor, so that a block may be one page of the
// system's and one entry of the translation buffer.
inline constexpr std::size_t kBlock = std::size_t{2} << 20;

// Memory for an object of that size, aligned for any fundamental type. Throws std::bad_alloc when the
// system has none left.
void* Allocate(std::size_t size);
// Gives back what Allocate gave for the very same size.
void Free(void* memory, std::size_t size) noexcept;

// What the blocks hold, for tests and measurements: the bytes taken from the system and the bytes of the
// slots in use, both 0 where the general allocator serves every object.
struct Usage {
  std::size_t reserved = 0;
  std::size_t used = 0;
};
Usage CurrentUsage();
}  // namespace QRVObjectPool
