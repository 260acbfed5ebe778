/*
 * Allocation replaces a handle's storage with fresh zero-filled storage; the other routines write
 * through const handles into storage shared by every copy of that handle. Ranges are closed, and
 * bounds are checked only when TITRELLE_CHECK_BOUNDS is defined.
 */
#include "numeric/matrices.h"

namespace Titrelle {

void AllocVector(TVector& V, int Ub) { V.Allocate(Ub); }

void ZeroVector(TVector& V, int Ub)
{
  // Any mismatch falls back to fresh storage; e.g. Ub 4 on an unshared 5-element vector reuses it.
  if (Ub < 0 || V.Size() != Ub + 1 || !V.Unique()) {
    V.Allocate(Ub);
    return;
  }
  for (int I = 0; I <= Ub; ++I)
    V[I] = 0.0;
}

void AllocIntVector(TIntVector& V, int Ub) { V.Allocate(Ub); }

void AllocMatrix(TMatrix& A, int Ub1, int Ub2)
{
  // A negative bound on either side leaves the matrix empty rather than giving rows of no columns.
  if (Ub1 < 0 || Ub2 < 0) {
    A.Allocate(-1);
    return;
  }
  A.Allocate(Ub1);
  for (int I = 0; I <= Ub1; ++I)
    A[I].Allocate(Ub2);
}

void ExchangeRows(int I, int K, const TMatrix& A, int Lb, int Ub)
{
  if (I == K)
    return;
  // Rows are handles, so the swaps change what every copy of A sees.
  const TVector& RowI = A[I];
  const TVector& RowK = A[K];
  for (int J = Lb; J <= Ub; ++J)
    SwapFloats(RowI[J], RowK[J]);
}

void ExchangeColumns(int J, int K, const TMatrix& A, int Lb, int Ub)
{
  if (J == K)
    return;
  for (int I = Lb; I <= Ub; ++I)
    SwapFloats(A[I][J], A[I][K]);
}

void CopyVectorRange(const TVector& Dest, const TVector& Source, int Lb, int Ub)
{
  for (int I = Lb; I <= Ub; ++I)
    Dest[I] = Source[I];
}

void CopyMatrixBlock(const TMatrix& Dest, const TMatrix& Source, int Lb1, int Lb2, int Ub1, int Ub2)
{
  for (int I = Lb1; I <= Ub1; ++I)
    CopyVectorRange(Dest[I], Source[I], Lb2, Ub2);
}

void VectorToColumn(const TMatrix& Dest, const TVector& Source, int Lb, int Ub, int J)
{
  for (int I = Lb; I <= Ub; ++I)
    Dest[I][J] = Source[I];
}

void ColumnToVector(const TVector& Dest, const TMatrix& Source, int Lb, int Ub, int J)
{
  for (int I = Lb; I <= Ub; ++I)
    Dest[I] = Source[I][J];
}

Float VectorMinimum(const TVector& V, int Lb, int Ub)
{
  // V[Lb] is read even when Ub < Lb, so Lb must be a valid index.
  Float Result = V[Lb];
  for (int I = Lb + 1; I <= Ub; ++I)
    if (V[I] < Result)
      Result = V[I];
  return Result;
}

Float VectorMaximum(const TVector& V, int Lb, int Ub)
{
  Float Result = V[Lb];
  for (int I = Lb + 1; I <= Ub; ++I)
    if (V[I] > Result)
      Result = V[I];
  return Result;
}

}  // namespace Titrelle
