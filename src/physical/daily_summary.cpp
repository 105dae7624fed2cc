/*
 * Sums hourly temperature columns into one running day and turns each finished day into CSV lines.
 * record() adds a column to the minimum, maximum and sum of its day, and calls writeDay() first
 * when the column belongs to another day; finish() writes the day still open, then renames the
 * temporary file. Columns must arrive in time order, because one day's sums are held at a time. If
 * finish() is not reached or fails, the destructor removes the temporary file.
 */
#include "physical/daily_summary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/result_file.h"
#include "markup/config_attributes.h"

namespace calvora {

namespace {

std::string dateText(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace

std::chrono::sys_days calendarDay(int32_t yyyymmdd) {
  // 20240229 splits into 2024, 2 and 29; ok() then accepts the leap day, while 20230229 is
  // refused.
  const std::chrono::year_month_day ymd{std::chrono::year(yyyymmdd / 10000),
                                        std::chrono::month(static_cast<unsigned>(yyyymmdd / 100 % 100)),
                                        std::chrono::day(static_cast<unsigned>(yyyymmdd % 100))};
  if (yyyymmdd <= 0 || !ymd.ok()) {
    throw InputError("The start date (" + positionWords(Setting::startDate) + ") is " + std::to_string(yyyymmdd) +
                     "; the daily summary needs a date written YYYYMMDD.");
  }
  return std::chrono::sys_days(ymd);
}

// The initialisers parse the date before the body opens the file, so an invalid date throws
// without leaving a temporary file behind.
DailySummarySink::DailySummarySink(const std::string& outputFolder, std::vector<std::size_t> nodes, Series distances,
                                   int32_t startDate, int32_t startHour)
    : path_(joinPath(resultFolderPath(outputFolder), "Daily_Summary.csv")),
      temporaryPath_(path_ + ".tmp"),
      removedOnTermination_(std::in_place, temporaryPath_),
      nodes_(std::move(nodes)),
      distances_(std::move(distances)),
      startDay_(calendarDay(startDate)),
      startHour_(startHour) {
  file_.open(temporaryPath_, std::ios::binary | std::ios::trunc);
  if (!file_) throw InputError("The daily summary " + path_ + " could not be opened for writing.");
  file_ << "date,distance_m,hours,min_C,mean_C,max_C,max7_mean_C\n";
}

DailySummarySink::~DailySummarySink() {
  if (!removedOnTermination_) return;  // renamed into place
  file_.close();
  std::error_code ignored;
  std::filesystem::remove(temporaryPath_, ignored);
}

void DailySummarySink::record(const PhysicalColumn& column) {
  const long hour = startHour_ + static_cast<long>(column.hour);
  // The division rounds down, so hours before the start day's midnight fall in earlier days: 23
  // gives day 0, 24 gives 1, -1 and -24 give -1, -25 gives -2.
  const long day = hour >= 0 ? hour / 24 : -((-hour + 23) / 24);
  if (hours_ == 0 || day != day_) {
    if (hours_ > 0) writeDay();
    day_ = day;
    hours_ = 0;
    const std::size_t n = nodes_.size();
    minimum_.assign(n, std::numeric_limits<double>::infinity());
    maximum_.assign(n, -std::numeric_limits<double>::infinity());
    sum_.assign(n, 0.0);
  }
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    const double t = column.temperature[nodes_[k]];
    minimum_[k] = std::min(minimum_[k], t);
    maximum_[k] = std::max(maximum_[k], t);
    sum_[k] += t;
  }
  ++hours_;
}

void DailySummarySink::writeDay() {
  maxima_.push_back(maximum_);
  // The window counts written days, so a first day of a few hours still takes one of the seven
  // places.
  if (maxima_.size() > 7) maxima_.erase(maxima_.begin());
  const std::string date = dateText(startDay_ + std::chrono::days(day_));
  const auto number = [](double v) { return numberText(v); };
  for (std::size_t k = 0; k < nodes_.size(); ++k) {
    file_ << date << ',' << number(distances_[k]) << ',' << hours_ << ',' << number(minimum_[k]) << ','
          << number(sum_[k] / hours_) << ',' << number(maximum_[k]) << ',';
    if (maxima_.size() == 7) {
      double sum = 0.0;
      for (const Series& m : maxima_) sum += m[k];
      file_ << number(sum / 7.0);
    }
    file_ << '\n';
  }
}

bool DailySummarySink::finish() {
  if (hours_ > 0) writeDay();
  hours_ = 0;
  file_.close();
  // Buffered lines may fail only when close() flushes them, so the stream is tested after it.
  if (!file_) return false;
  std::error_code error;
  std::filesystem::rename(temporaryPath_, path_, error);
  if (error) return false;
  removedOnTermination_.reset();
  return true;
}

}  // namespace calvora
