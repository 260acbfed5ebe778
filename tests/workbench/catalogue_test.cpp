// The translation table of the programs without Qt: the expected texts are
// those of translations/titrelle_en.ts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "workbench/TextCatalogue.h"
#include "workbench/Texts.h"

namespace Titrelle {
namespace {

class TextCatalogueTest : public testing::Test {
protected:
  void TearDown() override { SetTranslator(nullptr); }
};

TEST_F(TextCatalogueTest, LanguagesSwitchAndAnUnknownOneChangesNothing)
{
  struct TStep {
    const char* Code;
    bool Known;
    const char* Shown;  // Tr("Report", "直线回归") afterwards
  };
  const TStep Steps[] = {
      {"en", true, "Linear regression"},
      {"xx", false, "Linear regression"},  // English stays
      {"zh", true, "直线回归"},
      {"", false, "直线回归"},
      {"en", true, "Linear regression"},
  };
  for (const TStep& S : Steps) {
    SCOPED_TRACE(S.Code);
    EXPECT_EQ(UseCatalogue(S.Code), S.Known);
    EXPECT_EQ(Tr("Report", "直线回归"), S.Shown);
  }
  // A text the table lacks, and a known text in another context, stay as written.
  EXPECT_EQ(Tr("Report", "没有这个文字"), "没有这个文字");
  EXPECT_EQ(Tr("NoSuchContext", "直线回归"), "直线回归");
}

// Arguments go where the markers are, in the translation's order, and what
// an argument holds is never read as a marker.
TEST(FillTest, PutsEachArgumentAtItsMarker)
{
  struct TCase {
    const char* Text;
    std::vector<std::string> Arguments;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"recovery %1 outside %2 %", {"85.0 %", "15"}, "recovery 85.0 % outside 15 %"},
      {"%2 的回收率为 %1", {"85.0 %", "S3"}, "S3 的回收率为 85.0 %"},
      {"%1 and %1", {"A1"}, "A1 and A1"},
      {"%1", {"holds %2"}, "holds %2"},
      {"%3 stays, 100% stays, % at the end %", {"a"}, "%3 stays, 100% stays, % at the end %"},
      {"", {"a"}, ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    std::vector<std::string_view> Views(C.Arguments.begin(), C.Arguments.end());
    std::string Out;
    if (Views.size() == 1)
      Out = Fill(C.Text, {Views[0]});
    else
      Out = Fill(C.Text, {Views[0], Views[1]});
    EXPECT_EQ(Out, C.Expected);
  }
}

}  // namespace
}  // namespace Titrelle
