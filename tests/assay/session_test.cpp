// The session file: round trips of the window and of a plate with its
// results, and damaged, foreign and newer files that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "AssayTestSupport.h"
#include "assay/Export.h"
#include "assay/Session.h"
#include "models/Models.h"
#include "workbench/HeadlessWindow.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

class SessionTest : public testing::Test {
protected:
  void SetUp() override
  {
    InitModels();
    ResetWorkbench();
  }
};

TEST_F(SessionTest, WindowRoundTripKeepsCellsMarksControlsAndLists)
{
  // Window A is filled through its controls and the shared workbench, captured, and written;
  // window B later receives only what the text carries.
  THeadlessWindow A;
  A.Connect();
  A.Sheet.SetCell(1, 1, "1");
  A.Sheet.SetCell(2, 1, "0.5");
  // Capture keeps the cell texts byte for byte, including these blanks, so comparing the cell
  // tables after the read would catch any trimming.
  A.Sheet.SetCell(1, 2, " 2 ");  // texts as typed, blanks included
  A.Sheet.SetCell(2, 2, "abc");
  // This cell lies far below the others, so the capture cannot stop at the first empty row.
  A.Sheet.SetCell(1, 100, "9");
  // The toggled exclusion is captured as a mark alongside the cells and shows up again in the text
  // expected at Cell(0, 2) after the restore.
  ToggleExclusion(2, 0);
  A.Controls.Model = 6;
  A.Controls.General = true;
  A.Controls.Constant = false;
  A.Controls.Subtract = true;
  // A comma decimal is kept as text and never parsed, so the restore must hand back exactly
  // "0,05".
  A.Controls.Background = "0,05";
  A.Controls.XIndex = 2;
  A.Controls.YIndex = 4;
  A.Controls.XTitleText = "Dose (ng/mL)";
  A.Controls.YTitleText = "OD 450";
  // These lists live in the shared workbench rather than in the window, and the second entry is
  // not a number, so they too are stored as typed.
  Workbench().XFromYInputs = {"0.5", "x"};
  Workbench().YFromXInputs = {"12"};
  TSession S;
  S.Window = CaptureWindow();
  const std::string Text = WriteSession(S);

  // The reset wipes the shared lists and model code, so whatever B shows afterwards can only come
  // from the text.
  ResetWorkbench();
  THeadlessWindow B;
  B.Connect();
  TSession Read;
  std::string Error;
  ASSERT_TRUE(ReadSession(Text, Read, Error)) << Error;
  // The restore also sets the workbench's model code from the model control, which is why the code
  // is checked alongside the control.
  Testing::RestoreHeadless(Read.Window, B);
  EXPECT_EQ(B.Sheet.Cells, A.Sheet.Cells);
  EXPECT_EQ(B.Sheet.Cell(0, 2), "2   ×");
  EXPECT_EQ(B.Controls.Model, 6);
  EXPECT_EQ(Workbench().ModelCode, 14);
  EXPECT_TRUE(B.Controls.General);
  EXPECT_FALSE(B.Controls.Constant);
  EXPECT_EQ(B.Controls.Background, "0,05");
  EXPECT_EQ(B.Controls.XIndex, 2);
  EXPECT_EQ(B.Controls.YIndex, 4);
  EXPECT_EQ(B.Controls.YTitleText, "OD 450");
  EXPECT_EQ(Workbench().XFromYInputs, (std::vector<std::string>{"0.5", "x"}));
  EXPECT_EQ(Workbench().YFromXInputs, std::vector<std::string>{"12"});
  // Written again, the text is the same.
  TSession Again;
  // Capturing again after the restore and getting identical text shows that restoring loses
  // nothing and that writing is deterministic.
  Again.Window = CaptureWindow();
  EXPECT_EQ(WriteSession(Again), Text);
}

