// TEMPORARY stand-in until the engine context lands (not to be merged).
#pragma once
#include "models/ModelShared.h"
namespace Titrelle {
struct TEngineContext {
  struct { Float UpperMargin = 0.05, LowerMargin = 0.05; } Models;
};
class TEngineScope {
public:
  explicit TEngineScope(TEngineContext& C) : U(UpperMargin), L(LowerMargin) { UpperMargin = C.Models.UpperMargin; LowerMargin = C.Models.LowerMargin; }
  ~TEngineScope() { UpperMargin = U; LowerMargin = L; }
private:
  Float U, L;
};
}
