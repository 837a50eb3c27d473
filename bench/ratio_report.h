// The table every benchmark ends with: each benchmark "row/library" timed
// per element (the median when repeated, else the one run), one line per
// row, one column per library, and linalg's time divided by a peer's.
#ifndef LINALG_BENCH_RATIO_REPORT_H
#define LINALG_BENCH_RATIO_REPORT_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace linalg_bench {

// Set field by field; the defaults are those of most tables.
struct RatioTable {
  const char* heading = "ns per operation";  // over the row names
  int name_width = 0;                        // at least; widened to the longest row name
  std::vector<std::string> rows;             // in this order; a row nothing timed is left out
  bool other_rows = false;  // then the rows not listed, in the order of their names
  std::vector<std::string> libraries = {"linalg", "eigen", "glm", "cglm"};  // the columns
  // The ratio's divisor: this library's time, or, if empty, the fastest of
  // the libraries other than linalg.
  std::string baseline;
  int elements = 1024;             // per timed run: each time is divided by it
  bool cpu_time = false;           // CPU time (less disturbed on a shared machine), else wall
  bool cycles = false;             // a column of linalg's cycles per element
  bool bound = false;              // the columns of the "bound" runs (batch_bench.cpp)
  std::vector<std::string> notes;  // the closing lines
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(RatioTable table) : table_(std::move(table)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if ((!median && !single) || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;  // "row/library"
      const auto slash = name.rfind('/');
      const double time = table_.cpu_time ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      times_[name.substr(0, slash)][name.substr(slash + 1)] = time / table_.elements;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::vector<std::string> rows;
    for (const std::string& row : table_.rows) {
      if (times_.count(row) != 0) rows.push_back(row);
    }
    if (table_.other_rows) {
      for (const auto& timed : times_) {
        if (std::find(table_.rows.begin(), table_.rows.end(), timed.first) == table_.rows.end()) {
          rows.push_back(timed.first);
        }
      }
    }
    int width = table_.name_width;
    for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()) + 1);
    const double ghz = benchmark::CPUInfo::Get().cycles_per_second / 1e9;

    std::printf("\n%-*s", width, table_.heading);
    for (const std::string& library : table_.libraries) std::printf(" %9s", library.c_str());
    std::printf(" %9s", "ratio");
    if (table_.cycles) std::printf(" %9s", "cycles");
    if (table_.bound) std::printf(" %9s %9s", "L1 bound", "/ bound");
    std::printf("\n");
    for (const std::string& row : rows) {
      const std::map<std::string, double>& t = times_[row];
      std::printf("%-*s", width, row.c_str());
      double divisor = 0;
      for (const std::string& library : table_.libraries) {
        const auto it = t.find(library);
        if (it == t.end()) {
          std::printf(" %9s", "-");
          continue;
        }
        std::printf(" %9.2f", it->second);
        const bool peer =
            table_.baseline.empty() ? library != "linalg" : library == table_.baseline;
        if (peer && (divisor == 0 || it->second < divisor)) divisor = it->second;
      }
      const auto ours = t.find("linalg");
      const bool timed = ours != t.end();
      if (timed && divisor > 0) {
        std::printf(" %9.2f", ours->second / divisor);
      } else {
        std::printf(" %9s", "-");
      }
      if (table_.cycles) {
        if (timed) {
          std::printf(" %9.1f", ours->second * ghz);
        } else {
          std::printf(" %9s", "-");
        }
      }
      const auto bound = t.find("bound");
      if (table_.bound && timed && bound != t.end()) {
        std::printf(" %9.2f %9.2f", bound->second, ours->second / bound->second);
      }
      std::printf("\n");
    }
    for (const std::string& note : table_.notes) std::printf("%s\n", note.c_str());
  }

 private:
  RatioTable table_;
  std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace linalg_bench

#endif  // LINALG_BENCH_RATIO_REPORT_H
