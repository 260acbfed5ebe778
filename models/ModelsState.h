// The models layer's record of what a computation reads and writes: the
// registry's selection, the options of every model unit that has options and
// the estimate margins. A default-constructed record is the start-up state
// that InitModels restores.
#pragma once

#include "models/FitMint.h"
#include "models/fitexpo.h"
#include "models/fitfrac.h"
#include "models/fitiexpo.h"
#include "models/fitlogis.h"
#include "models/fitmult.h"
#include "models/fitpoly.h"
#include "numeric/EngineState.h"

namespace Titrelle {

struct TModelsState {
  // The registry's selection (SelectModel).
  int ModelCode = 0;
  int VarianceModel = 0;
  // The units' options (Configure).
  fitmult::TOptions Mult;
  fitpoly::TOptions Poly;
  fitfrac::TOptions Frac;
  fitexpo::TOptions Expo;
  fitiexpo::TOptions IExpo;
  FitMint::TOptions Mint;
  fitlogis::TOptions Logis;
  // The estimate margins, read through UpperMargin and LowerMargin
  // (ModelShared.h).
  Float UpperMargin = 0.05;
  Float LowerMargin = 0.05;
};

// The calling thread's current models record.
inline TModelsState& ModelsState() { return TStateSlot<TModelsState>::Current(); }

}  // namespace Titrelle