TEST_F(SessionTest, PlateRoundTripGivesTheSameResults)
{
  TAssayInput In = Testing::ExampleInput();
  // The first run field holds a multi-byte UTF-8 sequence, so its bytes must survive the write and
  // the read unchanged.
  In.Run = {"IL-6 \xC2\xB5", "pg/mL", "L-2026-07", "A. Analyst", "R. Reviewer"};
  In.Exclusions.push_back({"A1", "bubble"});
  In.Options.Rules = SimpleLabRules();
  In.Options.Rules.SampleMaxCV = 12.5;
  In.Options.Policy = TOutOfRangePolicy::Text;
  In.Options.BlankSubtract = true;
  In.Options.StandardsAsMeans = true;
  In.Options.Weights = {TWeighting::Power, 0.8};
  // Holding one parameter fixed makes the fit, and so the compared results, depend on the fixed
  // list being read back.
  In.Options.Fixed = {{"bottom", 0.0}};
  // Both away from their defaults, so that a field lost on the way shows.
  In.Options.Lod = TLodMethod::ThreeSD;
  In.Options.Rules.ControlRecoveryBy = TControlRecovery::Well;
  In.Options.Rules.CvOfConcentrations = false;
  TAssayResults First;
  std::string Error;
  ASSERT_TRUE(AnalysePlate(In, First, Error)) << Error;
  TSession S;
  S.HasPlate = true;
  S.Assay = In;
  // The results are stored as their JSON form; the test checks that this block comes back equal
  // and that reanalysing the read plate gives that same JSON.
  S.Results = ResultsJson(First);

  TSession Read;
  ASSERT_TRUE(ReadSession(WriteSession(S), Read, Error)) << Error;
  ASSERT_TRUE(Read.HasPlate);
  EXPECT_EQ(Read.Assay.PlateText, In.PlateText);
  EXPECT_EQ(Read.Assay.Run, In.Run);
  EXPECT_EQ(First.Run, In.Run);  // the analysis carries it into the results
  EXPECT_EQ(Read.Assay.Exclusions.size(), 1u);
  EXPECT_EQ(Read.Assay.Exclusions[0].Reason, "bubble");
  EXPECT_EQ(Read.Assay.Options.Rules.SampleMaxCV, 12.5);
  EXPECT_EQ(Read.Assay.Options.Policy, TOutOfRangePolicy::Text);
  EXPECT_EQ(Read.Assay.Options.Weights, In.Options.Weights);
  EXPECT_EQ(Read.Assay.Options.Fixed, In.Options.Fixed);
  EXPECT_EQ(Read.Assay.Options.Lod, TLodMethod::ThreeSD);
  EXPECT_EQ(Read.Assay.Options.Rules.ControlRecoveryBy, TControlRecovery::Well);
  EXPECT_FALSE(Read.Assay.Options.Rules.CvOfConcentrations);
  EXPECT_EQ(Read.ProgramVersion, TITRELLE_VERSION);
  TAssayResults Second;
  ASSERT_TRUE(AnalysePlate(Read.Assay, Second, Error)) << Error;
  EXPECT_EQ(ResultsJson(Second), ResultsJson(First));
  EXPECT_EQ(Read.Results, S.Results);
  // Each CSV is built with the policy of its own input, so a policy lost in the file would make
  // the two texts differ.
  EXPECT_EQ(ResultsCsv(Second, Read.Assay.Options.Policy), ResultsCsv(First, In.Options.Policy));
}

