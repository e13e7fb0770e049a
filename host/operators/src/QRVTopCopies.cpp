// Whole copies, moved or in place, and patterns of them. All go through the copier with every cell copied and
// new geometry, and differ only in the orders they write.
#include "QRVTopCopies.h"

#include <algorithm>

#include "QRVCellCopier.h"
#include "QRVOperatorSupport.h"

namespace {

QRVCellCopier::Rules Whole(const QRVMathTransformation& transformation) {
  QRVCellCopier::Rules rules;
  rules.transformation = transformation;
  return rules;
}

// A new body with the copies of the body's domains.
QRVBody* CopyBody(QRVCellCopier& copier, const QRVBody& body, QRVBody* target = nullptr) {
  copier.Check();
  if (!target) target = body.GetFactory()->CreateBody();
  for (QRVDomain* domain : body.GetDomains()) target->AddDomain(*copier.Copy(*domain));
  return target;
}

void ReportModifications(const QRVCellCopier& copier, const QRVJournalWriter& journal) {
  for (const auto& [source, copy] : copier.Copies()) journal.Modified(source, copy);
}

// The copy of an added body, cell, surface or curve.
QRVGeometry* CopyOf(QRVCellCopier& copier, QRVGeometry& object) {
  if (object.IsATypeOf(QRVTypeCode::Body))
    return QRVFinishResult(CopyBody(copier, static_cast<QRVBody&>(object)), 1);
  if (object.IsATypeOf(QRVTypeCode::Cell)) return copier.Copy(static_cast<QRVCell&>(object));
  if (object.IsATypeOf(QRVTypeCode::Surface)) return copier.Copy(static_cast<QRVSurface&>(object));
  if (object.IsATypeOf(QRVTypeCode::Curve)) return copier.Copy(static_cast<QRVCurve&>(object));
  QRV_OPERATOR_FAIL(BadArgument);
}

// A body the run makes for its own use, removed on every road out of it.
class RunBody {
 public:
  explicit RunBody(QRVGeoFactory& factory) : _factory(factory), _body(factory.CreateBody()) {}
  RunBody(const RunBody&) = delete;
  RunBody& operator=(const RunBody&) = delete;
  ~RunBody() { _factory.Remove(_body); }
  QRVBody& operator*() const { return *_body; }

 private:
  QRVGeoFactory& _factory;
  QRVBody* _body;
};

// Sample points of the object, within its limits and moved, lie on the target within the resolution.
const int CheckSamples = 8;
bool OnSurface(const QRVSurface& object, const QRVSurface& target,
               const QRVMathTransformation& transformation) {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  double u0, u1, v0, v1;
  object.GetLimits().GetExtremities(u0, u1, v0, v1);
  for (int i = 0; i <= CheckSamples; ++i)
    for (int j = 0; j <= CheckSamples; ++j) {
      const QRVMathPoint image = transformation * object.EvalPoint({u0 + (u1 - u0) * i / CheckSamples,
                                                                    v0 + (v1 - v0) * j / CheckSamples});
      if (image.DistanceTo(target.EvalPoint(target.GetParam(image))) > resolution) return false;
    }
  return true;
}
bool OnCurve(const QRVCurve& object, const QRVCurve& target, const QRVMathTransformation& transformation) {
  const double resolution = QRVGetDefaultTolerance().GetResolution();
  const QRVCrvLimits limits = object.GetLimits();
  for (int i = 0; i <= CheckSamples; ++i) {
    const QRVMathPoint image =
        transformation *
        object.Eval(limits.GetLow().GetParamValue() +
                    (limits.GetHigh().GetParamValue() - limits.GetLow().GetParamValue()) * i / CheckSamples);
    if (image.DistanceTo(target.Eval(target.GetParam(image))) > resolution) return false;
  }
  return true;
}

// Of a body of volumes, a stored result follows the faces and, where a shell is open, the edges along the
// opening: no other edge, and no vertex.
bool OfVolumesAlone(const QRVBody& body) {
  for (const QRVDomain* domain : body.GetDomains())
    if (domain->GetDimension() != 3) return false;
  return body.GetDomainCount() > 0;
}

QRVTransfoManager::MapObjectTransfer& InstalledMapObjectTransfer() {
  static QRVTransfoManager::MapObjectTransfer transfer;
  return transfer;
}

}  // namespace

// --- moved copies

QRVDynTransformation::QRVDynTransformation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                           const QRVMathTransformation& transformation)
    : QRVDynOperator(factory, topData), _body(body), _transformation(transformation) {}

QRVDynTransformation::~QRVDynTransformation() = default;

int QRVDynTransformation::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  QRVBody* target = GetFactory()->CreateBody();
  _copier = std::make_unique<QRVCellCopier>(*target, Whole(_transformation));
  CopyBody(*_copier, *_body, target);
  const QRVJournalWriter journal(GetJournal());
  ReportModifications(*_copier, journal);
  journal.Commit();
  SetResult(target);
  return 0;
}

