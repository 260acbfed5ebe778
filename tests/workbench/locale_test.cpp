// Numbers read and written by the workbench under a locale whose decimal
// separator is a comma: they must come out exactly as under the "C" locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "DecimalComma.h"
#include "Fakes.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"

namespace Titrelle {
namespace {

using Testing::FakeWindow;

struct TFormatCase {
  Float Value;
  int Width, Decimals;
  const char* Fixed;
  const char* Short;
};

// Halves of the short form round away from zero; 1e40 keeps its exponent.
const TFormatCase FormatCases[] = {
    {1.5, 1, 2, "1.50", "1.5"},
    {-0.0001234, 12, 4, "     -0.0001", "-0.000123"},
    {1037.037037037036, 15, 5, "     1037.03704", "1037.037037"},
    {2.5e-7, 1, 6, "0.000000", "0"},
    {1.5e40, 1, 5, "1.50000E+40", "1.5E+40"},
};

class DecimalCommaTest : public testing::Test {
protected:
  void SetUp() override
  {
    ResetWorkbench();
    InitModels();
    FormCreate();
  }
  FakeWindow Window;
};

TEST_F(DecimalCommaTest, NumberTextsUseThePoint)
{
  TITRELLE_USE_DECIMAL_COMMA(Comma);
  for (const TFormatCase& C : FormatCases) {
    SCOPED_TRACE(C.Fixed);
    EXPECT_EQ(FormatFixed(C.Value, C.Width, C.Decimals), C.Fixed);
    EXPECT_EQ(FormatNumber(C.Value), C.Short);
  }
}

TEST_F(DecimalCommaTest, ParsingTakesThePointOnly)
{
  TITRELLE_USE_DECIMAL_COMMA(Comma);
  Float V = 0.0;
  EXPECT_TRUE(ParseNumber("1.25", V));
  EXPECT_EQ(V, 1.25);
  EXPECT_TRUE(ParseNumber("-2.5e-3", V));
  EXPECT_EQ(V, -2.5e-3);
  EXPECT_FALSE(ParseNumber("1,25", V));
}

// What a user sees of one session: the plot's drawing log (axis labels
// included), the calculation list and the report.
struct TSessionOutput {
  std::vector<std::string> Plot;
  std::vector<std::pair<std::string, std::string>> List;
  std::string Report;
};

TSessionOutput RunSession(FakeWindow& Window, int ModelIndex)
{
  ResetWorkbench();
  InitModels();
  FormCreate();
  Window.Surface.Log.clear();
  Window.List.Items.clear();
  Window.Sheet.Fill({{"0.1", "0.061"}, {"0.3", "0.13"}, {"1", "0.31"}, {"3", "0.79"}, {"10", "1.52"},
                     {"30", "2.11"}, {"100", "2.38"}, {"0.1", "0.059"}, {"3", "0.82"}});
  Window.Controls.Model = ModelIndex;
  ChooseModel(ModelIndex);
  Button1Click();
  TSessionOutput Out;
  Out.Plot = Window.Surface.Log;
  Button3Click();
  for (const char* X : {"0.5", "2.25", "40"})
    CalculateEntry(X);
  Button2Click();
  Window.List.Items.clear();
  for (const char* Y : {"0.5", "1.25"})
    CalculateEntry(Y);
  Out.List = Window.List.Items;
  Button8Click();
  Out.Report = Window.Controls.Report;
  return Out;
}

// Linear, cubic, four-parameter logistic: every number of the session reads
// the same under a decimal comma as under "C".
TEST_F(DecimalCommaTest, SessionShowsTheSameNumbers)
{
  for (const int Model : {0, 2, 5}) {
    SCOPED_TRACE("model list entry " + std::to_string(Model));
    const TSessionOutput Plain = RunSession(Window, Model);
    ASSERT_TRUE(Window.Messages.Shown.empty());
    ASSERT_NE(Plain.Report.find('.'), std::string::npos);
    TSessionOutput Comma;
    {
      TITRELLE_USE_DECIMAL_COMMA(Guard);
      Comma = RunSession(Window, Model);
    }
    EXPECT_TRUE(Window.Messages.Shown.empty());
    EXPECT_EQ(Comma.Plot, Plain.Plot);
    EXPECT_EQ(Comma.List, Plain.List);
    EXPECT_EQ(Comma.Report, Plain.Report);
  }
}

}  // namespace
}  // namespace Titrelle
