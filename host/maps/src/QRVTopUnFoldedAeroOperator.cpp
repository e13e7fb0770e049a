/*
 * Carries a body over from one reference surface and curve to another, cell by cell. RunOperator
 * checks its inputs and builds a law from the source and target sides. It wraps that law as a
 * point carrier and sends the domains of the body through one shared set of images. That set
 * creates the cells in the result body and remembers which cell came from which. The journal is
 * written from this memory, so it has to follow the mapping, and the result is handed over last.
 */
#include "QRVTopUnFoldedAeroOperator.h"

#include "QRVDomain.h"
#include "QRVKernelBridge.h"
#include "QRVMapImages.h"
#include "QRVRaiseSystemError.h"
#include "QRVTolerance.h"
#include "QRVUnFoldedAeroLaw.h"

namespace {
// Images of shared vertices and edges are one where they agree this well.
double JoinTolerance() { return 2 * QRVGetDefaultTolerance().GetResolution(); }

// The image domain of one domain, cell by cell and with the signs of its cells.
void MapDomain(QRVDomain& domain, QRVMapImages& images, const QRVMapCarrier& carrier) {
  QRVBody& result = images.Result();
  QRVDomain* image = result.CreateDomain(domain.GetDimension());
  // Positions in a domain count from 1, and the sign read with a cell is passed on unchanged to
  // its image.
  for (int position = 1; position <= domain.GetCellCount(); ++position) {
    short sign = 1;
    QRVCell* cell = domain.GetCell(position, &sign);
    QRVCell* mapped = nullptr;
    if (auto* face = dynamic_cast<QRVFace*>(cell))
      mapped = images.Face(*face, carrier);
    else if (auto* edge = dynamic_cast<QRVEdge*>(cell))
      mapped = images.Edge(*edge, carrier);
    else if (auto* vertex = dynamic_cast<QRVVertex*>(cell))
      mapped = images.Vertex(*vertex, carrier);
    // A cell that is no face, edge or vertex also leaves the pointer null, so the run stops here
    // rather than leaving a gap in the image domain.
    if (!mapped)
      QRVRaiseSystemError("QRVSystemError_ERR_5011", {QRVUnicodeString(cell->IsA())}, __FILE__, __LINE__);
    image->AddCell(*mapped, sign);
  }
  result.AddDomain(*image);
}

// One modification from each cell of the body to its image.
void Report(QRVKBWJournalList& journal, const QRVBody& body, const QRVMapImages& images) {
  for (QRVCell* cell : body.GetAllCells(-1)) {
    const std::vector<QRVCell*>& made = images.ImagesOf(*cell);
    // A cell without images gets no entry; one with several gets a single entry that lists them
    // all.
    if (made.empty()) continue;
    QRVListPtrQRVGeometry last;
    for (QRVCell* image : made) last.Append(image);
    journal.Report(QRVKBWJournal::Modification, QRVListPtrQRVGeometry{cell}, last);
  }
}
}  // namespace

QRVTopUnFoldedAeroOperator::QRVTopUnFoldedAeroOperator(QRVGeoFactory* factory, const QRVTopData* topData)
    : QRVTopOperator(factory, topData) {}

QRVTopUnFoldedAeroOperator::~QRVTopUnFoldedAeroOperator() = default;

void QRVTopUnFoldedAeroOperator::SetVectors(const QRVMathVector& source, const QRVMathVector& target) {
  _sourceVector = source, _targetVector = target, _hasVectors = true;
}

HRESULT QRVTopUnFoldedAeroOperator::GetVectors(QRVMathVector& source, QRVMathVector& target) const {
  // Both arguments stay untouched on failure.
  if (!_hasVectors) return E_FAIL;
  source = _sourceVector, target = _targetVector;
  return S_OK;
}

void QRVTopUnFoldedAeroOperator::SetCompensation(int type, const QRVRawColldouble& values,
                                                 const QRVRawColldouble& parameters) {
  _compensationType = type, _values = values, _parameters = parameters;
}

void QRVTopUnFoldedAeroOperator::GetCompensation(int& type, QRVRawColldouble& values,
                                                 QRVRawColldouble& parameters) const {
  type = _compensationType, values = _values, parameters = _parameters;
}

int QRVTopUnFoldedAeroOperator::RunOperator() {
  // Both surfaces and both curves are required, while spines may be absent.
  if (!_body || !_surfaces.source || !_surfaces.target || !_curves.source || !_curves.target)
    QRVRaiseSystemError("QRVSystemError_ERR_5010", {}, __FILE__, __LINE__);
  // Spines serve only in pairs; one alone would measure stations on two different guides.
  const bool spines = _spines.source && _spines.target;
  const QRVUnFoldedAeroLaw law({_surfaces.source, _curves.source, spines ? _spines.source : nullptr},
                               {_surfaces.target, _curves.target, spines ? _spines.target : nullptr});
  // The carrier refers to the law on this stack frame, so the law has to outlive the mapping
  // below.
  const QRVMapPointCarrier carrier([&](const QRVMathPoint& point) { return law.Map(point); });
  QRVBody* result = GetFactory()->CreateBody();
  // One image set serves all domains, so that borders shared between domains can join; at a
  // resolution of 0.001 they join within 0.002.
  QRVMapImages images(*result, JoinTolerance());
  // The kernel's exceptions in the sampled images are the host's errors here, as the law's refusals are.
  for (QRVDomain* domain : _body->GetDomains())
    QRVKernelCall([&] { MapDomain(*domain, images, carrier); }, __FILE__, __LINE__);
  if (QRVKBWJournalList* journal = GetJournal()) Report(*journal, *_body, images);
  result->Completed(GetFreezeMode());
  SetResult(result);
  return 0;
}

QRVTopUnFoldedAeroOperator* QRVCreateTopUnFoldedAeroOperator(QRVGeoFactory* factory, QRVTopData* topData) {
  return new QRVTopUnFoldedAeroOperator(factory, topData);
}
