// The numeric layer's record of what a computation writes: the math status
// and sign of zero of fmath, and the state of randnum's generator. A
// default-constructed record is the start-up state (InitFmath, InitRandnum).
#pragma once

#include <cstdint>

#include "numeric/EngineState.h"
#include "numeric/fmath.h"

namespace Titrelle {

struct TFmathState {
  int Status = MathOk;
  int SignOfZero = 1;
};

// The multiply-with-carry generator, seeded with 1802 and 9373, and the
// second deviate of the last Box-Muller pair while it is pending.
struct TRandomState {
  std::uint32_t X1 = 1802;
  std::uint32_t X2 = 9373;
  std::uint32_t C1 = 0;
  std::uint32_t C2 = 0;
  Float GaussCached = 0.0;
  bool GaussHaveCached = false;
};

struct TNumericState {
  TFmathState Fmath;
  TRandomState Random;
};

// The calling thread's current numeric record.
inline TNumericState& NumericState() { return TStateSlot<TNumericState>::Current(); }

}  // namespace Titrelle
