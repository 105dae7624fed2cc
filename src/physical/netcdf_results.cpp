/*
 * Writes the hourly states of a run into a NetCDF-4 file as time by distance arrays, one per entry
 * of kVariables. The constructor defines the whole file and writes the configuration and
 * distances; record() then fills one time row per kept hour, and finish() closes the file and
 * renames it into place. Errors from the library calls that build and fill the file pass through
 * check(), which keeps the first one in failure_: the constructor throws it, record() stops
 * writing and finish() returns false. Until the rename, the destructor removes the temporary file.
 */
#include "physical/netcdf_results.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "base/input_error.h"
#include "physical/daily_summary.h"
#include "physical/netcdf_library.h"

namespace calvora {

namespace {

struct ResultVariable {
  const char* name;
  const char* longName;
  const char* units;
  // Reads one cell's number out of a column; node is an index into the column's own arrays, not a
  // position among the output cells.
  double (*value)(const PhysicalColumn& column, std::size_t node);
};

// The position in this table links an entry to its variable id: the constructor pushes ids in this
// order and record() looks them up by the same index. The array size must match the number of
// entries, since a larger one would leave null names and functions at the end.
constexpr std::array<ResultVariable, 11> kVariables = {{
    {"temperature", "water temperature", "degree_Celsius",
     [](const PhysicalColumn& c, std::size_t i) { return c.temperature[i]; }},
    {"depth", "water depth (Manning's normal depth)", "m",
     [](const PhysicalColumn& c, std::size_t i) { return c.hydraulics.depth[i]; }},
    {"velocity", "mean flow velocity", "m s-1",
     [](const PhysicalColumn& c, std::size_t i) { return c.hydraulics.velocity[i]; }},
    {"top_width", "width of the water surface", "m",
     [](const PhysicalColumn& c, std::size_t i) { return c.hydraulics.topWidth[i]; }},
    {"net_heat_flux", "net heat flux into the water per water surface", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].total(); }},
    {"shortwave", "net shortwave radiation absorbed by the water", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].shortwave; }},
    {"longwave", "net longwave radiation into the water", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].longwave; }},
    {"latent", "latent heat flux into the water (evaporation)", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].latent; }},
    {"sensible", "sensible heat flux into the water", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].sensible; }},
    {"bed_conduction", "heat conducted from the bed into the water", "W m-2",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].bedConduction; }},
    {"shade", "share of the direct beam kept from the water", "1",
     [](const PhysicalColumn& c, std::size_t i) { return c.fluxes[i].shade; }},
}};

int putText(int file, int variable, const char* name, const std::string& text) {
  return netcdfLibrary().putText(file, variable, name, text.size(), text.c_str());
}

// "hours since YYYY-MM-DD HH:00:00" of the run's start in UTC.
std::string timeUnits(const ConfigFile& config) {
  const auto local = calendarDay(config.startDate()) + std::chrono::hours(config.startHour());
  // Local time less the zone's offset is UTC: a start on 20240101 at hour 0 with timeZone 1 gives
  // 2023-12-31 23:00.
  const auto utc = local - std::chrono::hours(config.timeZone());
  // floor rounds towards earlier days even before 1970, so the hour left over stays within 0 to
  // 23.
  const auto day = std::chrono::floor<std::chrono::days>(utc);
  const std::chrono::year_month_day ymd(day);
  const auto hour = std::chrono::duration_cast<std::chrono::hours>(utc - day).count();
  char text[64];
  std::snprintf(text, sizeof text, "hours since %04d-%02u-%02u %02lld:00:00", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<long long>(hour));
  return text;
}

}  // namespace

