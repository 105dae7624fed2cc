// The memory a run will need against the memory the process may use. A scheme
// estimates the bytes of the matrices it keeps before it sizes them and calls
// requireMemory, which refuses the run (InputError naming the estimate and the limit)
// when the estimate exceeds the physical memory, the address-space limit (RLIMIT_AS)
// or the memory limit of the process's control group (cgroup v2 memory.max, v1
// memory.limit_in_bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "markup/config_file.h"
#include "model/run_settings.h"

namespace calvora {

struct MemoryLimits {
  std::optional<uint64_t> physical;      // installed memory
  std::optional<uint64_t> addressSpace;  // soft RLIMIT_AS ("ulimit -v")
  std::optional<uint64_t> controlGroup;  // the smallest limit of the cgroup and its parents
};

// The limits of this process now.
MemoryLimits processMemoryLimits();

// The control-group limit from the texts of /proc/self/cgroup and /proc/self/mountinfo,
// reading the limit files under the mount points these name; none when no limit is set.
std::optional<uint64_t> controlGroupMemoryLimit(std::string_view cgroupText, std::string_view mountInfoText);

// Throws InputError when bytes exceeds a limit: "<description> need an estimated ...".
void requireMemory(uint64_t bytes, const std::string& description, const MemoryLimits& limits);
void requireMemory(uint64_t bytes, const std::string& description);  // the process's limits

// Bytes of the matrices that a run keeps at its peak (0 for a wrong methodology code):
// the per-node series of the reach and the scheme, and the result matrices: nodes ×
// time steps doubles for the temperature and total flux of the fine-grid schemes, the
// two per-minute and two per-hour matrices of the explicit one; for the physical scheme
// the per-node series only (its own check estimates its cells and result store).
uint64_t runMemoryEstimate(const ConfigFile& config, std::optional<Methodology> methodology);

// Estimates a run's matrices and refuses it where they do not fit (before set-up).
void requireMemoryForRun(const ConfigFile& config, std::optional<Methodology> methodology);

}  // namespace calvora
