// The shared machinery of map transformations: the placement, the direct run, copies under a motion,
// and the carriers that the map operator maps cells with.
#pragma once

#include <memory>

#include "QRVMapCarrier.h"
#include "QRVMapObjectImpl.h"
#include "QRVMapTransformation.h"

class QRVKBWStream;
class QRVMapManager;

// The sides of a map that a motion moves.
enum class QRVMapSides { Folded, Flat, Both };

// A motion applied to the placement: map X^-1 on the folded side, X map on the flat one.
QRVMathTransformation QRVMovedPlacement(const QRVMathTransformation& placement,
                                        const QRVMathTransformation& motion, QRVMapSides sides);
// The sides that a manager's options move.
QRVMapSides QRVSidesOfOptions(int options);
QRVMathTransformation QRVInverse(const QRVMathTransformation& motion);
// Coefficients equal within the resolution, translations and matrices alike.
bool QRVSameMotion(const QRVMathTransformation& a, const QRVMathTransformation& b);

class QRVMapTransformationImpl : public QRVMapObjectImpl, public virtual QRVIMapTransformation {
  QRV_CLASS(QRVMapTransformationImpl, QRVMapObjectImpl)
 public:
  using QRVMapObjectImpl::QRVMapObjectImpl;

  void SetPlacement(const QRVMathTransformation& placement) override { _placement = placement; }
  QRVMathTransformation GetPlacement() const override { return _placement; }

  void SetInputBody(QRVBody* body) override { _input = body; }
  HRESULT Run(QRVTopData* topData, QRVMapTransformationMode mode, int = 10, int = 0) override;
  QRVBody* GetImage() const override { return _image; }
  void Clean() override { _image = nullptr; }

  // What carries the cell and its boundary; null for a map that the operator runs otherwise.
  virtual std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                                     const QRVCell& cell) const = 0;
  // A copy with equal values and the same graph, and one moved as the manager says.
  virtual QRVHandle<QRVMapTransformationImpl> Copy() const = 0;
  virtual QRVHandle<QRVMapTransformationImpl> CopyMoved(QRVMapManager& manager) const;
  // Moves the folded side, the flat side or both by a motion.
  virtual void Move(const QRVMathTransformation& motion, QRVMapSides sides);
  // The values after the placement, written inline and read back.
  virtual void StreamValues(QRVKBWStream&) const {}
  virtual void UnStreamValues(QRVKBWStream&) {}

 protected:
  // Equal values but for the placement, for the same class.
  virtual bool HasSameValues(const QRVMapTransformationImpl& other) const = 0;
  int IsEqual(const QRVIMapTransformation* other) const override;
  void CopyCommonInto(QRVMapTransformationImpl& copy) const;

 private:
  QRVMathTransformation _placement;
  QRVBody* _input = nullptr;
  QRVBody* _image = nullptr;
};

// The analytic maps: one formula each way, the unbend and exit motions, and carriers that stand in a
// rigid motion where a formula would divide by zero.
class QRVMapAnalyticImpl : public QRVMapTransformationImpl, public virtual QRVIMapAnalytic {
  QRV_CLASS(QRVMapAnalyticImpl, QRVMapTransformationImpl)
 public:
  using QRVMapTransformationImpl::QRVMapTransformationImpl;

  QRVMathTransformation GetExitMotion() const override { return GetPlacement() * GetUnbendMotion(); }
  HRESULT MapPoint(const QRVMathPoint& folded, QRVMathPoint& flat, double = 0.0) const override {
    flat = TransformPoint(folded, FoldToUnfold);
    return S_OK;
  }
  // The rigid motion that agrees with the map at a point of a line of the bend: P on the fixed line, E on
  // the far one, P times the unbend motion of the partial angle between them. With UnfoldToFold the point
  // is flat, and the motion leads back.
  virtual QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                              QRVMapTransformationMode mode) const = 0;
};
