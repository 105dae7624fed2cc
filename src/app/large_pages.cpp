#include "app/large_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#include <new>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace calvora {

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
namespace {

constexpr uint64_t kLargestReserve = uint64_t{1} << 30;
constexpr uint64_t kSmallestReserve = uint64_t{32} << 20;  // below this the advice is not worth it
constexpr int kDefaultPad = 128 * 1024;                    // the C library's own top pad and trim threshold

// Address space the process has mapped now, in bytes (0 where it cannot be read).
uint64_t mappedBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long pages = 0;
  const int read = std::fscanf(statm, "%lu", &pages);
  std::fclose(statm);
  return read == 1 ? uint64_t{pages} * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// The reserve: 1 GiB, but never more than a quarter of the address space the process
// may still map, so that the matrices of a run always find room beside it.
uint64_t reserveSize() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kLargestReserve;
  const uint64_t mapped = mappedBytes();
  if (mapped == 0 || limit.rlim_cur <= mapped) return 0;
  const uint64_t quarter = (limit.rlim_cur - mapped) / 4;
  return quarter < kLargestReserve ? quarter & ~((uint64_t{2} << 20) - 1) : kLargestReserve;
}

void restoreDefaultPad() {
  mallopt(M_TOP_PAD, kDefaultPad);
  mallopt(M_TRIM_THRESHOLD, kDefaultPad);
}

// A request the heap cannot meet with the reserve on top is retried once without it;
// only a request that fails then is reported as out of memory.
void dropReserveOnFailure() {
  restoreDefaultPad();
  std::set_new_handler(nullptr);
}

}  // namespace
#endif

void adviseLargePagesForHeap() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
  // Where the kernel charges every reserved byte (strict overcommit), a reserve would
  // take memory from the run; there the heap is left as it is.
  if (std::FILE* policy = std::fopen("/proc/sys/vm/overcommit_memory", "r")) {
    const int mode = std::fgetc(policy);
    std::fclose(policy);
    if (mode == '2') return;
  }
  const uint64_t reserve = reserveSize();
  if (reserve < kSmallestReserve) return;
  // Each growth of the heap reserves this much beyond the request, and no more than
  // this is handed back, so the advised range stays the top of the heap.
  if (mallopt(M_TOP_PAD, static_cast<int>(reserve)) == 0 ||
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(reserve)) == 0) {
    restoreDefaultPad();
    return;
  }

  // Blocks below the mapping threshold come from the free chunks and the top of the
  // heap; enough of them outgrow what is left and make the heap grow by the reserve now.
  const auto brk = [] { return reinterpret_cast<uintptr_t>(sbrk(0)); };
  const uintptr_t before = brk();
  void* blocks[64] = {};
  for (void*& block : blocks) {
    if (brk() != before) break;
    block = std::malloc(120 * 1024);
  }
  const uintptr_t after = brk();
  for (void* block : blocks) std::free(block);
  if (after <= before || after - before < reserve) {
    restoreDefaultPad();
    return;
  }
  std::set_new_handler(dropReserveOnFailure);

  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t start = (before + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
#endif
}

}  // namespace calvora
