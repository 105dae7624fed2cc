// The text forms of physical parameters: a parameter file (what calvora --parameters
// reads and calvora-calibrate writes as its best values) and a NAME=VALUE assignment
// (calvora --set). A parameter file is comma-separated: the header name,value, then one
// parameter a line; blank lines and lines starting with # are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "physical/physical_parameters.h"

namespace calvora {

// Sets each parameter of the file's text on parameters, in file order. A missing header,
// a line without exactly two fields, a value that is not a number, a name given twice and
// every refusal of setPhysicalParameter throw InputError naming fileLabel and the line.
void parseParameterFile(std::string_view text, const std::string& fileLabel, PhysicalParameters& parameters);

// Reads the file at path and parses it; a file that cannot be read throws InputError.
void readParameterFile(const std::string& path, PhysicalParameters& parameters);

// Sets the parameter of "NAME=VALUE"; where names the source in messages (the option).
void parseParameterAssignment(std::string_view assignment, const std::string& where,
                              PhysicalParameters& parameters);

// The file text of the given values, every value with the 17 significant digits that
// read back to the same double, after the comment lines (each given without its "# ").
std::string parameterFileText(const std::vector<std::pair<std::string, double>>& values,
                              const std::vector<std::string>& comments);

// A number in full: 17 significant digits, read back to the same double.
std::string exactNumberText(double value);

// The number that the whole of text spells (spaces around it allowed); nothing otherwise.
std::optional<double> parseNumberText(std::string_view text);

}  // namespace calvora
