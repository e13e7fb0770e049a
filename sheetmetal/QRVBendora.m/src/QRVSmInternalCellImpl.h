// A cell of a sheet-metal part as a technological process reads it, with its sheet-metal face quality.
#pragma once

#include "QRVIStmFactory.h"

class QRV_EXPORT QRVSmInternalCellImpl : public virtual QRVIStmInternalCell {
  QRV_CLASS(QRVSmInternalCellImpl, QRVBaseUnknown)
 public:
  HRESULT SetObject(QRVGeometry* object) override;
  HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) override;
  QRVGeometry* GetObject() override { return _cell.Get(); }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() override { return _configuration.Get(); }
  QRVGeometry* GetTopologicalObject() override { return _cell.Get(); }
  // 0 for a cell that is no face; for a face 1 or 2 as its quality says, 4 for any other.
  int GetQuality() override;
  unsigned char HasQuality(const int& mask) override;

 private:
  QRVSoftwareConfiguration_var _configuration;
  QRVCell_var _cell;
};
