// Projection on support faces, domain by domain, each domain reported on its own in the caller's journal.
#include "QRVSmProject.h"

#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVDistanceMin.h"
#include "QRVError.h"
#include "QRVHybProject.h"
#include "QRVSmExtractTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSheetFaces.h"
#include "QRVSmTopoTools.h"
#include "sheet/QRVLayDown.h"

namespace {
// Smart projections are simplified from this level on, and from the next one not when the projection
// kept every edge of its domain.
constexpr short SimplifiedSmartLevel = 151;
constexpr short KeepsEdgeCountLevel = 297;

// The body is declared complete after the last domain is in, and the wrapper returned owns it.
QRVSmOwnedBody BodyOf(QRVGeoFactory& factory, const QRVListPtrQRVDomain& domains) {
  QRVSmOwnedBody body = QRVSmOwnedBody::Create(factory);
  for (QRVDomain* domain : domains) body->AddDomain(*domain);
  body->Completed();
  return body;
}

bool HasVertexDomain(const QRVBody& body) {
  for (QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() == 0) return true;
  return false;
}

}  // namespace

QRVSmProject::QRVSmProject(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& body,
                           QRVBody_var& support, QRVMathDirection* direction)
    : _body(body), _support(support), _topData(topData), _factory(factory), _direction(direction) {}

// The operator goes before the journal it was set up to write to, and the last projection is then
// removed from the factory. The result is left in place, as it is the caller's to keep or remove.
QRVSmProject::~QRVSmProject() {
  _operator.reset();
  _journal.reset();
  ReplaceProjected(nullptr);
}

// The caller owns the object returned and has to delete it.
QRVSmProject* QRVSmCreateProject(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& body,
                                 QRVBody_var& support, QRVMathDirection* direction) {
  return new QRVSmProject(factory, topData, body, support, direction);
}

QRVBody* QRVSmProject::GetResult() { return _result; }

std::unique_ptr<QRVKBWJournalList> QRVSmProject::NewJournal() const {
  return std::make_unique<QRVKBWJournalList>(_topData->GetSoftwareConfiguration());
}

// The previous projection is removed from the factory first, so passing the body already held
// would leave a pointer to a removed one.
void QRVSmProject::ReplaceProjected(QRVBody* projected) {
  if (_projected && _factory) _factory->Remove(_projected);
  _projected = projected;
}

// Releasing the journal makes the caller's list its owner and leaves the member null, so nothing
// may be reported for this domain afterwards. Without a caller's journal it stays here until the
// next one replaces it.
void QRVSmProject::HandJournalToCaller() {
  if (QRVKBWJournalList* caller = _topData->GetJournal()) {
    caller->InsertJournal(_journal.release());
    caller->Tass();
  }
}

// A return of 1 means a missing input or a filter that found nothing. A return of 0 does not prove
// that anything was projected, since domains that fail are skipped, so callers also have to look
// at the result.
int QRVSmProject::Run() {
  if (!_topData || !_factory || !_body) return 1;
  // Laying down can treat the whole body in one operation, with one journal for all of it; every
  // other setting goes domain by domain.
  if (_layDown && !_layDownPerDomain) {
    _journal = NewJournal();
    PoseBody();
    if (_formatReport && _result)
      QRVBendoraJournalTools::FormatProjectJournal(_body, _result, _support, _journal.get());
    if (QRVKBWJournalList* caller = _topData->GetJournal()) caller->InsertJournal(_journal.release());
    return 0;
  }

  _result = _factory->CreateBody(1, "Unknown");
  for (QRVDomain* domain : _body->GetDomains()) {
    _journal = NewJournal();
    // A domain that cannot be projected is left out together with its journal, and the rest go on:
    // if the second of three fails, the result holds the solutions of the first and the third.
    if (FAILED(ProjectDomain(*domain))) {
      _journal.reset();
      continue;
    }
    int status = 0;
    const QRVListPtrQRVDomain kept = KeptDomains(*domain, status);
    // A failing filter, unlike a failing projection, gives up the whole run, including the domains
    // already added to the result.
    if (status) {
      _factory->Remove(_result);
      _result = nullptr;
      return 1;
    }
    // The report trims and formats the journal, so it has to come before the journal is handed
    // over.
    ReportDomain(*domain, kept);
    HandJournalToCaller();
  }
  return 0;
}

