// The physical scheme's transport kernels are compiled for several vector widths, and
// the widest the processor offers is chosen as the program starts. The kernels use only
// elementwise additions, multiplications, divisions, comparisons, minima and sign
// operations (no contraction into fused multiply-adds, no reassociation: the build keeps
// -ffp-contract=off), each exact in IEEE arithmetic whatever the vector width, so every
// processor gets the same bits.
#pragma once

#define CALVORA_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
