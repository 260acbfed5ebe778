// The run history: what is recorded and read back, one run per plate and
// analysis, files that are not a history left untouched, the older schema
// brought up to date, runs left out of the trends, and a recording process
// killed in the middle of a batch losing no run recorded before.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssayTestSupport.h"
#include "assay/History.h"
#include "assay/QcTrends.h"
#include "assay/Session.h"

namespace Titrelle {
namespace {

// Each test gets a fresh directory named after the test and the process id, and TearDown removes
// it.
class HistoryTest : public testing::Test {
protected:
  void SetUp() override
  {
    Dir = std::filesystem::temp_directory_path() /
          ("titrelle-history-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    // Anything left from an earlier run that never reached TearDown is removed before the
    // directory is created.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  // EXPECT is used because ASSERT cannot return from a function that returns a value.
  static TAssayResults Analyse(const TAssayInput& In)
  {
    TAssayResults R;
    std::string Error;
    EXPECT_TRUE(AnalysePlate(In, R, Error)) << Error;
    return R;
  }
  static std::string Slurp(const std::string& P)
  {
    std::ifstream In(P, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
  }
  std::filesystem::path Dir;
};

// Sha256Hex gives the checksum stored for each run, compared with Run.Checksum below. These cases
// fix its output for a three-byte input and an empty one.
TEST(Sha256, KnownVectors)
{
  // FIPS 180-2's examples.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(HistoryTest, ARunIsRecordedOnceAndReadBack)
{
  TAssayInput In = Testing::ExampleInput();
  // The fields are assay, unit, lot, analyst and reviewer, in the order the v1 schema below stores
  // them.
  In.Run = {"IL-6", "pg/mL", "L-7", "A. Analyst", ""};
  const TAssayResults R = Analyse(In);
  THistory H;
  std::string Error;
  ASSERT_TRUE(H.Open(Path("h.db"), Error)) << Error;
  long long Id = 0, Again = 0;
  bool Existing = true;
  // Recording the same input and results a second time gives back the first id with Existing set,
  // so a run is stored once.
  ASSERT_TRUE(H.Record(In, R, "{\"session\": 1}", "plate.tsv", Id, Existing, Error)) << Error;
  EXPECT_FALSE(Existing);
  ASSERT_TRUE(H.Record(In, R, "{\"session\": 1}", "plate.tsv", Again, Existing, Error)) << Error;
  EXPECT_TRUE(Existing);
  EXPECT_EQ(Again, Id);
  // The same plate with another model is another analysis.
  TAssayInput Other = In;
  // A different model changes the analysis, so the same plate text is recorded as a new run with a
  // new id.
  Other.Options.ModelIndex = 6;
  ASSERT_TRUE(H.Record(Other, Analyse(Other), "{}", "plate.tsv", Again, Existing, Error)) << Error;
  EXPECT_FALSE(Existing);
  EXPECT_NE(Again, Id);

  std::vector<THistoryRun> Runs;
  ASSERT_TRUE(H.List({}, Runs, Error)) << Error;
  ASSERT_EQ(Runs.size(), 2u);
  // Runs come back in the order they were recorded.
  const THistoryRun& Run = Runs[0];
  EXPECT_EQ(Run.Id, Id);
  EXPECT_EQ(Run.Checksum, Sha256Hex(In.PlateText));
  EXPECT_EQ(Run.Run, In.Run);
  EXPECT_EQ(Run.Model, "4pl");
  EXPECT_EQ(Run.Weighting, "none");
  EXPECT_EQ(Run.Passed, R.Verdict.Passed);
  ASSERT_EQ(Run.Parameters.size(), R.Curve.Parameters.size());
  for (std::size_t K = 0; K < Run.Parameters.size(); ++K) {
    EXPECT_EQ(Run.Parameters[K].Name, R.Curve.Parameters[K].Name);
    EXPECT_EQ(Run.Parameters[K].Value, R.Curve.Parameters[K].Value);
    EXPECT_EQ(Run.Parameters[K].SE, R.Curve.Parameters[K].SE);
  }
  ASSERT_EQ(Run.Controls.size(), R.Controls.size());
  for (std::size_t K = 0; K < Run.Controls.size(); ++K) {
    EXPECT_EQ(Run.Controls[K].Id, R.Controls[K].Id);
    EXPECT_EQ(Run.Controls[K].Concentration, R.Controls[K].Final);
    EXPECT_EQ(Run.Controls[K].Recovery, R.Controls[K].Recovery);
  }
  EXPECT_EQ(Run.RSquared, R.Curve.RSquared);
  EXPECT_EQ(Run.BlankMean, R.Blanks.Mean);
  // The 4PL's ends and midpoint (A top, D bottom, C, |B| on the example).
  const TCurveFeatures F = CurveFeaturesOf(R.Curve);
  EXPECT_EQ(Run.Features.Top, R.Curve.Parameters[0].Value);
  EXPECT_EQ(Run.Features.Bottom, R.Curve.Parameters[3].Value);
  EXPECT_EQ(Run.Features.Midpoint, R.Curve.Parameters[2].Value);
  // Slope is compared with the negated B parameter.
  EXPECT_EQ(Run.Features.Slope, -R.Curve.Parameters[1].Value);
  // The features read back agree with those computed afresh from the curve.
  EXPECT_EQ(F.Top, Run.Features.Top);
  std::string Json;
  ASSERT_TRUE(H.Session(Id, Json, Error)) << Error;
  EXPECT_EQ(Json, "{\"session\": 1}");
  // An unknown id fails, and the message names the id.
  EXPECT_FALSE(H.Session(999, Json, Error));
  EXPECT_EQ(Error, "the history has no run 999.");
}

TEST_F(HistoryTest, ListedByAssayAndDateAndLeftOutOfTrendsWithAReason)
{
  THistory H;
  std::string Error;
  ASSERT_TRUE(H.Open(Path("h.db"), Error)) << Error;
  TAssayInput In = Testing::ExampleInput();
  long long Ids[3];
  bool Existing;
  for (int K = 0; K < 3; ++K) {
    In.Run.AssayName = K == 1 ? "TNF" : "IL-6";
    // K extra newlines change the plate text, so each of the three recordings has its own checksum
    // and is a new run, not a duplicate.
    In.PlateText = Testing::ExampleInput().PlateText + "\n" + std::string(static_cast<std::size_t>(K), '\n');
    ASSERT_TRUE(H.Record(In, Analyse(In), "{}", "", Ids[K], Existing, Error)) << Error;
  }
  std::vector<THistoryRun> Runs;
  // The filter fields are assay, from and to; an empty field does not filter. IL-6 matches the
  // runs at K = 0 and K = 2.
  ASSERT_TRUE(H.List({"IL-6", "", ""}, Runs, Error));
  ASSERT_EQ(Runs.size(), 2u);
  EXPECT_EQ(Runs[0].Id, Ids[0]);
  EXPECT_EQ(Runs[1].Id, Ids[2]);
  // The first ten characters of RecordedAt are the day. Using it as both bounds returns all three
  // runs, so the bounds include that day.
  const std::string Today = Runs[0].RecordedAt.substr(0, 10);
  ASSERT_TRUE(H.List({"", Today, Today}, Runs, Error));
  EXPECT_EQ(Runs.size(), 3u);
  ASSERT_TRUE(H.List({"", "2000-01-01", "2000-12-31"}, Runs, Error));
  EXPECT_TRUE(Runs.empty());

  // An excluded run stays in the list with its reason, but BuildTrends puts it in no series.
  ASSERT_TRUE(H.Exclude(Ids[2], true, "bubbles in row C", Error)) << Error;
  ASSERT_TRUE(H.List({"IL-6", "", ""}, Runs, Error));
  ASSERT_EQ(Runs.size(), 2u);  // kept
  EXPECT_TRUE(Runs[1].Excluded);
  EXPECT_EQ(Runs[1].ExcludeReason, "bubbles in row C");
  const TQcTrends T = BuildTrends("IL-6", Runs, {});
  for (const TQcSeries& S : T.Series)
    for (const TQcPoint& P : S.Points)
      EXPECT_NE(P.RunId, Ids[2]) << S.Name;
  // Including the run again clears the flag; an unknown id fails.
  ASSERT_TRUE(H.Exclude(Ids[2], false, "", Error));
  ASSERT_TRUE(H.List({"IL-6", "", ""}, Runs, Error));
  EXPECT_FALSE(Runs[1].Excluded);
  EXPECT_FALSE(H.Exclude(999, true, "x", Error));
}

// A file that is not a history of this program is refused with a message and
// left byte for byte as it was.
TEST_F(HistoryTest, FilesThatAreNotAHistoryAreLeftAsTheyAre)
{
  // Three kinds of file are set up: plain text, an SQLite file without this program's tables, and
  // a real history whose user_version is then raised to 99.
  std::ofstream(Path("notes.db")) << "S1\t1000\nS2\t400\n";
  {
    sqlite3* Db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("other.db").c_str(), &Db), SQLITE_OK);
    sqlite3_exec(Db, "CREATE TABLE things (a); INSERT INTO things VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(Db);
  }
  {
    THistory H;
    std::string Error;
    ASSERT_TRUE(H.Open(Path("newer.db"), Error)) << Error;
  }
  {
    sqlite3* Db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("newer.db").c_str(), &Db), SQLITE_OK);
    sqlite3_exec(Db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
    sqlite3_close(Db);
  }
  struct TCase {
    const char* File;
    std::string Message;
  };
  const TCase Cases[] = {
      {"notes.db", "is not a Titrelle history (it is not an SQLite database, or it is damaged); it was left as it is."},
      {"other.db", "is an SQLite database of another program, not a Titrelle history; it was left as it is."},
      {"newer.db", "has schema version 99, written by a newer Titrelle; this one reads versions up to 2. It was left "
                   "as it is."},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.File);
    // After each failed Open, the file must be byte for byte as before and the history not open.
    const std::string Before = Slurp(Path(C.File));
    THistory H;
    std::string Error;
    EXPECT_FALSE(H.Open(Path(C.File), Error));
    EXPECT_NE(Error.find(C.Message), std::string::npos) << Error;
    EXPECT_FALSE(H.IsOpen());
    EXPECT_EQ(Slurp(Path(C.File)), Before);
  }
}

// A history of schema version 1 (before runs could be left out and targets
// set) is brought up to date and keeps its runs.
TEST_F(HistoryTest, VersionOneIsBroughtUpToDate)
{
  {
    sqlite3* Db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("v1.db").c_str(), &Db), SQLITE_OK);
    // This schema has no exclusion columns and no targets table. It holds run 7 with one control.
    const char* V1 =
        "CREATE TABLE runs (id INTEGER PRIMARY KEY, checksum TEXT NOT NULL, analysis_key TEXT NOT NULL, recorded_at "
        "TEXT NOT NULL, file_name TEXT NOT NULL, assay TEXT NOT NULL, unit TEXT NOT NULL, lot TEXT NOT NULL, analyst "
        "TEXT NOT NULL, reviewer TEXT NOT NULL, model TEXT NOT NULL, weighting TEXT NOT NULL, top REAL, bottom REAL, "
        "midpoint REAL, slope REAL, r_squared REAL, blank_mean REAL, lloq REAL, uloq REAL, passed INTEGER NOT NULL, "
        "failed_rules TEXT NOT NULL, session TEXT NOT NULL, UNIQUE (checksum, analysis_key));"
        "CREATE INDEX runs_by_assay ON runs (assay, recorded_at);"
        "CREATE TABLE parameters (run_id INTEGER NOT NULL REFERENCES runs (id), position INTEGER NOT NULL, name TEXT "
        "NOT NULL, value REAL, se REAL, PRIMARY KEY (run_id, position));"
        "CREATE TABLE controls (run_id INTEGER NOT NULL REFERENCES runs (id), position INTEGER NOT NULL, control TEXT "
        "NOT NULL, nominal REAL, concentration REAL, recovery REAL, PRIMARY KEY (run_id, position));"
        "INSERT INTO runs VALUES (7, 'c', 'k', '2026-11-02T09:00:00Z', 'p.tsv', 'IL-6', 'pg/mL', 'L-1', 'A', '', "
        "'4pl', 'none', 2.8, 0.05, 60, 1.1, 0.998, 0.05, 1.6, 1000, 1, '', '{}');"
        "INSERT INTO controls VALUES (7, 0, 'low', 8, 8.4, 105);"
        "PRAGMA application_id = 1414091858; PRAGMA user_version = 1;";
    ASSERT_EQ(sqlite3_exec(Db, V1, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(Db);
  }
  THistory H;
  std::string Error;
  // Open must update the file in place. Run 7 and its control survive, and Excluded starts false.
  ASSERT_TRUE(H.Open(Path("v1.db"), Error)) << Error;
  std::vector<THistoryRun> Runs;
  ASSERT_TRUE(H.List({}, Runs, Error)) << Error;
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].Id, 7);
  EXPECT_FALSE(Runs[0].Excluded);
  ASSERT_EQ(Runs[0].Controls.size(), 1u);
  EXPECT_EQ(Runs[0].Controls[0].Concentration, 8.4);
  // Exclude and SetTarget succeeding shows that the columns and table added by the update exist.
  ASSERT_TRUE(H.Exclude(7, true, "wrong lot", Error)) << Error;
  ASSERT_TRUE(H.SetTarget("IL-6", "L-1", "control low", 8.0, 0.5, Error)) << Error;
  sqlite3* Db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("v1.db").c_str(), &Db), SQLITE_OK);
  sqlite3_stmt* S = nullptr;
  sqlite3_prepare_v2(Db, "PRAGMA user_version", -1, &S, nullptr);
  ASSERT_EQ(sqlite3_step(S), SQLITE_ROW);
  // After the update, user_version is the current schema version.
  EXPECT_EQ(sqlite3_column_int(S, 0), THistory::SchemaVersion);
  sqlite3_finalize(S);
  sqlite3_close(Db);
}

