// The map operator of flange map transformations: it carries a body between the folded and the flat view
// across a flange, or a bent face, whose transformation is not rigid. Each domain of the body goes to the
// unfolded-aero operator with the flange's reference geometry, and its image is laid on the target by
// closest projection.
//
// The reference geometry comes from the flange map data that made the operator, or from the geometric
// definition of the map object that the extension on "QRVSmMapFlange" extends. A failure throws the
// stored error from the run.
#pragma once

#include <memory>

#include "QRVMapObject.h"
#include "QRVMathVector.h"
#include "QRVSmForeignMapOperator.h"
#include "QRVSmMapFlangeData.h"

class QRVTopUnFoldedAeroOperator;

class QRV_EXPORT QRVSmMapFlangeOperator : public QRVSmForeignMapOperator {
 public:
  QRVSmMapFlangeOperator(QRVGeoFactory* factory, QRVTopData* topData);
  ~QRVSmMapFlangeOperator() override;

  // Not owned.
  void SetMapFlangeData(QRVSmMapFlangeData* data) { SetForeignData(data); }
  QRVSmMapFlangeData* GetMapFlangeData() const { return static_cast<QRVSmMapFlangeData*>(GetForeignData()); }
  void SetGeometricDefinition(QRVIMapGeometric* definition) { _definition = definition; }

 protected:
  int RunOperator() override;

 private:
  HRESULT MapDomain(QRVBody* body, QRVBody*& mapped);
  HRESULT SetUpAero(QRVTopUnFoldedAeroOperator& aero);
  HRESULT SetUpAeroFromData(QRVTopUnFoldedAeroOperator& aero);
  HRESULT SetUpAeroFromDefinition(QRVTopUnFoldedAeroOperator& aero);
  HRESULT AcceptDomains(QRVBody& mapped, const QRVBody& aeroResult, short level) const;
  HRESULT Fail(const char* key, int line);
  std::unique_ptr<QRVMapForeignData> MakeEmptyData() override;
  void RefuseData(QRVKBWStream& stream) override;

  QRVBody_var _definitionBody;
  QRVIMapGeometric_var _definition;
  QRVMathVector _targetVector{1, 0, 0};
  QRVMathVector _sourceVector{1, 0, 0};
  int _completedLevel = -1;
};

extern "C" QRV_EXPORT QRVSmMapFlangeOperator* QRVLoadQRVSmMapFlangeOperator(QRVKBWStream& stream, void*,
                                                                            short version);
