// Daily summaries of the water temperature per output cell, written as the run goes
// into Daily_Summary.csv: a header line, then per calendar day (on the configured clock)
// and per cell one line
//   date,distance_m,hours,min_C,mean_C,max_C,max7_mean_C
// over the hourly states that fall in the day (hours 0 to 23; the first and last days
// of a run may hold fewer, as `hours` says). max7_mean_C is the mean of the daily
// maxima of the day and the six days before it, empty until seven days have passed.
// Memory holds one day and seven maxima per cell, whatever the run's length. Written under
// "Daily_Summary.csv.tmp", which a terminating signal removes, and renamed on finish.
#pragma once

#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/series.h"
#include "base/termination.h"
#include "physical/physical_scheme.h"

namespace calvora {

class DailySummarySink : public PhysicalResultSink {
 public:
  // nodes: the output cells, distances their distances (m); the run starts at startHour
  // of startDate (YYYYMMDD). Opens the file's temporary name; throws InputError when it
  // cannot.
  DailySummarySink(const std::string& outputFolder, std::vector<std::size_t> nodes, Series distances,
                   int32_t startDate, int32_t startHour);
  // Removes the temporary file unless finish() renamed it (a run that failed part way).
  ~DailySummarySink() override;
  DailySummarySink(const DailySummarySink&) = delete;
  DailySummarySink& operator=(const DailySummarySink&) = delete;
  void record(const PhysicalColumn& column) override;
  // Writes the last day and renames the file into place; false when writing failed.
  bool finish();

 private:
  void writeDay();

  std::string path_, temporaryPath_;
  std::optional<RemovedOnTermination> removedOnTermination_;  // until renamed into place
  std::ofstream file_;
  std::vector<std::size_t> nodes_;
  Series distances_;
  std::chrono::sys_days startDay_;
  int32_t startHour_ = 0;
  long day_ = 0;  // days since the start day of the day being summed (hours_ > 0)
  int hours_ = 0;
  Series minimum_, sum_, maximum_;
  std::vector<Series> maxima_;  // the daily maxima of the last seven days, oldest first
};

// The calendar day of a YYYYMMDD date (InputError when it is no date).
std::chrono::sys_days calendarDay(int32_t yyyymmdd);

}  // namespace calvora
