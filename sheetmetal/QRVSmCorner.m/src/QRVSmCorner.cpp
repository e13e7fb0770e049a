// The rounded corner's builder. Corners stored before the corner modification reached a level keep the
// journal they were made with: the gates below compare the corner level with the level at which each
// journal change came, unless the sheet-metal level is recent enough to have them all.
#include "QRVSmCorner.h"

#include "QRVSmBadValue.h"
#include "QRVSmCornerOperator.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVTolerance.h"

namespace {

// The sheet-metal level from which every corner has the current journals, whatever its corner level.
constexpr short CurrentJournalsLevel = 332;
// Corner levels at which the journals changed.
constexpr unsigned short SkinExtractionJournalDroppedFrom = 2;
constexpr unsigned short SkinRemovalReportedFrom = 21;
constexpr unsigned short WiresMappedByDomainFrom = 22;

}  // namespace

QRVSmCorner::QRVSmCorner(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view)
    : QRVSmCornerChamfer(feature, view), _corner(feature) {}

QRVSmCorner::~QRVSmCorner() { _corner = nullptr; }

HRESULT QRVSmCorner::RetrieveInputAttributes() {
  const HRESULT edges = RetrieveEdges();
  return FAILED(edges) ? edges : RetrieveRadius();
}

// A radius of no size rounds nothing, and one that is not a number none: refused with the value before
// any arc is sought.
HRESULT QRVSmCorner::RetrieveRadius() {
  if (!_corner) return E_FAIL;
  const HRESULT read = _corner->GetRadius(_radius);
  if (FAILED(read) || _radius > QRVGetDefaultTolerance().GetResolution()) return read;
  QRVICkeParm_var parameter;
  _corner->GetRadiusParm(parameter);
  return QRVSmBadValue(parameter, QRV_HERE);
}

HRESULT QRVSmCorner::GetListOfEdges(QRVListValQRVISpecObject_var& edges) {
  edges.RemoveAll();
  if (!_corner) return S_OK;
  return _corner->GetEdges(edges);
}

HRESULT QRVSmCorner::GetThickOperator(QRVSmThickOperatorType& kind) const {
  kind = QRVSmThickOperatorType(1);  // trim by thickness
  return S_OK;
}

HRESULT QRVSmCorner::RetrieveConfig() {
  const HRESULT read = QRVSmCornerChamfer::RetrieveConfig();
  if (FAILED(read)) return read;
  if (_configuration) {
    if (_newConfiguration) _configuration->AddModification(QRVSmModifCorner1);
    _cornerLevel = static_cast<unsigned short>(_configuration->GetModificationLevel(QRVSmModifCorner1));
  }
  return read;
}

HRESULT QRVSmCorner::IsExtractSkinJournalNeeded(unsigned char& needed) {
  needed = _cornerLevel >= SkinExtractionJournalDroppedFrom && _cornerLevel < SkinRemovalReportedFrom &&
                   _level < CurrentJournalsLevel
               ? 0
               : 1;
  return S_OK;
}

HRESULT QRVSmCorner::IsRemoveExtractSkinJournalNeeded(unsigned char& needed) {
  needed = _cornerLevel < SkinRemovalReportedFrom && _level < CurrentJournalsLevel ? 0 : 1;
  return S_OK;
}

HRESULT QRVSmCorner::IsMapDomainByDomain(unsigned char& byDomain) {
  byDomain = _cornerLevel < WiresMappedByDomainFrom && _level < CurrentJournalsLevel ? 0 : 1;
  return S_OK;
}

QRVSmCornerChamferOperator* QRVSmCorner::CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) {
  auto* made = new QRVSmCornerOperator(_factory.Get(), topData, _skinBody.Get(), &edges,
                                       _builtViewInputBody.Get(), _radius);
  made->SetModificationLevel(static_cast<short>(_cornerLevel));
  return made;
}
