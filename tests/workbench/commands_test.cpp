// The main window's commands: view states, start-up, the regression run and
// its failures, the buttons, clipboard exchange, sheet keys, exit, help and
// the About box, driven through the fake window.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "models/ModelShared.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FakeWindow;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The exact text the tests expect whenever a fault ends a run: while fitting, while drawing, or
// when storage runs out while the sheet is read. The trailing blank is part of the match.
const std::string RegressionFaultText = "回归计算时出现运算错误, 可能您的数据不适合此回归模型. ";
// The message a run gets when the sheet holds only one pair. It is shown alone, and nothing else
// changes.
const std::string TooFewText = "必须有两对以上数据才能进行回归计算.";

// Each test gets a fresh workbench and model registry. The fake window is a member, so it is built
// and connected before SetUp runs and disconnected when the fixture is destroyed.
class CommandsTest : public testing::Test {
protected:
  void SetUp() override
  {
    // Resets the shared workbench state, so view mode, model code and stored inputs left by an
    // earlier test cannot leak into this one.
    ResetWorkbench();
    InitModels();
  }
  // Reinitialises the registry after the test as well as before it.
  void TearDown() override { InitModels(); }

  // The X and Y texts of rows First..Last.
  Rows SheetRows(int First, int Last) const
  {
    // Pairs of column 1 (X) and column 2 (Y), with both ends included. The label column 0 is left
    // out, so the Rows literals in the tests compare data only.
    Rows Result;
    for (int R = First; R <= Last; ++R)
      Result.emplace_back(Window.Sheet.Cell(1, R), Window.Sheet.Cell(2, R));
    return Result;
  }
  int Mode() const { return Workbench().ViewMode; }
  // The straight line y = 0.1 + 0.5 x as a fit leaves it.
  static void SetLine()
  {
    // Model code 0 with parameters at indexes 0 and 1, the intercept 0.1 and the slope 0.5. The
    // list tests derive their expected values from this line, e.g. y = 4 gives x = (4 - 0.1) / 0.5
    // = 7.8.
    TWorkbenchState& S = Workbench();
    S.ModelCode = 0;
    AllocVector(S.CurveParams, 1);
    S.CurveParams[0] = 0.1;
    S.CurveParams[1] = 0.5;
  }

  // Its constructor connects every fake to the workbench, so each command below acts on these
  // objects.
  FakeWindow Window;
};

// ---------------------------------------------------------------------------
// View states

struct TViewCase {
  // One row of the view table: a mode and a model code, and the exact control state ViewStateFor
  // must return for them.
  const char* Name;
  int Mode;
  int ModelCode;
  TViewState Expected;
};

// The state of every control, built field by field from the window's table.
TViewState State(bool Sheet, bool Image, bool Memo, bool Calculation, bool Inputs, bool ModeButtons, bool XFromY,
                 bool YFromX, bool Default, bool ReportVisible, bool ReportEnabled, bool Clear, bool Paste,
                 const std::string& Caption)
{
  // Sets every field explicitly, so the argument order matches the column header in the table
  // below and an unset field cannot pass by default.
  TViewState S;
  S.SheetVisible = Sheet;
  S.ImageVisible = Image;
  S.MemoVisible = Memo;
  S.CalculationVisible = Calculation;
  S.InputsEnabled = Inputs;
  S.ModeButtonsVisible = ModeButtons;
  S.XFromYEnabled = XFromY;
  S.YFromXEnabled = YFromX;
  S.CalculationDefault = Default;
  S.ReportVisible = ReportVisible;
  S.ReportEnabled = ReportEnabled;
  S.ClearVisible = Clear;
  S.PasteEnabled = Paste;
  S.FitCaption = Caption;
  return S;
}

class ViewStateTest : public testing::TestWithParam<TViewCase> {};

TEST_P(ViewStateTest, FollowsTheTable)
{
  const TViewCase& Case = GetParam();
  // ViewStateFor depends only on the mode and the model code, so it can be checked without the
  // window.
  EXPECT_EQ(ViewStateFor(Case.Mode, Case.ModelCode), Case.Expected);
}

// The fit button's caption in each group of modes. Data entry shows FitCaption, curve shows
// DataCaption, and the list and report modes show CurveCaption, matching where that button leads.
const std::string FitCaption = "回归/拟合(&R)";
const std::string DataCaption = "数据输入(&R)";
const std::string CurveCaption = "曲线(&R)";

// Read across a row: model code 100 clears ReportEnabled in every mode. Report mode clears it for
// model 0 too. Each list mode disables its own button (XfY in XFromY, YfX in YFromX). Paste is
// enabled in data entry and in both list modes only.
INSTANTIATE_TEST_SUITE_P(
    Modes, ViewStateTest,
    testing::Values(
        // Sheet Image Memo Calc Inputs ModeBtns XfY YfX Default RepVis RepEn Clear Paste Caption
        TViewCase{"DataEntry", ModeDataEntry, 0,
                  State(true, false, false, false, true, false, true, true, false, false, true, true, true, FitCaption)},
        TViewCase{"DataEntrySpline", ModeDataEntry, 100,
                  State(true, false, false, false, true, false, true, true, false, false, false, true, true, FitCaption)},
        TViewCase{"Curve", ModeCurve, 13,
                  State(false, true, false, false, false, true, true, true, false, true, true, false, false, DataCaption)},
        TViewCase{"CurveSpline", ModeCurve, 100,
                  State(false, true, false, false, false, true, true, true, false, true, false, false, false, DataCaption)},
        TViewCase{"XFromY", ModeXFromY, 101,
                  State(false, false, false, true, false, true, false, true, true, true, true, true, true, CurveCaption)},
        TViewCase{"XFromYSpline", ModeXFromY, 100,
                  State(false, false, false, true, false, true, false, true, true, true, false, true, true, CurveCaption)},
        TViewCase{"YFromX", ModeYFromX, 2,
                  State(false, false, false, true, false, true, true, false, true, true, true, true, true, CurveCaption)},
        TViewCase{"YFromXSpline", ModeYFromX, 100,
                  State(false, false, false, true, false, true, true, false, true, true, false, true, true, CurveCaption)},
        TViewCase{"Report", ModeReport, 0,
                  State(false, false, true, false, false, true, true, true, false, true, false, false, false, CurveCaption)}),
    [](const testing::TestParamInfo<TViewCase>& Info) { return std::string(Info.param.Name); });

