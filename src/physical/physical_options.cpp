/*
 * Reads the optional settings element into a PhysicalOptions and derives the number of cells from
 * the cell length. Each attribute's text loses its quotes, passes through a small reader for its
 * kind and then any range check of its own. Checks that involve several attributes wait until all
 * have been read. Every refusal is an InputError, so a returned value has passed all of these
 * checks.
 */
#include "physical/physical_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

namespace {

std::string where(const std::string& name, const std::string& value) {
  return std::string("The configuration's ") + kPhysicalOptionsElement + " attribute " + name + "=\"" + value + "\"";
}

// The whole text must be consumed, so "5m" and an empty value are refused. errno is cleared first
// because strtod leaves it alone on success and an old ERANGE would be taken for a new one. The
// isfinite test refuses "inf" and "nan", which strtod accepts.
double readNumber(const std::string& name, const std::string& value) {
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(begin, &end);
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(number)) {
    throw InputError(where(name, value) + " is not a number.");
  }
  return number;
}

double readPositive(const std::string& name, const std::string& value) {
  const double number = readNumber(name, value);
  if (!(number > 0.0)) throw InputError(where(name, value) + " must be above 0.");
  return number;
}

bool readYesNo(const std::string& name, const std::string& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  throw InputError(where(name, value) + " must be yes or no.");
}

std::string readFileName(const std::string& name, const std::string& value) {
  if (value.empty() || value.find('/') != std::string::npos) {
    throw InputError(where(name, value) + " must be a file name without a folder.");
  }
  return value;
}

}  // namespace

PhysicalOptions readPhysicalOptions(const ConfigFile& config) {
  PhysicalOptions options;
  const auto attributes = config.optionalElementAttributes(kPhysicalOptionsElement);
  // An absent element is not an error: the defaults of the struct stand.
  if (!attributes) return options;
  for (const auto& [name, quoted] : *attributes) {
    const std::string value = withoutQuotes(quoted);
    if (name == "cellLength") {
      options.cellLength = readPositive(name, value);
      if (!(options.cellLength >= 0.1 && options.cellLength <= 10000.0)) {
        throw InputError(where(name, value) + " must lie between 0.1 and 10000 m.");
      }
    } else if (name == "outputEvery") {
      const double every = readNumber(name, value);
      // The bounds are tested before the cast below, so the value fits int32_t; 2.5 fails the
      // trunc comparison.
      if (!(every >= 1.0 && every <= 1e6 && every == std::trunc(every))) {
        throw InputError(where(name, value) + " must be a whole number of hours from 1.");
      }
      options.outputEvery = static_cast<int32_t>(every);
    } else if (name == "outputSpacing") {
      options.outputSpacing = readPositive(name, value);
    } else if (name == "outputDistances") {
      // Splits on any run of white space and keeps the distances in the order written, duplicates
      // included.
      std::istringstream list(value);
      std::string item;
      while (list >> item) {
        const double d = readNumber(name, item);
        if (!(d >= 0.0)) throw InputError(where(name, value) + " holds " + item + "; distances are not below 0.");
        options.outputDistances.push_back(d);
      }
      // Reached when the value is blank, since the loop then reads no item.
      if (options.outputDistances.empty()) throw InputError(where(name, value) + " holds no distance.");
    } else if (name == "csv") {
      options.csv = readYesNo(name, value);
    } else if (name == "netcdf") {
      options.netcdfFile = readFileName(name, value);
    } else if (name == "dailySummary") {
      options.dailySummary = readYesNo(name, value);
    } else if (name == "sources") {
      options.sourcesFile = readFileName(name, value);
    } else {
      throw InputError(where(name, value) + " is not one of " + attributeNamesText(kPhysicalOptionsElement) + ".");
    }
  }
  // Tested after the loop because the attributes may come in any order.
  if (options.outputSpacing && !options.outputDistances.empty()) {
    throw InputError(std::string("The configuration's ") + kPhysicalOptionsElement +
                     " gives both outputSpacing and outputDistances; choose one.");
  }
  if (!options.csv && options.netcdfFile.empty() && !options.dailySummary) {
    throw InputError(std::string("The configuration's ") + kPhysicalOptionsElement +
                     " turns the CSV files off and asks for no NetCDF file and no daily summary: the run would "
                     "write no result.");
  }
  return options;
}

// Rounds down so that no centre lies beyond the last node, and adds one for the cell at 0. With
// 101 nodes and 30 m cells, 100 / 30 rounds down to 3, giving 4 cells centred at 0, 30, 60 and 90
// m. The caller must pass a cellLength above 0.
int32_t physicalCellCount(int32_t nodeCount, double cellLength) {
  if (nodeCount < 1) return 0;
  return static_cast<int32_t>(std::floor(static_cast<double>(nodeCount - 1) / cellLength)) + 1;
}

}  // namespace calvora
