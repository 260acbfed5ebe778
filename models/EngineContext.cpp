/*
 * Points the calling thread's four state slots at one context's records while the scope lives,
 * keeping the previous pointers so that the destructor can put them back.
 */
#include "models/EngineContext.h"

namespace Titrelle {

TEngineScope::TEngineScope(TEngineContext& Context)
  : PreviousNumeric(TStateSlot<TNumericState>::Install(&Context.Numeric)),
    PreviousOptimisation(TStateSlot<TOptimisationState>::Install(&Context.Optimisation)),
    PreviousRegression(TStateSlot<TRegressionState>::Install(&Context.Regression)),
    PreviousModels(TStateSlot<TModelsState>::Install(&Context.Models))
{
}

TEngineScope::~TEngineScope()
{
  // Restores in the reverse order of installation, so nested scopes unwind cleanly.
  TStateSlot<TModelsState>::Install(PreviousModels);
  TStateSlot<TRegressionState>::Install(PreviousRegression);
  TStateSlot<TOptimisationState>::Install(PreviousOptimisation);
  TStateSlot<TNumericState>::Install(PreviousNumeric);
}

}  // namespace Titrelle
