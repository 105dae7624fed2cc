// Large pages for the heap. The result and geometry matrices hold one row per node, and
// the flux operations and schemes walk them a column at a time, one element per row:
// with small pages nearly every element of a column lies on a page of its own, and the
// walk waits on address translation rather than on arithmetic.
#pragma once

namespace calvora {

// Reserves address space at the top of the heap (1 GiB, or a quarter of what an
// address-space limit leaves, none below 32 MiB) and asks the kernel to back what the
// heap grows into with large pages where it offers them. A request the heap cannot
// meet with the reserve is retried without it, so the advice never makes a run fail.
// Call once, before the large allocations. Changes no value the program computes;
// does nothing on platforms without the advice.
void adviseLargePagesForHeap();

}  // namespace calvora