QRVListPtrQRVDomain QRVSmProject::KeptDomains(QRVDomain& input, int& status) {
  QRVListPtrQRVDomain kept;
  status = 0;
  // The nearest solution takes precedence when both filters are set; with neither, every projected
  // domain is kept.
  if (_keepMinDistance) {
    QRVDomain* nearest = nullptr;
    if (FAILED(SortAndKeepMinDistance(nearest))) status = 1;
    kept.Append(nearest);
  } else if (_keepOnlyAtZero) {
    if (FAILED(SortAndKeepDistanceZero(input, kept))) status = 1;
  } else {
    kept = _projected->GetDomains();
  }
  return kept;
}

// The journal of one domain keeps only what leads into that domain's solutions.
void QRVSmProject::ReportDomain(QRVDomain& input, const QRVListPtrQRVDomain& kept) {
  QRVListPtrQRVDomain inputs;
  inputs.Append(&input);
  // These two bodies exist to tell the journal tools what went in and what came out; they last no
  // longer than this report.
  const QRVSmOwnedBody inputBody = BodyOf(*_factory, inputs);
  const QRVSmOwnedBody outputBody = BodyOf(*_factory, kept);
  for (QRVDomain* domain : kept) _result->AddDomain(*domain);
  QRVBendoraJournalTools::RemoveNonPertinentItems(outputBody.Get(), _journal.get(), 1);
  if (_formatReport)
    QRVBendoraJournalTools::FormatProjectJournal(inputBody.Get(), outputBody.Get(), _support, _journal.get());
}

