#include "AllocationWatch.h"

#include <cstdlib>
#include <new>

// The program's allocation functions are replaced here, where nothing else is compiled, so that the
// compiler never pairs these allocations with the frees below.
namespace {
bool watching = false;
std::size_t largest = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (watching && size > largest) largest = size;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

AllocationWatch::AllocationWatch() {
  largest = 0;
  watching = true;
}
AllocationWatch::~AllocationWatch() { watching = false; }
std::size_t AllocationWatch::Largest() const { return largest; }