struct TListModeCase {
  const char* Name;
  int Mode;
  std::string Label, Caption0, Caption1;
  std::vector<std::string> Results;  // of the mode's inputs on y = 0.1 + 0.5 x, by hand
};

// Combines the fixture, with its fake window, and a list-mode parameter, so UpdateView can be
// checked in both list modes with one test body.
class ListViewUpdateTest : public CommandsTest, public testing::WithParamInterface<TListModeCase> {};

// Entering a list empties and focuses the input field, labels it and the
// columns, and recalculates the mode's stored inputs (not the other mode's).
TEST_P(ListViewUpdateTest, PreparesTheList)
{
  const TListModeCase& Case = GetParam();
  TWorkbenchState& S = Workbench();
  // The line must be in place before UpdateView, because entering a list recalculates the stored
  // inputs from the current curve.
  SetLine();
  S.XFromYInputs = {"1", "2"};
  S.YFromXInputs = {"3", "4", "5"};
  // The stale item and the typed text show that the list and the input field are emptied, not
  // appended to.
  Window.List.Items = {{"old", "old"}};
  Window.Controls.Input = "typed";
  S.ViewMode = Case.Mode;
  UpdateView();
  // SetLine set model code 0, so the expected state is the table's row for this mode and model 0.
  EXPECT_EQ(Window.Controls.View, ViewStateFor(Case.Mode, 0));
  EXPECT_EQ(Window.Controls.Input, "");
  EXPECT_EQ(Window.Controls.InputFocusCount, 1);
  EXPECT_EQ(Window.Controls.InputLabel, Case.Label);
  EXPECT_EQ(Window.List.Captions, std::make_pair(Case.Caption0, Case.Caption1));
  // Only the current mode's inputs appear. The other mode's stored inputs must not leak into the
  // list.
  const std::vector<std::string>& Inputs = Case.Mode == ModeXFromY ? S.XFromYInputs : S.YFromXInputs;
  // ASSERT rather than EXPECT: FakeList::ItemText uses at(), so a short list would throw in the
  // loop below.
  ASSERT_EQ(Window.List.ItemCount(), static_cast<int>(Inputs.size()));
  for (int I = 0; I < Window.List.ItemCount(); ++I) {
    EXPECT_EQ(Window.List.ItemText(I, 0), Inputs[static_cast<std::size_t>(I)]);
    EXPECT_EQ(Window.List.ItemText(I, 1), Case.Results[static_cast<std::size_t>(I)]);
  }
  // The stored inputs are not entered a second time.
  EXPECT_EQ(S.XFromYInputs.size(), 2u);
  EXPECT_EQ(S.YFromXInputs.size(), 3u);
}

// Worked by hand from y = 0.1 + 0.5 x. X from Y: (1 - 0.1) / 0.5 = 1.8 and (2 - 0.1) / 0.5 = 3.8.
// Y from X: 0.1 + 0.5 * 3 = 1.6, then 2.1 and 2.6. Each input label ends in two blanks.
INSTANTIATE_TEST_SUITE_P(Modes, ListViewUpdateTest,
                         testing::Values(TListModeCase{"XFromY", ModeXFromY, "Y值  ", "Y值", "X值", {"1.8", "3.8"}},
                                         TListModeCase{"YFromX", ModeYFromX, "X值  ", "X值", "Y值", {"1.6", "2.1", "2.6"}}),
                         [](const testing::TestParamInfo<TListModeCase>& Info) { return std::string(Info.param.Name); });

TEST_F(CommandsTest, OtherModesLeaveTheInputFieldAlone)
{
  // The data entry, curve and report modes each apply their table state, and none of them touches
  // the list's input field.
  for (const int M : {ModeDataEntry, ModeCurve, ModeReport}) {
    Workbench().ViewMode = M;
    UpdateView();
    EXPECT_EQ(Window.Controls.View, ViewStateFor(M, 0));
  }
  // These are the values the controls hold when no list mode has been entered. They are unchanged,
  // and the field never had focus.
  EXPECT_EQ(Window.Controls.Input, "Edit1");
  EXPECT_EQ(Window.Controls.InputFocusCount, 0);
  EXPECT_EQ(Window.Controls.InputLabel, "X Value:  ");
  EXPECT_EQ(Window.List.Captions, std::make_pair(std::string("X Value"), std::string("Y Value")));
}

// ---------------------------------------------------------------------------
// Start-up

TEST_F(CommandsTest, FormCreateLabelsTheSheetAndShowsIt)
{
  // Starting in report mode shows that FormCreate itself returns to data entry.
  Workbench().ViewMode = ModeReport;
  FormCreate();
  EXPECT_EQ(Mode(), ModeDataEntry);
  EXPECT_EQ(Workbench().ModelCode, 0);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeDataEntry, 0));
  EXPECT_EQ(Window.Sheet.Cell(0, 0), "");
  EXPECT_EQ(Window.Sheet.Cell(1, 0), "X (浓度/剂量)");
  EXPECT_EQ(Window.Sheet.Cell(2, 0), "Y (反应值)");
  // Every row from 1 to the last is labelled with its own number. Row 127 is the last row of the
  // initial 128.
  for (int R = 1; R < Window.Sheet.RowCount(); ++R)
    ASSERT_EQ(Window.Sheet.Cell(0, R), std::to_string(R));
  EXPECT_EQ(Window.Sheet.Cell(0, 127), "127");
  // The sheet takes focus exactly once at start-up.
  EXPECT_EQ(Window.Sheet.FocusCount, 1);
}

// ---------------------------------------------------------------------------
// Regression run

