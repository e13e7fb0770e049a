// The shape builder of the rounded corner: the common corner flow with one radius on every selected
// thickness edge, thickened by trim by thickness. The journal options follow the level of the corner's
// own software modification stored with the feature, so that a stored corner rebuilds as it was made.
#pragma once

#include "QRVISmCorner.h"
#include "QRVSmCornerChamfer.h"

class QRV_EXPORT QRVSmCorner : public QRVSmCornerChamfer {
 public:
  QRVSmCorner(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view);
  ~QRVSmCorner() override;

  // The edges, then the radius.
  HRESULT RetrieveInputAttributes() override;
  double GetRadius() const { return _radius; }
  unsigned short GetCornerLevel() const { return _cornerLevel; }

 protected:
  // The radius in model units; a plain failure for a feature that is not a rounded corner.
  HRESULT RetrieveRadius();

  HRESULT GetListOfEdges(QRVListValQRVISpecObject_var& edges) override;
  HRESULT GetThickOperator(QRVSmThickOperatorType& kind) const override;
  HRESULT RetrieveConfig() override;
  HRESULT IsExtractSkinJournalNeeded(unsigned char& needed) override;
  HRESULT IsRemoveExtractSkinJournalNeeded(unsigned char& needed) override;
  HRESULT IsMapDomainByDomain(unsigned char& byDomain) override;
  QRVSmCornerChamferOperator* CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) override;

 private:
  QRVISmCorner_var _corner;
  double _radius = 10.0;
};