NetcdfResultSink::NetcdfResultSink(const std::string& path, const ConfigFile& config, std::vector<std::size_t> nodes,
                                   const Series& distances, std::size_t hours, std::size_t every)
    : path_(path),
      temporaryPath_(path + ".tmp"),
      removedOnTermination_(std::in_place, temporaryPath_),
      nodes_(std::move(nodes)),
      every_(every) {
  const NetcdfLibrary& nc = netcdfLibrary();
  const int created = nc.create(temporaryPath_.c_str(), NC_CLOBBER | NC_NETCDF4, &file_);
  if (created != NC_NOERR) {
    file_ = -1;
    throw InputError("The NetCDF file " + path_ + " could not be created: " + nc.errorText(created) + ".");
  }
  // Rounds up because hour 0 is kept: 25 hours with every = 6 give (25 + 5) / 6 = 5 columns, for
  // hours 0, 6, 12, 18 and 24. every must be at least 1.
  const std::size_t columns = (hours + every - 1) / every;
  int timeDimension = -1, distanceDimension = -1, distanceVariable = -1;
  check(nc.defineDimension(file_, "time", columns, &timeDimension), "define time");
  check(nc.defineDimension(file_, "distance", nodes_.size(), &distanceDimension), "define distance");
  check(nc.defineVariable(file_, "time", NC_DOUBLE, 1, &timeDimension, &timeVariable_), "define time");
  check(putText(file_, timeVariable_, "standard_name", "time"), "describe time");
  check(putText(file_, timeVariable_, "long_name", "time of the state"), "describe time");
  check(putText(file_, timeVariable_, "units", timeUnits(config)), "describe time");
  check(putText(file_, timeVariable_, "calendar", "standard"), "describe time");
  check(nc.defineVariable(file_, "distance", NC_DOUBLE, 1, &distanceDimension, &distanceVariable), "define distance");
  check(putText(file_, distanceVariable, "long_name", "distance of the cell centre downstream of the upstream end"),
        "describe distance");
  check(putText(file_, distanceVariable, "units", "m"), "describe distance");
  check(putText(file_, distanceVariable, "axis", "X"), "describe distance");
  const int dimensions[] = {timeDimension, distanceDimension};
  // One chunk holds one time row, which is what record() writes at once for a variable. Chunk
  // lengths must be positive, so an empty node list still gets 1.
  const std::size_t chunk[] = {1, nodes_.empty() ? 1 : nodes_.size()};
  for (const ResultVariable& v : kVariables) {
    int id = -1;
    check(nc.defineVariable(file_, v.name, NC_DOUBLE, 2, dimensions, &id), v.name);
    check(nc.defineChunking(file_, id, NC_CHUNKED, chunk), v.name);
    // A column is written once: a cache of a few chunks keeps memory flat.
    check(nc.setChunkCache(file_, id, 4 * chunk[1] * sizeof(double), 4, 1.0f), v.name);
    check(putText(file_, id, "long_name", v.longName), v.name);
    check(putText(file_, id, "units", v.units), v.name);
    // Pushed even when a definition failed, so the ids stay aligned with kVariables; the failure
    // is thrown below before an id is used for data.
    variables_.push_back(id);
  }
  check(putText(file_, NC_GLOBAL, "Conventions", "CF-1.8"), "describe the file");
  check(putText(file_, NC_GLOBAL, "title", "Calvora physical heat transport (methodology 4)"), "describe the file");
  check(putText(file_, NC_GLOBAL, "source", "calvora"), "describe the file");
  // An element's settings become global text attributes, their names joined from config, the
  // element and the setting with underscores, so settings of the same name in two elements stay
  // apart.
  const auto describe = [&](const char* element, const std::vector<std::pair<std::string, std::string>>& attributes) {
    for (const auto& [name, value] : attributes) {
      check(putText(file_, NC_GLOBAL, ("config_" + std::string(element) + "_" + name).c_str(), withoutQuotes(value)),
            "write the configuration");
    }
  };
  for (const ConfigElement& element : configElements()) {  // the sections, then the optional elements
    const std::string name(element.name);
    if (element.section) {
      describe(name.c_str(), config.attributes(*element.section));
    } else if (const auto options = config.optionalElementAttributes(name)) {
      describe(name.c_str(), *options);
    }
  }
  check(nc.endDefinitions(file_), "define the file");
  if (!nodes_.empty()) {
    Series d(nodes_.size());
    // distances runs parallel to the output cells: entry k belongs to nodes_[k], not to model cell
    // k.
    for (std::size_t k = 0; k < nodes_.size(); ++k) d[k] = distances[k];
    check(nc.putVariable(file_, distanceVariable, d.data()), "write the distances");
  }
  // The destructor does not run for a constructor that throws, so the file is closed and removed
  // here.
  if (!failure_.empty()) {
    nc.close(file_);
    file_ = -1;
    std::filesystem::remove(temporaryPath_);
    throw InputError("The NetCDF file " + path_ + " could not be set up: " + failure_ + ".");
  }
  buffer_.resize(nodes_.size());
}

NetcdfResultSink::~NetcdfResultSink() {
  if (file_ >= 0) netcdfLibrary().close(file_);
  if (!removedOnTermination_) return;  // renamed into place
  std::error_code ignored;
  std::filesystem::remove(temporaryPath_, ignored);
}

void NetcdfResultSink::check(int status, const char* what) {
  const NetcdfLibrary& nc = netcdfLibrary();
  if (status != NC_NOERR && failure_.empty()) failure_ = std::string(what) + ": " + nc.errorText(status);
}

void NetcdfResultSink::record(const PhysicalColumn& column) {
  const NetcdfLibrary& nc = netcdfLibrary();
  if (column.hour % every_ != 0 || !failure_.empty()) return;
  // Hour 12 with every = 6 goes to row 2. The row comes from the hour, not from a count of calls,
  // so it does not depend on which columns came before.
  const std::size_t c = column.hour / every_;
  const double time = static_cast<double>(column.hour);
  check(nc.putValue(file_, timeVariable_, &c, &time), "write a time");
  const std::size_t start[] = {c, 0};
  const std::size_t count[] = {1, nodes_.size()};
  for (std::size_t v = 0; v < kVariables.size(); ++v) {
    // Gathers the scattered output cells into one contiguous row, as putSlab needs; buffer_ is
    // reused for each variable.
    for (std::size_t k = 0; k < nodes_.size(); ++k) buffer_[k] = kVariables[v].value(column, nodes_[k]);
    check(nc.putSlab(file_, variables_[v], start, count, buffer_.data()), kVariables[v].name);
  }
}

bool NetcdfResultSink::finish() {
  const NetcdfLibrary& nc = netcdfLibrary();
  if (file_ < 0) return false;
  // Closing can report errors of data still buffered, so its status is checked before the rename.
  check(nc.close(file_), "close the file");
  file_ = -1;
  if (!failure_.empty()) return false;
  std::error_code error;
  std::filesystem::rename(temporaryPath_, path_, error);
  if (error) {
    failure_ = "rename: " + error.message();
    return false;
  }
  // Released only after the rename worked; until then the destructor must find it set to remove
  // the temporary file.
  removedOnTermination_.reset();
  return true;
}

}  // namespace calvora
