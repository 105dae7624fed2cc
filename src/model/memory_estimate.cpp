#include "model/memory_estimate.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/result_catalogue.h"
#include "model/grids.h"

namespace calvora {

namespace {

constexpr uint64_t kNoLimit = std::numeric_limits<uint64_t>::max();
// Matrices of nodes × time steps that a fine-grid run keeps: one per result file.
constexpr double kFineGridMatrices = static_cast<double>(kFineGridResultCatalogue.size());
// Doubles per node of the series every run keeps besides: the reach data, channel
// geometry, flows and forcing at the nodes, the fluxes of one step and the scheme's
// working vectors.
constexpr double kNodeSeries = 64.0;
// Per matrix row: the vector in the row table and the allocator's header of its block.
constexpr double kRowOverhead = 40.0;
// Doubles per unsteady step of the explicit scheme's series on its time grid (forcing,
// sun, time axis and the scheme's working series).
constexpr double kUnsteadyStepSeries = 32.0;
// The measured peaks of the example runs lie above what the estimate counts by the
// allocator's rounding and short-lived copies: the counted bytes are taken 1.1 times.
constexpr double kMargin = 1.1;
// Mapped but not resident when the estimate is made: the program and its libraries,
// the stack and the allocator's arenas (some 5 MiB in the example runs).
constexpr uint64_t kMappedBesides = uint64_t{8} << 20;

// A file that cannot be opened gives an empty string, in which the parser finds no lines and so no
// limit.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A limit file holds a number of bytes or "max"; v1 writes its "no limit" as a number
// near 2^63.
std::optional<uint64_t> limitInFile(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  if (!(in >> word) || word == "max") return std::nullopt;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tests for overflow before multiplying, as an unsigned product would wrap unnoticed. With
    // value 1844674407370955161 a digit 5 still fits and a digit 6 does not.
    if (value > (kNoLimit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // The cut at 2^62 lies well below the v1 "no limit" number and far above real memory sizes, so
  // the exact v1 number need not be known.
  if (value >= (uint64_t{1} << 62)) return std::nullopt;
  return value;
}

// Adjacent separators give an empty field, a trailing one gives none, and an empty line gives an
// empty vector; callers check the size before indexing.
std::vector<std::string> splitFields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

// The smallest limit in the limit files of cgroup path and its parents up to the mount.
std::optional<uint64_t> smallestLimitOnPath(const std::string& mountPoint, const std::string& mountRoot,
                                            std::string path, const char* file) {
  // A mount can expose only a subtree of the hierarchy. With root /a and group path /a/b, the
  // files lie under the mount point at /b, so the root is cut off first.
  if (mountRoot != "/") {
    if (path.rfind(mountRoot, 0) != 0) return std::nullopt;
    path.erase(0, mountRoot.size());
  }
  std::optional<uint64_t> smallest;
  while (true) {
    // For /a/b this reads the file in /a/b, then in /a, then at the mount point itself, where the
    // empty path ends the loop. A parent's limit binds its children too, hence the minimum. For
    // "/" the top file is read twice, which leaves the minimum unchanged.
    if (const auto limit = limitInFile(mountPoint + path + (path.empty() || path.back() != '/' ? "/" : "") + file)) {
      smallest = std::min(smallest.value_or(kNoLimit), *limit);
    }
    const std::size_t slash = path.find_last_of('/');
    if (path.empty() || slash == std::string::npos) break;
    path.erase(slash);
  }
  return smallest;
}

std::string sizeText(uint64_t bytes) {
  return std::to_string(bytes) + " bytes (" + numberText(static_cast<double>(bytes) / 1048576.0) + " MiB)";
}

}  // namespace

std::optional<uint64_t> controlGroupMemoryLimit(std::string_view cgroupText, std::string_view mountInfoText) {
  std::string v2Path, v1Path;
  bool hasV2 = false, hasV1 = false;
  std::istringstream cgroups{std::string(cgroupText)};
  for (std::string line; std::getline(cgroups, line);) {
    // hierarchy-id:controllers:path
    const std::size_t first = line.find(':');
    const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string hierarchy = line.substr(0, first);
    const std::string controllers = line.substr(first + 1, second - first - 1);
    // Splitting stops at the second colon, so a path that contains colons stays whole.
    const std::string path = line.substr(second + 1);
    // The v2 entry looks like "0::/app"; a v1 entry names its controllers, as in
    // "4:cpu,memory:/app".
    if (hierarchy == "0" && controllers.empty()) {
      v2Path = path, hasV2 = true;
    } else {
      for (const std::string& controller : splitFields(controllers, ',')) {
        if (controller == "memory") v1Path = path, hasV1 = true;
      }
    }
  }

  std::optional<uint64_t> smallest;
  const auto take = [&](std::optional<uint64_t> limit) {
    if (limit) smallest = std::min(smallest.value_or(kNoLimit), *limit);
  };
  std::istringstream mounts{std::string(mountInfoText)};
  for (std::string line; std::getline(mounts, line);) {
    // id parent major:minor root mount-point options [optional fields] - type source super-options
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos) continue;
    // The optional fields vary in number, so positions are counted from the line's start and again
    // from the separator, not across it.
    const std::vector<std::string> before = splitFields(line.substr(0, dash), ' ');
    const std::vector<std::string> after = splitFields(line.substr(dash + 3), ' ');
    if (before.size() < 5 || after.empty()) continue;
    const std::string& root = before[3];
    const std::string& mountPoint = before[4];
    // Both versions can be mounted side by side; take keeps the smaller limit of the two.
    if (after[0] == "cgroup2" && hasV2) take(smallestLimitOnPath(mountPoint, root, v2Path, "memory.max"));
    if (after[0] == "cgroup" && hasV1 && after.size() >= 3) {
      for (const std::string& option : splitFields(after[2], ',')) {
        if (option == "memory") take(smallestLimitOnPath(mountPoint, root, v1Path, "memory.limit_in_bytes"));
      }
    }
  }
  return smallest;
}

MemoryLimits processMemoryLimits() {
  MemoryLimits limits;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure, which the cast to unsigned would turn into an enormous size.
  if (pages > 0 && pageSize > 0) limits.physical = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
  rlimit addressSpace{};
  if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY) {
    limits.addressSpace = addressSpace.rlim_cur;
  }
  limits.controlGroup =
      controlGroupMemoryLimit(readText("/proc/self/cgroup"), readText("/proc/self/mountinfo"));
  return limits;
}

void requireMemory(uint64_t bytes, const std::string& description, const MemoryLimits& limits) {
  const struct {
    const std::optional<uint64_t>& limit;
    const char* name;
  } checks[] = {
      {limits.physical, "the physical memory of this machine"},
      {limits.addressSpace, "the address-space limit of the process (ulimit -v)"},
      {limits.controlGroup, "the memory limit of the process's control group"},
  };
  for (const auto& check : checks) {
    // An estimate equal to the limit passes. When several are exceeded, the message names the
    // first in the order of the table.
    if (check.limit && bytes > *check.limit) {
      throw InputError(description + " need an estimated " + sizeText(bytes) + ", more than " + check.name +
                       ", " + sizeText(*check.limit) + ".");
    }
  }
}

void requireMemory(uint64_t bytes, const std::string& description) {
  requireMemory(bytes, description, processMemoryLimits());
}

uint64_t runMemoryEstimate(const ConfigFile& config, std::optional<Methodology> methodology) {
  const double nodes = static_cast<double>(fineNodeCount(config));
  const double steps = config.timeStepCount();
  if (!methodology || nodes <= 0.0 || steps <= 0.0) return 0;
  const auto matrices = [](double count, double rows, double columns) {
    return count * rows * (columns * sizeof(double) + kRowOverhead);
  };
  double bytes = kNodeSeries * nodes * sizeof(double);
  if (methodology == Methodology::physical) {
    // The per-node series of the inputs' checks; the scheme's cells and result store
    // depend on its Physical_inputs and are estimated by its own check
    // (physical/physical_memory.h).
    return bytes >= 1.8e19 ? kNoLimit : static_cast<uint64_t>(bytes);
  }
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  if (!explicitScheme) bytes += matrices(kFineGridMatrices, nodes, steps);
  if (explicitScheme && config.distanceStep() > 0) {
    const double unsteadyNodes = unsteadyNodeCountFor(nodes, config.distanceStep());
    bytes += matrices(cataloguedMatrices(kExplicitResultCatalogue, ResultRows::node, ResultColumns::minute), nodes,
                      60.0 * steps) +
             matrices(cataloguedMatrices(kExplicitResultCatalogue, ResultRows::unsteadyNode, ResultColumns::timeStep),
                      unsteadyNodes, steps);
    // The two tributaries' discharge and temperature on [unsteady node][unsteady step],
    // and the series on the unsteady steps.
    const double dt = config.unsteadyTimeStep();
    const double unsteadySteps = dt > 0.0 ? 3600.0 * steps / dt + 1.0 : 0.0;
    bytes += matrices(2.0, unsteadyNodes, unsteadySteps) + kUnsteadyStepSeries * unsteadySteps * sizeof(double);
  }
  bytes *= kMargin;
  return bytes >= 1.8e19 ? kNoLimit : static_cast<uint64_t>(bytes);
}

uint64_t residentMemory() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? resident * static_cast<uint64_t>(page) : 0;
}

