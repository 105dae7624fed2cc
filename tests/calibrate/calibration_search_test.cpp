// The search on the twin experiment: from starts 35-40 % away it recovers the roughness
// factor, the canopy density and the wind coefficient a that made the observations
// within 10 % and fits them to within 0.02 K of their noise, in at most 300 evaluations;
// its limits and a stop request end it with the best so far.
#include "calibrate/calibration_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "calibrate/twin_reach.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

class TwinExperiment : public testing::WorkingFolderTest {
 protected:
  void SetUp() override {
    WorkingFolderTest::SetUp();
    noise_ = testing::writeTwinExperiment(work_.path(), 0.1, 20270104);
  }
  CalibrationModel model() {
    testing::SilentReporter silent;
    return CalibrationModel("config.xml", "obs.csv", Objective::allObservations,
                            readCalibratedParameters("params.csv"), {}, silent);
  }
  static SearchOptions options() {
    SearchOptions o;
    o.jobs = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    return o;
  }
  double noise_ = 0.0;
};

TEST_F(TwinExperiment, RecoversTheParametersThatMadeTheObservations) {
  const CalibrationModel twin = model();
  const SearchOutcome outcome = searchParameters(twin, options(), [](const auto&, std::size_t) {});
  const Evaluation& best = outcome.records[outcome.best].evaluation;
  ASSERT_LE(outcome.records.size(), 300u);
  EXPECT_EQ(outcome.ending, "converged");
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(best.values[k], testing::kTwinTruth[k], 0.1 * testing::kTwinTruth[k])
        << twin.parameters()[k].definition->name;
  }
  EXPECT_NEAR(noise_, 0.1, 0.01);  // 288 draws of sigma 0.1 K
  EXPECT_LE(best.rmse, noise_ + 0.02);
  EXPECT_EQ(best.pairs, 288);

  // One thread takes the same path: the threads only run ahead the points the method asks for.
  SearchOptions alone = options();
  alone.jobs = 1;
  const SearchOutcome sequential = searchParameters(twin, alone, [](const auto&, std::size_t) {});
  EXPECT_EQ(sequential.records.size(), outcome.records.size());
  EXPECT_EQ(sequential.records[sequential.best].evaluation.values, best.values);

  // Every value set was run once; the sensitivity brackets the best point.
  std::set<Series> seen;
  for (const EvaluationRecord& r : outcome.records) EXPECT_TRUE(seen.insert(r.evaluation.values).second);
  ASSERT_EQ(outcome.sensitivity.size(), 3u);
  for (const Sensitivity& s : outcome.sensitivity) {
    EXPECT_GE(s.lowerRmse, best.rmse) << s.parameter;
    EXPECT_GE(s.upperRmse, best.rmse) << s.parameter;
  }
}

TEST_F(TwinExperiment, LimitsAndAStopEndTheSearchWithTheBestSoFar) {
  const CalibrationModel twin = model();
  SearchOptions limited = options();
  limited.maxEvaluations = 12;
  const SearchOutcome capped = searchParameters(twin, limited, [](const auto&, std::size_t) {});
  EXPECT_EQ(capped.records.size(), 12u);  // 6 for the search, 6 for the sensitivity
  EXPECT_EQ(capped.ending, "ended at the evaluation limit (12)");
  EXPECT_EQ(capped.sensitivity.size(), 3u);

  SearchOptions brief = options();
  brief.maxSeconds = 1e-9;
  const SearchOutcome timed = searchParameters(twin, brief, [](const auto&, std::size_t) {});
  ASSERT_EQ(timed.records.size(), 1u);  // the start, then no time left
  EXPECT_EQ(timed.records[0].phase, Phase::start);
  EXPECT_EQ(timed.ending, "ended at the time limit (1e-09 s)");

  // A stop request after the fifth evaluation: the running ones finish, nothing starts.
  SearchOptions stopping = options();
  stopping.samplePoints = 40;
  std::atomic<int> finished{0};
  stopping.stopRequested = [&finished] { return finished.load() >= 5; };
  const SearchOutcome stopped =
      searchParameters(twin, stopping, [&finished](const auto& records, std::size_t) { finished = static_cast<int>(records.size()); });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_GE(stopped.records.size(), 5u);
  EXPECT_LE(stopped.records.size(), 5u + static_cast<std::size_t>(stopping.jobs));
  EXPECT_TRUE(stopped.sensitivity.empty());
  for (const EvaluationRecord& r : stopped.records) {
    EXPECT_GE(r.evaluation.rmse, stopped.records[stopped.best].evaluation.rmse);
  }
}

}  // namespace
}  // namespace calvora