TEST_F(CommandsTest, RunRegressionDrawsTheCurve)
{
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  // In data entry the fit button runs the regression on the filled rows, with model 0.
  Button1Click();
  EXPECT_TRUE(Window.Messages.Shown.empty());
  EXPECT_EQ(Mode(), ModeCurve);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeCurve, 0));
  // A successful run does not refocus the sheet: the view moves on to the curve.
  EXPECT_EQ(Window.Sheet.FocusCount, 0);
  EXPECT_EQ(Workbench().PointCount, 3);
  const auto& Log = Window.Surface.Log;
  // The picture was drawn: three points and a curve.
  EXPECT_EQ(std::count_if(Log.begin(), Log.end(), [](const std::string& E) { return E.rfind("ellipse", 0) == 0; }), 3);
  // The curve itself is drawn with a solid red pen two pixels wide. The fake surface logs that pen
  // as exactly this line.
  EXPECT_NE(std::find(Log.begin(), Log.end(), "pen solid red 2"), Log.end());
}

TEST_F(CommandsTest, DataMessageStopsTheRunWithNothingElseChanged)
{
  Window.Sheet.Fill({{"1", "0.5"}});
  Button1Click();
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  EXPECT_EQ(Window.Messages.Shown[0].Text, TooFewText);
  EXPECT_EQ(Mode(), ModeDataEntry);
  // No view update, no focus and an empty drawing log: the message stops the run before anything
  // else happens.
  EXPECT_EQ(Window.Controls.ViewUpdates, 0);
  EXPECT_EQ(Window.Sheet.FocusCount, 0);
  EXPECT_TRUE(Window.Surface.Log.empty());
}

// A ticked background box with a field that is not a number stops the run
// before the data are read.
TEST_F(CommandsTest, InvalidBackgroundStopsTheRun)
{
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  Window.Controls.Subtract = true;
  Window.Controls.Background = "abc";
  // A stale count. If the run read the data it would overwrite this, so 7 afterwards shows the
  // read never happened.
  Workbench().PointCount = 7;  // left by an earlier read
  Button1Click();
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  const TMessage& M = Window.Messages.Shown[0];
  // An error icon and a single OK button. The mode, the count and the picture are all left as they
  // were.
  EXPECT_EQ(M.Text, "错误: 您输入的背景值不是有效的数字格式");
  EXPECT_EQ(M.Caption, "错误");
  EXPECT_EQ(M.Icon, TMessageIcon::Error);
  EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
  EXPECT_EQ(Mode(), ModeDataEntry);
  EXPECT_EQ(Workbench().PointCount, 7);
  EXPECT_EQ(Window.Controls.ViewUpdates, 0);
  EXPECT_EQ(Window.Sheet.FocusCount, 0);
  EXPECT_TRUE(Window.Surface.Log.empty());
}

TEST_F(CommandsTest, UntouchedBackgroundFieldWithClearBoxIsFine)
{
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  Window.Controls.Subtract = false;  // the field keeps its prompt text
  Button1Click();
  EXPECT_TRUE(Window.Messages.Shown.empty());
  EXPECT_EQ(Mode(), ModeCurve);
}

TEST_F(CommandsTest, NumericBackgroundIsAccepted)
{
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  Window.Controls.Subtract = true;
  // Blanks around a number are accepted.
  Window.Controls.Background = " 0.05 ";
  Button1Click();
  EXPECT_TRUE(Window.Messages.Shown.empty());
  EXPECT_EQ(Mode(), ModeCurve);
}

// Logit-log without a point at X = 0: its warning, then the fault of the fit
// (0/0 for the reference response) ends the run in the data sheet.
TEST_F(CommandsTest, FaultWhileFittingStaysInTheSheet)
{
  // Logit-log needs a point at X = 0. None of these X values is 0, so the fit's reference response
  // is 0/0.
  Workbench().ModelCode = LogitLogModelCode;
  Window.Sheet.Fill({{"1", "0.9"}, {"10", "0.5"}, {"100", "0.2"}});
  Button1Click();
  ASSERT_EQ(Window.Messages.Shown.size(), 2u);
  // The model's warning comes first and does not stop the run. The fault of the fit follows as a
  // second message.
  EXPECT_EQ(Window.Messages.Shown[0].Text, "必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归");
  const TMessage& M = Window.Messages.Shown[1];
  EXPECT_EQ(M.Text, RegressionFaultText);
  EXPECT_EQ(M.Caption, "错误");
  EXPECT_EQ(M.Icon, TMessageIcon::Error);
  EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
  EXPECT_EQ(Mode(), ModeDataEntry);
  // The view is rebuilt for data entry with this model code, and the sheet is focused once, so the
  // user lands back on the data.
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeDataEntry, LogitLogModelCode));
  EXPECT_EQ(Window.Sheet.FocusCount, 1);
  EXPECT_TRUE(Window.Surface.Log.empty());
}

// Storage that cannot be had while the data are read (a sheet far too large
// for memory) ends the run with the regression message, not an abort; the
// sheet keeps everything and the data view stays.
TEST_F(CommandsTest, AllocationFailureShowsTheRegressionMessage)
{
  // A sheet that throws std::bad_alloc when row 2's X or Y is read, once armed. Fill writes Cells
  // directly, so it runs before arming without tripping the throw.
  struct TExhaustedSheet : Testing::FakeSheet {
    std::string Cell(int Col, int Row) const override
    {
      if (Row == 2 && Col > 0 && Armed)
        throw std::bad_alloc();
      return FakeSheet::Cell(Col, Row);
    }
    bool Armed = false;
  } Sheet;
  // Points the workbench at this local sheet in place of the fixture's.
  ConnectWindow({&Sheet, &Window.Controls, &Window.Messages, &Window.List, &Window.Surface, &Window.Clipboard,
                 &Window.Shell});
  Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  // A snapshot taken before arming. Comparing against it shows that a failed read leaves every
  // cell as it was.
  const auto Before = Sheet.Cells;
  Sheet.Armed = true;
  Button1Click();
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  EXPECT_EQ(Window.Messages.Shown[0].Text, RegressionFaultText);
  EXPECT_EQ(Mode(), ModeDataEntry);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeDataEntry, 0));
  EXPECT_EQ(Sheet.Cells, Before);
  // Reconnects the fixture's sheet, so the ports no longer refer to the local one once it goes out
  // of scope.
  ConnectWindow({&Window.Sheet, &Window.Controls, &Window.Messages, &Window.List, &Window.Surface,
                 &Window.Clipboard, &Window.Shell});
}