// The example session as it was filed before the limit of detection, the
// counting of controls and the CV of concentrations could be chosen
// (data/plate_before_limits.titrelle): it reads with mean + 3 SD, controls
// judged well by well and the responses' CV, and its plate analysed again
// gives the limits and every rule of the verdict it holds.
TEST_F(SessionTest, OlderSessionKeepsItsLimitsAndVerdict)
{
  TSession Old;
  std::string Error;
  ASSERT_TRUE(ReadSession(Testing::ReadText(std::string(TITRELLE_ASSAY_DATA_DIR) + "/plate_before_limits.titrelle"),
                          Old, Error))
      << Error;
  ASSERT_TRUE(Old.HasPlate);
  EXPECT_EQ(Old.Assay.Options.Lod, TLodMethod::ThreeSD);
  EXPECT_EQ(Old.Assay.Options.Rules.ControlRecoveryBy, TControlRecovery::Well);
  EXPECT_FALSE(Old.Assay.Options.Rules.CvOfConcentrations);
  TAssayResults R;
  ASSERT_TRUE(AnalysePlate(Old.Assay, R, Error)) << Error;
  // Filed is the results block as stored in the old file; the new analysis is compared to it
  // number by number.
  const nlohmann::json& Filed = Old.Results;
  // The same routines on the same numbers: equal to the record's 15 digits.
  for (const auto& [Key, Value] : {std::pair<const char*, Float>{"lob_concentration", R.Blanks.LoBConcentration},
                                   {"lod_concentration", R.Blanks.LoDConcentration},
                                   {"lod_response", R.Blanks.LoDResponse}})
    EXPECT_NEAR(Value, Filed["blanks"][Key].get<double>(), 1e-14 * std::fabs(Value)) << Key;
  // The rule count must match first; after that, each filed rule is found by name, so the order of
  // rules is not compared.
  ASSERT_EQ(R.Verdict.Rules.size(), Filed["verdict"]["rules"].size());
  for (const nlohmann::json& Rule : Filed["verdict"]["rules"]) {
    bool Found = false;
    for (const TRuleOutcome& O : R.Verdict.Rules)
      if (O.Rule == Rule["rule"]) {
        Found = true;
        EXPECT_EQ(O.Detail, Rule["detail"].get<std::string>());
        EXPECT_EQ(O.Passed, Rule["passed"].get<bool>());
      }
    EXPECT_TRUE(Found) << Rule["rule"];
  }
  // The overall verdict is checked separately from the rules, so even if every rule matched, a
  // different final pass or fail would still show.
  EXPECT_EQ(R.Verdict.Passed, Filed["verdict"]["passed"].get<bool>());
}

// One damaged input: Name names the test case, Text is the whole file given to the reader, and
// Error is the start of the expected message.
struct TBadFile {
  const char* Name;
  std::string Text;
  std::string Error;
};

// Without this, gtest would print the parameter's raw bytes, including the 10,000-bracket text;
// only the name is printed.
void PrintTo(const TBadFile& C, std::ostream* Os) { *Os << C.Name; }

class BadSessionTest : public SessionTest, public testing::WithParamInterface<TBadFile> {};

TEST_P(BadSessionTest, ClearMessageAndNothingChanged)
{
  // Current starts with a title and a plate so that a failed read that partly overwrote it would
  // show.
  TSession Current;
  Current.Window.XTitle = "mine";
  Current.HasPlate = true;
  Current.Assay.PlateText = "1\t2\n";
  std::string Error;
  EXPECT_FALSE(ReadSession(GetParam().Text, Current, Error));
  // Only the expected prefix is compared, so any text after it may differ.
  EXPECT_EQ(Error.substr(0, GetParam().Error.size()), GetParam().Error);
  EXPECT_EQ(Current.Window.XTitle, "mine");
  EXPECT_EQ(Current.Assay.PlateText, "1\t2\n");
}

// A session written before the run information existed reads with none.
TEST_F(SessionTest, OlderPlateSessionWithoutRunInformation)
{
  TSession S;
  S.HasPlate = true;
  S.Assay = Testing::ExampleInput();
  // A unit is set so that a run dropped from the file is seen to come back as the default, not as
  // what was written.
  S.Assay.Run.Unit = "ng/mL";
  nlohmann::json Doc = nlohmann::json::parse(WriteSession(S));
  // Removing the whole run object imitates a file written before it existed; the reader must still
  // accept the plate.
  Doc["plate"].erase("run");
  TSession Read;
  std::string Error;
  ASSERT_TRUE(ReadSession(Doc.dump(), Read, Error)) << Error;
  EXPECT_EQ(Read.Assay.Run, TRunInfo());
  EXPECT_EQ(Read.Assay.LayoutText, S.Assay.LayoutText);
}

