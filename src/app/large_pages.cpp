#include "app/large_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace calvora {

void adviseLargePagesForHeap() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
  // Each growth of the heap reserves this much beyond the request, and no more than
  // this is handed back, so the advised range stays the top of the heap.
  constexpr int kReserve = 1 << 30;
  // Where the kernel charges every reserved byte (strict overcommit), a reserve would
  // take memory from the run; there the heap is left as it is.
  if (std::FILE* policy = std::fopen("/proc/sys/vm/overcommit_memory", "r")) {
    const int mode = std::fgetc(policy);
    std::fclose(policy);
    if (mode == '2') return;
  }
  if (mallopt(M_TOP_PAD, kReserve) == 0 || mallopt(M_TRIM_THRESHOLD, kReserve) == 0) return;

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
  if (after <= before || after - before < static_cast<uintptr_t>(kReserve)) return;

  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t start = (before + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
#endif
}

}  // namespace calvora
