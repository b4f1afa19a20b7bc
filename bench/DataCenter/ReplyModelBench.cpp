// Filling a channel list page of about 200 KB into its reply model and
// archiving it for the reply cache, beside a bare JSON parse of the same
// bytes. Prints the ratio of each to the parse at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "Classes/UI/MainView/Model/ListPageTVTypeEntity.h"
#include "Platform/Foundation/JsonValue.h"
#include "Platform/Foundation/KeyedArchive.h"

namespace {

using kes::Json;

// The reply model of a TV-type list page, the class the reply cache fills.
constexpr const char* kModelClass = "ListPageTVTypeEntity";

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

std::map<std::string, double> nanosPerRun;

void countBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listPageReply().size()));
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string& bytes = listPageReply();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(bytes));
  countBytes(state);
}

void BM_ParseAndFill(benchmark::State& state) {
  const std::string& bytes = listPageReply();
  for (auto _ : state) {
    auto model = std::make_shared<ListPageTVTypeEntity>();
    model->loadFromDic(Json::parse(bytes));
    benchmark::DoNotOptimize(model);
  }
  countBytes(state);
}

void BM_ParseFillAndArchive(benchmark::State& state) {
  const std::string& bytes = listPageReply();
  size_t archived = 0;
  for (auto _ : state) {
    auto model = std::make_shared<ListPageTVTypeEntity>();
    model->loadFromDic(Json::parse(bytes));
    std::string file = kes::KeyedArchive::encode(model->archive());
    archived = file.size();
    benchmark::DoNotOptimize(file);
  }
  state.counters["archiveBytes"] = static_cast<double>(archived);
  countBytes(state);
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFillAndArchive)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanosPerRun[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("reply: %zu bytes, model class %s\n", listPageReply().size(), kModelClass);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto parse = nanosPerRun.find("BM_ParseOnly");
  if (parse != nanosPerRun.end() && parse->second > 0) {
    for (const char* name : {"BM_ParseAndFill", "BM_ParseFillAndArchive"}) {
      if (auto it = nanosPerRun.find(name); it != nanosPerRun.end())
        std::printf("%s / BM_ParseOnly = %.2f\n", name, it->second / parse->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