// A session written before weights and fixed parameters is fitted as it
// was: unweighted, nothing held.
TEST_F(SessionTest, OlderPlateSessionWithoutWeights)
{
  TSession S;
  S.HasPlate = true;
  S.Assay = Testing::ExampleInput();
  // Both values are away from the defaults, so the defaults after the read can only come from the
  // erased fields.
  S.Assay.Options.Weights = {TWeighting::InverseY2, 0.0};
  S.Assay.Options.Fixed = {{"D", 0.01}};
  nlohmann::json Doc = nlohmann::json::parse(WriteSession(S));
  Doc["plate"]["options"].erase("weight");
  Doc["plate"]["options"].erase("fixed");
  TSession Read;
  std::string Error;
  ASSERT_TRUE(ReadSession(Doc.dump(), Read, Error)) << Error;
  EXPECT_EQ(Read.Assay.Options.Weights, TCurveWeights());
  EXPECT_TRUE(Read.Assay.Options.Fixed.empty());
}

// A session whose texts are Latin-1 (edited in an old editor) is read with
// its texts decoded; one whose texts are not UTF-8 in memory is written
// without an exception.
TEST_F(SessionTest, TextsThatAreNotUtf8)
{
  TSession S;
  S.HasPlate = true;
  S.Assay = Testing::ExampleInput();
  // A lone byte above 0x7F is not valid UTF-8 on its own.
  S.Assay.Run.Unit = "\xB5g/mL";  // not UTF-8
  const std::string Text = WriteSession(S);
  // The writer puts the three-byte replacement sequence in place of the invalid byte instead of
  // throwing.
  EXPECT_NE(Text.find("\"unit\": \"\xEF\xBF\xBDg/mL\""), std::string::npos);  // U+FFFD in its place
  std::string Latin1 = Text;
  // Putting the single byte back gives a file whose text is Latin-1 rather than UTF-8.
  Latin1.replace(Latin1.find("\xEF\xBF\xBD"), 3, "\xB5");
  TSession Read;
  std::string Error;
  ASSERT_TRUE(ReadSession(Latin1, Read, Error)) << Error;
  // The reader turns the single Latin-1 byte into its two-byte UTF-8 form.
  EXPECT_EQ(Read.Assay.Run.Unit, "\xC2\xB5g/mL");
}

std::string Nested(int Depth)
{
  // The prefix before the first bracket is 36 bytes and the object is level 1, so bracket k sits
  // at byte 36 + k, one-based, at level k + 1. Nested(64) reaches level 65 at byte 100; Nested(63)
  // stops at 64.
  return "{\"format\": \"titrelle-session\", \"x\": " + std::string(static_cast<std::size_t>(Depth), '[') +
         std::string(static_cast<std::size_t>(Depth), ']') + "}";
}

std::string ValidWindowSession()
{
  // A default session with no plate gives the smallest valid file; each case edits one field of
  // it.
  TSession S;
  return WriteSession(S);
}

std::string PlateSession()
{
  // A plate session is written with the example input, so its options block holds the default
  // weight, fixed, lod and rule fields.
  TSession S;
  S.HasPlate = true;
  S.Assay = Testing::ExampleInput();
  return WriteSession(S);
}

std::string Replace(std::string S, const std::string& From, const std::string& To)
{
  const std::size_t P = S.find(From);
  // Only the first match is replaced, and if From is absent the text comes back unchanged; the
  // case would then read without error and fail, so From must match the writer's exact spacing.
  return P == std::string::npos ? S : S.replace(P, From.size(), To);
}

