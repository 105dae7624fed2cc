// The results of a physical run as one NetCDF-4 file following the CF conventions (1.8),
// written column by column as the run goes, so that memory does not grow with the run:
// dimensions time (hours since the run's start, given in UTC) and distance (m, the output
// cells' centres); the water temperature, depth, velocity, top width, the beam's shade
// and every flux part with their units and long names; the run's configuration as global attributes
// (config_<element>_<attribute>). Written under "<name>.tmp", which a terminating signal
// removes, and renamed on finish.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/series.h"
#include "base/termination.h"
#include "inputs/model_inputs.h"  // ConfigFile
#include "physical/physical_scheme.h"

namespace calvora {

class NetcdfResultSink : public PhysicalResultSink {
 public:
  // Creates the file for the hours 0, every, 2 every, ... below hours; throws InputError
  // naming the file when it cannot be created. The destructor removes the temporary file
  // unless finish() renamed it.
  NetcdfResultSink(const std::string& path, const ConfigFile& config, std::vector<std::size_t> nodes,
                   const Series& distances, std::size_t hours, std::size_t every);
  ~NetcdfResultSink() override;
  NetcdfResultSink(const NetcdfResultSink&) = delete;
  NetcdfResultSink& operator=(const NetcdfResultSink&) = delete;

  void record(const PhysicalColumn& column) override;
  // Closes the file and renames it into place. False (the reason in failure()) when a
  // write failed.
  bool finish();
  const std::string& failure() const { return failure_; }

 private:
  void check(int status, const char* what);

  std::string path_, temporaryPath_;
  std::optional<RemovedOnTermination> removedOnTermination_;  // until renamed into place
  int file_ = -1;
  std::vector<std::size_t> nodes_;
  std::size_t every_ = 1;
  std::vector<int> variables_;
  int timeVariable_ = -1;
  Series buffer_;
  std::string failure_;
};

}  // namespace calvora