// All Y equal: the straight line fits, the Y scale of the plot faults; the
// view shows the curve, whose picture is white and nothing else.
TEST_F(CommandsTest, FaultWhileDrawingShowsTheWhitePicture)
{
  // Equal Y values fit as a flat line but give the plot's Y scale a zero range. This run ends in
  // curve mode with the fault message.
  Window.Sheet.Fill({{"1", "0.7"}, {"2", "0.7"}, {"3", "0.7"}});
  Button1Click();
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  EXPECT_EQ(Window.Messages.Shown[0].Text, RegressionFaultText);
  EXPECT_EQ(Mode(), ModeCurve);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeCurve, 0));
  EXPECT_EQ(Window.Sheet.FocusCount, 0);
  // Every pixel is white, and only one rectangle is logged. The picture was blanked, and neither
  // points nor a curve were drawn on it.
  EXPECT_TRUE(std::all_of(Window.Surface.Pixels.begin(), Window.Surface.Pixels.end(),
                          [](TColour C) { return C == White; }));
  EXPECT_EQ(std::count_if(Window.Surface.Log.begin(), Window.Surface.Log.end(),
                          [](const std::string& E) { return E.rfind("rect", 0) == 0; }),
            1);
}

// ---------------------------------------------------------------------------
// Fit button

struct TMarginCase {
  // Keys held on the fit button, and the margins expected afterwards.
  const char* Name;
  int Mode;
  bool Ctrl, Alt;
  Float Upper, Lower;
};

class MarginTest : public CommandsTest, public testing::WithParamInterface<TMarginCase> {};

TEST_P(MarginTest, SetsTheMarginsInTheSheetOnly)
{
  const TMarginCase& Case = GetParam();
  // Sentinels: 0.3 surviving in curve and report mode shows the margins are set only in data
  // entry.
  UpperMargin = 0.3;  // a value neither branch sets
  LowerMargin = 0.3;
  Workbench().ViewMode = Case.Mode;
  Button1MouseDown(Case.Ctrl, Case.Alt);
  EXPECT_EQ(UpperMargin, Case.Upper);
  EXPECT_EQ(LowerMargin, Case.Lower);
}

// In data entry Ctrl raises the upper margin to 2.0 and Alt raises the lower one. An unpressed key
// leaves its margin at 0.05, and the two keys act independently.
INSTANTIATE_TEST_SUITE_P(Keys, MarginTest,
                         testing::Values(TMarginCase{"Plain", ModeDataEntry, false, false, 0.05, 0.05},
                                         TMarginCase{"Ctrl", ModeDataEntry, true, false, 2.0, 0.05},
                                         TMarginCase{"Alt", ModeDataEntry, false, true, 0.05, 2.0},
                                         TMarginCase{"CtrlAlt", ModeDataEntry, true, true, 2.0, 2.0},
                                         TMarginCase{"InCurve", ModeCurve, true, true, 0.3, 0.3},
                                         TMarginCase{"InReport", ModeReport, false, false, 0.3, 0.3}),
                         [](const testing::TestParamInfo<TMarginCase>& Info) { return std::string(Info.param.Name); });

struct TTransitionCase {
  const char* Name;
  int From, To;
  // How many times the sheet is focused: once when returning to data entry, never when going to
  // the curve.
  int SheetFocus;
};

class FitButtonTest : public CommandsTest, public testing::WithParamInterface<TTransitionCase> {};

TEST_P(FitButtonTest, SwitchesTheView)
{
  const TTransitionCase& Case = GetParam();
  Workbench().ViewMode = Case.From;
  Button1Click();
  EXPECT_EQ(Mode(), Case.To);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(Case.To, 0));
  EXPECT_EQ(Window.Sheet.FocusCount, Case.SheetFocus);
  EXPECT_TRUE(Window.Messages.Shown.empty());
  // All four transitions leave the message list empty.
  EXPECT_TRUE(Window.Surface.Log.empty());  // the old picture is shown again
}

// From every view except data entry the fit button goes back one step: curve to the sheet, and
// each list or the report to the curve.
INSTANTIATE_TEST_SUITE_P(Modes, FitButtonTest,
                         testing::Values(TTransitionCase{"CurveToSheet", ModeCurve, ModeDataEntry, 1},
                                         TTransitionCase{"XFromYToCurve", ModeXFromY, ModeCurve, 0},
                                         TTransitionCase{"YFromXToCurve", ModeYFromX, ModeCurve, 0},
                                         TTransitionCase{"ReportToCurve", ModeReport, ModeCurve, 0}),
                         [](const testing::TestParamInfo<TTransitionCase>& Info) { return std::string(Info.param.Name); });

TEST_F(CommandsTest, ListAndReportButtonsSwitchTheMode)
{
  // A fit is made first, so the list and report buttons have a curve to work from.
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}, {"3", "1.4"}});
  Button1Click();
  ASSERT_EQ(Mode(), ModeCurve);
  Button2Click();
  EXPECT_EQ(Mode(), ModeXFromY);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeXFromY, 0));
  Button3Click();
  EXPECT_EQ(Mode(), ModeYFromX);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeYFromX, 0));
  Button8Click();
  EXPECT_EQ(Mode(), ModeReport);
  EXPECT_EQ(Window.Controls.View, ViewStateFor(ModeReport, 0));
  EXPECT_TRUE(Window.Messages.Shown.empty());
  // From the report, button 2 goes straight to the X-from-Y list. The mode buttons work from any
  // mode that shows them.
  Button2Click();
  EXPECT_EQ(Mode(), ModeXFromY);
}

// ---------------------------------------------------------------------------
// Clear

TEST_F(CommandsTest, ClearEmptiesTheSheetButKeepsTheLabels)
{
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}});
  // A row label carrying a mark after the number. Clear must keep it as it stands, since only
  // columns 1 and 2 are emptied.
  Window.Sheet.Cells[2][0] = "2   ×";
  // Data in the last row shows that clearing reaches the bottom of the sheet.
  Window.Sheet.Cells[127][2] = "9";
  Window.Sheet.SetCurrentCell(2, 40);
  Button9Click();
  for (int R = 1; R < Window.Sheet.RowCount(); ++R) {
    ASSERT_EQ(Window.Sheet.Cell(1, R), "");
    ASSERT_EQ(Window.Sheet.Cell(2, R), "");
  }
  EXPECT_EQ(Window.Sheet.Cell(0, 1), "1");
  EXPECT_EQ(Window.Sheet.Cell(0, 2), "2   ×");
  // The current cell returns to row 1's X cell, and the sheet takes focus once.
  EXPECT_EQ(Window.Sheet.CurrentCol(), 1);
  EXPECT_EQ(Window.Sheet.CurrentRow(), 1);
  EXPECT_EQ(Window.Sheet.FocusCount, 1);
}

