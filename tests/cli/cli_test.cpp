// titrelle-cli as a user runs it: outputs, messages and exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CsvText.h"

namespace {

const std::string Cli = TITRELLE_CLI_PATH;
const std::string Examples = TITRELLE_EXAMPLES_DIR;
// Reader files built from the example plate (tests/assay/data/readers/make_readers.py).
const std::string Readers = TITRELLE_READERS_DIR;

struct TRun {
  int Code = -1;
  std::string Out, Err;
};

std::string Slurp(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

class CliTest : public testing::Test {
protected:
  void SetUp() override
  {
    Dir = std::filesystem::temp_directory_path() /
          ("titrelle-cli-test-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  void Write(const std::string& Name, const std::string& Text) const { std::ofstream(Path(Name)) << Text; }

  TRun Run(const std::string& Args) const { return RunProgram(Cli, Args); }

  // Program is a command line's start: the tool, or the tool after
  // variables of its environment.
  TRun RunProgram(const std::string& Program, const std::string& Args) const
  {
    TRun R;
    const std::string Command = Program + " " + Args + " >" + Path("out.txt") + " 2>" + Path("err.txt");
    const int Status = std::system(Command.c_str());
    R.Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    R.Out = Slurp(Path("out.txt"));
    R.Err = Slurp(Path("err.txt"));
    return R;
  }

  std::string PlateArgs() const
  {
    return "plate --values " + Examples + "/plate.tsv --layout " + Examples + "/layout.tsv --standards " + Examples +
           "/standards.tsv --model 4pl";
  }

  std::filesystem::path Dir;
};

TEST_F(CliTest, VersionAndHelp)
{
  TRun R = Run("--version");
  EXPECT_EQ(R.Code, 0);
  EXPECT_EQ(R.Out, "titrelle-cli " TITRELLE_VERSION "\n");
  R = Run("--help");
  EXPECT_EQ(R.Code, 0);
  EXPECT_NE(R.Out.find("Exit codes: 0 every file was analysed and passed; 1 a verdict failed; 2 an input"),
            std::string::npos);
  R = Run("plate --help");
  EXPECT_NE(R.Out.find("--blank-subtract"), std::string::npos);
}

// SciPy's CV % of P27's two well concentrations (tests/assay/data/reference.csv).
constexpr double P27ConcCV = 6.324486983934633;

TEST_F(CliTest, ExamplePlatePassesWithCsvAndJson)
{
  const TRun R = Run(PlateArgs() + " --csv " + Path("r.csv") + " --json " + Path("r.json"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("Verdict: PASS"), std::string::npos);
  EXPECT_EQ(R.Err, "");
  EXPECT_NE(R.Out.find("Note: 1 well holds no number and counts as invalid: D10 \"OVRFLW\"."), std::string::npos);
  const std::string Csv = Slurp(Path("r.csv"));
  EXPECT_EQ(Csv.substr(0, Csv.find('\n')),
            "kind,id,wells,mean_response,sd_response,cv_percent,concentration,dilution,final_concentration,ci_low,"
            "ci_high,recovery_percent,status,ci_open,conc_cv_percent");
  int Lines = 0;
  for (char C : Csv)
    Lines += C == '\n';
  EXPECT_EQ(Lines, 1 + 8 + 30 + 3 + 1);  // header, standards, samples, controls, blanks
  // P27 at 1:10 (10.05 in the well, within the range): its own row holds
  // the dilution and the final concentration of SciPy's fit
  // (tests/assay/data/reference.csv, 100.530), within the workbench fit's
  // tolerance of 1e-4.
  const std::vector<std::string> P27 = Titrelle::Testing::CsvFields(Csv, "sample", "P27");
  ASSERT_EQ(P27.size(), 15u);
  EXPECT_EQ(P27[2], "C11 C12");
  EXPECT_EQ(P27[7], "10");
  EXPECT_NEAR(std::stod(P27[8]), 100.52954208328883, 1e-4 * 100.53);
  EXPECT_EQ(P27[12], "ok");
  // Its interval by inversion, closed at both ends (SciPy: 61.720 .. 146.354).
  EXPECT_NEAR(std::stod(P27[9]), 61.7196871318025, 1e-3 * 84.63);
  EXPECT_NEAR(std::stod(P27[10]), 146.35385201902008, 1e-3 * 84.63);
  EXPECT_EQ(P27[13], "");
  // The CV of its wells' concentrations, last (SciPy, reference.csv), a
  // difference of two concentrations each within 1e-4.
  EXPECT_NEAR(std::stod(P27[14]), P27ConcCV, 1e-3 * P27ConcCV);
  // P20 lost D10 to the reader's overflow: marked as the window marks it.
  EXPECT_EQ(Titrelle::Testing::CsvFields(Csv, "sample", "P20")[2], "D9 D10*");
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("r.json")));
  EXPECT_TRUE(J["verdict"]["passed"].get<bool>());
  EXPECT_EQ(J["samples"].size(), 30u);
  EXPECT_EQ(J["samples"][19]["id"], "P20");
  EXPECT_EQ(J["samples"][19]["status"], "above_uloq");
  EXPECT_TRUE(J["samples"][19]["sd_response"].is_null());  // one well left
  EXPECT_EQ(J["curve"]["parameters"].size(), 4u);
}

// --weight and --fix reach the fit: P27 weighted by 1/y2 against SciPy's
// reweighted fit (tests/assay/data/reference.csv, kinds weighted-), the
// bottom held in JSON; the session keeps both and analyse can replace them;
// a weight or a held parameter that cannot be read is an input error.
TEST_F(CliTest, WeightsAndHeldParameters)
{
  TRun R = Run(PlateArgs() + " --weight 1/y2 --csv " + Path("w.csv") + " --session " + Path("w.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("  weighting: 1/y2 (settled after "), std::string::npos) << R.Out;
  const std::vector<std::string> P27 = Titrelle::Testing::CsvFields(Slurp(Path("w.csv")), "sample", "P27");
  ASSERT_EQ(P27.size(), 15u);
  EXPECT_NEAR(std::stod(P27[8]), 98.93701786820816, 1e-4 * 98.94);
  EXPECT_NEAR(std::stod(P27[9]), 88.84470576421577, 1e-4 * (111.21 - 88.84));
  EXPECT_NEAR(std::stod(P27[10]), 111.21375172766945, 1e-4 * (111.21 - 88.84));

  R = Run("analyse " + Path("w.titrelle") + " --fix bottom=0 --json " + Path("w.json"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  nlohmann::json J = nlohmann::json::parse(Slurp(Path("w.json")));
  EXPECT_EQ(J["curve"]["weighting"], "1/y2");  // the session's
  EXPECT_EQ(J["curve"]["degrees_of_freedom"], 13);
  for (const nlohmann::json& P : J["curve"]["parameters"])
    EXPECT_EQ(P["fixed"].get<bool>(), P["name"] == "D") << P["name"];

  R = Run("analyse " + Path("w.titrelle") + " --weight none --json " + Path("n.json"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(nlohmann::json::parse(Slurp(Path("n.json")))["curve"]["weighting"], "none");

  struct TCase {
    std::string Args, Message;
  };
  const TCase Bad[] = {
      {" --weight 1/z", "--weight: should be none, 1/y, 1/y2, 1/x, 1/x2, power or power:THETA (0 to 5)"},
      {" --weight power:-1", "--weight: should be none, 1/y, 1/y2, 1/x, 1/x2, power or power:THETA (0 to 5)"},
      {" --fix bottom", "titrelle-cli: --fix: fixed parameters: \"bottom\" is not NAME=VALUE with a number"},
      {" --fix n=1", "fixed parameter \"n\": the Logistic Curve fitting 2 (Four parameters) has the parameters A, "
                     "B, C, D (and bottom, top)."},
  };
  for (const TCase& C : Bad) {
    SCOPED_TRACE(C.Args);
    R = Run(PlateArgs() + C.Args);
    EXPECT_EQ(R.Code, 2);
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
  }
}

// compare: every session's standards under every model, the table and the
// recommendation on standard output and in one JSON list; a file that cannot
// be read is named, exit 2, and the others are still compared.
TEST_F(CliTest, CompareModelsOfSessions)
{
  Write("broken.titrelle", "{\"format\": \"titrelle-session\"");
  const std::string Example = Examples + "/plate.titrelle";
  TRun R = Run("compare " + Path("broken.titrelle") + " " + Example + " --json " + Path("c.json"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find(Path("broken.titrelle") + ": this is not a Titrelle session file"), std::string::npos) << R.Err;
  EXPECT_NE(R.Out.find("hill recommended: hill has the lowest AICc of the monotonic models."), std::string::npos)
      << R.Out;
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("c.json")));
  ASSERT_EQ(J.size(), 1u);
  EXPECT_EQ(J[0]["file"], Example);
  EXPECT_EQ(J[0]["recommended"], "hill");
  EXPECT_EQ(J[0]["weighting"], "none");
  for (const nlohmann::json& S : J[0]["scores"])
    if (S["model"] == "4pl") {
      EXPECT_NEAR(S["aicc"].get<double>(), -70.29280973753694, 1e-5);  // SciPy, as in the assay layer's test
    }

  R = Run("compare " + Example + " --weight 1/y2");
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("(weighting 1/y2)"), std::string::npos);
}

// Twelve runs of the example plate recorded in a history, the mid control's
// wells (B3 B4) about 1 % above and below their values in turn for eight
// runs, then 15 % above for four: the drift breaks 1-3s from run 9 on, 2-2s from
// run 10, 4-1s at run 12, and nothing before. The history lists the runs,
// leaves one out with its reason, gives a run's session back, and a file
// that is not a history is refused and left as it is.
TEST_F(CliTest, HistoryRecordsRunsAndTheTrendsCatchADrift)
{
  const std::string Plate = Slurp(Examples + "/plate.tsv");
  const std::string Row = "B\t2.394\t2.711\t1.815\t1.634\t";
  ASSERT_NE(Plate.find(Row), std::string::npos);
  const std::string Db = Path("h.db");
  for (int K = 1; K <= 12; ++K) {
    // Each plate differs (the same plate again would be the same run).
    const double Factor = K <= 8 ? (K % 2 ? 1.01 : 0.99) + 0.0001 * K : 1.15 + 0.0001 * K;
    char Cells[64];
    std::snprintf(Cells, sizeof Cells, "B\t2.394\t2.711\t%.4f\t%.4f\t", 1.815 * Factor, 1.634 * Factor);
    std::string Values = Plate;
    Values.replace(Values.find(Row), Row.size(), Cells);
    Write("plate.tsv", Values);
    const TRun R = Run("plate --values " + Path("plate.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                       Examples + "/standards.tsv --assay IL-6 --history " + Db + " --json " + Path("r.json"));
    ASSERT_LE(R.Code, 1) << R.Err;
    const nlohmann::json J = nlohmann::json::parse(Slurp(Path("r.json")))["history"];
    ASSERT_EQ(J["run_id"], K);
    std::string Rules;
    for (const nlohmann::json& V : J["violations"])
      if (V.get<std::string>().find("control mid") != std::string::npos)
        Rules += V.get<std::string>().substr(0, 4) + " ";
    const char* Expected[] = {"", "", "", "", "", "", "", "", "1-3s ", "1-3s 2-2s ", "1-3s 2-2s ", "1-3s 2-2s 4-1s "};
    EXPECT_EQ(Rules, Expected[K - 1]) << "run " << K;
    if (K == 12) {
      EXPECT_NE(R.Out.find("QC against the history of \"IL-6\" (run 12; 12 run(s)): "), std::string::npos) << R.Out;
    }
  }
  TRun R = Run("history --history " + Db + " --exclude 12");
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("give the reason to leave run 12 out of the trends with --reason"), std::string::npos);
  EXPECT_EQ(Run("history --history " + Db + " --exclude 12 --reason \"pipetting error\"").Code, 0);
  R = Run("history --history " + Db + " --assay IL-6");
  EXPECT_EQ(R.Code, 0);
  EXPECT_NE(R.Out.find("(left out of the trends: pipetting error)"), std::string::npos) << R.Out;
  R = Run("trends --history " + Db + " --assay IL-6 --csv");
  EXPECT_EQ(R.Code, 0);
  EXPECT_EQ(R.Out.find("control mid,12,"), std::string::npos);
  EXPECT_NE(R.Out.find("control mid,11,"), std::string::npos);
  EXPECT_EQ(Run("history --history " + Db + " --open 3 --session " + Path("run3.titrelle")).Code, 0);
  R = Run("analyse " + Path("run3.titrelle") + " --json " + Path("again.json"));
  EXPECT_LE(R.Code, 1) << R.Err;

  if (TITRELLE_WITH_REPORT && !std::string(TITRELLE_PDFTOTEXT).empty()) {
    // The trends as a PDF: each series with its target, and the rules broken.
    R = Run("trends --history " + Db + " --assay IL-6 --report " + Path("trends.pdf"));
    ASSERT_EQ(R.Code, 0) << R.Err;
    ASSERT_EQ(std::system((std::string(TITRELLE_PDFTOTEXT) + " " + Path("trends.pdf") + " " + Path("trends.txt")).c_str()),
              0);
    const std::string Text = Slurp(Path("trends.txt"));
    EXPECT_NE(Text.find("Titrelle QC trends: IL-6"), std::string::npos);
    EXPECT_NE(Text.find("control mid: target"), std::string::npos);
    EXPECT_NE(Text.find("2-2s (reject), control mid: runs 10, 11 beyond 2 SD on the same side"), std::string::npos) << Text;
  }

  Write("notes.db", "S1\t1000\n");
  R = Run("trends --history " + Path("notes.db") + " --assay IL-6");
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("is not a Titrelle history"), std::string::npos) << R.Err;
  EXPECT_EQ(Slurp(Path("notes.db")), "S1\t1000\n");
}

// batch: a folder of reader files analysed with a template session, a
// session beside them and a file that is no plate: every plate has its
// summary line and row (its numbers those of titrelle-cli plate for the same
// file), the unreadable one is named, exit 2; the plates go into the history
// and into one PDF. With rules the plates fail, exit 1.
TEST_F(CliTest, BatchOfPlates)
{
  std::filesystem::create_directories(Path("plates"));
  const std::string Plate = Slurp(Examples + "/plate.tsv");
  Write("plates/a.tsv", Plate);
  std::string B = Plate;
  B.replace(B.find("2.891"), 5, "2.950");
  Write("plates/b.tsv", B);
  Write("plates/c.txt", "x\ty\n1\t2\n");
  std::filesystem::copy_file(Examples + "/plate.titrelle", Path("plates/d.titrelle"));
  TRun R = Run("batch " + Path("plates") + " --template " + Examples + "/plate.titrelle --summary " +
               Path("s.csv") + " --history " + Path("h.db") + " --assay IL-6");
  EXPECT_EQ(R.Code, 2) << R.Err;
  EXPECT_NE(R.Err.find(Path("plates/c.txt") + ": layout: it has 8 rows and 12 columns, but the plate has 2 rows"),
            std::string::npos)
      << R.Err;
  EXPECT_NE(R.Out.find(Path("plates/b.tsv") + ": PASS;"), std::string::npos) << R.Out;
  const std::string Summary = Slurp(Path("s.csv"));
  // The summary's rows by file, split at commas (the columns read here come
  // before the only quoted one, the error).
  const auto Split = [](const std::string& Line) {
    std::vector<std::string> Fields;
    std::size_t P = 0;
    for (;;) {
      const std::size_t Q = Line.find(',', P);
      Fields.push_back(Line.substr(P, Q == std::string::npos ? std::string::npos : Q - P));
      if (Q == std::string::npos)
        return Fields;
      P = Q + 1;
    }
  };
  const std::vector<std::string> Header = Split(Summary.substr(0, Summary.find('\n')));
  const auto Column = [&](const std::string& Name) {
    return static_cast<std::size_t>(std::find(Header.begin(), Header.end(), Name) - Header.begin());
  };
  const auto Row = [&](const std::string& File) {
    std::istringstream Lines(Summary);
    std::string L;
    while (std::getline(Lines, L))
      if (L.rfind(Path(File) + ",", 0) == 0)
        return Split(L);
    return std::vector<std::string>();
  };
  ASSERT_LT(Column("control_mid_recovery"), Header.size());
  EXPECT_EQ(Row("plates/c.txt").at(Column("verdict")), "unreadable");
  // b.tsv against titrelle-cli plate on the same file.
  ASSERT_LE(Run("plate --values " + Path("plates/b.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                Examples + "/standards.tsv --json " + Path("b.json"))
                .Code,
            1);
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("b.json")));
  const std::vector<std::string> Bs = Row("plates/b.tsv");
  ASSERT_FALSE(Bs.empty());
  EXPECT_EQ(Bs.at(Column("verdict")), "pass");
  EXPECT_EQ(std::stod(Bs.at(Column("param_C"))),
            J["curve"]["parameters"][2]["value"].get<double>());
  EXPECT_EQ(std::stod(Bs.at(Column("control_mid_recovery"))),
            J["controls"][1]["recovery_percent"].get<double>());
  // a.tsv and d.titrelle are the same plate and analysis: one run.
  R = Run("history --history " + Path("h.db"));
  EXPECT_EQ(std::count(R.Out.begin(), R.Out.end(), '\n'), 1 + 2) << R.Out;

  // The lab rules fail the example plate: exit 1 without an unreadable file.
  ASSERT_LE(Run("plate --values " + Path("plates/a.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                Examples + "/standards.tsv --rules lab --session " + Path("lab.titrelle"))
                .Code,
            1);
  R = Run("batch " + Path("plates/a.tsv") + " " + Path("plates/b.tsv") + " --template " + Path("lab.titrelle"));
  EXPECT_EQ(R.Code, 1) << R.Err;
  EXPECT_NE(R.Out.find(Path("plates/a.tsv") + ": FAIL;"), std::string::npos) << R.Out;
  // A reader file without a template is named, the rest still done.
  R = Run("batch " + Path("plates/a.tsv") + " " + Path("plates/d.titrelle"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("a reader file needs the layout, standards and choices of a template session (--template)"),
            std::string::npos);
  EXPECT_NE(R.Out.find(Path("plates/d.titrelle") + ": PASS;"), std::string::npos);

  // A reader file of two plates gives two rows, named; the summary as a
  // workbook is a zip archive (its cells are read back in the assay's tests).
  const std::string Multi = std::string(TITRELLE_READERS_DIR) + "/multi.csv";
  R = Run("batch " + Multi + " --template " + Examples + "/plate.titrelle --summary " + Path("m.csv"));
  EXPECT_LE(R.Code, 1) << R.Err;
  const std::string M = Slurp(Path("m.csv"));
  EXPECT_NE(M.find("\n" + Multi + ",Plate 1,"), std::string::npos) << M;
  EXPECT_NE(M.find("\n" + Multi + ",Plate 2,"), std::string::npos) << M;
  EXPECT_NE(R.Out.find(Multi + ", Plate 2: "), std::string::npos) << R.Out;
  R = Run("batch " + Multi + " --template " + Examples + "/plate.titrelle --summary " + Path("m.xlsx"));
  EXPECT_LE(R.Code, 1) << R.Err;
  EXPECT_EQ(Slurp(Path("m.xlsx")).rfind("PK", 0), 0u);

  if (TITRELLE_WITH_REPORT && !std::string(TITRELLE_PDFTOTEXT).empty()) {
    R = Run("batch " + Path("plates/a.tsv") + " " + Path("plates/b.tsv") + " --template " + Examples +
            "/plate.titrelle --report " + Path("all.pdf"));
    EXPECT_EQ(R.Code, 0) << R.Err;
    ASSERT_EQ(std::system((std::string(TITRELLE_PDFTOTEXT) + " " + Path("all.pdf") + " " + Path("all.txt")).c_str()), 0);
    const std::string Text = Slurp(Path("all.txt"));
    EXPECT_NE(Text.find("none (plate values from a.tsv)"), std::string::npos);
    EXPECT_NE(Text.find("none (plate values from b.tsv)"), std::string::npos);
  }
}

TEST_F(CliTest, PolicyTextShowsTheRangeInsteadOfTheNumber)
{
  const TRun R = Run(PlateArgs() + " --policy text --csv " + Path("r.csv"));
  EXPECT_EQ(R.Code, 0);
  const std::string Csv = Slurp(Path("r.csv"));
  const std::size_t P10 = Csv.find("sample,P10,");
  ASSERT_NE(P10, std::string::npos);
  const std::string Line = Csv.substr(P10, Csv.find('\n', P10) - P10);
  EXPECT_NE(Line.find(",<LLOQ,1,<LLOQ,,,,below_lloq"), std::string::npos) << Line;
  // P05's response (0.051) reads below the limit of detection.
  const std::vector<std::string> P05 = Titrelle::Testing::CsvFields(Csv, "sample", "P05");
  ASSERT_EQ(P05.size(), 15u);
  EXPECT_EQ(P05[6], "<LOD");
  EXPECT_EQ(P05[8], "<LOD");
  EXPECT_EQ(P05[12], "below_lod");
}

TEST_F(CliTest, FailedVerdictExitsOne)
{
  // Lab rules need every standard level: S4 written at twice its concentration fails.
  std::string Table = Slurp(Examples + "/standards.tsv");
  Table.replace(Table.find("S4\t64.0"), 7, "S4\t128.0");
  Write("standards.tsv", Table);
  const TRun R = Run("plate --values " + Examples + "/plate.tsv --layout " + Examples + "/layout.tsv --standards " +
                     Path("standards.tsv") + " --model 4pl --rules lab");
  EXPECT_EQ(R.Code, 1);
  EXPECT_NE(R.Out.find("Verdict: FAIL"), std::string::npos);
  EXPECT_NE(R.Out.find("[FAIL] standards within limits"), std::string::npos);
}

TEST_F(CliTest, UnreadableInputsExitTwoWithTheirPlace)
{
  Write("layout.tsv", "S1\tS1\nS2\tP1@zero\n");
  Write("plate.tsv", "1\t1\n0.5\t0.5\n");
  TRun R = Run("plate --values " + Path("plate.tsv") + " --layout " + Path("layout.tsv") + " --top 100 --step 2");
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("layout: line 2, column 2 (well B2): \"P1@zero\""), std::string::npos) << R.Err;
  R = Run("plate --values " + Path("missing.tsv") + " --layout " + Path("layout.tsv") + " --top 100 --step 2");
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("cannot read"), std::string::npos);
  R = Run("plate --values x --layout y --model 9pl");
  EXPECT_EQ(R.Code, 2);
}

TEST_F(CliTest, FitPrintsTheWindowsReportAndLists)
{
  Write("std.tsv", "1\t2.1\n2\t3.9\n3\t6.2\n4\t7.8\n");
  TRun R = Run("fit --model linear " + Path("std.tsv") + " --x-from-y 4 6 abc --y-from-x 2.5");
  EXPECT_EQ(R.Code, 0) << R.Err;
  // The tool speaks English, the window's texts included.
  EXPECT_NE(R.Out.find("Linear regression\n"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("Number of points  4\n"), std::string::npos);
  // By hand: the line through the four points is y = 0.15 + 1.94 x, so
  // y = 4 and 6 give x = 3.85 / 1.94 = 1.984536 and 5.85 / 1.94 = 3.015464.
  EXPECT_NE(R.Out.find("Y value\tX value\n4\t1.984536\n6\t3.015464\n"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("abc\t------\n"), std::string::npos);
  EXPECT_NE(R.Out.find("X value\tY value\n2.5\t"), std::string::npos);
  // The same texts as the Chinese window shows them, on request.
  R = Run("--lang zh fit --model linear " + Path("std.tsv") + " --x-from-y 4");
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("直线回归\n"), std::string::npos);
  EXPECT_NE(R.Out.find("数据个数  4\n"), std::string::npos);
  EXPECT_NE(R.Out.find("Y值\tX值\n4\t"), std::string::npos);
  Write("bad.tsv", "1\t2\n2\tx\n");
  R = Run("fit --model 4pl " + Path("bad.tsv"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("not a valid number"), std::string::npos) << R.Err;
  EXPECT_NE(R.Err.find("Y2"), std::string::npos) << R.Err;
}

TEST_F(CliTest, SessionsOneSummaryLinePerPlateAndADamagedFile)
{
  ASSERT_EQ(Run(PlateArgs() + " --session " + Path("a.titrelle")).Code, 0);
  ASSERT_EQ(Run(PlateArgs() + " --lod 3sd --control-recovery well --session " + Path("b.titrelle")).Code, 0);
  Write("broken.titrelle", "{\"format\": \"titrelle-session\", \"format_version\": 1");
  TRun R = Run("analyse " + Path("a.titrelle") + " " + Path("b.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(R.Out.rfind(Path("a.titrelle") + ": PASS; Logistic Curve fitting 2 (Four parameters)", 0), 0u) << R.Out;
  EXPECT_NE(R.Out.find("\n" + Path("b.titrelle") + ": PASS"), std::string::npos);
  R = Run("analyse " + Path("a.titrelle") + " " + Path("broken.titrelle") + " --csv " + Path("r.csv"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("broken.titrelle: this is not a Titrelle session file: it is not valid JSON"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Path("r-a.csv")));
}

TEST_F(CliTest, WindowSessionGivesTheReportAndItsLists)
{
  Write("window.titrelle", R"({"format": "titrelle-session", "format_version": 1, "program_version": "0.1",
    "window": {"row_count": 128,
      "sheet": [{"row": 1, "label": "1", "x": "1", "y": "2.1"}, {"row": 2, "label": "2", "x": "2", "y": "3.9"},
                {"row": 3, "label": "3   ×", "x": "3", "y": "99"}, {"row": 4, "label": "4", "x": "4", "y": "8.1"}],
      "model_index": 0, "general_form": false, "constant_term": true, "subtract_background": false,
      "background": "", "x_transform": 0, "y_transform": 0, "x_title": "X", "y_title": "Y",
      "x_from_y": ["6"], "y_from_x": []}})");
  const TRun R = Run("analyse " + Path("window.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("Linear regression"), std::string::npos);
  EXPECT_NE(R.Out.find("Number of points  3\n"), std::string::npos);  // the excluded row stays out
  // By hand through (1, 2.1), (2, 3.9), (4, 8.1): slope 9.4 / (42 / 9) =
  // 2.0142857 and intercept 0, so y = 6 gives x = 6 / 2.0142857 = 2.978723.
  EXPECT_NE(R.Out.find("Y value\tX value\n6\t2.978723\n"), std::string::npos) << R.Out;
}

// The PDF report needs no display: the tool runs Qt offscreen whatever the
// environment says. The text read back holds the header, the verdict, the
// tables and the window's report, and the checksum changes with the data.
TEST_F(CliTest, ReportIsAPdfWithTheResultsAndNeedsNoDisplay)
{
  if (!TITRELLE_WITH_REPORT)
    GTEST_SKIP() << "built without Qt: no PDF report";
  if (std::string(TITRELLE_PDFTOTEXT).empty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const TRun R = Run("analyse " + Examples + "/plate.titrelle --report " + Path("report.pdf"));
  ASSERT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  const std::string Text = Path("report.txt");
  ASSERT_EQ(std::system((std::string(TITRELLE_PDFTOTEXT) + " -layout " + Path("report.pdf") +
                         " " + Text).c_str()),
            0);
  const std::string Pdf = Slurp(Path("report.pdf"));
  EXPECT_EQ(Pdf.rfind("%PDF-", 0), 0u);
  const std::string T = Slurp(Text);
  for (const char* Expected :
       {"Titrelle assay report", "Session file", "plate.titrelle", "Program version", "Titrelle " TITRELLE_VERSION,
        "Plate data checksum", "PASS: the run meets every acceptance rule.", "Plate map", "Standard curve", "The fit",
        "Standards", "Samples", "Controls", "Exclusions", "Regression report", "P30", "C:high", "above ULOQ",
        "below LLOQ", "Four-parameter logistic curve fit"})
    EXPECT_NE(T.find(Expected), std::string::npos) << "missing \"" << Expected << "\"";

  // Run from a plate with a changed value: another checksum, and a name
  // saying that there is no session file.
  std::string Values = Slurp(Examples + "/plate.tsv");
  Values.replace(Values.find("2.891"), 5, "2.892");
  Write("plate.tsv", Values);
  const TRun P = Run("plate --values " + Path("plate.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                     Examples + "/standards.tsv --model 4pl --report " + Path("other.pdf"));
  ASSERT_EQ(P.Code, 0) << P.Err;
  ASSERT_EQ(std::system((std::string(TITRELLE_PDFTOTEXT) + " " + Path("other.pdf") + " " + Path("other.txt")).c_str()), 0);
  const std::string O = Slurp(Path("other.txt"));
  EXPECT_NE(O.find("none (plate values from plate.tsv)"), std::string::npos);
  const auto Checksum = [](const std::string& S) {
    const std::size_t At = S.find("SHA-256 ");
    return At == std::string::npos ? std::string() : S.substr(At + 8, 64);
  };
  EXPECT_EQ(Checksum(T).size(), 64u);
  EXPECT_EQ(Checksum(O).size(), 64u);
  EXPECT_NE(Checksum(T), Checksum(O));
}

TEST_F(CliTest, ReportToAFolderThatIsNotThereSaysSo)
{
  if (!TITRELLE_WITH_REPORT)
    GTEST_SKIP() << "built without Qt: no PDF report";
  const TRun R = Run(PlateArgs() + " --report " + Path("missing/report.pdf"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("The report cannot be written to"), std::string::npos) << R.Err;
}


// Only --report needs Qt, and the tool opens it as a plugin: the tool
// itself depends on no Qt library, directly or through another library.
TEST_F(CliTest, ToolLinksNoQt)
{
  FILE* Pipe = popen(("ldd " + Cli + " 2>&1").c_str(), "r");
  ASSERT_NE(Pipe, nullptr);
  std::string Libraries;
  char Buffer[512];
  while (fgets(Buffer, sizeof Buffer, Pipe) != nullptr)
    Libraries += Buffer;
  ASSERT_EQ(pclose(Pipe), 0) << Libraries;
  ASSERT_NE(Libraries.find("libc.so"), std::string::npos) << Libraries;  // ldd listed the libraries
  std::string Lower = Libraries;
  for (char& C : Lower)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  EXPECT_EQ(Lower.find("qt"), std::string::npos) << Libraries;
}

// Without its plugin, --report fails with a message and exit code 2, and
// the plate's account and its other outputs are there as without --report.
TEST_F(CliTest, ReportWithoutItsPluginSaysWhyAndWritesTheRest)
{
  struct TCase {
    const char* Name;
    std::string Program;  // how the tool is started
    std::string Message;
  };
  std::vector<TCase> Cases;
  if (TITRELLE_WITH_REPORT) {
    Write("not-a-library.so", "this is text, not a shared library\n");
    std::filesystem::create_directories(Dir / "alone");
    std::filesystem::copy_file(Cli, Dir / "alone" / "titrelle-cli");
    Cases = {
        {"named file missing", "TITRELLE_REPORT_PLUGIN=" + Path("none.so") + " " + Cli,
         "no PDF report: the report plugin titrelle-report.so was not found (looked for " + Path("none.so") + ")."},
        {"named file not a library", "TITRELLE_REPORT_PLUGIN=" + Path("not-a-library.so") + " " + Cli,
         "no PDF report: the report plugin could not be loaded: " + Path("not-a-library.so")},
        {"tool copied alone", "env -u TITRELLE_REPORT_PLUGIN " + (Dir / "alone" / "titrelle-cli").string(),
         "no PDF report: the report plugin titrelle-report.so was not found (looked for " +
             (Dir / "alone" / "titrelle-report.so").string() + ", "},
    };
  } else {
    Cases = {{"built without Qt", Cli, "this titrelle-cli was built without Qt and cannot write a PDF report."}};
  }
  const TRun Plain = Run(PlateArgs() + " --csv " + Path("plain.csv"));
  ASSERT_EQ(Plain.Code, 0) << Plain.Err;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::filesystem::remove(Path("r.csv"));
    const TRun R = RunProgram(C.Program, PlateArgs() + " --csv " + Path("r.csv") + " --report " + Path("r.pdf"));
    EXPECT_EQ(R.Code, 2);
    EXPECT_EQ(R.Err.rfind("titrelle-cli: " + Path("r.pdf") + ": ", 0), 0u) << R.Err;
    EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
    EXPECT_EQ(R.Out, Plain.Out);
    EXPECT_EQ(Slurp(Path("r.csv")), Slurp(Path("plain.csv")));
    EXPECT_FALSE(std::filesystem::exists(Path("r.pdf")));
  }
}

// Several plates with --report: one report each, Qt opened once for all.
TEST_F(CliTest, ReportOfEveryPlateOfSeveral)
{
  if (!TITRELLE_WITH_REPORT)
    GTEST_SKIP() << "built without Qt: no PDF report";
  ASSERT_EQ(Run(PlateArgs() + " --session " + Path("a.titrelle")).Code, 0);
  ASSERT_EQ(Run(PlateArgs() + " --interval wald --session " + Path("b.titrelle")).Code, 0);
  const TRun R = Run("analyse " + Path("a.titrelle") + " " + Path("b.titrelle") + " --report " + Path("r.pdf"));
  ASSERT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(R.Err.find(".pdf"), std::string::npos) << R.Err;  // standard error holds the plates' notes only
  for (const char* Name : {"r-a.pdf", "r-b.pdf"})
    EXPECT_EQ(Slurp(Path(Name)).rfind("%PDF-", 0), 0u) << Name;
}


// Plates analysed on several threads give the accounts and files one
// thread gives, in the order of the files given, whatever finishes first: a
// plate that fits slowly (5PL) stands before quick ones and a file that
// cannot be read.
TEST_F(CliTest, PlatesOnSeveralThreadsKeepTheOrderAndTheNumbers)
{
  const auto Model = [&](const std::string& Name) {
    std::string Args = PlateArgs();
    return Args.replace(Args.find("4pl"), 3, Name);
  };
  ASSERT_EQ(Run(Model("5pl") + " --session " + Path("slow.titrelle")).Code, 0);
  ASSERT_EQ(Run(PlateArgs() + " --session " + Path("a.titrelle")).Code, 0);
  ASSERT_EQ(Run(Model("linear") + " --rules lab --session " + Path("b.titrelle")).Code, 1);
  Write("broken.titrelle", "{ not a session");
  const std::string Files =
      Path("slow.titrelle") + " " + Path("broken.titrelle") + " " + Path("a.titrelle") + " " + Path("b.titrelle");
  const TRun One = Run("analyse --jobs 1 " + Files + " --csv " + Path("one.csv"));
  const TRun Two = Run("analyse --jobs 4 " + Files + " --csv " + Path("two.csv"));
  EXPECT_EQ(One.Code, 2);
  EXPECT_EQ(Two.Code, One.Code);
  EXPECT_EQ(Two.Out, One.Out);
  EXPECT_EQ(Two.Err, One.Err);
  const std::size_t Slow = One.Out.find("slow.titrelle"), A = One.Out.find("a.titrelle"),
                    B = One.Out.find("b.titrelle");
  ASSERT_NE(Slow, std::string::npos) << One.Out;
  EXPECT_LT(Slow, A);
  EXPECT_LT(A, B);
  EXPECT_NE(One.Err.find("broken.titrelle"), std::string::npos) << One.Err;
  for (const char* Tag : {"slow", "a", "b"}) {
    const std::string Name = std::string("-") + Tag + ".csv";
    EXPECT_EQ(Slurp(Path("two" + Name)), Slurp(Path("one" + Name))) << Tag;
    EXPECT_FALSE(Slurp(Path("one" + Name)).empty()) << Tag;
  }
  EXPECT_NE(Run("analyse --jobs 0 " + Files).Code, 0);
}

// Inputs as labs and fuzzers give them: each is read right or refused with
// a message naming the place, exit 2, and nothing aborts.
TEST_F(CliTest, ReaderExportWithTitleLinesIsReadAsThePlate)
{
  Write("export.tsv", "Plate Reader Export\nProtocol: IL-6 ELISA\nRead date: 2026-12-01 10:15\n\n" +
                          Slurp(Examples + "/plate.tsv") + "\nTemperature: 24.1 C\n");
  const TRun Plain = Run(PlateArgs() + " --csv " + Path("plain.csv"));
  const TRun R = Run("plate --values " + Path("export.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                     Examples + "/standards.tsv --model 4pl --csv " + Path("export.csv"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Out.find("[pass] curve fitted: status 0"), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("Note: lines 1-3 above the plate's block were left out (\"Plate Reader Export\", ...)."),
            std::string::npos);
  EXPECT_EQ(Slurp(Path("export.csv")), Slurp(Path("plain.csv")));
}

TEST_F(CliTest, MisreadInputsAreErrorsNamingThePlace)
{
  std::string Values = Slurp(Examples + "/plate.tsv"), Commas;
  for (char C : Values)
    Commas += C == '.' ? ',' : C == '\t' ? ',' : C;
  Write("commas.csv", Commas);
  std::string Layout = Slurp(Examples + "/layout.tsv");
  Write("seven.tsv", Layout.substr(0, Layout.rfind('\n', Layout.size() - 2) + 1));
  Write("big-level.tsv", std::string(Layout).replace(0, 5, "S1000001\tS1000002"));
  Write("long-label.tsv", std::string(Layout).replace(0, 2, "S" + std::string(30000, '1')));
  std::string Blanks = Values;
  Blanks.replace(Blanks.find("0.046\t0.056"), 11, "1.5e308\t1.7e308");
  Write("blanks.tsv", Blanks);
  struct TCase {
    std::string Values, Layout, Extra, Error;
  };
  const std::string Std = " --standards " + Examples + "/standards.tsv";
  const std::vector<TCase> Cases = {
      {Path("commas.csv"), Examples + "/layout.tsv", Std,
       "plate: line 2, column 3: the values are separated by commas and seem to have decimal commas too"},
      {Examples + "/plate.tsv", Path("seven.tsv"), Std,
       "layout: it has 7 rows and 12 columns, but the plate has 8 rows and 12 columns"},
      {Examples + "/plate.tsv", Path("big-level.tsv"), " --top 1000 --step 2",
       "layout: line 1, column 1: \"S1000001\" is no standard level; levels are whole numbers from 0 to 2000"},
      {Examples + "/plate.tsv", Path("long-label.tsv"), Std,
       "layout: line 1, column 1: the text \"S1111111111111111111...\" has 30001 characters"},
      {Path("blanks.tsv"), Examples + "/layout.tsv", Std + " --blank-subtract",
       "blanks (D3 E3 D4 E4 G11 H11 G12 H12): the mean of the responses cannot be computed"},
      {Examples + "/plate.tsv", Examples + "/layout.tsv", Std + " --profile-cv nan",
       "--profile-cv \"nan\": give a number above 0 and at most 1000."},
      {Examples + "/plate.tsv", Examples + "/layout.tsv", Std + " --profile-cv inf",
       "--profile-cv \"inf\": give a number above 0 and at most 1000."},
      {Examples + "/plate.tsv", Examples + "/layout.tsv", Std + " --profile-cv 1e400",
       "--profile-cv \"1e400\": give a number above 0 and at most 1000."},
      {Examples + "/plate.tsv", Examples + "/layout.tsv", " --top 1000 --step 1",
       "--step \"1\": give a number above 1.\n"},
      {Examples + "/plate.tsv", Examples + "/layout.tsv", " --top -inf --step 2",
       "--top \"-inf\": give a number above 0.\n"},
  };
  for (const TCase& C : Cases) {
    const TRun R = Run("plate --values " + C.Values + " --layout " + C.Layout + C.Extra + " --session " +
                       Path("s.titrelle"));
    EXPECT_EQ(R.Code, 2) << C.Error;
    EXPECT_NE(R.Err.find(C.Error), std::string::npos) << R.Err;
    EXPECT_FALSE(std::filesystem::exists(Path("s.titrelle"))) << C.Error;
  }
}

// A reader file in Latin-1 (0xB5 for "µ") with JSON and session outputs:
// decoded, said so, and both files are valid JSON holding "µ".
TEST_F(CliTest, Latin1InputsAreDecoded)
{
  std::string Layout = Slurp(Examples + "/layout.tsv");
  Layout.replace(Layout.find("P01\tP01"), 7, "P\xB5\tP\xB5");
  Write("layout.tsv", Layout);
  const TRun R = Run("plate --values " + Examples + "/plate.tsv --layout " + Path("layout.tsv") + " --standards " +
                     Examples + "/standards.tsv --json " + Path("r.json") + " --session " + Path("s.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_NE(R.Err.find("layout.tsv is not UTF-8 text; it was read as Windows-1252 (Latin-1)."), std::string::npos);
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("r.json")));
  EXPECT_EQ(J["samples"][0]["id"], "P\xC2\xB5");
  const TRun Again = Run("analyse " + Path("s.titrelle"));
  EXPECT_EQ(Again.Code, 0) << Again.Err;
  EXPECT_NE(Again.Out.find("P\xC2\xB5 "), std::string::npos);
}

TEST_F(CliTest, DeeplyNestedSessionIsRefused)
{
  Write("deep.titrelle", "{\"format\": \"titrelle-session\", \"x\": " + std::string(10000, '[') +
                             std::string(10000, ']') + "}");
  const TRun R = Run("analyse " + Path("deep.titrelle"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("its lists and objects nest more than 64 levels deep"), std::string::npos) << R.Err;
}

// Two sessions of the same name in two folders: two CSV files, neither
// overwritten, each with its own plate's results.
TEST_F(CliTest, SeveralPlatesOfOneNameWriteDistinctOutputs)
{
  std::filesystem::create_directories(Dir / "d1");
  std::filesystem::create_directories(Dir / "d2");
  ASSERT_EQ(Run(PlateArgs() + " --session " + Path("d1/plate.titrelle")).Code, 0);
  std::string Values = Slurp(Examples + "/plate.tsv");
  Values.replace(Values.find("2.891"), 5, "2.791");
  Write("changed.tsv", Values);
  ASSERT_EQ(Run("plate --values " + Path("changed.tsv") + " --layout " + Examples + "/layout.tsv --standards " +
                Examples + "/standards.tsv --session " + Path("d2/plate.titrelle"))
                .Code,
            0);
  const TRun R = Run("analyse " + Path("d1/plate.titrelle") + " " + Path("d2/plate.titrelle") + " --csv " +
                     Path("out.csv"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  const std::string A = Slurp(Path("out-d1-plate.csv")), B = Slurp(Path("out-d2-plate.csv"));
  EXPECT_EQ(Titrelle::Testing::CsvFields(A, "standard", "S1")[3], "2.813");  // (2.891 + 2.735) / 2
  EXPECT_EQ(Titrelle::Testing::CsvFields(B, "standard", "S1")[3], "2.763");  // (2.791 + 2.735) / 2
  EXPECT_FALSE(std::filesystem::exists(Path("out-plate.csv")));
  // The same file twice: a number keeps the second apart.
  const TRun Twice = Run("analyse " + Path("d1/plate.titrelle") + " " + Path("d1/plate.titrelle") + " --csv " +
                         Path("twice.csv"));
  EXPECT_EQ(Twice.Code, 0) << Twice.Err;
  EXPECT_TRUE(std::filesystem::exists(Path("twice-d1-plate.csv")));
  EXPECT_TRUE(std::filesystem::exists(Path("twice-d1-plate-2.csv")));
}

// The run's description on the command line: in the text with the unit
// beside the concentrations, in the JSON, and kept by the session.
TEST_F(CliTest, RunInformationAndUnit)
{
  const TRun R = Run(PlateArgs() + " --assay IL-6 --unit pg/mL --lot L-2026-07 --analyst Ann --reviewer Rob --json " +
                     Path("r.json") + " --session " + Path("s.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(R.Out.rfind("Assay: IL-6\nUnit: pg/mL\nLot: L-2026-07\nAnalyst: Ann\nReviewer: Rob\n", 0), 0u) << R.Out;
  EXPECT_NE(R.Out.find("Samples (concentrations in pg/mL)"), std::string::npos);
  // S1 and S2 fail on their concentrations' CV (61 % and 58 %), and the
  // precision profile meets 20 % from 9.387 (SciPy, reference.csv).
  EXPECT_NE(R.Out.find(" pg/mL (the precision profile, above S8), ULOQ 160 pg/mL (S3)"), std::string::npos) << R.Out;
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("r.json")));
  EXPECT_NEAR(J["range"]["lloq"].get<double>(), 9.387017734129737, 1e-3 * 9.387);  // a crossing between grid points
  EXPECT_EQ(J["range"]["lloq_set_by"], "profile");
  EXPECT_EQ(J["range"]["uloq_set_by"], "standard");
  EXPECT_EQ(J["run"]["lot"], "L-2026-07");
  EXPECT_EQ(J["run"]["reviewer"], "Rob");
  const TRun Again = Run("analyse " + Path("s.titrelle") + " --reviewer Eve");
  EXPECT_NE(Again.Out.find("Analyst: Ann\nReviewer: Eve\n"), std::string::npos) << Again.Out;
  const TRun Both = Run("analyse " + Path("s.titrelle") + " " + Path("s.titrelle"));
  // The summary line shows the LLOQ as the account does.
  const std::size_t Lloq = R.Out.find("Range: LLOQ ") + 12;
  const std::string LloqText = R.Out.substr(Lloq, R.Out.find(" pg/mL", Lloq) - Lloq);
  EXPECT_NE(Both.Out.find("; LLOQ " + LloqText + " pg/mL, ULOQ 160 pg/mL;"), std::string::npos)
      << LloqText << "\n" << Both.Out;
}

// The limit of detection and the counting of controls, chosen on the plate
// and kept by its session; analyse may choose them again, and --rules
// replaces the limits but keeps the session's counting.
TEST_F(CliTest, LimitAndControlChoicesOnPlateAndAnalyse)
{
  ASSERT_EQ(Run(PlateArgs() + " --lod 3sd --control-recovery well --json " + Path("well.json") + " --session " +
                Path("well.titrelle"))
                .Code,
            0);
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("well.json")));
  EXPECT_EQ(J["blanks"]["lod_method"], "3sd");
  // mean + 3 SD of the blanks' responses read through the curve (SciPy, reference.csv).
  EXPECT_NEAR(J["blanks"]["lod_concentration"].get<double>(), 1.105199167401143, 1e-4 * 1.105);
  const std::string PerWell = "[pass] controls within limits: 5 of 6 control wells within 100 +- 20 %";
  const std::string PerId = "[pass] controls within limits: 3 of 3 controls (each control's concentration from the "
                            "mean of its wells) within 100 +- 20 %";
  TRun R = Run("analyse " + Path("well.titrelle"));
  EXPECT_NE(R.Out.find(PerWell), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("Limit of detection: 1.105 (mean + 3 SD of the blanks' responses, read from the curve)"),
            std::string::npos)
      << R.Out;
  R = Run("analyse " + Path("well.titrelle") + " --rules lab");
  EXPECT_NE(R.Out.find(PerWell), std::string::npos) << R.Out;
  R = Run("analyse " + Path("well.titrelle") + " --control-recovery id --lod ep17");
  EXPECT_NE(R.Out.find(PerId), std::string::npos) << R.Out;
  // The blanks' concentrations by EP17 (SciPy, reference.csv): 1.0554.
  EXPECT_NE(R.Out.find("Limit of detection: 1.055 (limit of blank + 1.645 SD of S8's back-calculated well "
                       "concentrations)"),
            std::string::npos)
      << R.Out;
  R = Run(PlateArgs() + " --lod 5sd");
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("--lod"), std::string::npos) << R.Err;
}

// --top and --step give the levels; a table beside them the controls'
// nominal values, which the lab rules then judge (80-120 %), by control or
// by well. (The lab rules fail the example on S1 and S2, whose wells'
// concentrations spread by 61 % and 58 %, above 15 %: SciPy, reference.csv.)
TEST_F(CliTest, SerialDilutionWithControlsTableAndLabRules)
{
  Write("controls.tsv", "C:low\t8\nC:mid\t80\nC:high\t400\n");
  const std::string Args = "plate --values " + Examples + "/plate.tsv --layout " + Examples +
                           "/layout.tsv --top 1000 --step 2.5 --standards " + Path("controls.tsv");
  TRun R = Run(Args + " --rules lab");
  EXPECT_EQ(R.Code, 1) << R.Err;
  EXPECT_NE(R.Out.find("[FAIL] standards within limits: 6 of 8 non-zero levels pass"), std::string::npos) << R.Out;
  // Each control's concentration from its mean response (SciPy: 96.8 %,
  // 115.0 %, 85.5 %, reference.csv) is within 80-120 %.
  EXPECT_NE(R.Out.find("[pass] controls within limits: 3 of 3 controls (each control's concentration from the mean "
                       "of its wells) within 100 +- 20 %"),
            std::string::npos)
      << R.Out;
  // The example's control wells by hand against 8, 80, 400: B3 reads 130.6 %.
  R = Run(Args + " --rules lab --control-recovery well");
  EXPECT_NE(R.Out.find("[pass] controls within limits: 5 of 6 control wells within 100 +- 20 %"), std::string::npos)
      << R.Out;
  EXPECT_NE(R.Out.find("outside: mid B3: recovery 130.6 %"), std::string::npos);
  // Without the table the controls cannot be checked: no pass.
  R = Run("plate --values " + Examples + "/plate.tsv --layout " + Examples + "/layout.tsv --top 1000 --step 2.5");
  EXPECT_EQ(R.Code, 1);
  EXPECT_NE(R.Out.find("[FAIL] controls: no nominal concentration for low, mid, high"), std::string::npos) << R.Out;
  // Levels given twice are refused.
  Write("both.tsv", "S1\t1000\nC:low\t8\n");
  R = Run("plate --values " + Examples + "/plate.tsv --layout " + Examples + "/layout.tsv --top 1000 --step 2.5 "
          "--standards " + Path("both.tsv"));
  EXPECT_EQ(R.Code, 2);
  EXPECT_NE(R.Err.find("standards: the levels are given twice"), std::string::npos) << R.Err;
}

// Reader files whose read less its reference is the example plate: the
// tool's CSV is the example's, and the text names the file's format.
TEST_F(CliTest, ReaderFilesWithReadAndReferenceGiveTheExamplesResults)
{
  ASSERT_EQ(Run(PlateArgs() + " --csv " + Path("plain.csv")).Code, 0);
  const std::string Plain = Slurp(Path("plain.csv"));
  struct TCase {
    const char* File;
    const char* Choice;
    const char* Source;
  };
  const TCase Cases[] = {
      {"blocks.txt", "--plate 1 --read 450 --reference 650",
       "Plate file: block export (##BLOCKS, Plate: blocks ending in ~End); plate Plate01, read 450 less reference "
       "650\n"},
      {"matrix.xlsx", "--read 450 --reference 630",
       "Plate file: workbook (.xlsx) with plate matrices under \"<>\"; plate Plate 1, read Label1 less reference "
       "Label2\n"},
      {"section.csv", "--plate 1 --read 450 --reference 620 --format section-csv",
       "Plate file: section CSV (Raw Data sections over column numbers); plate IL6-001, read 450 less reference "
       "620\n"},
  };
  for (const TCase& C : Cases) {
    const TRun R = Run("plate --values " + Readers + "/" + C.File + " --layout " + Examples + "/layout.tsv --standards " +
                       Examples + "/standards.tsv --model 4pl " + C.Choice + " --csv " + Path("r.csv"));
    EXPECT_EQ(R.Code, 0) << C.File << ": " << R.Err;
    EXPECT_EQ(Slurp(Path("r.csv")), Plain) << C.File;
    EXPECT_NE(R.Out.find(C.Source), std::string::npos) << R.Out;
  }
}

// A key-value file of two plates with its own layout and standards: both
// analysed without --layout and --standards, each with its results, a
// summary line each, outputs per plate; --plate chooses one. Its IDs stand
// for the example's (SPL1 for P01).
TEST_F(CliTest, SeveralPlatesOfAReaderFileEachWithResultsAndSummary)
{
  ASSERT_EQ(Run(PlateArgs() + " --csv " + Path("plain.csv")).Code, 0);
  const std::string File = Readers + "/keyvalue.txt";
  const TRun R = Run("plate --values " + File + " --read 450 --reference 630 --csv " + Path("kv.csv") + " --xlsx " +
                     Path("kv.xlsx"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  const std::size_t First = R.Out.find("== " + File + ", Plate 1 ==\n"),
                    Second = R.Out.find("== " + File + ", Plate 2 ==\n"),
                    Summary = R.Out.find("\n" + File + ", Plate 1: PASS; ");
  ASSERT_NE(First, std::string::npos) << R.Out;
  ASSERT_NE(Second, std::string::npos) << R.Out;
  ASSERT_NE(Summary, std::string::npos) << R.Out;
  EXPECT_LT(First, Second);
  EXPECT_LT(Second, Summary);
  EXPECT_NE(R.Out.find("\n" + File + ", Plate 2: PASS; ", Summary), std::string::npos) << R.Out;
  EXPECT_NE(R.Out.find("Plate file: key-value export with Layout and Results matrices; plate Plate 2, read 450 less "
                       "reference 630\n",
                       Second),
            std::string::npos);
  const std::string Plain = Slurp(Path("plain.csv")), Plate1 = Slurp(Path("kv-plate1.csv"));
  for (const auto& [Example, Id] : {std::pair<std::string, std::string>{"P01", "SPL1"}, {"P26", "SPL26"}}) {
    std::vector<std::string> A = Titrelle::Testing::CsvFields(Plain, "sample", Example),
                             B = Titrelle::Testing::CsvFields(Plate1, "sample", Id);
    ASSERT_FALSE(A.empty());
    A[1] = Id;
    EXPECT_EQ(B, A) << Id;
  }
  EXPECT_TRUE(std::filesystem::exists(Path("kv-plate2.csv")));
  for (const char* Xlsx : {"kv-plate1.xlsx", "kv-plate2.xlsx"})
    EXPECT_EQ(Slurp(Path(Xlsx)).substr(0, 4), std::string("PK\x03\x04", 4)) << Xlsx;
  EXPECT_FALSE(std::filesystem::exists(Path("kv.csv")));

  const TRun One = Run("plate --values " + File + " --plate 2 --read 450 --reference 630 --csv " + Path("two.csv"));
  EXPECT_EQ(One.Code, 0) << One.Err;
  EXPECT_EQ(Slurp(Path("two.csv")), Slurp(Path("kv-plate2.csv")));
  EXPECT_EQ(One.Out.find("== "), std::string::npos);
  // With a serial dilution, the file still gives the controls' nominal
  // values: the verdict judges CTL1-3 (8, 80, 400 in its Conc/Dil lines).
  const TRun Serial = Run("plate --values " + File + " --plate 1 --read 450 --reference 630 --top 1000 --step 2.5");
  EXPECT_NE(Serial.Out.find("[pass] controls within limits: 3 of 3 controls"), std::string::npos) << Serial.Out;
  // Without a read: the first, with a note that names them all.
  const TRun First450 = Run("plate --values " + File + " --plate 1");
  EXPECT_NE(First450.Out.find("Note: The plate \"Plate 1\" holds 3 reads (450, 630, [Concentration]); the first, "
                              "450, was taken."),
            std::string::npos)
      << First450.Out;
}

// Choices the file cannot meet and broken files: exit 2 with a message
// naming what is missing, or the format taken with line and column; no
// output is written.
TEST_F(CliTest, ReaderFileChoicesAndBrokenFilesExitTwo)
{
  const std::string Std = " --layout " + Examples + "/layout.tsv --standards " + Examples + "/standards.tsv";
  struct TCase {
    std::string Args, Error;
  };
  const std::vector<TCase> Cases = {
      {"--values " + Readers + "/blocks.txt" + Std + " --read 405",
       "blocks.txt, Plate01: the plate \"Plate01\" has no read \"405\"; its reads are \"450\", \"650\"."},
      {"--values " + Readers + "/blocks.txt" + Std + " --plate 3", "blocks.txt: --plate 3: the file holds 2 plates."},
      {"--values " + Readers + "/blocks.txt --plate 1 --standards " + Examples + "/standards.tsv",
       "blocks.txt, Plate01: plate: give the layout as --layout FILE; the file carries none."},
      {"--values " + Readers + "/keyvalue.txt" + Std + " --format blocks",
       "keyvalue.txt: the file was taken for a block export (##BLOCKS, Plate: blocks ending in ~End) (format "
       "\"blocks\"); reading stopped at line 1, column 1"},
      {"--values " + Readers + "/broken-keyvalue.txt" + Std,
       "the file was taken for a key-value export with Layout and Results matrices (format \"keyvalue\"); reading "
       "stopped at line 49, column 14: row C names the read \"450\" where row A names \"630\"."},
      {"--values " + Readers + "/broken-matrix.xlsx" + Std,
       "(format \"xlsx-matrix\"); reading stopped at line 15, column 1 (cell A15 of the sheet \"Results\"): the "
       "row \"D\" stands where row C belongs"},
      {"--values " + Readers + "/matrix.xlsx --sheet Plate3" + Std, "the workbook has no sheet \"Plate3\""},
  };
  for (const TCase& C : Cases) {
    const TRun R = Run("plate " + C.Args + " --csv " + Path("r.csv"));
    EXPECT_EQ(R.Code, 2) << C.Args;
    EXPECT_NE(R.Err.find(C.Error), std::string::npos) << R.Err;
    EXPECT_FALSE(std::filesystem::exists(Path("r.csv"))) << C.Args;
  }
  EXPECT_NE(Run("plate --values " + Readers + "/blocks.txt" + Std + " --format cells").Code, 0);

  // Every broken fixture: exit 2 with the place make_readers.py broke it
  // (expected-errors.csv: file, format, line, column (0: not checked), words).
  std::istringstream Errors(Slurp(Readers + "/expected-errors.csv"));
  int Files = 0;
  for (std::string Line; std::getline(Errors, Line);) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("file,", 0) == 0)
      continue;
    std::vector<std::string> F;
    std::stringstream Fields(Line);
    for (std::string Cell; std::getline(Fields, Cell, ',');)
      F.push_back(Cell);
    ASSERT_EQ(F.size(), 5u) << Line;
    const TRun R = Run("plate --values " + Readers + "/" + F[0] + Std + " --csv " + Path("r.csv"));
    EXPECT_EQ(R.Code, 2) << F[0];
    if (F[2] != "0") {
      EXPECT_NE(R.Err.find("line " + F[2] + ", column " + (F[3] == "0" ? "" : F[3])), std::string::npos) << R.Err;
    }
    EXPECT_NE(R.Err.find(F[4]), std::string::npos) << R.Err;
    EXPECT_FALSE(std::filesystem::exists(Path("r.csv"))) << F[0];
    ++Files;
  }
  EXPECT_GT(Files, 0) << "expected-errors.csv was not read";
}

// --xlsx beside the other outputs, on a plate and on sessions.
TEST_F(CliTest, ExcelWorkbookOfThePlateAndOfSessions)
{
  const TRun R = Run(PlateArgs() + " --xlsx " + Path("r.xlsx") + " --session " + Path("s.titrelle"));
  EXPECT_EQ(R.Code, 0) << R.Err;
  EXPECT_EQ(Slurp(Path("r.xlsx")).substr(0, 4), std::string("PK\x03\x04", 4));
  const TRun A = Run("analyse " + Path("s.titrelle") + " --xlsx " + Path("a.xlsx"));
  EXPECT_EQ(A.Code, 0) << A.Err;
  EXPECT_EQ(Slurp(Path("a.xlsx")).substr(0, 4), std::string("PK\x03\x04", 4));
  const TRun Bad = Run(PlateArgs() + " --xlsx " + Path("no/such/folder/r.xlsx"));
  EXPECT_EQ(Bad.Code, 2);
  EXPECT_NE(Bad.Err.find("no/such/folder/r.xlsx\" cannot be written."), std::string::npos) << Bad.Err;
}

}  // namespace
