// Plates for the assay tests: the example plate of examples/ and a plate
// built well by well on a known four-parameter logistic curve.
#pragma once

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assay/Assay.h"
#include "assay/Plate.h"
#include "CsvText.h"
#include "assay/Session.h"
#include "workbench/HeadlessWindow.h"

namespace Titrelle::Testing {

// A saved window into a headless one: the sheet and lists through the
// session's own routine, the option controls as a window sets them.
inline void RestoreHeadless(const TWindowSession& S, THeadlessWindow& W)
{
  W.Controls.Model = S.ModelIndex;
  W.Controls.General = S.GeneralForm;
  W.Controls.Constant = S.ConstantTerm;
  W.Controls.Subtract = S.SubtractBackground;
  W.Controls.Background = S.BackgroundText;
  W.Controls.XIndex = S.XTransform;
  W.Controls.YIndex = S.YTransform;
  W.Controls.XTitleText = S.XTitle;
  W.Controls.YTitleText = S.YTitle;
  RestoreWindow(S);
}

inline std::string ReadText(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

inline TAssayInput ExampleInput()
{
  const std::string Dir = TITRELLE_EXAMPLES_DIR;
  TAssayInput In;
  In.PlateText = ReadText(Dir + "/plate.tsv");
  In.LayoutText = ReadText(Dir + "/layout.tsv");
  In.StandardsText = ReadText(Dir + "/standards.tsv");
  In.Options.ModelIndex = 5;
  return In;
}

// The curve of the built plates: y = D + (A - D) / (1 + (x / C)^B) with
// A = 0.05, B = 1.1, C = 60, D = 2.8, the curve of the example plate.
inline double TrueResponse(double X) { return 2.8 + (0.05 - 2.8) / (1.0 + std::pow(X / 60.0, 1.1)); }

inline std::string Text(double V)
{
  std::ostringstream S;
  S.precision(17);
  S << V;
  return S.str();
}

// An 8 x 12 plate: standards S1..S8 (1000 / 2.5^(k-1)) in duplicate in
// columns 1-2 with responses 0.3 % above and below the curve (so each
// level's mean lies on it), controls low/mid/high (8, 80, 400) in duplicate
// in columns 3-4 of rows A-C, four blanks in D3-E4. Tests place samples in
// the other wells.
struct TBuiltPlate {
  std::vector<std::vector<std::string>> Values = std::vector<std::vector<std::string>>(8, std::vector<std::string>(12));
  std::vector<std::vector<std::string>> Layout = std::vector<std::vector<std::string>>(8, std::vector<std::string>(12));
  std::map<std::string, double> Nominal;

  TBuiltPlate()
  {
    for (int K = 1; K <= 8; ++K) {
      const double X = 1000.0 / std::pow(2.5, K - 1);
      Nominal["S" + std::to_string(K)] = X;
      Put(K - 1, 0, "S" + std::to_string(K), TrueResponse(X) * 1.003);
      Put(K - 1, 1, "S" + std::to_string(K), TrueResponse(X) * 0.997);
    }
    const std::pair<const char*, double> Controls[] = {{"low", 8.0}, {"mid", 80.0}, {"high", 400.0}};
    for (int R = 0; R < 3; ++R) {
      Nominal[std::string("C:") + Controls[R].first] = Controls[R].second;
      Put(R, 2, std::string("C:") + Controls[R].first, TrueResponse(Controls[R].second) * 1.01);
      Put(R, 3, std::string("C:") + Controls[R].first, TrueResponse(Controls[R].second) * 0.99);
    }
    const double Blanks[] = {0.046, 0.054, 0.049, 0.051};
    for (int I = 0; I < 4; ++I)
      Put(3 + I / 2, 2 + I % 2, "B", Blanks[I]);
  }
  void Put(int Row, int Col, const std::string& Role, double Response)
  {
    Layout[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Role;
    Values[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Text(Response);
  }
  void PutText(int Row, int Col, const std::string& Role, const std::string& Reading)
  {
    Layout[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Role;
    Values[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Col)] = Reading;
  }
  // A sample in duplicate at its true concentration.
  void Sample(int Row, int Col, const std::string& Id, double X)
  {
    Put(Row, Col, Id, TrueResponse(X));
    Put(Row, Col + 1, Id, TrueResponse(X));
  }
  static std::string Join(const std::vector<std::vector<std::string>>& Cells)
  {
    std::string S;
    for (const auto& Row : Cells) {
      for (std::size_t C = 0; C < Row.size(); ++C)
        S += (C ? "\t" : "") + Row[C];
      S += "\n";
    }
    return S;
  }
  TAssayInput Input(int Model = 5) const
  {
    TAssayInput In;
    // Unused wells read like an empty well.
    auto V = Values;
    for (auto& Row : V)
      for (auto& Cell : Row)
        if (Cell.empty())
          Cell = "0.05";
    In.PlateText = Join(V);
    In.LayoutText = Join(Layout);
    for (const auto& [Name, X] : Nominal)
      In.StandardsText += Name + "\t" + Text(X) + "\n";
    In.Options.ModelIndex = Model;
    return In;
  }
};

inline const TSampleResult* FindSample(const TAssayResults& R, const std::string& Id)
{
  for (const std::vector<TSampleResult>* L : {&R.Samples, &R.Controls})
    for (const TSampleResult& S : *L)
      if (S.Id == Id)
        return &S;
  return nullptr;
}

}  // namespace Titrelle::Testing
