// Filling a channel list page of about 200 KB into its reply model (our
// depth-limited parse included), and that plus archiving it for the reply
// cache, against a bare JSON parse of the same bytes measured in the same run.
// Prints one line per measure:
//   NAME: ours X ms, reference Y ms, ratio R, goal G
// Google Benchmark's own flags apply (bench/DataCenter/run repeats and interleaves).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/KeyedArchive.h"

namespace {

using kes::Json;

const std::string& listPageReply() {
  static const std::string bytes = [] {
    Json lists = Json::array();
    std::string text;
    for (int i = 0; text.size() < 200 * 1024; ++i) {
      lists.push_back(Json{{"mid", std::to_string(100000 + i)},
                           {"name", "  第" + std::to_string(i) + "集 一个相当长的片名  "},
                           {"program_type", i % 5},
                           {"pic", "http://img.example/poster/" + std::to_string(i) + ".jpg"},
                           {"vinf", "更新至" + std::to_string(i % 40) + "集"},
                           {"tinf", "主演：某某 某某某"},
                           {"cate", Json::array({"剧情", "爱情"})},
                           {"country", Json::array({"内地"})},
                           {"karma", 7.5 + (i % 20) / 10.0},
                           {"upinfo", i},
                           {"rtime", 1300000000 + i},
                           {"tvstation", "某卫视"}});
      if (i % 50 == 0) text = Json{{"num", 9999}, {"pagenum", 400}, {"lists", lists}}.dump();
    }
    return Json{{"num", 9999}, {"pagenum", 400}, {"lists", lists}}.dump();
  }();
  return bytes;
}

std::shared_ptr<ListPageTVTypeEntity> filledPage() {
  auto model = std::make_shared<ListPageTVTypeEntity>();
  model->loadFromDic(*kes::JsonValue::parse(listPageReply()));
  return model;
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string& bytes = listPageReply();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(bytes));
}

void BM_ParseAndFill(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(filledPage());
}

void BM_ParseFillAndArchive(benchmark::State& state) {
  for (auto _ : state) {
    auto model = filledPage();
    // As the reply cache writes it: straight from the model.
    std::string file = kes::KeyedArchive::encode([&](kes::CborWriter& out) { model->archiveTo(out); });
    benchmark::DoNotOptimize(file);
  }
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFillAndArchive)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every repetition, for the medians; shows
// Google Benchmark's own table only when KES_BENCH_VERBOSE is set.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  bool ReportContext(const Context& context) override { return !verbose() || ConsoleReporter::ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    if (verbose()) ConsoleReporter::ReportRuns(runs);
  }
  // Milliseconds; 0 when the benchmark did not run.
  double median(const std::string& name) {
    auto& times = times_[name];
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }

 private:
  static bool verbose() { return std::getenv("KES_BENCH_VERBOSE") != nullptr; }
  std::map<std::string, std::vector<double>> times_;
};

void printLine(const char* name, double ours, double reference, double goal) {
  std::printf("%s: ours %.2f ms, reference %.2f ms, ratio %.2f, goal %.1f\n", name, ours, reference,
              ours / reference, goal);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  double parse = reporter.median("BM_ParseOnly");
  if (parse <= 0) return 1;
  std::string page = std::to_string(listPageReply().size() / 1000) + " KB channel page";
  if (double fill = reporter.median("BM_ParseAndFill"); fill > 0) {
    printLine(("model fill of a " + page).c_str(), fill, parse, 1.5);
  }
  if (double archive = reporter.median("BM_ParseFillAndArchive"); archive > 0) {
    printLine(("model fill and archive of a " + page).c_str(), archive, parse, 2.5);
  }
  return 0;
}