uint64_t heldMemory() { return residentMemory() + kMappedBesides; }

std::string outOfMemoryText(std::optional<uint64_t> estimate, const MemoryLimits& limits) {
  std::string known;
  const struct {
    const std::optional<uint64_t>& limit;
    const char* name;
  } checks[] = {
      {limits.physical, "the physical memory"},
      {limits.addressSpace, "the address-space limit (ulimit -v)"},
      {limits.controlGroup, "the control group's limit"},
  };
  for (const auto& check : checks) {
    if (check.limit) known += std::string(known.empty() ? "" : ", ") + check.name + " " + sizeText(*check.limit);
  }
  if (known.empty()) known = "no limit the system tells";
  if (!estimate) {
    return "The memory ran out (an allocation failed) while the inputs were read, before the run's memory was "
           "estimated; the limits: " + known + ".";
  }
  return "The run ran out of memory (an allocation failed) although its estimate, " + sizeText(*estimate) +
         ", lay within the limits: " + known + ". Raise the limit or give the run more memory.";
}

void requireMemoryForRun(const ConfigFile& config, std::optional<Methodology> methodology) {
  const bool physical = methodology == Methodology::physical;
  const char* scheme = methodology == Methodology::crankNicolson      ? "Crank-Nicolson"
                       : methodology == Methodology::explicitUnsteady ? "explicit"
                       : physical                                     ? "physical"
                                                                      : "Runge-Kutta";
  const std::string description = std::string("The matrices of this ") + scheme + " run (" +
                                  std::to_string(fineNodeCount(config)) + " nodes, " +
                                  std::to_string(config.timeStepCount()) + (physical ? " hours)" : " time steps)");
  requireMemory(heldMemory() + runMemoryEstimate(config, methodology), description);
}

}  // namespace calvora
