// The translation table of the programs without Qt: the expected texts are
// those of translations/titrelle_en.ts.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Titrelle
