/*
 * Fetches, in a fixed order, what a derived builder needs before it makes a shape: the factory
 * with a checked thickness, the hopper's spec object and configuration, then its inputs.
 * Initialize stops at the first step that fails and returns that step's code. The factory, spec
 * and configuration are kept once found, while the inputs are read again on each call. The closing
 * test measures with the factory's resolution, so it answers 0 until a factory is set.
 */
#include "QRVSmHopperExt.h"

#include "QRVBendoraTools.h"
#include "QRVDistanceMin.h"
#include "QRVEdge.h"
#include "QRVIPrtPart.h"
#include "QRVISmParameter.h"
#include "QRVSmHopperCanonicServices.h"
#include "QRVSmSMParameters.h"
#include "QRVVertex.h"

QRVSmHopperExt::QRVSmHopperExt(QRVIContainer_var& container, QRVISmHopper* hopper, QRVKBWJournalList* journal)
    : _hopper(hopper), _journal(journal), _container(container) {}

QRVSmHopperExt::~QRVSmHopperExt() = default;

long QRVSmHopperExt::Initialize() {
  if (const HRESULT found = GetGeoFactoryAndThickness(); FAILED(found)) return found;
  if (!_hopperSpec) {
    _hopperSpec = QRVISpecObject_var(_hopper.Get());
    if (!_hopperSpec) return E_NOINTERFACE;
  }
  if (!_configuration)
    if (const HRESULT read =
            QRVBendoraTools::GetConfiguration(_hopperSpec, _configuration, _configurationStatus);
        FAILED(read))
      return read;
  return RetrieveInputAttributes();
}

HRESULT QRVSmHopperExt::GetGeoFactoryAndThickness() {
  if (_factory) return S_OK;
  const QRVIPrtContainer_var part(_container.Get());
  if (!part) return E_FAIL;
  _factory = part->GetGeometricContainer();
  if (!_factory) return E_FAIL;
  const QRVIMechanicalFeature_var mechanical(_hopper.Get());
  const QRVISmParameter_var parameters(mechanical ? mechanical->GetPart().Get() : nullptr);
  if (parameters) parameters->GetThickness(_thickness);
  // A wall thinner than the resolution cannot be told from its skin, and one beyond the model is none.
  return QRVSmIsBuildableThickness(_thickness, _factory->GetTolerance().GetResolution(QRVTolerance::Length))
             ? S_OK
             : E_FAIL;
}

HRESULT QRVSmHopperExt::RetrieveInputAttributes() {
  if (!_hopper) return E_FAIL;
  // All six getters run before a result is looked at, and a failure comes back as E_FAIL whichever
  // getter it came from.
  const HRESULT results[] = {
      _hopper->GetFirstProfile(_firstProfile), _hopper->GetSecondProfile(_secondProfile),
      _hopper->GetFirstPoint(_firstPoint),     _hopper->GetSecondPoint(_secondPoint),
      _hopper->GetHopperType(_hopperType),     _hopper->GetFixedSideType(_fixedSideType)};
  for (const HRESULT result : results)
    if (FAILED(result)) return E_FAIL;
  return S_OK;
}

// Only the distances to the two ends are measured; nothing here tests that the point lies on the
// edge. With a resolution of 0.001, a point 0.5 from the nearer end gives 1 and one 0.0005 from it
// gives 0.
unsigned char QRVSmHopperExt::GetClosingFaceState(QRVVertex* point, QRVEdge* firstEdge) const {
  if (!point || !firstEdge || !_factory) return 0;
  const double resolution = _factory->GetTolerance().GetResolution(QRVTolerance::Length);
  const QRVMathPoint at = point->GetMathPoint();
  return at.DistanceTo(firstEdge->GetPointAt(QRVEdge::Start)) > resolution &&
                 at.DistanceTo(firstEdge->GetPointAt(QRVEdge::End)) > resolution
             ? 1
             : 0;
}

void QRVSmHopperExt::InsertJournal(QRVKBWJournalList* journal, QRVKBWJournalList* target) {
  if (!journal || !target) return;
  target->InsertJournal(journal);
  target->Tass();
}
