// Time of a whole titrelle-cli process on the example plate, from the start
// of the program to its exit: loading and relocating its libraries, reading
// the files, the analysis and the account on standard output (thrown away).
// With --report the tool also opens its report plugin, and with it Qt, and
// paints the PDF; without it no Qt library is loaded at all.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The tool of this build, or another one to compare with (an older build)
// named by the environment variable TITRELLE_BENCH_CLI.
const std::string Cli = std::getenv("TITRELLE_BENCH_CLI") != nullptr ? std::getenv("TITRELLE_BENCH_CLI")
                                                                      : TITRELLE_CLI_PATH;
const std::string Examples = TITRELLE_EXAMPLES_DIR;

std::vector<std::string> PlateArguments()
{
  return {Cli, "plate", "--values", Examples + "/plate.tsv", "--layout", Examples + "/layout.tsv", "--standards",
          Examples + "/standards.tsv", "--model", "4pl"};
}

// Runs the tool once with its output to /dev/null; its exit code, or -1
// when it could not be started or did not exit.
int RunTool(const std::vector<std::string>& Arguments)
{
  std::vector<char*> Argv;
  for (const std::string& A : Arguments)
    Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Child = 0;
  const int Failed = posix_spawn(&Child, Cli.c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (Failed != 0)
    return -1;
  int Status = 0;
  if (waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status))
    return -1;
  return WEXITSTATUS(Status);
}

void RunPlate(benchmark::State& State, const std::vector<std::string>& Arguments)
{
  for (auto _ : State)
    if (const int Code = RunTool(Arguments); Code != 0) {
      // 2 with --report: a tool built without Qt, or without its plugin.
      State.SkipWithError(("titrelle-cli exited with code " + std::to_string(Code) + " on the example plate").c_str());
      break;
    }
}

void BM_PlateProcess(benchmark::State& State) { RunPlate(State, PlateArguments()); }
BENCHMARK(BM_PlateProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// titrelle-cli analyse of 200 saved plates (the example session), on one
// thread and on two: the whole process, reading the sessions, analysing
// them and giving the 200 summary lines.
void BM_AnalyseManyPlates(benchmark::State& State)
{
  constexpr int Plates = 200;
  const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "titrelle-bench-plates";
  std::filesystem::create_directories(Dir);
  std::vector<std::string> Arguments = {Cli, "analyse", "--jobs", std::to_string(State.range(0))};
  for (int I = 0; I < Plates; ++I) {
    const std::filesystem::path File = Dir / ("plate-" + std::to_string(I) + ".titrelle");
    std::filesystem::copy_file(Examples + "/plate.titrelle", File, std::filesystem::copy_options::overwrite_existing);
    Arguments.push_back(File.string());
  }
  RunPlate(State, Arguments);
  State.counters["plates/s"] =
      benchmark::Counter(static_cast<double>(Plates) * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(Dir);
}
BENCHMARK(BM_AnalyseManyPlates)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// titrelle-cli batch of 1,000 reader files (the example plate, each with one
// value changed so that every plate is another), analysed with the example
// session as template, on one thread and on two: the whole process with its
// 1,000 summary lines and the summary table.
void BM_BatchOfPlates(benchmark::State& State)
{
  constexpr int Plates = 1000;
  const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "titrelle-bench-batch";
  std::filesystem::create_directories(Dir / "plates");
  std::ifstream In(Examples + "/plate.tsv");
  std::ostringstream Text;
  Text << In.rdbuf();
  const std::string Plate = Text.str();
  const std::size_t At = Plate.find("2.891");
  for (int I = 0; I < Plates; ++I) {
    std::string Values = Plate;
    char Cell[16];
    std::snprintf(Cell, sizeof Cell, "%.4f", 2.85 + 0.0001 * I);
    Values.replace(At, 5, Cell);
    std::ofstream(Dir / "plates" / ("plate-" + std::to_string(1000 + I) + ".tsv")) << Values;
  }
  RunPlate(State, {Cli, "batch", (Dir / "plates").string(), "--template", Examples + "/plate.titrelle", "--jobs",
                   std::to_string(State.range(0)), "--summary", (Dir / "summary.csv").string()});
  State.counters["plates/s"] =
      benchmark::Counter(static_cast<double>(Plates) * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(Dir);
}
BENCHMARK(BM_BatchOfPlates)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PlateProcessWithReport(benchmark::State& State)
{
  const std::filesystem::path Pdf = std::filesystem::temp_directory_path() / "titrelle-bench-report.pdf";
  std::vector<std::string> Arguments = PlateArguments();
  Arguments.insert(Arguments.end(), {"--report", Pdf.string()});
  RunPlate(State, Arguments);
  std::filesystem::remove(Pdf);
}
BENCHMARK(BM_PlateProcessWithReport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