// In a list mode, Clear empties that list's items and stored inputs. The other list's inputs and
// the sheet are left as they were.
TEST_F(CommandsTest, ClearEmptiesOnlyTheCurrentList)
{
  TWorkbenchState& S = Workbench();
  SetLine();
  S.XFromYInputs = {"1"};
  S.YFromXInputs = {"2", "3"};
  S.ViewMode = ModeYFromX;
  Window.List.Items = {{"2", "a"}, {"3", "b"}};
  Window.Sheet.Fill({{"1", "0.5"}});
  Button9Click();
  EXPECT_EQ(Window.List.ItemCount(), 0);
  EXPECT_TRUE(S.YFromXInputs.empty());
  EXPECT_EQ(S.XFromYInputs, std::vector<std::string>{"1"});
  EXPECT_EQ(Window.Sheet.Cell(1, 1), "1");  // the sheet is not touched
}

// ---------------------------------------------------------------------------
// Copy

TEST_F(CommandsTest, CopySheetWritesTabSeparatedLines)
{
  // A header line x, y, then one line per row. Fields are tab-separated and every line ends in CR
  // LF.
  Window.Sheet.Fill({{"1", "0.5"}, {"2", "0.9"}});
  CopyView();
  EXPECT_EQ(Window.Clipboard.Content, "x\ty\r\n1\t0.5\r\n2\t0.9\r\n");
  EXPECT_TRUE(Window.Clipboard.HoldsText);
}

TEST_F(CommandsTest, CopySheetKeepsTextsAndExcludedRowsAsTheyStand)
{
  // The copy runs to the last row holding any text. Row 2 is empty but lies before row 3, so it is
  // written as a bare tab. Blanks, non-numbers and the marked label do not alter the texts.
  Window.Sheet.Fill({{" 1 ", "abc"}, {"", ""}, {"3", ""}});
  Window.Sheet.Cells[1][0] = "1   ×";
  CopyView();
  EXPECT_EQ(Window.Clipboard.Content, "x\ty\r\n 1 \tabc\r\n\t\r\n3\t\r\n");
}

TEST_F(CommandsTest, CopyEmptySheetWritesTheHeaderOnly)
{
  Window.Sheet.Fill({});
  CopyView();
  EXPECT_EQ(Window.Clipboard.Content, "x\ty\r\n");
}

TEST_F(CommandsTest, CopyCurvePutsThePicture)
{
  Workbench().ViewMode = ModeCurve;
  // Copying the curve puts a picture on the clipboard and drops any text it held.
  Window.Clipboard.SetText("before");
  CopyView();
  EXPECT_TRUE(Window.Clipboard.HoldsPicture);
  EXPECT_FALSE(Window.Clipboard.HoldsText);
}

TEST_F(CommandsTest, CopyListWritesCaptionsAndItems)
{
  Workbench().ViewMode = ModeXFromY;
  Window.List.Captions = {"Y值", "X值"};
  Window.List.Items = {{"1.1", "2"}, {"abc", "------"}};
  CopyView();
  // The captions as stored, then each item. Texts that are not numbers are copied unchanged.
  EXPECT_EQ(Window.Clipboard.Content, "Y值\tX值\r\n1.1\t2\r\nabc\t------\r\n");
}

TEST_F(CommandsTest, CopyReportWritesTheMemo)
{
  Workbench().ViewMode = ModeReport;
  Window.Controls.Report = "line 1\r\nline 2";
  CopyView();
  // The memo is copied verbatim, with no CR LF appended.
  EXPECT_EQ(Window.Clipboard.Content, "line 1\r\nline 2");
}

// ---------------------------------------------------------------------------
// Paste into the sheet

struct TPasteCase {
  const char* Name;
  Rows Before;  // rows 1..
  int CurrentRow;
  std::string Clipboard;
  // The expected rows from 1 onward. Every row after them must be empty.
  Rows After;  // rows 1..
};

class PasteSheetTest : public CommandsTest, public testing::WithParamInterface<TPasteCase> {};

TEST_P(PasteSheetTest, PlacesTheLines)
{
  const TPasteCase& Case = GetParam();
  Window.Sheet.Fill(Case.Before);
  // Pasting starts at the current row and always fills X and Y.
  Window.Sheet.SetCurrentCell(1, Case.CurrentRow);
  Window.Clipboard.SetText(Case.Clipboard);
  PasteText();
  EXPECT_EQ(SheetRows(1, static_cast<int>(Case.After.size())), Case.After);
  const int Rest = static_cast<int>(Case.After.size()) + 1;
  // Everything after the pasted and pushed rows is empty, and the sheet keeps 128 rows while the
  // data fit.
  EXPECT_EQ(SheetRows(Rest, Window.Sheet.RowCount() - 1), Rows(Window.Sheet.RowCount() - Rest, {"", ""}));
  EXPECT_EQ(Window.Sheet.RowCount(), 128);
}

