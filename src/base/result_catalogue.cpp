/*
 * Looks up a methodology's result files and builds their names; 1 and 3 share one list, and an
 * unknown code gives an empty span.
 */
#include "base/result_catalogue.h"

namespace calvora {

std::span<const ResultFileEntry> resultCatalogueOf(int methodology) {
  switch (methodology) {
    case 1:
    case 3:
      return kFineGridResultCatalogue;
    case 2:
      return kExplicitResultCatalogue;
    case 4:
      return kPhysicalResultCatalogue;
    default:
      return {};
  }
}

std::string resultFileName(std::string_view name) {
  std::string file = "2D_";
  file += name;
  file += ".csv";
  return file;
}

}  // namespace calvora
