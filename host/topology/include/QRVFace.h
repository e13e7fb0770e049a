// A face: a surface object with the face's sign on it, and its loops, the outer one first. The face lies
// to the left of its loops: own normal x (T x sign in the loop) points into it.
#pragma once

#include "QRVCell.h"
#include "QRVGeoParams.h"

class QRVLoop;
class QRVSurface;

class QRV_EXPORT QRVFace : public QRVCell {
  QRV_CLASS(QRVFace, QRVCell)
 public:
  explicit QRVFace(QRVGeoFactory& factory);
  unsigned int GetTypeCode() const override { return QRVTypeCode::Face; }
  int GetDimension() const override { return 2; }

  QRVSurface* GetSurface(short* sign = nullptr) const;
  short GetSign() const { return _sign; }
  QRVList<QRVDomain*> GetBoundingDomains() const override;
  int GetLoopCount() const { return _loops.Size(); }
  // Positions count from 1; the outer loop is first.
  QRVLoop* GetLoop(int position) const { return _loops[position]; }
  const QRVList<QRVLoop*>& GetLoops() const { return _loops; }

  // The own normal: the surface's natural normal times the sign on it, unit.
  QRVMathDirection GetOwnNormal(const QRVSurParam& param) const;
  // The parameter of the own point, strictly inside.
  QRVSurParam GetOwnParam() const;
  QRVMathPoint GetOwnPoint() const override;
  int IsPlanar() const;
  // The exact (u, v) box of its loops.
  QRVSurLimits GetLimits() const;
  void GetBoundingBox(QRVMathBox& box) const override;
  using QRVCell::GetBoundingBox;

  // Edits in place.
  void SetSurface(QRVSurface& surface, short sign);
  // Adds a loop at the end, or at a position from 1.
  void AddLoop(QRVLoop& loop, int position = 0);
  // Takes an inner loop off; the outer one stays. Fails for a loop it does not hold.
  HRESULT RemoveInnerLoop(QRVLoop& loop);

  void ForEachReference(const Visitor& visit) const override;

 protected:
  void DropDeadReferences() override;
  void Empty() override;

 private:
  QRVSurface* _surface = nullptr;
  short _sign = 1;
  QRVList<QRVLoop*> _loops;
};

QRV_HANDLE(QRVFace);
QRV_LIST_PTR(QRVFace);