// Lines split only on CR LF. A trailing CR LF adds no row, but an empty line between lines becomes
// an empty row. A lone CR or LF stays in its cell, a line with no tab leaves Y empty, and columns
// after the second are dropped. Pasting below the data leaves the gap rows empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteSheetTest,
    testing::Values(
        TPasteCase{"TwoLinesPushTheRowsDown",
                   {{"a", "b"}, {"c", "d"}, {"5", "5"}, {"6", "6"}},
                   3,
                   "1\t0.5\r\n2\t0.9",
                   {{"a", "b"}, {"c", "d"}, {"1", "0.5"}, {"2", "0.9"}, {"5", "5"}, {"6", "6"}}},
        TPasteCase{"SingleValueEmptiesY", {{"3", "4"}}, 1, "7", {{"7", ""}, {"3", "4"}}},
        TPasteCase{"FurtherColumnsIgnored", {}, 1, "1\t2\t3", {{"1", "2"}}},
        TPasteCase{"CopiedTextWithHeader",
                   {},
                   1,
                   "x\ty\r\n1\t0.5\r\n2\t0.9\r\n",
                   {{"x", "y"}, {"1", "0.5"}, {"2", "0.9"}}},
        TPasteCase{"EmptyLineStays", {}, 2, "1\t2\r\n\r\n3\t4", {{"", ""}, {"1", "2"}, {"", ""}, {"3", "4"}}},
        TPasteCase{"LoneCrAndLfStayInTheLine", {}, 1, "1\r2\t3\n4", {{"1\r2", "3\n4"}}},
        TPasteCase{"TabFirst", {}, 1, "\t5", {{"", "5"}}},
        TPasteCase{"EmptyText", {{"1", "2"}}, 1, "", {{"1", "2"}}},
        TPasteCase{"BelowTheData", {{"1", "2"}}, 5, "3\t4", {{"1", "2"}, {"", ""}, {"", ""}, {"", ""}, {"3", "4"}}}),
    [](const testing::TestParamInfo<TPasteCase>& Info) { return std::string(Info.param.Name); });

// The label column is not shifted. The data move down a row, but row 2's mark stays on row 2.
TEST_F(CommandsTest, PasteKeepsTheRowLabelsInPlace)
{
  Window.Sheet.Fill({{"1", "1"}, {"2", "2"}});
  Window.Sheet.Cells[2][0] = "2   ×";
  // The current column is Y, yet the pasted line still fills X and Y.
  Window.Sheet.SetCurrentCell(2, 1);
  Window.Clipboard.SetText("9\t9\r\n");
  PasteText();
  EXPECT_EQ(SheetRows(1, 3), (Rows{{"9", "9"}, {"1", "1"}, {"2", "2"}}));
  EXPECT_EQ(Window.Sheet.Cell(0, 2), "2   ×");
  EXPECT_EQ(Window.Sheet.Cell(0, 3), "3");
}

// Near the bottom the sheet grows: the pushed rows and the pasted lines all
// stay, and the new rows carry their numbers.
TEST_F(CommandsTest, PasteNearTheBottomGrowsTheSheet)
{
  // Rows 126 and 127, the last two of 128, hold data. Three lines pasted at 126 push them to 129
  // and 130, so the sheet grows to 131 rows, with labels up to 130.
  Window.Sheet.Fill({});
  Window.Sheet.Cells[126][1] = "a";
  Window.Sheet.Cells[126][2] = "b";
  Window.Sheet.Cells[127][1] = "c";
  Window.Sheet.Cells[127][2] = "d";
  Window.Sheet.SetCurrentCell(1, 126);
  Window.Clipboard.SetText("1\t2\r\n3\t4\r\n5\t6\r\n");
  PasteText();
  ASSERT_EQ(Window.Sheet.RowCount(), 131);
  EXPECT_EQ(SheetRows(126, 130), (Rows{{"1", "2"}, {"3", "4"}, {"5", "6"}, {"a", "b"}, {"c", "d"}}));
  EXPECT_EQ(Window.Sheet.Cell(0, 128), "128");
  EXPECT_EQ(Window.Sheet.Cell(0, 130), "130");
}

// 300 lines pasted at row 1 push the old row to 301. Rows 0 to 301 make 302, so nothing is cut off
// at the initial 128.
TEST_F(CommandsTest, LongPasteKeepsEveryLine)
{
  Window.Sheet.Fill({{"old", "row"}});
  std::string Text;
  for (int I = 1; I <= 300; ++I)
    Text += std::to_string(I) + "\t" + std::to_string(2 * I) + "\r\n";
  Window.Clipboard.SetText(Text);
  PasteText();
  ASSERT_EQ(Window.Sheet.RowCount(), 302);
  for (int I = 1; I <= 300; ++I) {
    ASSERT_EQ(Window.Sheet.Cell(1, I), std::to_string(I));
    ASSERT_EQ(Window.Sheet.Cell(2, I), std::to_string(2 * I));
  }
  EXPECT_EQ(SheetRows(301, 301), (Rows{{"old", "row"}}));
  EXPECT_EQ(Window.Sheet.Cell(0, 301), "301");
}

TEST_F(CommandsTest, PasteWithoutTextDoesNothing)
{
  Window.Sheet.Fill({{"1", "2"}});
  Window.Clipboard.Content = "5\t5";
  // The content is there but marked as a picture. Paste checks HasText, so the sheet is not
  // touched.
  Window.Clipboard.HoldsText = false;
  Window.Clipboard.HoldsPicture = true;
  PasteText();
  EXPECT_EQ(SheetRows(1, 2), (Rows{{"1", "2"}, {"", ""}}));
}

TEST_F(CommandsTest, PasteIntoTheListCalculatesEveryValue)
{
  TWorkbenchState& S = Workbench();
  SetLine();
  S.ViewMode = ModeXFromY;
  S.YFromXInputs = {"8"};
  // In a list, whitespace separates values. Each value is appended to this mode's stored inputs
  // and computed: x = (0.7 - 0.1) / 0.5 = 1.2.
  Window.Clipboard.SetText("0.5\r\n0.7 0.9");
  PasteText();
  EXPECT_EQ(S.XFromYInputs, (std::vector<std::string>{"0.5", "0.7", "0.9"}));
  EXPECT_EQ(S.YFromXInputs, std::vector<std::string>{"8"});
  ASSERT_EQ(Window.List.ItemCount(), 3);
  // x = (y - 0.1) / 0.5.
  EXPECT_EQ(Window.List.Items, (std::vector<std::pair<std::string, std::string>>{
                                   {"0.5", "0.8"}, {"0.7", "1.2"}, {"0.9", "1.6"}}));
}

TEST_F(CommandsTest, PasteIntoTheListSkipsRunsOfSeparators)
{
  TWorkbenchState& S = Workbench();
  SetLine();
  S.ViewMode = ModeYFromX;
  // Runs of tabs, blanks, CR and LF act as one separator, so no empty entry is made.
  Window.Clipboard.SetText("\t1 \t 2\r\n\r\n  \r\n3\n4\r\n");
  PasteText();
  EXPECT_EQ(S.YFromXInputs, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Window.List.ItemCount(), 4);
}