QRVCell* QRVDynTransformation::GetImage(const QRVCell* cell) const {
  return _copier ? static_cast<QRVCell*>(_copier->ImageOf(cell)) : nullptr;
}

QRVDynTransformation* QRVCreateDynTransformation(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                                 const QRVMathTransformation& transformation) {
  return new QRVDynTransformation(factory, topData, body, transformation);
}

// --- transformation managers

QRVTransfoManager::QRVTransfoManager(const QRVMathTransformation& transformation, QRVGeoFactory* factory, int,
                                     QRVSoftwareConfiguration*)
    : _factory(factory), _transformation(transformation) {}

QRVTransfoManager::~QRVTransfoManager() = default;

void QRVTransfoManager::SetMapObjectTransfer(MapObjectTransfer transfer) {
  InstalledMapObjectTransfer() = std::move(transfer);
}

void QRVTransfoManager::CarryMapObjects(const QRVCell& source, QRVCell& copy) {
  if (const auto& transfer = InstalledMapObjectTransfer()) transfer(source, copy);
}

void QRVTransfoManager::Add(QRVGeometry* object, QRVGeometry* target) {
  if (!object) return;
  if (target) {
    const bool surfaces = object->IsATypeOf(QRVTypeCode::Surface) && target->IsATypeOf(QRVTypeCode::Surface);
    const bool curves = object->IsATypeOf(QRVTypeCode::Curve) && target->IsATypeOf(QRVTypeCode::Curve);
    if (!surfaces && !curves) QRV_OPERATOR_FAIL(BadArgument);
    if (_checkInAdd && !(surfaces ? OnSurface(static_cast<QRVSurface&>(*object),
                                              static_cast<QRVSurface&>(*target), _transformation)
                                  : OnCurve(static_cast<QRVCurve&>(*object), static_cast<QRVCurve&>(*target),
                                            _transformation)))
      QRV_OPERATOR_FAIL(BadArgument);
  }
  _added.emplace_back(object, target);
}

void QRVTransfoManager::SetTransfoUV(const QRVMathTransformation2D& uv) {
  if (!_added.empty() && _added.back().second && _added.back().first->IsATypeOf(QRVTypeCode::Surface)) {
    _surfaceUV[static_cast<QRVSurface*>(_added.back().first)] = uv;
    return;
  }
  _uv = uv;
  _hasUV = true;
}

void QRVTransfoManager::SetTransfoW() {
  if (_added.empty() || !_added.back().second || !_added.back().first->IsATypeOf(QRVTypeCode::Curve))
    QRV_OPERATOR_FAIL(BadArgument);
  auto* pcurve = dynamic_cast<QRVPCurve*>(_added.back().second);
  if (!pcurve || !pcurve->GetSurface() || !pcurve->GetSurface()->IsATypeOf(QRVTypeCode::Plane))
    QRV_OPERATOR_FAIL(BadArgument);
  _recomputed[static_cast<QRVCurve*>(_added.back().first)] = pcurve;
}

// Replacements come first, so that every copy already sees them. Cells added alone are made through a holder
// body of which they are no domain: the factory makes every cell, none belongs to the body it is made
// through, and what reaches a copy is the body or the caller that takes it. So the holder goes with the run;
// the copier kept for ReadImage only looks up what it made and never goes back to its holder.
HRESULT QRVTransfoManager::Run(QRVKBWJournalList* journal) {
  if (_added.empty() || !_factory) QRV_OPERATOR_FAIL(NullInput);
  const RunBody holder(*_factory);
  QRVCellCopier::Rules rules = Whole(_transformation);
  if (_hasUV) rules.uv = &_uv;
  rules.replacedUV = _surfaceUV;
  rules.recomputed = _recomputed;
  _copier = std::make_unique<QRVCellCopier>(*holder, std::move(rules));
  _copier->Check();
  for (const auto& [object, target] : _added)
    if (target && !_recomputed.count(static_cast<const QRVCurve*>(object)))
      _copier->Replace(*object, *target);
  for (const auto& [object, target] : _added)
    _images.emplace_back(object, target ? target : CopyOf(*_copier, *object));
  const QRVJournalWriter orders(journal);
  ReportModifications(*_copier, orders);
  orders.Commit();
  if (_transformation.IsIdentity() && InstalledMapObjectTransfer())
    for (const auto& [source, copy] : _copier->Copies())
      if (source->GetDimension() == 2) CarryMapObjects(*source, *copy);
  return S_OK;
}

QRVGeometry* QRVTransfoManager::ReadImage(const QRVGeometry* object) const {
  for (const auto& [added, image] : _images)
    if (added == object) return image;
  return _copier ? _copier->ImageOf(object) : nullptr;
}

l_QRVZLPTransfoManager::l_QRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData& topData,
                                               QRVZLPTopOperator* envelope,
                                               const QRVMathTransformation& transformation)
    : l_QRVZLPTopOperator(factory, topData, envelope), _manager(transformation, factory) {}