HRESULT QRVSmProject::PoseBody() {
  if (!_topData) return E_FAIL;
  QRVTopData topData(_topData->GetSoftwareConfiguration(), _journal.get());
  try {
    _operator.reset(QRVCreateTopPoseSur(_factory, &topData, _body, _support));
    if (!_coveredFaces.IsEmpty()) _operator->SetCoveredFaces(_coveredFaces);
    _operator->SetFreezeMode(_freezeMode);
    _operator->Run();
    // The operator's own body becomes the result directly, without the per-domain filters or the
    // simplification.
    _result = _operator->GetResult();
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  if (_formatReport && _result)
    QRVBendoraJournalTools::FormatProjectJournal(_body, _result, _support, _journal.get());
  return S_OK;
}

HRESULT QRVSmProject::ProjectDomain(QRVDomain& domain) {
  if (!_topData) return E_FAIL;
  // What the previous domain left behind is dropped first, so a failure here cannot pass off an
  // older projection as this domain's.
  ReplaceProjected(nullptr);
  _operator.reset();
  QRVListPtrQRVDomain single;
  single.Append(&domain);
  QRVSmOwnedBody domainBody = BodyOf(*_factory, single);
  QRVTopData topData(_topData->GetSoftwareConfiguration(), _journal.get());
  try {
    if (_layDown)
      _operator.reset(QRVCreateTopPoseSur(_factory, &topData, domainBody.Get(), _support));
    else if (_smart)
      _operator.reset(QRVCreateTopSmartProject(_factory, &topData, domainBody.Get(), _support, _direction));
    else
      _operator.reset(QRVCreateTopProject(_factory, &topData, domainBody.Get(), _support, _direction));
    if (!_operator) return E_FAIL;
    if (_maxDistance != NoMaxDistance) _operator->SetMaxDistanceValue(_maxDistance);
    if (!_coveredFaces.IsEmpty()) _operator->SetCoveredFaces(_coveredFaces);
    if (_smart) _operator->SetNearestImageOnly(1);
    _operator->SetFreezeMode(_freezeMode);
    _operator->Run();
    // The projection is held by this object and removed when the next one replaces it.
    ReplaceProjected(_operator->GetResult());
    if (_smart && _projected) SimplifyProjected(topData, *domainBody);
  } catch (const QRVException& caught) {
    caught.Error()->Flush();
    return E_FAIL;
  }
  return _projected ? S_OK : E_FAIL;
}

// A smart projection joins again, on one curve and one carrier, the pieces its clipping made.
HRESULT QRVSmProject::SimplifyProjected(QRVTopData& topData, const QRVBody& domainBody) {
  const short level = QRVBendoraTools::GetLevel(_topData->GetSoftwareConfiguration());
  // Simplification works on wires, so a projection containing a vertex domain is left as it is.
  if (level < SimplifiedSmartLevel || !_simplify || HasVertexDomain(*_projected)) return S_OK;
  // At level 150 nothing is joined. From 151 to 296 joining takes place whatever the edge counts.
  // From 297 on, 4 edges projected to 4 are left alone, while 4 projected to 6 are joined.
  if (level >= KeepsEdgeCountLevel && domainBody.GetCellCount(1) == _projected->GetCellCount(1)) return S_OK;
  QRVBody* simplified = _factory->CreateBody(1, "Unknown");
  const std::unique_ptr<QRVSimplifyLayDownWireOnShell> simplify(
      QRVCreateSimplifyLayDownWireOnShell(_factory, &topData, simplified, _projected, _support));
  simplify->Run();
  // The clipped projection is the simplifier's input, so it is replaced, and thereby removed, only
  // after the run.
  ReplaceProjected(simplified);
  return S_OK;
}

HRESULT QRVSmProject::SortAndKeepMinDistance(QRVDomain*& domain) {
  domain = nullptr;
  if (!_projected || !_operator || _projected->GetDomainCount() < 1) return E_FAIL;
  // A single solution is taken without asking for its distance. With several, the strict
  // comparison keeps the first of equals: distances 3, 1 and 1 select position 2. If none is below
  // infinity, the first stays chosen.
  int best = 1;
  if (_projected->GetDomainCount() > 1) {
    double nearest = _factory->GetTolerance().GetInfinite();
    for (int position = 1; position <= _projected->GetDomainCount(); ++position)
      if (const double distance = _operator->GetDistance(position); distance < nearest)
        nearest = distance, best = position;
  }
  domain = _projected->GetDomain(best);
  return S_OK;
}

HRESULT QRVSmProject::SortAndKeepDistanceZero(QRVDomain& input, QRVListPtrQRVDomain& kept) {
  kept.RemoveAll();
  if (!_topData || !_projected) return E_FAIL;
  QRVListPtrQRVDomain inputs;
  inputs.Append(&input);
  const QRVSmOwnedBody inputBody = BodyOf(*_factory, inputs);
  const double tolerance = _factory->GetTolerance().GetResolution();
  // Measuring uses a throwaway journal, so it adds nothing to the one reported to the caller.
  QRVKBWJournalList journal(_topData->GetSoftwareConfiguration());
  QRVTopData topData(_topData->GetSoftwareConfiguration(), &journal);
  for (QRVDomain* domain : _projected->GetDomains()) {
    QRVListPtrQRVDomain single;
    single.Append(domain);
    const QRVSmOwnedBody solution = BodyOf(*_factory, single);
    // Starting from infinity means that a measurement that throws drops its solution instead of
    // keeping it.
    double distance = _factory->GetTolerance().GetInfinite();
    try {
      const std::unique_ptr<QRVDistanceMinBodyBody> measure(
          QRVCreateDistanceMinTopo(_factory, &topData, solution.Get(), inputBody.Get()));
      measure->Run();
      distance = measure->GetDistance();
    } catch (const QRVException& caught) {
      caught.Error()->Flush();
    }
    if (distance < tolerance) kept.Append(domain);
  }
  // Having no solution at distance zero counts as a failure, and Run then discards its whole
  // result.
  return kept.IsEmpty() ? E_FAIL : S_OK;
}

// Valid after a successful Run, since it starts from the cells of the result. A carrier that is a
// face is taken directly; an edge or a vertex of the support is replaced by the faces around it.
HRESULT QRVSmProject::GetSupportFaces(QRVListPtrQRVCell& faces, unsigned char onlyTopBottom) {
  if (!_result || !_support) return E_FAIL;
  QRVListPtrQRVCell found;
  for (QRVCell* cell : _result->GetAllCells(-1))
    for (QRVCell* carrier : cell->GetCarriers(_support)) {
      if (dynamic_cast<QRVFace*>(carrier))
        found.Append(carrier);
      else
        QRVSmTopoTools::GetBoundedFaces(_support, carrier, found, onlyTopBottom);
    }
  // Duplicates are removed among the faces found by this call, not against those already in the
  // caller's list.
  found.RemoveDuplicates();
  faces.Append(found);
  return S_OK;
}

// This has to be called before Run, which passes the covered faces to the operator. Calls add up,
// so two types allow the faces of both. If no face matches, or the support is not a solid, nothing
// is added, and an empty list leaves the projection unrestricted.
void QRVSmProject::KeepOnlySolutionOn(const QRVSmFaceType& type) {
  if (!_support || _support->GetHighestDimension() != 3) return;
  for (QRVCell* face : _support->GetAllCells(2))
    if (QRVSmFaceTypeOf(static_cast<QRVFace*>(face)) == type)
      _coveredFaces.Append(static_cast<QRVFace*>(face));
}
