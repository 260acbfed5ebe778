// The regression layer's record of what a computation writes: the fit
// context of the nonlinear fit that runs (or ran last) on the record.
#pragma once

#include "numeric/EngineState.h"
#include "regression/regress.h"

namespace Titrelle {

struct TRegressionState {
  TFitContext Fit;
};

// The calling thread's current regression record.
inline TRegressionState& RegressionState() { return TStateSlot<TRegressionState>::Current(); }

}  // namespace Titrelle