int l_QRVZLPTransfoManager::RunOperator() {
  QRV_REQUIRE_BODY(_bodies.empty() ? nullptr : _bodies.front());
  for (QRVBody* body : _bodies) _manager.Add(body);
  _manager.Run(GetJournal());
  // The image of the first body is the result, with the domains of the other images, which go.
  auto* result = static_cast<QRVBody*>(_manager.ReadImage(_bodies.front()));
  std::vector<QRVBody*> merged{result};
  for (std::size_t k = 1; k < _bodies.size(); ++k) {
    auto* image = static_cast<QRVBody*>(_manager.ReadImage(_bodies[k]));
    if (std::find(merged.begin(), merged.end(), image) != merged.end()) continue;
    merged.push_back(image);
    for (QRVDomain* domain : image->GetDomains()) result->AddDomain(*domain);
    GetFactory()->Remove(image);
  }
  _result = result;
  SetResult(result);
  return 0;
}

QRVGeometry* l_QRVZLPTransfoManager::ReadImage(const QRVGeometry* object) const {
  if (std::find(_bodies.begin(), _bodies.end(), object) != _bodies.end()) return _result;
  return _manager.ReadImage(object);
}

QRVZLPTransfoManager::QRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData* topData, int,
                                           const QRVMathTransformation& transformation)
    : _topData(topData ? *topData : QRVTopData()) {
  SetLetter(std::make_unique<l_QRVZLPTransfoManager>(factory, _topData, this, transformation));
}

l_QRVZLPTransfoManager& QRVZLPTransfoManager::Letter() const {
  return static_cast<l_QRVZLPTransfoManager&>(*GetLetterObject());
}

QRVZLPTransfoManager* QRVCreateQRVZLPTransfoManager(QRVGeoFactory* factory, QRVTopData* topData, int type,
                                                    const QRVMathTransformation& transformation) {
  return new QRVZLPTransfoManager(factory, topData, type, transformation);
}

// --- copies in place

QRVBodyDatumiser::QRVBodyDatumiser(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body)
    : QRVTopOperator(factory, topData), _body(body) {}

QRVBodyDatumiser::~QRVBodyDatumiser() = default;

int QRVBodyDatumiser::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  QRVBody* target = GetFactory()->CreateBody();
  QRVCellCopier copier(*target, Whole({}));
  CopyBody(copier, *_body, target);
  _journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  for (const auto& [source, copy] : copier.Copies())
    _journal->Report(QRVKBWJournal::Modification, source, copy);
  SetResult(target);
  return 0;
}

QRVKBWJournalList* QRVBodyDatumiser::GetJournal() { return _journal.release(); }

QRVBodyDatumiser* QRVCreateBodyDatumiser(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body) {
  return new QRVBodyDatumiser(factory, topData, body);
}

// --- patterns

QRVTopPattern::QRVTopPattern(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                             std::vector<QRVMathTransformation> transformations,
                             std::vector<QRVKBWJournalInfo*> infos)
    : QRVTopOperator(factory, topData), _body(body), _transformations(std::move(transformations)) {
  for (QRVKBWJournalInfo* info : infos) _infos.emplace_back(info);
}

QRVTopPattern::~QRVTopPattern() = default;

int QRVTopPattern::RunOperator() {
  QRV_REQUIRE_BODY(_body);
  if (_transformations.empty()) {
    SetResult(nullptr);
    return 0;
  }
  QRVBody* target = GetFactory()->CreateBody();
  // A copy fails on a transformation that is no similarity, checked here for all of them, or on a cell of
  // the source, which the first copy meets before any order is written: the orders go straight into the
  // journal, the run no longer able to fail once they do, instead of being gathered apart and copied there.
  for (const QRVMathTransformation& transformation : _transformations)
    QRVCellCopier(*target, Whole(transformation)).Check();
  QRVKBWJournalList* journal = GetJournal();
  const bool facesOnly = _followedOnly && OfVolumesAlone(*_body);
  QRVCellCopier copier(*target, Whole(_transformations.front()));
  for (std::size_t k = 0; k < _transformations.size(); ++k) {
    if (k > 0) copier.Restart(_transformations[k]);
    CopyBody(copier, *_body, target);
    if (!journal) continue;
    const QRVKBWJournalInfo* info = k < _infos.size() ? _infos[k].get() : nullptr;
    for (const auto& [source, copy] : copier.Copies())
      if (!facesOnly || copy->GetDimension() == 2 || source->IsBorder(_body))
        journal->ReportCreation({source}, copy, info);
  }
  // A result with orders is named cell by cell next, which indexes it: indexed now, it is frozen through
  // its index on completion rather than by a walk of its own.
  if (journal) target->GetCellCount(-1);
  SetResult(target);
  return 0;
}

QRVTopPattern* QRVCreateTopPattern(QRVGeoFactory* factory, QRVTopData* topData, int, QRVBody* body,
                                   QRVGeometry*, QRVBody*, std::vector<QRVMathTransformation> transformations,
                                   std::vector<QRVKBWJournalInfo*> infos) {
  return new QRVTopPattern(factory, topData, body, std::move(transformations), std::move(infos));
}
