// calvora-report: writes one HTML page with charts of the result files of a run.
// Usage: calvora-report OUTPUT_FOLDER [--out report.html] [--config CONFIG.xml].
// Exit status 0 when the page is written, 1 when the results or the configuration
// cannot be read or the page cannot be written, 2 on wrong usage.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "report/report_page.h"

namespace {

const char* const kUsage =
    "Usage: calvora-report OUTPUT_FOLDER [--out report.html] [--config CONFIG.xml]\n"
    "Reads the result files (2D_*.csv) of a run's output folder and writes one HTML page\n"
    "with charts of them (default: report.html in the current folder). With the run's\n"
    "configuration, the energy flux of Crank-Nicolson is shown in W/m² and the rows of\n"
    "the hourly files at their distance.\n";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string outPath = "report.html";
  std::string configPath;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (argument == "--out") {
      if (i + 1 >= argc) {
        std::cerr << "calvora-report: --out needs a file name.\n" << kUsage;
        return 2;
      }
      outPath = argv[++i];
    } else if (argument.rfind("--out=", 0) == 0) {
      outPath = argument.substr(6);
    } else if (argument == "--config") {
      if (i + 1 >= argc) {
        std::cerr << "calvora-report: --config needs a file name.\n" << kUsage;
        return 2;
      }
      configPath = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      std::cerr << "calvora-report: unknown option " << argument << ".\n" << kUsage;
      return 2;
    } else if (folder.empty()) {
      folder = argument;
    } else {
      std::cerr << "calvora-report: only one output folder can be given (" << argument << ").\n" << kUsage;
      return 2;
    }
  }
  if (folder.empty() || outPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  try {
    const std::vector<calvora::LoadedResult> results = calvora::loadResults(folder);
    const calvora::ReportSettings settings =
        configPath.empty() ? calvora::ReportSettings{} : calvora::readReportSettings(configPath);
    const std::string html = calvora::renderReport(folder, results, settings);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(outPath.c_str(), "wb"));
    bool written = file && std::fwrite(html.data(), 1, html.size(), file.get()) == html.size();
    written = file && std::fclose(file.release()) == 0 && written;
    if (!written) {
      std::cerr << "calvora-report: cannot write " << outPath << ".\n";
      return 1;
    }
    std::cout << "Report written to " << outPath << ":";
    for (const calvora::LoadedResult& result : results) {
      std::cout << " 2D_" << result.kind->name << ".csv (" << result.matrix.rows << " x " << result.matrix.columns
                << ")";
    }
    std::cout << '\n';
  } catch (const std::exception& error) {
    std::cerr << "calvora-report: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
