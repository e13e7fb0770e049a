/*
 * Adds the supports and a versioned K-factor to the connector's record. Stream and UnStream go
 * through the same order of base record, supports and factor, and both consult the version to know
 * whether the factor is there. The supports are linked again whenever the list is filled, by the
 * constructor or by a load.
 */
#include "QRVZLPRecognizeConnectorBendAttribute.h"

#include <cmath>

#include "QRVKBWStream.h"

static const short registered = QRVZLPRecognizeConnectorBendAttribute::QRVKBWAttrIdSecureInit();

// Stream and GetKFactor test the version, so an attribute built in memory must carry this one for
// its K-factor to be stored and returned.
QRVZLPRecognizeConnectorBendAttribute::QRVZLPRecognizeConnectorBendAttribute() { SetVersion(kFactorVersion); }

QRVZLPRecognizeConnectorBendAttribute::QRVZLPRecognizeConnectorBendAttribute(
    const QRVListPtrQRVCell& supports, int group, double kFactor)
    : QRVSmAttributeClass(group), _supportCount(supports.Size()), _supports(supports), _kFactor(kFactor) {
  SetSupportsLink();
  SetVersion(kFactorVersion);
}

HRESULT QRVZLPRecognizeConnectorBendAttribute::Stream(QRVKBWStream& stream) const {
  const HRESULT connector = QRVZLPRecognizeConnectorAttribute::Stream(stream);
  if (FAILED(connector)) return connector;
  WriteSupports(stream, _supportCount, _supports);
  if (GetVersion() >= kFactorVersion) stream.WriteDouble(_kFactor, "");
  return S_OK;
}

HRESULT QRVZLPRecognizeConnectorBendAttribute::UnStream(QRVKBWStream& stream) {
  const HRESULT connector = QRVZLPRecognizeConnectorAttribute::UnStream(stream);
  if (FAILED(connector)) return connector;
  std::int32_t count = 0;
  const HRESULT supports = ReadSupports(stream, count, _supports);
  if (FAILED(supports)) return supports;
  _supportCount = count;
  SetSupportsLink();
  // For an older record nothing more is read, since reading on would take data that is not part of
  // it.
  if (GetVersion() >= kFactorVersion) {
    double kFactor = 0;
    stream.ReadDouble(kFactor, "");
    // An infinite factor or one that is not a number fails the load and leaves _kFactor unchanged.
    if (!std::isfinite(kFactor)) return E_FAIL;
    _kFactor = kFactor;
  }
  return S_OK;
}

HRESULT QRVZLPRecognizeConnectorBendAttribute::GetKFactor(double& kFactor) const {
  if (GetVersion() < kFactorVersion) return E_FAIL;
  kFactor = _kFactor;
  return S_OK;
}

// The list is copied into one of geometries because LinkCells takes that type. Links are only
// added: a cell taken out of the list keeps its link.
void QRVZLPRecognizeConnectorBendAttribute::SetSupportsLink() {
  LinkCells(QRVListPtrQRVGeometry(std::vector<QRVGeometry*>(_supports.begin(), _supports.end())));
}