TEST_F(CommandsTest, PasteInCurveOrReportDoesNothing)
{
  Window.Sheet.Fill({{"1", "2"}});
  Window.Clipboard.SetText("5\t5");
  // Pasting in curve or report mode changes neither the sheet nor the lists.
  for (const int M : {ModeCurve, ModeReport}) {
    Workbench().ViewMode = M;
    PasteText();
  }
  EXPECT_EQ(SheetRows(1, 2), (Rows{{"1", "2"}, {"", ""}}));
  EXPECT_TRUE(Workbench().XFromYInputs.empty());
  EXPECT_EQ(Window.List.ItemCount(), 0);
}

// ---------------------------------------------------------------------------
// Sheet keys

TEST_F(CommandsTest, EnterMovesDownExceptOnTheLastRow)
{
  Window.Sheet.SetCurrentCell(2, 5);
  // 13 (Enter) moves down one row, keeps the column, and returns true to show it handled the key.
  // On row 127, the last row, the current row stays.
  EXPECT_TRUE(SheetKeyPress(13));
  EXPECT_EQ(Window.Sheet.CurrentRow(), 6);
  EXPECT_EQ(Window.Sheet.CurrentCol(), 2);
  Window.Sheet.SetCurrentCell(1, 127);
  EXPECT_TRUE(SheetKeyPress(13));
  EXPECT_EQ(Window.Sheet.CurrentRow(), 127);
}

TEST_F(CommandsTest, CtrlNInsertsAnEmptyCellInTheColumn)
{
  Window.Sheet.Fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  Window.Sheet.SetCurrentCell(2, 2);
  // 14 inserts an empty cell at the current cell of the Y column only. Y values below it move down
  // one row, and the X column stays put. With row 127's Y empty, nothing falls off and the row
  // count stays 128.
  EXPECT_TRUE(SheetKeyPress(14));
  EXPECT_EQ(SheetRows(1, 5), (Rows{{"1", "a"}, {"2", ""}, {"3", "b"}, {"", "c"}, {"", ""}}));
  EXPECT_EQ(Window.Sheet.RowCount(), 128);
}

// Row 127's Y moves into a new row 128 instead of being lost.
TEST_F(CommandsTest, CtrlNOnAFullColumnGrowsTheSheet)
{
  Window.Sheet.Fill({});
  Window.Sheet.Cells[126][2] = "y126";
  Window.Sheet.Cells[127][2] = "y127";
  Window.Sheet.Cells[127][1] = "x127";
  Window.Sheet.SetCurrentCell(2, 126);
  // Row 127's Y is occupied, so the insert adds row 128 (labelled "128") to hold it. X values are
  // not shifted.
  EXPECT_TRUE(SheetKeyPress(14));
  ASSERT_EQ(Window.Sheet.RowCount(), 129);
  EXPECT_EQ(SheetRows(126, 128), (Rows{{"", ""}, {"x127", "y126"}, {"", "y127"}}));
  EXPECT_EQ(Window.Sheet.Cell(0, 128), "128");
}

TEST_F(CommandsTest, CtrlYDeletesTheCurrentCell)
{
  Window.Sheet.Fill({{"1", "a"}, {"2", "b"}, {"3", "c"}});
  Window.Sheet.Cells[127][1] = "last";
  Window.Sheet.SetCurrentCell(1, 1);
  // 25 deletes the current X cell and moves the X values below it up one. Row 127's X reaches row
  // 126, and row 127 becomes empty. The Y column is unchanged.
  EXPECT_TRUE(SheetKeyPress(25));
  EXPECT_EQ(SheetRows(1, 3), (Rows{{"2", "a"}, {"3", "b"}, {"", "c"}}));
  EXPECT_EQ(SheetRows(126, 127), (Rows{{"last", ""}, {"", ""}}));
  EXPECT_EQ(Window.Sheet.RowCount(), 128);
}

TEST_F(CommandsTest, OtherKeysReachTheCell)
{
  Window.Sheet.Fill({{"1", "2"}});
  Window.Sheet.SetCurrentCell(1, 1);
  // Printable keys, tab, backspace and the codes next to the handled 14 and 25 all return false,
  // leaving them to the cell editor. The data and the current row are unchanged.
  for (const char Key : {'a', '5', '\t', '\b', static_cast<char>(15), static_cast<char>(24)})
    EXPECT_FALSE(SheetKeyPress(Key)) << static_cast<int>(Key);
  EXPECT_EQ(SheetRows(1, 2), (Rows{{"1", "2"}, {"", ""}}));
  EXPECT_EQ(Window.Sheet.CurrentRow(), 1);
}

// ---------------------------------------------------------------------------
// Exit, help, About

TEST_F(CommandsTest, ClosingAnEmptySheetAsksNothing)
{
  // Cells holding only blanks or a tab count as empty, so closing needs no confirmation.
  Window.Sheet.Fill({{"  ", "\t"}});  // blanks only: no data
  EXPECT_TRUE(FormCloseQuery());
  EXPECT_TRUE(Window.Messages.Shown.empty());
}

struct TExitCase {
  const char* Name;
  TMessageResult Answer;
  bool Closes;
};

class ExitTest : public CommandsTest, public testing::WithParamInterface<TExitCase> {};

