// What the player's benchmarks share: Google Benchmark's own options reach
// it whole, the program's own go through the engine's reader, and frame
// percentiles by nearest rank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bench/BenchSupport.h"
#include "engine/io/AppInfo.h"

// Checks two helpers of the benchmark support: one sorts a command line into three destinations,
// the other picks a percentile. The program name and the two benchmark options come back in order,
// --data is taken up by AppInfo, and --png with its value lands in own. AppInfo holds the data
// path statically, hence the resets at both ends.
TEST(BenchSupport, BenchmarkOptionsKeepTheirValuesAndTheRestIsParsed) {
    eng::AppInfo::Reset();
    std::vector<std::string> args = {"bench", "--benchmark_repetitions=5", "--png", "out.png", "--data=/tmp/d",
                                     "--benchmark_filter=Screen"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::vector<std::string> own;
    std::vector<char*> bench = vandrel::bench::SplitBenchmarkArgs(int(argv.size()), argv.data(), &own);
    ASSERT_EQ(bench.size(), 3u);
    EXPECT_STREQ(bench[0], "bench");
    EXPECT_STREQ(bench[1], "--benchmark_repetitions=5");
    EXPECT_STREQ(bench[2], "--benchmark_filter=Screen");
    EXPECT_EQ(own, (std::vector<std::string>{"--png", "out.png"}));
    EXPECT_EQ(eng::AppInfo::StreamingAssetsPath(), "/tmp/d");
    eng::AppInfo::Reset();
}

TEST(BenchSupport, QuantilesByNearestRank) {
    using vandrel::bench::Quantile;
    std::vector<double> times;
    for (int i = 100; i >= 1; --i) times.push_back(i);
    EXPECT_EQ(Quantile(times, 0.5), 50);
    // The times go in from 100 down to 1, so input order cannot give the answer; rank 0.95 * 100 =
    // 95 picks the 95th smallest.
    EXPECT_EQ(Quantile(times, 0.95), 95);
    EXPECT_EQ(Quantile(times, 1.0), 100);
    EXPECT_EQ(Quantile({7}, 0.95), 7);
    EXPECT_EQ(Quantile({}, 0.95), 0);
}