// Each name becomes part of its test's name through the lambda at the end, so names must be unique
// and fit gtest's rules for names.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSessionTest,
    testing::Values(
        TBadFile{"Truncated", ValidWindowSession().substr(0, 60),
                 "this is not a Titrelle session file: it is not valid JSON"},
        TBadFile{"Foreign", "{\"name\": \"my plate\", \"rows\": 8}",
                 "this is not a Titrelle session file (it has no \"format\": \"titrelle-session\")."},
        TBadFile{"NotJsonAtAll", "S1\t1000\nS2\t500\n", "this is not a Titrelle session file: it is not valid JSON"},
        TBadFile{"Newer", Replace(ValidWindowSession(), "\"format_version\": 1", "\"format_version\": 7"),
                 "this session file has format version 7, written by Titrelle " TITRELLE_VERSION
                 "; this Titrelle " TITRELLE_VERSION " reads versions up to 1. Open it with a newer Titrelle."},
        TBadFile{"UnknownWeight", Replace(PlateSession(), "\"weight\": \"none\"", "\"weight\": \"1/z\""),
                 "the session file is damaged: the field \"plate.options.weight\" should be none, 1/y, 1/y2, 1/x, "
                 "1/x2, power or power:<exponent 0 to 5>"},
        TBadFile{"MalformedFixed", Replace(PlateSession(), "\"fixed\": \"\"", "\"fixed\": \"bottom\""),
                 "the session file is damaged: the field \"plate.options.fixed\": fixed parameters: \"bottom\" is "
                 "not NAME=VALUE with a number"},
        TBadFile{"MissingField", Replace(ValidWindowSession(), "\"x_title\"", "\"x_tittle\""),
                 "the session file is damaged: the field \"window.x_title\" is missing."},
        TBadFile{"WrongKind", Replace(ValidWindowSession(), "\"model_index\": 0", "\"model_index\": \"4pl\""),
                 "the session file is damaged: the field \"window.model_index\" should be a whole number from 0 to 9."},
        TBadFile{"OutOfRange", Replace(ValidWindowSession(), "\"x_transform\": 0", "\"x_transform\": 9"),
                 "the session file is damaged: the field \"window.x_transform\" should be a whole number from 0 to 5."},
        // 10,000 levels would drive the parser's recursion off the stack;
        // 64 is the deepest accepted (the object counts as one), 65 is not.
        TBadFile{"NestedTenThousandDeep", Nested(10000),
                 "this is not a Titrelle session file: its lists and objects nest more than 64 levels deep (at byte "
                 "100)."},
        TBadFile{"NestedJustTooDeep", Nested(64),
                 "this is not a Titrelle session file: its lists and objects nest more than 64 levels deep (at byte "
                 "100)."},
        TBadFile{"NestedAtTheLimit", Nested(63), "the session file is damaged: the field \"format_version\" is missing."},
        TBadFile{"ProfileTargetBelowZero",
                 Replace(WriteSession([] {
                           // Only HasPlate is set, so the options written are the default ones,
                           // including a profile_target_cv of 20.0 that the case then replaces
                           // with -5.
                           TSession S;
                           S.HasPlate = true;
                           return S;
                         }()),
                         "\"profile_target_cv\": 20.0", "\"profile_target_cv\": -5"),
                 "the session file is damaged: the field \"plate.options.profile_target_cv\" should be a number above "
                 "0 and at most 1000."},
        TBadFile{"UnknownCvBasis", Replace(PlateSession(), "\"cv_of\": \"concentration\"", "\"cv_of\": \"wells\""),
                 "the session file is damaged: the field \"plate.options.rules.cv_of\" should be concentration or "
                 "response."},
        TBadFile{"UnknownLimitOfDetection", Replace(PlateSession(), "\"lod\": \"ep17\"", "\"lod\": \"5sd\""),
                 "the session file is damaged: the field \"plate.options.lod\" should be ep17 or 3sd."},
        TBadFile{"UnknownControlCounting",
                 Replace(PlateSession(), "\"control_recovery_by\": \"id\"", "\"control_recovery_by\": 1"),
                 "the session file is damaged: the field \"plate.options.rules.control_recovery_by\" should be a "
                 "text."}),
    [](const testing::TestParamInfo<TBadFile>& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace Titrelle
