// The optimisation layer's record of what a computation writes: the line
// being searched by LineMinimise.
#pragma once

#include "numeric/EngineState.h"
#include "optimisation/optim.h"

namespace Titrelle {

// The line being searched: start point, direction and trial point, kept in
// the record so that the one-variable function of the golden-section search
// can reach them.
struct TLineState {
  TVector X0, D, Xt;
  int Lb = 0, Ub = -1;
  ObjectiveFunction Func = nullptr;
  // The objective at R = 0, when the caller already has it.
  Float StartValue = 0.0;
  bool StartKnown = false;
};

struct TOptimisationState {
  TLineState Line;
};

// The calling thread's current optimisation record.
inline TOptimisationState& OptimisationState() { return TStateSlot<TOptimisationState>::Current(); }

}  // namespace Titrelle
