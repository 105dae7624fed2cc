// The report knows every result file the schemes' catalogue declares, under the same
// name and unit: a file added to a scheme's catalogue and not to the report fails here.
#include "report/run_results.h"

#include <gtest/gtest.h>

#include <string>

#include "base/result_catalogue.h"

namespace calvora {
namespace {

TEST(RunResults, EveryCataloguedFileIsAKindTheReportShows) {
  for (int methodology = 1; methodology <= 4; ++methodology) {
    for (const ResultFileEntry& entry : resultCatalogueOf(methodology)) {
      SCOPED_TRACE(std::string(entry.name) + ", methodology " + std::to_string(methodology));
      const ResultKind* found = nullptr;
      for (const ResultKind& kind : resultKinds()) {
        if (kind.name == entry.name) found = &kind;
      }
      ASSERT_NE(found, nullptr) << "the report does not recognise " << resultFileName(entry.name);
      EXPECT_EQ(found->unit, entry.unit);
      EXPECT_EQ(found->quantity.rfind(std::string(entry.quantity), 0), 0u) << found->quantity;
    }
  }
}

}  // namespace
}  // namespace calvora
