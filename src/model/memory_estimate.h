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

// Bytes a run adds at its peak to what the process holds when it is estimated (0 for a
// wrong methodology code): the per-node series of the reach and the scheme and the
// result matrices (nodes × time steps doubles for the temperature and total flux of the
// fine-grid schemes; the two per-minute and two per-hour matrices of the explicit one,
// with its tributaries on the unsteady grid and its series on the unsteady steps),
// taken 1.1 times, the margin of the measured peaks. For the physical scheme only the
// per-node series of the checks (its own check estimates its cells and result store).
uint64_t runMemoryEstimate(const ConfigFile& config, std::optional<Methodology> methodology);

// What the process holds now (its resident memory), 0 where it cannot be read.
uint64_t residentMemory();

// The resident memory and what is mapped besides (program, libraries, stack): the
// process's share of a run's peak before the run sizes anything.
uint64_t heldMemory();

// Estimates a run's peak (heldMemory() + runMemoryEstimate) and refuses it where it does
// not fit (before set-up).
void requireMemoryForRun(const ConfigFile& config, std::optional<Methodology> methodology);

// The message of an allocation that failed anyway: the estimate (none when it failed
// before the estimate was made) and the limits that are known.
std::string outOfMemoryText(std::optional<uint64_t> estimate, const MemoryLimits& limits);

}  // namespace calvora