TEST_P(ExitTest, AsksWhenTheSheetHoldsData)
{
  const TExitCase& Case = GetParam();
  Window.Sheet.Fill({});
  // A single Y value deep in the sheet is enough to count as data.
  Window.Sheet.Cells[40][2] = "0.3";
  Workbench().ViewMode = ModeReport;  // the mode plays no part
  Window.Messages.Answer = Case.Answer;
  // The answer decides the close: Yes closes, No keeps the window. Either way the question is
  // asked exactly once.
  EXPECT_EQ(FormCloseQuery(), Case.Closes);
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  const TMessage& M = Window.Messages.Shown[0];
  EXPECT_EQ(M.Text, "您确定您真的要退出Titrelle吗?");
  EXPECT_EQ(M.Caption, "退出");
  EXPECT_EQ(M.Icon, TMessageIcon::Information);
  EXPECT_EQ(M.Buttons, TMessageButtons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitTest,
                         testing::Values(TExitCase{"Yes", TMessageResult::Yes, true},
                                         TExitCase{"No", TMessageResult::No, false}),
                         [](const testing::TestParamInfo<TExitCase>& Info) { return std::string(Info.param.Name); });

TEST_F(CommandsTest, HelpPageLiesInTheHelpFolder)
{
  Window.Shell.Folder = "/opt/titrelle/";
  // The page path is the executable folder followed by Help/EIA_Readme.htm. Opening it succeeds
  // here, so no message is shown.
  EXPECT_EQ(HelpPagePath(), "/opt/titrelle/Help/EIA_Readme.htm");
  ShowHelp();
  EXPECT_EQ(Window.Shell.Opened, std::vector<std::string>{"/opt/titrelle/Help/EIA_Readme.htm"});
  EXPECT_TRUE(Window.Messages.Shown.empty());
}

// An installed program finds its page under share/titrelle.
TEST_F(CommandsTest, HelpPageIsFoundWhereItIsInstalled)
{
  // This shell opens only the installed location, so the first attempt beside the program fails
  // and the second succeeds without a message.
  struct TInstalledShell : Testing::FakeShell {
    bool OpenDocument(const std::string& Path) override
    {
      Opened.push_back(Path);
      return Path == "/usr/bin/../share/titrelle/EIA_Readme.htm";
    }
  } Shell;
  Shell.Folder = "/usr/bin/";
  ConnectWindow({&Window.Sheet, &Window.Controls, &Window.Messages, &Window.List, &Window.Surface, &Window.Clipboard,
                 &Shell});
  ShowHelp();
  EXPECT_EQ(Shell.Opened.size(), 2u);
  EXPECT_TRUE(Window.Messages.Shown.empty());
  // Restores the fixture's shell before the local one goes out of scope.
  ConnectWindow({&Window.Sheet, &Window.Controls, &Window.Messages, &Window.List, &Window.Surface, &Window.Clipboard,
                 &Window.Shell});
}

TEST_F(CommandsTest, HelpFailureShowsItsMessage)
{
  Window.Shell.Succeeds = false;
  Workbench().ViewMode = ModeCurve;
  // Both attempts fail. The error text is shown once, and the mode stays in curve with no view
  // update.
  ShowHelp();
  // Both places were tried, beside the program first.
  EXPECT_EQ(Window.Shell.Opened, (std::vector<std::string>{"/opt/titrelle/Help/EIA_Readme.htm",
                                                           "/opt/titrelle/../share/titrelle/EIA_Readme.htm"}));
  ASSERT_EQ(Window.Messages.Shown.size(), 1u);
  const TMessage& M = Window.Messages.Shown[0];
  // Lines broken by single CRs, one backslash before Help, four blanks at the end.
  const std::string Expected = std::string("打开帮助文件时出现错误. ") + '\r' +
                               "请检查帮助文件是否存在, HTM文件是否有关联的应用程序, 等等." + '\r' +
                               "帮助文件应该在该程序文件所在文件夹下的" + '\\' + "Help子文件夹中, 名字为EIA_Readme.htm    ";
  EXPECT_EQ(M.Text, Expected);
  EXPECT_EQ(M.Caption, "错误");
  EXPECT_EQ(M.Icon, TMessageIcon::Error);
  EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
  EXPECT_EQ(Mode(), ModeCurve);
  EXPECT_EQ(Window.Controls.ViewUpdates, 0);
}

TEST_F(CommandsTest, AboutTextHasItsSixLines)
{
  const std::string Text = AboutText();
  // Lines are separated by a lone CR, never LF. The loop below splits on CR, and the last segment
  // is added after it.
  EXPECT_EQ(Text.find('\n'), std::string::npos);
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  for (std::size_t End = Text.find('\r'); End != std::string::npos; End = Text.find('\r', Start)) {
    Lines.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  Lines.push_back(Text.substr(Start));
  // Six lines: the name, a blank line, a line naming the developers, another fixed line, a blank
  // line, and a final line that is not empty.
  ASSERT_EQ(Lines.size(), 6u);
  EXPECT_EQ(Lines[0], "          Titrelle");
  EXPECT_EQ(Lines[1], "");
  EXPECT_NE(Lines[2].find("The Titrelle developers"), std::string::npos);
  EXPECT_EQ(Lines[3], "            日期: 2006年4月");
  EXPECT_EQ(Lines[4], "");
  EXPECT_FALSE(Lines[5].empty());
}

struct TAboutCase {
  const char* Name;
  bool Ctrl, Alt, Shift;
};

class AboutTest : public CommandsTest, public testing::WithParamInterface<TAboutCase> {};

TEST_P(AboutTest, NeedsAllThreeKeys)
{
  const TAboutCase& Case = GetParam();
  // The About box opens only when Ctrl, Alt and Shift are all held. Each of the eight combinations
  // below is tried, so any single key or any pair shows nothing.
  Panel1MouseDown(Case.Ctrl, Case.Alt, Case.Shift);
  const bool All = Case.Ctrl && Case.Alt && Case.Shift;
  ASSERT_EQ(Window.Messages.Shown.size(), All ? 1u : 0u);
  if (!All)
    return;
  const TMessage& M = Window.Messages.Shown[0];
  // The box shows exactly AboutText, with caption "About", no icon and a single OK button.
  EXPECT_EQ(M.Text, AboutText());
  EXPECT_EQ(M.Caption, "About");
  EXPECT_EQ(M.Icon, TMessageIcon::None);
  EXPECT_EQ(M.Buttons, TMessageButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutTest,
                         testing::Values(TAboutCase{"None", false, false, false}, TAboutCase{"Ctrl", true, false, false},
                                         TAboutCase{"Alt", false, true, false}, TAboutCase{"Shift", false, false, true},
                                         TAboutCase{"CtrlAlt", true, true, false},
                                         TAboutCase{"CtrlShift", true, false, true},
                                         TAboutCase{"AltShift", false, true, true},
                                         TAboutCase{"All", true, true, true}),
                         [](const testing::TestParamInfo<TAboutCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace Titrelle
