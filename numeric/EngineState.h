// Where each engine layer keeps what a computation writes while it runs: one
// record per layer, reached through TStateSlot<TState>::Current(). A thread
// uses the record installed on it, or else a record of its own, so fits on
// different threads never share state.
#pragma once

namespace Titrelle {

// The per-thread slot of one layer's record type TState (default
// constructible, the default being the layer's start-up state).
template <class TState>
class TStateSlot {
public:
  // The record installed on this thread, else the thread's own record
  // (created on first use). Engine routines bind the result to a local
  // reference once at their top.
  static TState& Current()
  {
    if (TState* S = Installed) [[likely]]
      return *S;
    return OwnRecord();
  }

  // Installs S on this thread and returns what was installed before, to be
  // installed again when S is done with. nullptr stands for the thread's own
  // record, in S and in the result (which may also be the own record's
  // address). The caller keeps S alive while it is installed.
  static TState* Install(TState* S)
  {
    TState* Previous = Installed;
    Installed = S;
    return Previous;
  }

private:
  // Creates the thread's own record on first use and installs it, so that
  // later calls of Current take the fast path.
  [[gnu::noinline, gnu::cold]] static TState& OwnRecord();

  static inline constinit thread_local TState* Installed = nullptr;
};

template <class TState>
TState& TStateSlot<TState>::OwnRecord()
{
  thread_local TState Own;
  Installed = &Own;
  return Own;
}

}  // namespace Titrelle
