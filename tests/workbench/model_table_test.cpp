// The model table against what it describes: the registry's own parameter
// ranges under the options the table names, the command-line names read
// back, and the agreement of entries that share a code (lookups by code rely
// on it).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "TestVectors.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"

namespace Titrelle {
namespace {

using Testing::OptionVector;

class ModelEntryTest : public testing::TestWithParam<int> {
protected:
  void SetUp() override { InitModels(); }
  void TearDown() override { InitModels(); }

  const TModelEntry& Entry() const { return ModelTable[static_cast<std::size_t>(GetParam())]; }

  // The options a fit of the entry passes to the registry, its boxes set as given.
  TVector Options(bool Constant, bool General) const
  {
    const TModelEntry& E = Entry();
    TVector O = OptionVector({});
    if (E.Degree > 0)
      O[0] = E.Degree;
    if (E.ConstantTermParam >= 0)
      O[0] = Constant ? 1 : 0;
    if (E.GeneralFormParam >= 0)
      O[1] = General ? 1 : 0;
    return O;
  }
};

// With every box set, the registry fits exactly the named parameters
// B[0..ParameterCount-1]; clearing a box drops exactly the parameter the
// table says it adds.
TEST_P(ModelEntryTest, RegistryFitsTheNamedParameters)
{
  const TModelEntry& E = Entry();
  if (E.Code == SplineModelCode || E.Code == LogitLogModelCode)
    GTEST_SKIP() << "a method of the workbench, not of the registry";
  ASSERT_TRUE(SelectModel(E.Code, 0, Options(true, true)));
  EXPECT_EQ(ParamLow(), 0);
  EXPECT_EQ(ParamHigh(), E.ParameterCount - 1);

  for (const auto& [Param, Constant, General] :
       {std::tuple{E.ConstantTermParam, false, true}, std::tuple{E.GeneralFormParam, true, false}}) {
    if (Param < 0)
      continue;
    ASSERT_TRUE(SelectModel(E.Code, 0, Options(Constant, General)));
    EXPECT_EQ(ParamHigh() - ParamLow() + 1, E.ParameterCount - 1) << "box of B[" << Param << "] cleared";
    EXPECT_TRUE(Param < ParamLow() || Param > ParamHigh()) << "B[" << Param << "] still fitted";
  }
}

// The command-line name and the code with the options of a fit lead back to
// the entry.
TEST_P(ModelEntryTest, NameAndCodeLeadBackToTheEntry)
{
  const TModelEntry& E = Entry();
  EXPECT_EQ(ModelIndexOf(E.Name), GetParam());
  EXPECT_EQ(ModelEntryAt(GetParam()), &E);
  for (const bool Box : {false, true})
    EXPECT_EQ(ModelEntryOf(E.Code, Options(Box, Box)), &E) << "boxes " << Box;
  for (int K = 0; K < E.ParameterCount; ++K)
    EXPECT_TRUE(E.ParameterNames[static_cast<std::size_t>(K)] && *E.ParameterNames[static_cast<std::size_t>(K)])
        << "B[" << K << "] has no name";
}

INSTANTIATE_TEST_SUITE_P(ModelList, ModelEntryTest, testing::Range(0, ModelEntryCount),
                         [](const testing::TestParamInfo<int>& I) {
                           std::string N = ModelTable[static_cast<std::size_t>(I.param)].Name;
                           for (char& C : N)
                             if (C == '-')
                               C = 'X';
                           return N;
                         });

TEST(ModelTableTest, TextsAndNamesAreDistinctAndUnknownNamesAreNotFound)
{
  std::set<std::string> Texts, Names;
  for (const TModelEntry& E : ModelTable) {
    EXPECT_TRUE(Texts.insert(E.Text).second) << E.Text;
    EXPECT_TRUE(Names.insert(E.Name).second) << E.Name;
  }
  for (const char* Unknown : {"", "4PL", "Linear regression", "splines"})
    EXPECT_EQ(ModelIndexOf(Unknown), -1) << Unknown;
  EXPECT_EQ(ModelEntryAt(-1), nullptr);
  EXPECT_EQ(ModelEntryAt(ModelEntryCount), nullptr);
  EXPECT_EQ(ModelEntryOf(12, OptionVector({})), nullptr);  // a registry model the list does not offer
}

// What the window decides by ModelCode alone must not depend on which of the
// entries sharing that code the lookup finds.
TEST(ModelTableTest, EntriesSharingACodeAgreeOnTheCurve)
{
  for (const TModelEntry& A : ModelTable)
    for (const TModelEntry& B : ModelTable)
      if (A.Code == B.Code) {
        EXPECT_EQ(A.Monotonic, B.Monotonic) << A.Name << " " << B.Name;
        EXPECT_EQ(A.HasCovariance, B.HasCovariance) << A.Name << " " << B.Name;
        EXPECT_EQ(A.NonNegativeX, B.NonNegativeX) << A.Name << " " << B.Name;
      }
}

}  // namespace
}  // namespace Titrelle
