/*
 * Replaces the C and C++ allocation functions so that each call is reported to the counter before
 * memory is requested. Operator new takes its memory from the malloc defined here, so one new adds
 * to both counts.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

// glibc's own allocator, which the replacements below hand every call to.
extern "C" {
// Calling these rather than malloc and its kin keeps the replacements from calling themselves.
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* p, size_t size) noexcept;

void* malloc(size_t size) noexcept {
  bench::AllocationCount::countMalloc();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  bench::AllocationCount::countMalloc();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
  bench::AllocationCount::countMalloc();
  return __libc_realloc(p, size);
}
}

namespace {

void* allocate(std::size_t size) {
  bench::AllocationCount::countNew();
  // malloc(0) may return null, which would look like a failure here, so size 0 asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
