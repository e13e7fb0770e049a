// The three analytic maps: rigid, cylindrical and conical.
#pragma once

#include "QRVMapBends.h"
#include "QRVMapTransformationImpl.h"

class QRVMapRigid final : public QRVMapAnalyticImpl, public virtual QRVIMapRigid {
  QRV_CLASS(QRVMapRigid, QRVMapAnalyticImpl)
 public:
  using QRVMapAnalyticImpl::QRVMapAnalyticImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapRigidType; }
  QRVMathTransformation GetUnbendMotion() const override { return {}; }
  QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const override;
  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override;
  QRVHandle<QRVMapTransformationImpl> Copy() const override;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl&) const override { return true; }
};

class QRVMapCylindric final : public QRVMapAnalyticImpl, public virtual QRVIMapCylindric {
  QRV_CLASS(QRVMapCylindric, QRVMapAnalyticImpl)
 public:
  using QRVMapAnalyticImpl::QRVMapAnalyticImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapCylindricType; }

  void SetFrame(const QRVMathAxis& frame) override;
  QRVMathAxis GetFrame() const override { return _frame; }
  void SetAngle(double theta) override { _bend.theta = theta; }
  double GetAngle() const override { return _bend.theta; }
  void SetFlatLength(double length) override { _bend.length = length; }
  double GetFlatLength() const override { return _bend.length; }

  QRVMathTransformation GetUnbendMotion() const override { return _bend.Unbend(_bend.theta); }
  QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const override;
  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override;
  QRVHandle<QRVMapTransformationImpl> Copy() const override;
  void Move(const QRVMathTransformation& motion, QRVMapSides sides) override;
  void StreamValues(QRVKBWStream& stream) const override;
  void UnStreamValues(QRVKBWStream& stream) override;
  // The bend with the current placement.
  QRVCylindricBend Bend() const;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;

 private:
  QRVMathAxis _frame;
  QRVCylindricBend _bend;
};

class QRVMapConic final : public QRVMapAnalyticImpl, public virtual QRVIMapConic {
  QRV_CLASS(QRVMapConic, QRVMapAnalyticImpl)
 public:
  using QRVMapAnalyticImpl::QRVMapAnalyticImpl;
  int IsKindOf(int kind) const override { return kind == QRVMapAnalyticType || kind == QRVMapConicType; }

  void SetFrame(const QRVMathAxis& frame) override;
  QRVMathAxis GetFrame() const override { return _frame; }
  void SetAngle(double theta) override { _bend.theta = theta; }
  double GetAngle() const override { return _bend.theta; }
  void SetHalfAngle(double beta) override { _bend.beta = beta; }
  double GetHalfAngle() const override { return _bend.beta; }
  double GetSectorAngle() const override { return _bend.Sigma(); }

  QRVMathTransformation GetUnbendMotion() const override { return _bend.Unbend(_bend.theta); }
  QRVMathPoint TransformPoint(const QRVMathPoint& point, QRVMapTransformationMode mode) const override;
  QRVMathTransformation InducedMotion(const QRVMathPoint& point,
                                      QRVMapTransformationMode mode) const override;
  std::unique_ptr<QRVMapCarrier> MakeCarrier(QRVMapTransformationMode mode,
                                             const QRVCell& cell) const override;
  QRVHandle<QRVMapTransformationImpl> Copy() const override;
  void Move(const QRVMathTransformation& motion, QRVMapSides sides) override;
  void StreamValues(QRVKBWStream& stream) const override;
  void UnStreamValues(QRVKBWStream& stream) override;
  QRVConicBend Bend() const;

 protected:
  bool HasSameValues(const QRVMapTransformationImpl& other) const override;

 private:
  QRVMathAxis _frame;
  QRVConicBend _bend;
};

// The carriers of the two bends, for a cell whose middle chose the branch.
std::unique_ptr<QRVMapCarrier> QRVMakeCylindricCarrier(const QRVCylindricBend& bend,
                                                       QRVMapTransformationMode mode, double reference);
std::unique_ptr<QRVMapCarrier> QRVMakeConicCarrier(const QRVConicBend& bend, QRVMapTransformationMode mode,
                                                   double reference);
