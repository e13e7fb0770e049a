/*
 * Gives the operations that a body needs around a map: moving it rigidly to where the map puts it,
 * finding the one motion that agrees with a map at an edge, building domains and bodies from
 * cells, and recording which cell became which. SmartTransformation reports into a journal that
 * the object owns; InsertJournal passes that journal on to the one taken from the caller's top
 * data. The induced motion comes from the placement, the analytic map or a develop law, according
 * to the map's class.
 */
#include "QRVMapTopTools.h"

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVMapDevelop.h"
#include "QRVMapForeignData.h"
#include "QRVMapManager.h"
#include "QRVMapTransformationImpl.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVTopCopies.h"
#include "QRVTopDomains.h"
#include "QRVTopOperator.h"
#include "QRVVertex.h"

QRVMapTopTools::QRVMapTopTools(QRVGeoFactory* factory, QRVSoftwareConfiguration* configuration)
    : _factory(factory),
      _configuration(configuration),
      _target(nullptr),
      _journal(std::make_unique<QRVKBWJournalList>(configuration)) {}

QRVMapTopTools::QRVMapTopTools(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVMapTopTools(factory, topData ? topData->GetSoftwareConfiguration() : nullptr) {
  // The target is set only here, after the delegated constructor has left it null; null top data
  // leaves both the target and the configuration null.
  _target = topData ? topData->GetJournal() : nullptr;
}

QRVMapTopTools::~QRVMapTopTools() = default;

QRVKBWJournalList* QRVMapTopTools::GetJournal() const { return _journal.get(); }

std::unique_ptr<QRVKBWJournalList> QRVMapTopTools::TakeJournal() {
  auto taken = std::move(_journal);
  // A fresh journal replaces the taken one at once, so _journal is not left null for the next
  // SmartTransformation. A pointer got earlier from GetJournal now belongs to the caller's
  // journal.
  _journal = std::make_unique<QRVKBWJournalList>(_configuration);
  return taken;
}

void QRVMapTopTools::InsertJournal() {
  // Without a target the records stay here and go on accumulating. With one, release() gives up
  // ownership along with the pointer.
  if (_target) _target->InsertJournal(TakeJournal().release());
}

// A moved face lands where the map put it: E for the far side, and the map of the copy compensates.
QRVBody* QRVMapTopTools::SmartTransformation(QRVIMapTransformation* map, QRVBody* body, QRVFace*,
                                             QRVMapTransformationMode mode) {
  if (!map || !body) return nullptr;
  const auto* analytic = dynamic_cast<const QRVIMapAnalytic*>(map);
  // An analytic map moves the body by its placement times the unbend motion; other maps have only
  // their placement to offer. The way back uses the inverse of the same motion.
  const QRVMathTransformation exit = analytic ? analytic->GetExitMotion() : map->GetPlacement();
  QRVTopData topData(_configuration, _journal.get());
  QRVMapManager manager(_factory, &topData);
  manager.SetOptions(mode == FoldToUnfold ? QRVMapManager::FlatSideOnly : QRVMapManager::FoldedSideOnly);
  return dynamic_cast<QRVBody*>(manager.CloneAndMove3D(body, mode == FoldToUnfold ? exit : QRVInverse(exit)));
}

void QRVMapTopTools::SetWorkingBody(QRVBody* body) { _workingBody = body; }

namespace {

// The rigid motion that agrees with a develop law at the middle of an edge: the point goes where the law
// takes it, the edge's tangent through the change of parameters at its foot, and the source surface's
// normal onto the image surface's normal on the side of the sign of heights.
HRESULT DevelopMotion(const QRVDevelopLaw& law, const QRVEdge& edge, QRVMathTransformation& motion) {
  if (!law.from || !law.to) return E_FAIL;
  QRVCrvParam low, high;
  edge.GetParamRange(low, high);
  const QRVMathPoint point = edge.GetOwnPoint();
  const QRVMathVector tangent(edge.GetTangent((low + high) / 2));
  const QRVSurParam foot = law.Foot(point);
  QRVMathVector su, sv;
  law.from->EvalFirstDeriv(foot, su, sv);
  // The tangent's parameters on the source surface, by least squares (exact for a tangent of the surface).
  const double guu = su * su, guv = su * sv, gvv = sv * sv, det = guu * gvv - guv * guv;
  // The determinant vanishes where the two derivatives are parallel or one of them is zero, as at
  // a cone's apex; the divisions below need it positive.
  if (det <= 0) return E_FAIL;
  const double tu = su * tangent, tv = sv * tangent;
  // With su = (2,0,0), sv = (0,1,0) and tangent (2,3,0): guu = 4, gvv = 1, guv = 0, det = 4, tu =
  // 4, tv = 3, so du = 1 and dv = 3, and 1*su + 3*sv gives the tangent back.
  const double du = (gvv * tu - guv * tv) / det, dv = (guu * tv - guv * tu) / det;
  const QRVSurParam image = law.Image(foot);
  QRVMathVector iu, iv;
  law.to->EvalFirstDeriv(image, iu, iv);
  const QRVMapAffine uv = law.Local(foot);
  // Chain rule: the law's local matrix turns the step (du, dv) into a step in the image's
  // parameters, which the image surface's derivatives turn into a vector in space.
  const QRVMathVector imageTangent = (uv.a * du + uv.b * dv) * iu + (uv.c * du + uv.d * dv) * iv;
  const QRVMathVector normal(law.from->EvalNormal(foot));
  const QRVMathVector imageNormal = law.sign * QRVMathVector(law.to->EvalNormal(image));
  if (tangent.Norm() == 0 || imageTangent.Norm() == 0 || (tangent ^ normal).Norm() == 0 ||
      (imageTangent ^ imageNormal).Norm() == 0)
    return E_FAIL;
  // Both frames take tangent ^ normal as their third axis, so they have the same hand and the
  // motion is no reflection, even when the law's sign turns the normal round.
  const QRVMathAxis before(point, tangent, normal, tangent ^ normal);
  const QRVMathAxis after(law.to->EvalPoint(image), imageTangent, imageNormal, imageTangent ^ imageNormal);
  motion = QRVMathTransformation(before, after);
  return S_OK;
}

}  // namespace

HRESULT QRVMapTopTools::GetInducedMathTransformation(QRVIMapTransformation* map, QRVCell* cell, QRVFace* face,
                                                     QRVMapTransformationMode mode,
                                                     QRVMathTransformation& motion) const {
  if (!map || !cell) return E_INVALIDARG;
  const auto* analytic = dynamic_cast<const QRVMapAnalyticImpl*>(map);
  const auto* develop = dynamic_cast<const QRVMapDevelop*>(map);
  if (!analytic && !develop) {
    // Here the motion is the same for each cell, so neither the cell's dimension nor the face is
    // looked at.
    motion = map->GetPlacement();
    return S_OK;
  }
  const QRVCell* edge = cell;
  if (cell->GetDimension() == 2) {
    const QRVList<QRVCell*> common = face ? QRVCell::GetCommonCells(cell, face, 1) : QRVList<QRVCell*>();
    if (common.IsEmpty()) return E_FAIL;
    // A face is represented by the first edge it shares with the given face; lists count from 1.
    // No face given, or no shared edge, has already failed with E_FAIL.
    edge = common[1];
  }
  if (edge->GetDimension() != 1) return E_INVALIDARG;
  // The cast to QRVEdge rests on the dimension check just above. On failure the caller's motion is
  // left as it was.
  if (develop) return DevelopMotion(develop->Law(mode), *static_cast<const QRVEdge*>(edge), motion);
  motion = analytic->InducedMotion(edge->GetOwnPoint(), mode);
  return S_OK;
}

void QRVMapTopTools::GetFollowedCells(const QRVBody* body, QRVList<QRVCell*>& cells) {
  QRVMfJournalToolsBox::GetFollowedCells(body, cells);
}

QRVDomain* QRVMapTopTools::CreateDomain(QRVBody& owner, const QRVList<QRVCell*>& cells,
                                        const QRVList<short>& signs) const {
  if (cells.IsEmpty()) return nullptr;
  QRVDomain* domain = owner.CreateDomain(cells[1]->GetDimension());
  // Signs may be fewer than cells, and the rest count as 1: three cells with the single sign -1
  // get -1, 1, 1.
  for (int i = 1; i <= cells.Size(); ++i) domain->AddCell(*cells[i], i <= signs.Size() ? signs[i] : short(1));
  return domain;
}

// Shared cells connect: faces into shells, edges into wires, and each vertex is a domain of its own.
QRVBody* QRVMapTopTools::CreateBody(const QRVList<QRVCell*>& cells, const QRVList<short>& signs, int) const {
  QRVBody* body = _factory->CreateBody();
  // The null journal means that building the body reports nothing to _journal.
  QRVTopData topData(_configuration, nullptr);
  QRVCreateTopCreateDomains(_factory, body, cells, &signs, nullptr, &topData);
  return body;
}

QRVBody* QRVMapTopTools::RemoveSharedPCircles(QRVBody* body) const {
  return body ? QRVCreateTopToolsDuplicateDomains(_factory, nullptr, body) : _factory->CreateBody();
}

// Cells without an image, or that are their own image, get no record. A null body gives an empty
// journal, not null, and _journal is not touched.
std::unique_ptr<QRVKBWJournalList> QRVMapTopTools::JournalMaker(const QRVBody* body,
                                                                const QRVTransfoManager& manager, int) const {
  auto journal = std::make_unique<QRVKBWJournalList>(_configuration);
  if (body)
    for (QRVCell* cell : body->GetAllCells(-1))
      if (QRVGeometry* image = manager.ReadImage(cell); image && image != cell)
        journal->Report(QRVKBWJournal::Modification, cell, image);
  return journal;
}

void QRVMapTopTools::AddToOperator(QRVTopOperator& op, QRVIMapTransformation* map) {
  if (!map) return;
  op.AddInputObject(map->GetGeometricObject(), QRVTopOperator::Referred);
  // A foreign map's data may depend on further objects, so it adds its own inputs to the operator.
  if (const auto* foreign = dynamic_cast<const QRVIMapForeign*>(map))
    if (QRVMapForeignData* data = foreign->GetForeignData()) data->AddInputObject(op);
}
