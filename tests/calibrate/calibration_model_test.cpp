// The calibration's model on the twin reach: evaluations run side by side in threads give
// the results of the same evaluations one after the other, bit for bit (the run keeps no
// state between calls); the daily-maximum objective compares one pair per station and day.
#include "calibrate/calibration_model.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "calibrate/twin_reach.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

class TwinModel : public testing::WorkingFolderTest {
 protected:
  void SetUp() override {
    WorkingFolderTest::SetUp();
    testing::writeTwinExperiment(work_.path(), 0.1, 7);
  }
  CalibrationModel model(Objective objective) {
    testing::SilentReporter silent;
    return CalibrationModel("config.xml", "obs.csv", objective, readCalibratedParameters("params.csv"), {}, silent);
  }
};

TEST_F(TwinModel, EvaluationsSideBySideEqualThemOneAfterTheOther) {
  const CalibrationModel twin = model(Objective::allObservations);
  const std::vector<Series> points = {{1.3, 0.6, 0.4}, {2.0, 0.1, 1.2}, {0.7, 0.9, 0.05}, {1.3, 0.6, 0.4}};
  std::vector<RunComparison> sequential;
  for (const Series& p : points) sequential.push_back(twin.compare(p));
  std::vector<RunComparison> concurrent(points.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < points.size(); ++i) {
    threads.emplace_back([&, i] { concurrent[i] = twin.compare(points[i]); });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < points.size(); ++i) {
    ASSERT_EQ(concurrent[i].matches.size(), 288u) << i;
    EXPECT_EQ(concurrent[i].evaluation.rmse, sequential[i].evaluation.rmse) << i;
    EXPECT_EQ(concurrent[i].evaluation.bias, sequential[i].evaluation.bias) << i;
    EXPECT_EQ(concurrent[i].fitTable, sequential[i].fitTable) << i;
    for (std::size_t k = 0; k < 288; ++k) {
      EXPECT_EQ(concurrent[i].matches[k].simulated, sequential[i].matches[k].simulated) << i << " " << k;
    }
  }
  EXPECT_NE(sequential[0].evaluation.rmse, sequential[1].evaluation.rmse);
  EXPECT_EQ(sequential[0].evaluation.rmse, sequential[3].evaluation.rmse);
}

TEST_F(TwinModel, TheDailyMaximaObjectiveComparesOnePairPerStationAndDay) {
  const CalibrationModel all = model(Objective::allObservations), daily = model(Objective::dailyMaxima);
  const RunComparison run = all.compare({1.0, 0.3, 0.8});
  const Evaluation maxima = daily.evaluate({1.0, 0.3, 0.8});
  // Stations x days 15-19 July from 12:00 on the 15th to 11:00 on the 19th: 5 days at each.
  ASSERT_EQ(maxima.pairs, 15);
  // The same figure by hand from the matched pairs.
  std::map<std::pair<double, int32_t>, std::pair<double, double>> days;
  for (const ObservationMatch& m : run.matches) {
    auto [it, added] = days.try_emplace({m.observation.distance, m.observation.date}, m.simulated, m.observation.temperature);
    if (!added) {
      it->second.first = std::max(it->second.first, m.simulated);
      it->second.second = std::max(it->second.second, m.observation.temperature);
    }
  }
  double squares = 0.0, sum = 0.0;
  for (const auto& [key, pair] : days) {
    squares += (pair.first - pair.second) * (pair.first - pair.second);
    sum += pair.first - pair.second;
  }
  EXPECT_NEAR(maxima.rmse, std::sqrt(squares / 15.0), 1e-12);
  EXPECT_NEAR(maxima.bias, sum / 15.0, 1e-12);
}

}  // namespace
}  // namespace calvora
