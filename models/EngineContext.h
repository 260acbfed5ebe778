// The whole state of the numerical engine for one fit. The engine routines
// keep what they write (math status, random generator, line search, fit
// context, model selection, options and margins) in one record per layer,
// found through the calling thread's slots (numeric/EngineState.h). A fit
// that owns a TEngineContext and runs inside a TEngineScope shares nothing
// with fits on other threads. Without a scope each thread uses records of
// its own, the window's main thread included.
//
// The settings that a user or a test sets and a fit only reads (optimizer
// code, linear method, iteration log, sampler and annealing settings, sample
// file name) are per-thread variables, not part of the context: a thread
// that runs fits sets them itself when it wants other than the defaults.
#pragma once

#include "models/ModelsState.h"
#include "numeric/NumericState.h"
#include "optimisation/OptimisationState.h"
#include "regression/RegressionState.h"

namespace Titrelle {

// Default constructed, every record is in its start-up state (model code 0,
// margins 0.05, generator seeded with 1802 and 9373): select the model and
// set the margins inside the scope before a fit.
struct TEngineContext {
  TNumericState Numeric;
  TOptimisationState Optimisation;
  TRegressionState Regression;
  TModelsState Models;
};

// Installs Context on the calling thread for the scope's lifetime and
// restores what was installed before. Scopes nest on one thread; Context
// must outlive the scope and be used by one thread at a time.
class TEngineScope {
public:
  explicit TEngineScope(TEngineContext& Context);
  ~TEngineScope();
  TEngineScope(const TEngineScope&) = delete;
  TEngineScope& operator=(const TEngineScope&) = delete;

private:
  TNumericState* PreviousNumeric;
  TOptimisationState* PreviousOptimisation;
  TRegressionState* PreviousRegression;
  TModelsState* PreviousModels;
};

}  // namespace Titrelle
