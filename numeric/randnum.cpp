#include "numeric/randnum.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

#include "numeric/NumericState.h"

namespace Titrelle {

namespace {

constexpr Float TwoPi = 6.283185307179586;

TRandomState& RandomState() { return NumericState().Random; }

// One generator per thread, seeded from the clock and the thread's id so
// that threads started at the same instant draw different seeds.
int ClockSeededRandom(int Range)
{
  thread_local std::mt19937 Engine(static_cast<std::mt19937::result_type>(
    static_cast<std::size_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
    std::hash<std::thread::id>()(std::this_thread::get_id())));
  return std::uniform_int_distribution<int>(0, Range - 1)(Engine);
}

// Process-wide: the hook is set by tests while no fit runs on another thread.
// Atomic so that reading it from several fits at once is well defined.
std::atomic<TPlatformRandomSource> PlatformSource{ClockSeededRandom};

}  // namespace

int PlatformRandom(int Range) { return PlatformSource.load(std::memory_order_relaxed)(Range); }

void SetPlatformRandomSource(TPlatformRandomSource Source)
{
  PlatformSource.store(Source != nullptr ? Source : ClockSeededRandom, std::memory_order_relaxed);
}

void InitRandnum()
{
  TRandomState& State = RandomState();
  State.GaussCached = 0.0;
  State.GaussHaveCached = false;
  SeedRandom(1802, 9373);
}

void SeedRandom(std::uint32_t Seed1, std::uint32_t Seed2)
{
  TRandomState& State = RandomState();
  State.X1 = Seed1;
  State.X2 = Seed2;
  State.C1 = 0;
  State.C2 = 0;
}

std::int32_t RandomInt32()
{
  TRandomState& State = RandomState();
  // Unsigned arithmetic wraps modulo 2^32 as the generator requires.
  const std::uint32_t T1 = 18000u * State.X1 + State.C1;
  State.X1 = T1 & 0xFFFFu;
  State.C1 = T1 >> 16;
  const std::uint32_t T2 = 30903u * State.X2 + State.C2;
  State.X2 = T2 & 0xFFFFu;
  State.C2 = T2 >> 16;
  return static_cast<std::int32_t>((State.X1 << 16) + State.X2);
}

Float RandomUniform() { return (static_cast<Float>(RandomInt32()) + 2147483648.0) / 4294967296.0; }

Float RandomGauss()
{
  TRandomState& State = RandomState();
  Float Result;
  if (State.GaussHaveCached) {
    Result = State.GaussCached;
  } else {
    // A zero draw would make the logarithm infinite; it is drawn again.
    Float U;
    do
      U = RandomUniform();
    while (U <= 0.0);
    const Float R = std::sqrt(-2.0 * std::log(U));
    const Float Theta = TwoPi * RandomUniform();
    Result = R * std::cos(Theta);
    State.GaussCached = R * std::sin(Theta);
  }
  State.GaussHaveCached = !State.GaussHaveCached;
  return Result;
}

Float RandomNormal(Float Mu, Float Sigma) { return Mu + Sigma * RandomGauss(); }

void RandomIndependentNormal(const TVector& Mu, const TVector& Sigma, int Lb, int Ub, const TVector& X)
{
  for (int I = Lb; I <= Ub; ++I)
    X[I] = RandomNormal(Mu[I], Sigma[I]);
}

void RandomMultiNormal(const TVector& Mu, const TMatrix& L, int Lb, int Ub, const TVector& X)
{
  TVector U;
  AllocVector(U, Ub);
  for (int I = Lb; I <= Ub; ++I)
    U[I] = RandomGauss();
  for (int J = Lb; J <= Ub; ++J) {
    Float Sum = 0.0;
    for (int K = Lb; K <= J; ++K)
      Sum = Sum + L[J][K] * U[K];
    X[J] = Mu[J] + Sum;
  }
}

}  // namespace Titrelle
