// The unfold-body operators by bend geometry. The canonical class moves the moving part and gives the
// motion that the support face's map induces on the bend; the cylindrical and conical classes make the
// bend's map and set it up: angle, frame, and the flat length (R + K t) theta of a cylinder, or the sector
// of a cone whose frame sits on the neutral apex. Other libraries make them with their creators, give them
// their inputs through the setters, run them and read their results.
#pragma once

#include "QRVSmUnfoldBodyOperator.h"

class QRV_EXPORT QRVSmCanonicalUnfoldBodyOperator : public QRVSmUnfoldBodyOperator {
 public:
  using QRVSmUnfoldBodyOperator::QRVSmUnfoldBodyOperator;
  ~QRVSmCanonicalUnfoldBodyOperator() override;
  void DumpOutput(QRVKBWOutput& output) override;
  // (thickness K + radius) angle, the developed length of a cylindrical bend.
  double GetLength(const double& angle, const double& radius) const;

 protected:
  HRESULT UnFoldedBody(QRVBody* body, const unsigned char& withInverse, QRVBody*& result,
                       QRVKBWJournalList*& journal) override;
  HRESULT CreateInducedMathTransfo(QRVIMapTransformation* transformation,
                                   QRVMathTransformation& induced) override;
  HRESULT CreateInducedGlobalTransfo(QRVIMapTransformation* transformation, QRVBody* folded, QRVBody* flat,
                                     QRVFace* face, const QRVMathTransformation& start,
                                     QRVMathTransformation& induced) const;
  HRESULT CreateInverseTransfo(QRVIMapTransformation* transformation, QRVIMapTransformation_var& inverse);

 private:
  HRESULT CreateForeignInverseTransfo(QRVIMapTransformation* transformation,
                                      QRVIMapTransformation_var& inverse);

  QRVBody* _rigidBody = nullptr;
};

class QRV_EXPORT QRVSmCylindricalUnfoldBodyOperator : public QRVSmCanonicalUnfoldBodyOperator {
 public:
  QRVSmCylindricalUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmCylindricalUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                     const QRVTopData& moveTopData,
                                     const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape,
                                     QRVBody* folded, QRVBody* flat, const QRVListPtrQRVCell& fixFacesFD,
                                     const QRVListPtrQRVCell& moveFacesFD,
                                     const QRVListPtrQRVCell& fixFacesFP,
                                     const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
                                     const double& kFactor);
  ~QRVSmCylindricalUnfoldBodyOperator() override = default;

 protected:
  HRESULT CreateLocalTransfo() override;
  HRESULT InitTransfo(QRVFace* fixFaceFD, QRVPlane* plane) override;
};

class QRV_EXPORT QRVSmConicalUnfoldBodyOperator : public QRVSmCanonicalUnfoldBodyOperator {
 public:
  QRVSmConicalUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData);
  QRVSmConicalUnfoldBodyOperator(QRVGeoFactory* factory, QRVTopData& topData, const QRVTopData& moveTopData,
                                 const QRVListPtrQRVSmRootTransfoEdge& transfoEdges, QRVBody* shape,
                                 QRVBody* folded, QRVBody* flat, const QRVListPtrQRVCell& fixFacesFD,
                                 const QRVListPtrQRVCell& moveFacesFD, const QRVListPtrQRVCell& fixFacesFP,
                                 const QRVListPtrQRVCell& moveFacesFP, const double& thickness,
                                 const double& kFactor);
  ~QRVSmConicalUnfoldBodyOperator() override = default;

 protected:
  HRESULT CreateLocalTransfo() override;
  HRESULT InitTransfo(QRVFace* fixFaceFD, QRVPlane* plane) override;
};

QRV_EXPORT QRVSmCylindricalUnfoldBodyOperator* QRVCreateQRVSmCylindricalUnfoldBodyOperator(
    QRVGeoFactory* factory, QRVTopData& topData);
QRV_EXPORT QRVSmConicalUnfoldBodyOperator* QRVCreateQRVSmConicalUnfoldBodyOperator(QRVGeoFactory* factory,
                                                                                   QRVTopData& topData);
extern "C" QRV_EXPORT QRVSmCylindricalUnfoldBodyOperator* QRVLoadQRVSmCylindricalUnfoldBodyOperator(
    QRVKBWStream& stream, void* unused, short version);
extern "C" QRV_EXPORT QRVSmConicalUnfoldBodyOperator* QRVLoadQRVSmConicalUnfoldBodyOperator(
    QRVKBWStream& stream, void* unused, short version);
