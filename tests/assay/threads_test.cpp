// Plates analysed on several threads at once give, bit for bit, the results
// one thread gives: the analysis and the curve share no state.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AssayTestSupport.h"
#include "assay/Assay.h"
#include "assay/Export.h"
#include "models/Models.h"
#include "workbench/MainUnit.h"
#include "workbench/ModelTable.h"

namespace Titrelle {
namespace {

// The example plate under every model of the list, and with the options
// that reach the engine's option records: the logistic's general form
// without its constant term, log10 concentrations, the blank subtracted.
std::vector<TAssayInput> Plates()
{
  std::vector<TAssayInput> In;
  for (int Model = 0; Model < ModelEntryCount; ++Model) {
    TAssayInput P = Testing::ExampleInput();
    P.Options.ModelIndex = Model;
    In.push_back(P);
  }
  TAssayInput Logistic = Testing::ExampleInput();
  Logistic.Options.ModelIndex = 4;
  Logistic.Options.GeneralForm = true;
  Logistic.Options.ConstantTerm = false;
  In.push_back(Logistic);
  TAssayInput Logs = Testing::ExampleInput();
  Logs.Options.ModelIndex = 6;
  Logs.Options.XTransform = 2;
  Logs.Options.BlankSubtract = true;
  In.push_back(Logs);
  return In;
}

// Everything an analysis gives, exactly: its error or the JSON record with
// every number written to the last bit (17 significant digits).
std::string Outcome(const TAssayInput& In)
{
  TAssayResults R;
  std::string Error;
  if (!AnalysePlate(In, R, Error))
    return "error: " + Error;
  std::string Exact;
  for (const TParameter& P : R.Curve.Parameters)
    Exact += Testing::Text(P.Value) + " " + Testing::Text(P.SE) + "\n";
  for (const TSampleResult& S : R.Samples)
    Exact += Testing::Text(S.Concentration) + " " + Testing::Text(S.CILow) + " " + Testing::Text(S.CIHigh) + "\n";
  return ResultsJson(R).dump() + Exact + R.Curve.ReportText;
}

TEST(AnalysisThreads, SeveralThreadsGiveTheResultsOfOne)
{
  InitModels();
  ResetWorkbench();
  const std::vector<TAssayInput> In = Plates();
  std::vector<std::string> Alone;
  for (const TAssayInput& P : In)
    Alone.push_back(Outcome(P));
  // Errors are compared too (logit-log needs a zero standard, which the
  // example has not); the curves the example is made for give results.
  for (int Model : {0, 5, 6, 9})
    ASSERT_EQ(Alone[static_cast<std::size_t>(Model)].rfind("error: ", 0), std::string::npos)
        << Alone[static_cast<std::size_t>(Model)];

  // Every thread walks all plates from its own starting point, so that
  // different models run side by side, several times over.
  constexpr int Threads = 4, Rounds = 3;
  std::vector<std::vector<std::string>> Got(Threads);
  {
    std::vector<std::jthread> Pool;
    for (int T = 0; T < Threads; ++T)
      Pool.emplace_back([&, T] {
        for (int Round = 0; Round < Rounds; ++Round)
          for (std::size_t I = 0; I < In.size(); ++I)
            Got[static_cast<std::size_t>(T)].push_back(Outcome(In[(I + static_cast<std::size_t>(T) * 3) % In.size()]));
      });
  }
  for (int T = 0; T < Threads; ++T)
    for (std::size_t K = 0; K < Got[static_cast<std::size_t>(T)].size(); ++K) {
      const std::size_t I = (K % In.size() + static_cast<std::size_t>(T) * 3) % In.size();
      ASSERT_EQ(Got[static_cast<std::size_t>(T)][K], Alone[I]) << "thread " << T << ", plate " << I;
    }
}

// The window's own fit on this thread is left as it was by analyses that
// run beside it and on it.
TEST(AnalysisThreads, TheWindowsSelectionAndMarginsStay)
{
  InitModels();
  ResetWorkbench();
  TVector Options;
  AllocVector(Options, 4);
  Options[0] = 1;
  SelectModel(11, 0, Options);
  UpperMargin = 2.0;
  {
    std::jthread Beside([] { Outcome(Testing::ExampleInput()); });
    Outcome(Testing::ExampleInput());
  }
  EXPECT_EQ(CurrentModelCode(), 11);
  EXPECT_EQ(ParamLow(), 0);
  EXPECT_EQ(UpperMargin, 2.0);
  InitModels();
}

}  // namespace
}  // namespace Titrelle
