// The run history on SQLite: a table of runs with their curve, limits and
// verdict, their parameters and controls, and the targets users set per lot.
#include "assay/History.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "assay/Session.h"
#include "workbench/ModelTable.h"
#include "workbench/Texts.h"

namespace Titrelle {

namespace {

// A value that does not apply is carried as NaN. Bind stores it as SQL NULL and Number turns NULL
// back into NaN, so it comes back out of the database unchanged.
constexpr Float NaN = std::numeric_limits<Float>::quiet_NaN();

// "TITR": the SQLite application id that marks a file as this program's history.
constexpr int ApplicationId = 0x54495452;

// The schema, one step per version: step K brings a database of version K - 1
// to version K. A new version adds a step; a step is never changed.
const char* const Migrations[] = {
    // 1: runs with their curve, limits and verdict; parameters; controls.
    "CREATE TABLE runs ("
    "  id INTEGER PRIMARY KEY,"
    "  checksum TEXT NOT NULL, analysis_key TEXT NOT NULL, recorded_at TEXT NOT NULL, file_name TEXT NOT NULL,"
    "  assay TEXT NOT NULL, unit TEXT NOT NULL, lot TEXT NOT NULL, analyst TEXT NOT NULL, reviewer TEXT NOT NULL,"
    "  model TEXT NOT NULL, weighting TEXT NOT NULL,"
    "  top REAL, bottom REAL, midpoint REAL, slope REAL, r_squared REAL, blank_mean REAL, lloq REAL, uloq REAL,"
    "  passed INTEGER NOT NULL, failed_rules TEXT NOT NULL, session TEXT NOT NULL,"
    "  UNIQUE (checksum, analysis_key));"
    "CREATE INDEX runs_by_assay ON runs (assay, recorded_at);"
    "CREATE TABLE parameters (run_id INTEGER NOT NULL REFERENCES runs (id), position INTEGER NOT NULL,"
    "  name TEXT NOT NULL, value REAL, se REAL, PRIMARY KEY (run_id, position));"
    "CREATE TABLE controls (run_id INTEGER NOT NULL REFERENCES runs (id), position INTEGER NOT NULL,"
    "  control TEXT NOT NULL, nominal REAL, concentration REAL, recovery REAL, PRIMARY KEY (run_id, position));",
    // 2: runs left out of the trends with a reason; targets set per lot.
    "ALTER TABLE runs ADD COLUMN excluded INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE runs ADD COLUMN exclude_reason TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE targets (assay TEXT NOT NULL, lot TEXT NOT NULL, series TEXT NOT NULL, mean REAL NOT NULL,"
    "  sd REAL NOT NULL, PRIMARY KEY (assay, lot, series));",
};
// Ties the number of migration steps to THistory::SchemaVersion, so adding a version without its
// step fails to compile. Migrate reads Migrations[V - 1] for every V up to SchemaVersion and
// relies on this.
static_assert(sizeof Migrations / sizeof Migrations[0] == THistory::SchemaVersion);

// A prepared statement that finalises itself.
class TStatement {
public:
  // Ok records whether preparing succeeded, and every caller checks it before binding or stepping.
  // A length of -1 makes SQLite read Sql up to its terminating zero.
  TStatement(sqlite3* Db, const char* Sql) { Ok = sqlite3_prepare_v2(Db, Sql, -1, &S, nullptr) == SQLITE_OK; }
  // Finalising when the object leaves scope releases the statement on every early return in
  // Record, List and the rest.
  ~TStatement() { sqlite3_finalize(S); }
  // Copies are forbidden because two objects would finalise the same statement.
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  bool Ok = false;
  sqlite3_stmt* S = nullptr;
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so V may be a temporary such as the
  // result of UtcNow().
  void Bind(int I, const std::string& V) { sqlite3_bind_text(S, I, V.c_str(), static_cast<int>(V.size()), SQLITE_TRANSIENT); }
  void Bind(int I, Float V)
  {
    // NaN and infinities are bound as NULL, so Number reads them back as NaN rather than as some
    // stored number.
    if (std::isfinite(V))
      sqlite3_bind_double(S, I, V);
    else
      sqlite3_bind_null(S, I);
  }
  // Callers cast a bool to long long before binding. A bare bool would match this overload and the
  // Float one equally well, and the call would not compile.
  void Bind(int I, long long V) { sqlite3_bind_int64(S, I, V); }
  int Step() { return sqlite3_step(S); }
  std::string Text(int C) const
  {
    const unsigned char* T = sqlite3_column_text(S, C);
    // A NULL text column comes back as the empty string.
    return T ? reinterpret_cast<const char*>(T) : "";
  }
  // The column type is checked first because sqlite3_column_double returns 0.0 for NULL, which
  // would look like a real zero.
  Float Number(int C) const { return sqlite3_column_type(S, C) == SQLITE_NULL ? NaN : sqlite3_column_double(S, C); }
  long long Integer(int C) const { return sqlite3_column_int64(S, C); }
};

// Returns a UTC time in the fixed-width form YYYY-MM-DDTHH:MM:SSZ. Because the width is fixed,
// text order is time order for ORDER BY recorded_at, and the first ten characters are the day that
// List compares with From and To.
std::string UtcNow()
{
  const std::time_t T = std::time(nullptr);
  std::tm U{};
  gmtime_r(&T, &U);
  char Buffer[32];
  std::strftime(Buffer, sizeof Buffer, "%Y-%m-%dT%H:%M:%SZ", &U);
  return Buffer;
}

// The failed rules joined by a line feed, as stored.
std::string Joined(const std::vector<std::string>& Lines)
{
  // A line feed goes only between lines: {"a", "b"} gives "a\nb", and an empty list gives "",
  // which Split turns back into an empty list.
  std::string S;
  for (const std::string& L : Lines)
    S += (S.empty() ? "" : "\n") + L;
  return S;
}

// Inverse of Joined. "" gives no lines, "a\n\nb" gives "a", "", "b", and "a\n" gives "a", ""
// because Start reaches the size and the loop runs once more for the empty tail.
std::vector<std::string> Split(const std::string& S)
{
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  while (!S.empty() && Start <= S.size()) {
    // When no further line feed exists, find returns npos; capping it at the size makes the last
    // segment run to the end.
    const std::size_t End = std::min(S.find('\n', Start), S.size());
    Lines.push_back(S.substr(Start, End - Start));
    Start = End + 1;
  }
  return Lines;
}

// What SQLite says, for a person.
std::string DbError(sqlite3* Db, const std::string& What)
{
  // Reads the connection's most recent error, so it must be called before anything else runs on
  // Db. Fail calls it before ROLLBACK for this reason. Full disk, read-only file and busy/locked
  // each get their own sentence; any other code gets SQLite's message.
  const int Code = sqlite3_errcode(Db);
  if (Code == SQLITE_FULL)
    return Fill(Tr("History", "%1: the disk is full; the runs recorded before are kept."), {What});
  if (Code == SQLITE_READONLY)
    return Fill(Tr("History", "%1: the history file cannot be written (it is read-only)."), {What});
  if (Code == SQLITE_BUSY || Code == SQLITE_LOCKED)
    return Fill(Tr("History", "%1: the history is in use by another program; try again."), {What});
  return Fill(Tr("History", "%1: %2."), {What, sqlite3_errmsg(Db)});
}

bool Exec(sqlite3* Db, const char* Sql)
{
  return sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Ok is false when preparing fails or no row comes back. Opening a connection does not read the
// file, so a file that is not a database first fails here.
int PragmaInt(sqlite3* Db, const char* Sql, bool& Ok)
{
  TStatement P(Db, Sql);
  Ok = P.Ok && P.Step() == SQLITE_ROW;
  return Ok ? static_cast<int>(P.Integer(0)) : 0;
}

}  // namespace

// Lowercase hex of the SHA-256 digest, two characters per byte with the high nibble first. A byte
// 0xa3 gives "a3", and the whole digest gives 64 characters.
std::string Sha256Hex(const std::string& Text)
{
  unsigned char Digest[EVP_MAX_MD_SIZE];
  unsigned int Length = 0;
  EVP_Digest(Text.data(), Text.size(), Digest, &Length, EVP_sha256(), nullptr);
  static const char Hex[] = "0123456789abcdef";
  std::string S;
  for (unsigned int I = 0; I < Length; ++I) {
    S += Hex[Digest[I] >> 4];
    S += Hex[Digest[I] & 15];
  }
  return S;
}

// Hashes the analysis settings without the plate text and without the run details. Re-analysing
// the same plate with the same settings gives the same key whatever the lot or analyst. Record
// pairs this key with the plate text's checksum to identify a run.
std::string AnalysisKeyOf(const TAssayInput& Input)
{
  TSession S;
  S.HasPlate = true;
  S.Assay = Input;
  S.Assay.PlateText.clear();
  S.Assay.Run = TRunInfo();
  // The session is parsed and dumped again. nlohmann::json keeps object keys sorted, so the hash
  // depends on the settings, not on the order in which WriteSession writes them.
  const nlohmann::json Doc = nlohmann::json::parse(WriteSession(S));
  return Sha256Hex(Doc["plate"].dump());
}

TCurveFeatures CurveFeaturesOf(const TCurveResult& Curve)
{
  // A model index with no table entry leaves all four features NaN.
  TCurveFeatures F{NaN, NaN, NaN, NaN};
  const TModelEntry* Entry = ModelEntryAt(Curve.ModelIndex);
  if (!Entry)
    return F;
  // Finds a parameter by the model's K-th parameter name. It gives NaN when K is out of range or
  // the fit has no parameter of that name.
  const auto Value = [&](int K) {
    for (const TParameter& P : Curve.Parameters)
      if (K >= 0 && K < Entry->ParameterCount && P.Name == Entry->ParameterNames[static_cast<std::size_t>(K)])
        return P.Value;
    return NaN;
  };
  const int First = Entry->AsymptoteParams[0], Second = Entry->AsymptoteParams[1];
  // Top and Bottom are the larger and smaller asymptote, whichever parameter holds which. A
  // falling curve whose first asymptote is the lower one still gets Top above Bottom. A negative
  // index means the model has no such pair, and both stay NaN.
  if (First >= 0 && Second >= 0) {
    F.Top = std::max(Value(First), Value(Second));
    F.Bottom = std::min(Value(First), Value(Second));
  }
  F.Midpoint = Value(Entry->ConcentrationParam);
  const std::string Name = Entry->Name;
  // The absolute value makes rising and falling 4PL/5PL curves give the same slope. For "hill",
  // Top is parameter 0, Bottom is fixed at 0 and Slope is parameter 2. Other models leave Slope
  // NaN.
  if (Name == "4pl" || Name == "5pl")
    F.Slope = std::fabs(Value(1));
  else if (Name == "hill") {
    F.Top = Value(0);
    F.Bottom = 0.0;
    F.Slope = Value(2);
  }
  return F;
}

THistory::THistory() = default;

THistory::~THistory()
{
  if (Db)
    sqlite3_close(Db);
}

bool THistory::Open(const std::string& Path, std::string& Error)
{
  // Opening again first closes any earlier connection, so the object holds at most one history.
  if (Db) {
    sqlite3_close(Db);
    Db = nullptr;
  }
  std::error_code Ec;
  const bool Exists = std::filesystem::exists(Path, Ec);
  const bool Empty = Exists && std::filesystem::file_size(Path, Ec) == 0;
  // A file that is there must be a database already: never made one over it.
  sqlite3* Handle = nullptr;
  const int Flags = Exists ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // sqlite3_open_v2 can return a handle even on failure; its message is used, and it must still be
  // closed. A null handle means SQLite could not allocate one.
  if (sqlite3_open_v2(Path.c_str(), &Handle, Flags, nullptr) != SQLITE_OK) {
    Error = Fill(Tr("History", "the history %1 cannot be opened: %2."),
                 {Path, Handle ? sqlite3_errmsg(Handle) : Tr("History", "no memory")});
    sqlite3_close(Handle);
    return false;
  }
  // Waits up to 5000 ms for another connection's lock before giving SQLITE_BUSY, which DbError
  // reports as "in use by another program".
  sqlite3_busy_timeout(Handle, 5000);
  bool Ok = false;
  const int Application = PragmaInt(Handle, "PRAGMA application_id", Ok);
  if (!Ok) {
    Error = Fill(Tr("History", "the file %1 is not a Titrelle history (it is not an SQLite database, or it is "
                               "damaged); it was left as it is."),
                 {Path});
    sqlite3_close(Handle);
    return false;
  }
  const int Version = PragmaInt(Handle, "PRAGMA user_version", Ok);
  bool Tables = false;
  {
    TStatement Q(Handle, "SELECT count(*) FROM sqlite_master");
    Tables = Q.Ok && Q.Step() == SQLITE_ROW && Q.Integer(0) > 0;
  }
  // A file is accepted when it carries this application id. With id 0 it is accepted only when it
  // looks new: no schema objects, and either missing, empty or at user_version 0. A new file
  // passes this way and is then migrated from version 0. Anything else is refused and closed
  // without writing.
  if (Application != ApplicationId && (Application != 0 || Tables || (Exists && !Empty && Version != 0))) {
    Error = Fill(Tr("History", "the file %1 is an SQLite database of another program, not a Titrelle history; it "
                               "was left as it is."),
                 {Path});
    sqlite3_close(Handle);
    return false;
  }
  // Refused before Db is set, so no step is attempted on a schema this build does not know.
  if (Version > SchemaVersion) {
    Error = Fill(Tr("History", "the history %1 has schema version %2, written by a newer Titrelle; this one reads "
                               "versions up to %3. It was left as it is."),
                 {Path, std::to_string(Version), std::to_string(SchemaVersion)});
    sqlite3_close(Handle);
    return false;
  }
  // Db and FilePath are set before Migrate, which works on the member connection and names the
  // file in its errors.
  Db = Handle;
  FilePath = Path;
  Exec(Db, "PRAGMA foreign_keys = ON");
  // On a failed migration the connection is closed and Db is reset, so the object reports no open
  // history.
  if (Version < SchemaVersion && !Migrate(Version, Error)) {
    sqlite3_close(Db);
    Db = nullptr;
    return false;
  }
  return true;
}

bool THistory::Migrate(int From, std::string& Error)
{
  // BEGIN IMMEDIATE takes the write lock at once. All steps and the stamp then commit together, or
  // roll back and leave the file at version From. With From 1 and SchemaVersion 2, only
  // Migrations[1] runs.
  if (!Exec(Db, "BEGIN IMMEDIATE")) {
    Error = DbError(Db, Fill(Tr("History", "the history %1 cannot be brought up to date"), {FilePath}));
    return false;
  }
  for (int V = From + 1; V <= SchemaVersion; ++V)
    if (!Exec(Db, Migrations[V - 1])) {
      Error = DbError(Db, Fill(Tr("History", "the history %1 cannot be brought up to date"), {FilePath}));
      Exec(Db, "ROLLBACK");
      return false;
    }
  // The application id and version are written inside the same transaction as the steps, so a file
  // never claims a version whose tables are missing.
  const std::string Stamp = "PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(SchemaVersion);
  if (!Exec(Db, Stamp.c_str()) || !Exec(Db, "COMMIT")) {
    Error = DbError(Db, Fill(Tr("History", "the history %1 cannot be brought up to date"), {FilePath}));
    Exec(Db, "ROLLBACK");
    return false;
  }
  return true;
}

bool THistory::Record(const TAssayInput& Input, const TAssayResults& Results, const std::string& SessionJson,
                      const std::string& FileName, long long& Id, bool& Existing, std::string& Error)
{
  // Existing is cleared first, so on failure or on a new insert it is false.
  Existing = false;
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  const std::string Checksum = Sha256Hex(Input.PlateText), Key = AnalysisKeyOf(Input);
  const std::string What = Fill(Tr("History", "the run was not recorded in %1"), {FilePath});
  // The write lock is taken before the duplicate lookup. Two programs recording the same plate
  // cannot both miss it and both insert.
  if (!Exec(Db, "BEGIN IMMEDIATE")) {
    Error = DbError(Db, What);
    return false;
  }
  // Reads the error before rolling back, since the rollback would replace the connection's error.
  const auto Fail = [&] {
    Error = DbError(Db, What);
    Exec(Db, "ROLLBACK");
    return false;
  };
  {
    TStatement Q(Db, "SELECT id FROM runs WHERE checksum = ?1 AND analysis_key = ?2");
    if (!Q.Ok)
      return Fail();
    Q.Bind(1, Checksum);
    Q.Bind(2, Key);
    // A run with the same plate checksum and analysis key is reported as success: Id is the
    // earlier row's, Existing is set, and nothing is written.
    if (Q.Step() == SQLITE_ROW) {
      Id = Q.Integer(0);
      Existing = true;
      Exec(Db, "ROLLBACK");
      return true;
    }
  }
  // Each failed rule is stored as "rule: detail". The lines are joined by line feeds, and List
  // splits them back apart.
  std::vector<std::string> Failed;
  for (const TRuleOutcome& O : Results.Verdict.Rules)
    if (!O.Passed)
      Failed.push_back(O.Rule + ": " + O.Detail);
  const TCurveFeatures F = CurveFeaturesOf(Results.Curve);
  {
    TStatement Ins(Db, "INSERT INTO runs (checksum, analysis_key, recorded_at, file_name, assay, unit, lot, analyst, "
                       "reviewer, model, weighting, top, bottom, midpoint, slope, r_squared, blank_mean, lloq, uloq, "
                       "passed, failed_rules, session) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                       "?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    if (!Ins.Ok)
      return Fail();
    const TRunInfo& R = Input.Run;
    int I = 1;
    for (const std::string* T : {&Checksum, &Key})
      Ins.Bind(I++, *T);
    Ins.Bind(I++, UtcNow());
    Ins.Bind(I++, FileName);
    for (const std::string* T : {&R.AssayName, &R.Unit, &R.Lot, &R.Analyst, &R.Reviewer})
      Ins.Bind(I++, *T);
    Ins.Bind(I++, std::string(ModelTable[static_cast<std::size_t>(Results.Curve.ModelIndex)].Name));
    Ins.Bind(I++, Results.Curve.Weighting);
    // Non-finite features, R², blank mean and limits are stored as NULL.
    for (Float V : {F.Top, F.Bottom, F.Midpoint, F.Slope, Results.Curve.RSquared, Results.Blanks.Mean,
                    Results.Range.Lloq, Results.Range.Uloq})
      Ins.Bind(I++, V);
    Ins.Bind(I++, static_cast<long long>(Results.Verdict.Passed));
    Ins.Bind(I++, Joined(Failed));
    Ins.Bind(I++, SessionJson);
    if (Ins.Step() != SQLITE_DONE)
      return Fail();
    // The new row's id becomes the run_id of the parameters and controls inserted next.
    Id = sqlite3_last_insert_rowid(Db);
  }
  // Positions count from 0 in the fit's order. They make each row's key (run_id, position) unique,
  // and List reads the rows back in the same order.
  long long Position = 0;
  for (const TParameter& P : Results.Curve.Parameters) {
    TStatement Ins(Db, "INSERT INTO parameters (run_id, position, name, value, se) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!Ins.Ok)
      return Fail();
    Ins.Bind(1, Id);
    Ins.Bind(2, Position++);
    Ins.Bind(3, P.Name);
    Ins.Bind(4, P.Value);
    Ins.Bind(5, P.SE);
    if (Ins.Step() != SQLITE_DONE)
      return Fail();
  }
  Position = 0;
  for (const TSampleResult& C : Results.Controls) {
    TStatement Ins(Db, "INSERT INTO controls (run_id, position, control, nominal, concentration, recovery) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6)");
    if (!Ins.Ok)
      return Fail();
    Ins.Bind(1, Id);
    Ins.Bind(2, Position++);
    Ins.Bind(3, C.Id);
    Ins.Bind(4, C.Nominal);
    // The concentration column holds the control's Final value.
    Ins.Bind(5, C.Final);
    Ins.Bind(6, C.Recovery);
    if (Ins.Step() != SQLITE_DONE)
      return Fail();
  }
  // A failed COMMIT goes through Fail too, so the transaction is rolled back and the error
  // reported.
  if (!Exec(Db, "COMMIT"))
    return Fail();
  return true;
}

bool THistory::List(const THistoryFilter& Filter, std::vector<THistoryRun>& Runs, std::string& Error)
{
  Runs.clear();
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  // An empty filter field matches every row. From and To are compared as text with the date part
  // of recorded_at, both ends inclusive, so they need the form YYYY-MM-DD. Runs stored in the same
  // second keep their insert order through id.
  TStatement Q(Db, "SELECT id, checksum, analysis_key, recorded_at, file_name, assay, unit, lot, analyst, reviewer, "
                   "model, weighting, top, bottom, midpoint, slope, r_squared, blank_mean, lloq, uloq, passed, "
                   "failed_rules, excluded, exclude_reason FROM runs WHERE (?1 = '' OR assay = ?1) AND (?2 = '' OR "
                   "substr(recorded_at, 1, 10) >= ?2) AND (?3 = '' OR substr(recorded_at, 1, 10) <= ?3) ORDER BY "
                   "recorded_at, id");
  if (!Q.Ok) {
    Error = DbError(Db, Tr("History", "the history cannot be read"));
    return false;
  }
  Q.Bind(1, Filter.Assay);
  Q.Bind(2, Filter.From);
  Q.Bind(3, Filter.To);
  int Code;
  // Code keeps the last step result, which tells a finished scan (SQLITE_DONE) from a read error.
  while ((Code = Q.Step()) == SQLITE_ROW) {
    THistoryRun R;
    R.Id = Q.Integer(0);
    R.Checksum = Q.Text(1);
    R.AnalysisKey = Q.Text(2);
    R.RecordedAt = Q.Text(3);
    R.FileName = Q.Text(4);
    R.Run = {Q.Text(5), Q.Text(6), Q.Text(7), Q.Text(8), Q.Text(9)};
    R.Model = Q.Text(10);
    R.Weighting = Q.Text(11);
    R.Features = {Q.Number(12), Q.Number(13), Q.Number(14), Q.Number(15)};
    R.RSquared = Q.Number(16);
    R.BlankMean = Q.Number(17);
    R.Lloq = Q.Number(18);
    R.Uloq = Q.Number(19);
    R.Passed = Q.Integer(20) != 0;
    R.FailedRules = Split(Q.Text(21));
    R.Excluded = Q.Integer(22) != 0;
    R.ExcludeReason = Q.Text(23);
    Runs.push_back(R);
  }
  if (Code != SQLITE_DONE) {
    Error = DbError(Db, Tr("History", "the history cannot be read"));
    return false;
  }
  // Parameters and controls are read in a second pass, one pair of queries per run, after the runs
  // query has finished.
  for (THistoryRun& R : Runs) {
    TStatement P(Db, "SELECT name, value, se FROM parameters WHERE run_id = ?1 ORDER BY position");
    TStatement C(Db, "SELECT control, nominal, concentration, recovery FROM controls WHERE run_id = ?1 ORDER BY "
                     "position");
    if (!P.Ok || !C.Ok) {
      Error = DbError(Db, Tr("History", "the history cannot be read"));
      return false;
    }
    P.Bind(1, R.Id);
    while (P.Step() == SQLITE_ROW)
      R.Parameters.push_back({P.Text(0), P.Number(1), P.Number(2), NaN, NaN, false});
    C.Bind(1, R.Id);
    while (C.Step() == SQLITE_ROW)
      R.Controls.push_back({C.Text(0), C.Number(1), C.Number(2), C.Number(3)});
  }
  return true;
}

bool THistory::Exclude(long long Id, bool Excluded, const std::string& Reason, std::string& Error)
{
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  TStatement U(Db, "UPDATE runs SET excluded = ?1, exclude_reason = ?2 WHERE id = ?3");
  if (!U.Ok) {
    Error = DbError(Db, Tr("History", "the run cannot be changed"));
    return false;
  }
  U.Bind(1, static_cast<long long>(Excluded));
  // The reason is kept only while a run is excluded; including it again clears the reason.
  U.Bind(2, Excluded ? Reason : std::string());
  U.Bind(3, Id);
  if (U.Step() != SQLITE_DONE) {
    Error = DbError(Db, Tr("History", "the run cannot be changed"));
    return false;
  }
  // SQLite counts every row the UPDATE matched, even when the values did not change. Zero
  // therefore means no run has this id.
  if (sqlite3_changes(Db) == 0) {
    Error = Fill(Tr("History", "the history has no run %1."), {std::to_string(Id)});
    return false;
  }
  return true;
}

bool THistory::Session(long long Id, std::string& Json, std::string& Error)
{
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  TStatement Q(Db, "SELECT session FROM runs WHERE id = ?1");
  if (!Q.Ok) {
    Error = DbError(Db, Tr("History", "the history cannot be read"));
    return false;
  }
  Q.Bind(1, Id);
  if (Q.Step() != SQLITE_ROW) {
    Error = Fill(Tr("History", "the history has no run %1."), {std::to_string(Id)});
    return false;
  }
  // The session JSON is returned exactly as it was recorded.
  Json = Q.Text(0);
  return true;
}

bool THistory::SetTarget(const std::string& Assay, const std::string& Lot, const std::string& Series, Float Mean,
                         Float SD, std::string& Error)
{
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  // Written with !(SD > 0.0) so that a NaN SD is rejected along with zero and negative values.
  if (!std::isfinite(Mean) || !(SD > 0.0) || !std::isfinite(SD)) {
    Error = Tr("History", "a target needs a mean and an SD above 0.");
    return false;
  }
  // One target per assay, lot and series: setting it again replaces mean and SD. Here "excluded"
  // is the upsert's name for the proposed row, not the runs column.
  TStatement U(Db, "INSERT INTO targets (assay, lot, series, mean, sd) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT "
                   "(assay, lot, series) DO UPDATE SET mean = excluded.mean, sd = excluded.sd");
  if (!U.Ok) {
    Error = DbError(Db, Tr("History", "the target cannot be set"));
    return false;
  }
  U.Bind(1, Assay);
  U.Bind(2, Lot);
  U.Bind(3, Series);
  U.Bind(4, Mean);
  U.Bind(5, SD);
  if (U.Step() != SQLITE_DONE) {
    Error = DbError(Db, Tr("History", "the target cannot be set"));
    return false;
  }
  return true;
}

bool THistory::Targets(const std::string& Assay, std::vector<TTarget>& Targets, std::string& Error)
{
  Targets.clear();
  if (!Db) {
    Error = Tr("History", "no history is open.");
    return false;
  }
  // Targets come back sorted by lot, then series; an assay with none gives an empty list and
  // success.
  TStatement Q(Db, "SELECT lot, series, mean, sd FROM targets WHERE assay = ?1 ORDER BY lot, series");
  if (!Q.Ok) {
    Error = DbError(Db, Tr("History", "the history cannot be read"));
    return false;
  }
  Q.Bind(1, Assay);
  while (Q.Step() == SQLITE_ROW)
    Targets.push_back({Q.Text(0), Q.Text(1), Q.Number(2), Q.Number(3)});
  return true;
}

}  // namespace Titrelle