// A process recording a batch of plates is killed between two of them: every
// run whose recording returned before is there, and the file is whole.
TEST_F(HistoryTest, AKilledRecordingLosesNoEarlierRun)
{
  // A forked child records runs without end and writes one byte after each Record returns. The
  // parent counts 40 such bytes, then kills the child.
  const TAssayInput Base = Testing::ExampleInput();
  const TAssayResults R = Analyse(Base);
  const std::string Db = Path("h.db");
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    close(Pipe[0]);
    THistory H;
    std::string Error;
    // _exit skips destructors and handlers copied from the parent process, and the codes 3, 4 and
    // 5 show where the child stopped.
    if (!H.Open(Db, Error))
      _exit(3);
    for (int K = 0;; ++K) {
      TAssayInput In = Base;
      // K % 50 + 1 newlines plus "#K" make every plate text distinct, so each Record adds a new
      // run. The 20000-byte session makes each write large.
      In.PlateText += std::string(static_cast<std::size_t>(K % 50 + 1), '\n') + "#" + std::to_string(K) + "\n";
      long long Id;
      bool Existing;
      if (!H.Record(In, R, std::string(20000, 'x'), "batch", Id, Existing, Error))
        _exit(4);
      const char Done = 'r';
      if (write(Pipe[1], &Done, 1) != 1)
        _exit(5);
    }
  }
  // With the write end closed here, read returns 0 if the child dies early, ending the loop short
  // of 40.
  close(Pipe[1]);
  int Acknowledged = 0;
  char C;
  while (Acknowledged < 40 && read(Pipe[0], &C, 1) == 1)
    ++Acknowledged;
  kill(Child, SIGKILL);
  int Status = 0;
  waitpid(Child, &Status, 0);
  close(Pipe[0]);
  ASSERT_EQ(Acknowledged, 40);

  THistory H;
  std::string Error;
  ASSERT_TRUE(H.Open(Db, Error)) << Error;
  std::vector<THistoryRun> Runs;
  ASSERT_TRUE(H.List({}, Runs, Error)) << Error;
  // The child may have stored runs beyond the 40 acknowledged, hence at least 40.
  EXPECT_GE(Runs.size(), 40u);
  for (const THistoryRun& Run : Runs)
    EXPECT_EQ(Run.Controls.size(), R.Controls.size()) << "run " << Run.Id;  // no run half written
  sqlite3* Handle = nullptr;
  ASSERT_EQ(sqlite3_open(Db.c_str(), &Handle), SQLITE_OK);
  sqlite3_stmt* S = nullptr;
  // integrity_check returns the single row "ok" for a sound database.
  sqlite3_prepare_v2(Handle, "PRAGMA integrity_check", -1, &S, nullptr);
  ASSERT_EQ(sqlite3_step(S), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(S, 0)), "ok");
  sqlite3_finalize(S);
  sqlite3_close(Handle);
}

}  // namespace
}  // namespace Titrelle
