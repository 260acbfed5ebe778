// titrelle-cli as a user runs it: outputs, messages and exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::string Cli = TITRELLE_CLI_PATH;
const std::string Examples = TITRELLE_EXAMPLES_DIR;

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
          ("titrelle-cli-test-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  void Write(const std::string& Name, const std::string& Text) const { std::ofstream(Path(Name)) << Text; }

  TRun Run(const std::string& Args) const
  {
    TRun R;
    const std::string Command = Cli + " " + Args + " >" + Path("out.txt") + " 2>" + Path("err.txt");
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
            "ci_high,recovery_percent,status");
  int Lines = 0;
  for (char C : Csv)
    Lines += C == '\n';
  EXPECT_EQ(Lines, 1 + 8 + 30 + 3 + 1);  // header, standards, samples, controls, blanks
  EXPECT_NE(Csv.find("\nsample,P21,E9 E10,"), std::string::npos);
  EXPECT_NE(Csv.find(",10,"), std::string::npos);
  const nlohmann::json J = nlohmann::json::parse(Slurp(Path("r.json")));
  EXPECT_TRUE(J["verdict"]["passed"].get<bool>());
  EXPECT_EQ(J["samples"].size(), 30u);
  EXPECT_EQ(J["samples"][19]["id"], "P20");
  EXPECT_EQ(J["samples"][19]["status"], "above_uloq");
  EXPECT_TRUE(J["samples"][19]["sd_response"].is_null());  // one well left
  EXPECT_EQ(J["curve"]["parameters"].size(), 4u);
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
  EXPECT_NE(R.Out.find("Y value\tX value\n4\t"), std::string::npos);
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
  ASSERT_EQ(Run(PlateArgs() + " --rules lab --session " + Path("b.titrelle")).Code, 0);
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
  EXPECT_NE(R.Out.find("Y value\tX value\n6\t"), std::string::npos);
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

}  // namespace
