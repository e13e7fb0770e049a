// The graphic properties of curve storages, which the standard of their curve may fix, and of the
// nesting sheet, which are those of any 3D geometry.
#include "QRVDictionary.h"
#include "QRVIVisuChildren.h"
#include "QRVIZLP_FeatForTopoStorage.h"

class QRVBendora_QRVIVisPropertiesFor1DBodyImpl : public QRVEGeom3DVisProperties {
  QRV_CLASS(QRVBendora_QRVIVisPropertiesFor1DBodyImpl, QRVEGeom3DVisProperties)
 public:
  // A value of the storage is answered as the standard's; otherwise the one set on the feature.
  HRESULT GetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType) override {
    if (SUCCEEDED(ReadStored(values, type))) return QRVVisPropertyFromStandard;
    return QRVEGeom3DVisProperties::GetPropertiesAtt(values, type, geometryType);
  }
  HRESULT GetStandardProperties(QRVVisPropertiesValues& values, int type, int geometryType) override {
    if (const HRESULT read = ReadStored(values, type); SUCCEEDED(read)) return read;
    return QRVEGeom3DVisProperties::GetStandardProperties(values, type, geometryType);
  }
  // A value that the standard fixes cannot be changed; its fall-back can.
  HRESULT SetPropertiesAtt(QRVVisPropertiesValues& values, int type, int geometryType) override {
    QRVVisPropertiesValues stored;
    if (const HRESULT read = ReadStored(stored, type);
        SUCCEEDED(read) && read != QRVZLPDefaultGraphicProperty && !Agree(values, stored, type))
      return E_FAIL;
    return QRVEGeom3DVisProperties::SetPropertiesAtt(values, type, geometryType);
  }

 private:
  HRESULT ReadStored(QRVVisPropertiesValues& values, int type) {
    const QRVIZLP_FeatFor1DBodyStorage_var storage(GetImpl());
    if (!storage) return E_FAIL;
    switch (type) {
      case QRVVisPropertyShow:
        return storage->FillShow(values);
      case QRVVisPropertyWidth:
        return storage->FillWidth(values);
      case QRVVisPropertyLineType:
        return storage->FillLineType(values);
      case QRVVisPropertyColor:
        return storage->FillColor(values);
      default:
        return E_FAIL;
    }
  }

  static bool Agree(const QRVVisPropertiesValues& asked, const QRVVisPropertiesValues& stored, int type) {
    switch (type) {
      case QRVVisPropertyShow:
        return asked.GetShow() == stored.GetShow();
      case QRVVisPropertyWidth:
        return asked.GetWidth() == stored.GetWidth();
      case QRVVisPropertyLineType:
        return asked.GetLineType() == stored.GetLineType();
      case QRVVisPropertyColor: {
        int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
        asked.GetColor(r1, g1, b1);
        stored.GetColor(r2, g2, b2);
        return r1 == r2 && g1 == g2 && b1 == b2;
      }
      default:
        return true;
    }
  }
};

QRV_BOA(QRVIVisProperties, QRVBendora_QRVIVisPropertiesFor1DBodyImpl, "QRVZLP_FeatFor1DBodyStorage");

class QRVBendora_QRVIVisPropertiesNestingSheetImpl : public QRVEGeom3DVisProperties {
  QRV_CLASS(QRVBendora_QRVIVisPropertiesNestingSheetImpl, QRVEGeom3DVisProperties)
};

QRV_BOA(QRVIVisProperties, QRVBendora_QRVIVisPropertiesNestingSheetImpl, "QRVZLPNestingSheet");
