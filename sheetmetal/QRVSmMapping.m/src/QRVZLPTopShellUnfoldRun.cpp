// The run of the shell unfold: the cuts along the tear wires and the reference wire, the choice of the
// initial face, the choice of unfolder by the ruled-shell analysis, the checks of the inputs, and the
// unfolder's own run with its journal.
#include <functional>
#include <memory>
#include <vector>

#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalItem.h"
#include "QRVMathVector.h"
#include "QRVSurface.h"
#include "QRVTopAssemble.h"
#include "QRVTopOpInError.h"
#include "QRVTopShellUnfold.h"
#include "QRVTopTools.h"
#include "QRVZLPTopDisconnect.h"
#include "QRVZLPTopShellUnfoldLetter.h"
#include "QRVZLPTopShellUnfoldTools.h"

using namespace QRVZLPShellUnfold;

namespace {

// Levels of the sheet-metal modification at which the run changed.
constexpr short TearingAnalysisLevel =
    173;                                 // above, a ruled shell that the exact unfolder tears is not ruled
constexpr short ExtraOptionLevel = 256;  // from here, the free-form unfolder gets its extra option

// The options the unfolders are configured with.
constexpr int LayoutOption = 15, PairedOption = 23;

constexpr const char* TearingKey = "TopOpInTearingLeadsToNonConnexResult_ERR_7660";

// The side of a face along an edge: the product of the edge's sign in the face's loop and the loop's own.
short SideOf(const QRVFace& face, const QRVEdge& edge) {
  for (const QRVLoop* loop : face.GetLoops()) {
    short sign = 0;
    if (loop->Locate(&edge, &sign)) return sign;
  }
  return 0;
}

// The error that a failed code names.
[[noreturn]] void Rethrow(HRESULT code, const char* source, int line) {
  if (QRVError_var error = QRVError::QRVGetLastError(code)) error->Throw(source, line);
  ThrowTopOp(BadInput, source, line);
}

}  // namespace

short l_QRVZLPTopShellUnfold::Level() const {
  return QRVZLPSoftwareModification().GetLevel(GetSoftwareConfiguration());
}

int l_QRVZLPTopShellUnfold::RunOperator() {
  std::unique_ptr<QRVKBWJournalList> localJournal = GetLocalJournal();
  int answer = 0;
  const HRESULT code = QRVProtect(
      [&] {
        if (!_inputBody) {
          const QRVListPtrQRVBody inputs = GetInputBodies();
          if (!inputs.IsEmpty()) _inputBody = inputs[1];
        }
        if (!_inputBody) ThrowTopOp(BadInput, QRV_HERE);
        SetResult(nullptr);
        if (!Prepare(*localJournal)) return S_OK;
        Unfold(*localJournal);
        if (!GetResult()) return S_OK;
        if (HasConstraintEdges() && UsesExactUnfolder()) {
          if (const HRESULT placed = PlaceOnTargetPlane(*localJournal); FAILED(placed)) return placed;
        }
        if (_computeFaceMaps) BuildFaceTransformations(*localJournal);
        Flatten(*localJournal);
        if (ChecksResults() && CheckResult(nullptr) == CheckFailed) {
          SetResult(nullptr);
          answer = 1;
          return S_OK;
        }
        InsertFollowingOrder(GetJournal(), localJournal.get(), _inputBody, GetResult());
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) Rethrow(code, QRV_HERE);
  return answer;
}

// Answers 1 when the run may go on, 0 when it stops without a result and without an error.
int l_QRVZLPTopShellUnfold::Prepare(QRVKBWJournalList& journal) {
  _workingBody = _inputBody;
  if (!_workingBody) return 0;
  _bodyBeforeReferenceCut = nullptr;
  _shell = nullptr;
  _workingVertex = _initialVertex;
  _workingEdge = _initialEdge;
  _workingFace = _initialFace;
  _workingTearEdges.RemoveAll();
  for (QRVEdge* edge : _tearEdges) _workingTearEdges.Append(edge);

  QRVTopData topData(GetSoftwareConfiguration(), &journal);
  bool referenceWireInBody = false;
  if (_referenceWire)
    for (QRVCell* edge : _referenceWire->GetAllCells(1))
      if (_workingBody->Contains(edge)) {
        referenceWireInBody = true;
        break;
      }

  HRESULT status = QRVProtect(
      [&] {
        JoinTearWires(topData);
        HRESULT cut = S_OK;
        if (_joinedTearWires)
          cut = CutAlong(topData, _joinedTearWires, referenceWireInBody);
        else
          referenceWireInBody = false;
        if (SUCCEEDED(cut) && !referenceWireInBody && _referenceWire) {
          _bodyBeforeReferenceCut = _workingBody;
          cut = CutAlong(topData, _referenceWire, true);
        }
        return SUCCEEDED(cut) ? ChooseInitialFaceAndSide() : cut;
      },
      QRV_HERE);
  if (FAILED(status)) {
    if (QRVError::QRVGetLastError(status)) Rethrow(status, QRV_HERE);
    if (!_workingBody) ThrowTopOp(BadInput, QRV_HERE);
    return 0;
  }

  QRVZLPTopDiagnosisHelp anomalies(Catalogue);
  const RuledShell analysis = AnalyseRuledShell(_workingBody, _freeForm != 0);
  _shell = analysis.shell;
  for (QRVCell* face : analysis.nonRuledFaces) anomalies.AddDiagnosis(face, NonRuledFace);
  _useFreeForm = analysis.ruled ? 0 : 1;
  ThrowAnomalies(anomalies);

  for (QRVCell* cell : {static_cast<QRVCell*>(_workingVertex), static_cast<QRVCell*>(_workingEdge),
                        static_cast<QRVCell*>(_workingFace)})
    if (cell && !IsInWorkingShell(cell)) anomalies.AddDiagnosis(cell, LocationOutsideShell);
  for (int rank = _tearEdges.Size(); rank >= 1; --rank)
    if (!IsInWorkingShell(_tearEdges[rank])) anomalies.AddDiagnosis(_tearEdges[rank], TearEdgeOutsideShell);
  ThrowAnomalies(anomalies);
  return 1;
}

void l_QRVZLPTopShellUnfold::ThrowAnomalies(const QRVZLPTopDiagnosisHelp& anomalies) {
  if (anomalies.IsEmpty()) return;
  if (QRVTopOpInError_var error = anomalies.CreateError()) error->Throw(QRV_HERE);
}

bool l_QRVZLPTopShellUnfold::IsInWorkingShell(const QRVCell* cell) const {
  return cell && _shell && _shell->GetAllCells(cell->GetDimension()).Contains(const_cast<QRVCell*>(cell));
}

// Several tear wires are cut in as one body.
void l_QRVZLPTopShellUnfold::JoinTearWires(QRVTopData& topData) {
  _joinedTearWires = nullptr;
  QRVListPtrQRVBody wires;
  for (QRVBody* wire : _tearWires)
    if (wire) wires.Append(wire);
  if (wires.IsEmpty()) return;
  if (wires.Size() == 1) {
    _joinedTearWires = wires[1];
    return;
  }
  std::unique_ptr<QRVHybAssemble> assemble(QRVCreateTopAssemble(GetFactory(), &topData, wires));
  assemble->Run();
  _joinedTearWires = assemble->GetResult();
  _ownedBodies.push_back(_joinedTearWires);
}

HRESULT l_QRVZLPTopShellUnfold::CutAlong(QRVTopData& topData, QRVBody* wire, bool referenceWireInBody) {
  std::unique_ptr<QRVZLPTopDisconnect> cut;
  QRVBody* result = nullptr;
  const HRESULT status = QRVProtect(
      [&] {
        cut.reset(QRVCreateZLPTopDisconnect(GetFactory(), &topData, _workingBody, wire));
        cut->SetMode(1);
        if (QRVError_var error = cut->Run()) error->Throw(QRV_HERE);
        result = cut->GetResult();
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
  // A cut that gives no body leaves nothing to unfold, which the preparation refuses.
  _workingBody = result;
  if (!result) return FAILED(status) ? status : E_FAIL;

  // The tear wires' own cut gives the tear edges; a later cut carries them into its result.
  QRVListPtrQRVCell tears;
  if (wire == _joinedTearWires) {
    cut->GetImages(_joinedTearWires, tears);
  } else {
    for (QRVCell* edge : _workingTearEdges)
      if (QRVCell* image = cut->GetImage(edge)) tears.Append(image);
  }
  _workingTearEdges.RemoveAll();
  for (QRVCell* image : tears)
    if (image->GetDimension() == 1) _workingTearEdges.Append(image);

  if (referenceWireInBody && _referenceWire) {
    QRVListPtrQRVCell images;
    cut->GetImages(_referenceWire, images);
    for (QRVCell* image : images)
      if (image->GetDimension() == 1) _workingEdge = static_cast<QRVEdge*>(image);
    if (_invariantPoint) PlaceInvariantPoint(*cut);
  }
  return status;
}

// The image of the invariant point: the cut's own, or else the end of the initial edge where the point is.
void l_QRVZLPTopShellUnfold::PlaceInvariantPoint(const QRVZLPTopDisconnect& cut) {
  QRVListPtrQRVCell points;
  cut.GetImages(_invariantPoint, points);
  for (QRVCell* image : points)
    if (image->GetDimension() == 0) _workingVertex = static_cast<QRVVertex*>(image);
  if (!points.IsEmpty() || !_workingEdge) return;
  for (QRVCell* point : _invariantPoint->GetAllCells(0))
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      if (QRVVertex* end = _workingEdge->GetVertex(side);
          end && end->GetMathPoint().DistanceTo(point->GetOwnPoint()) <= GetResolution())
        _workingVertex = end;
}

// Beside the reference wire, the initial face is the one on the side that the reference direction
// points to, seen along the edge with the face's normal.
HRESULT l_QRVZLPTopShellUnfold::ChooseInitialFaceAndSide() {
  if (!_invariantPoint) return S_OK;
  _side = 2;
  if (!_workingEdge || !_workingBody) return S_OK;
  QRVListPtrQRVFace faces;
  QRVTopTools::GetBnddFacesOnShell(_workingEdge, nullptr, _workingBody, faces);
  if (faces.Size() < 2 || !_workingVertex || _workingTearEdges.IsEmpty()) {
    _workingFace = faces.IsEmpty() ? nullptr : faces[1];
    if (_workingFace) _side = SideOf(*_workingFace, *_workingEdge);
    return _workingFace ? S_OK : E_FAIL;
  }
  _workingFace = faces[1];
  _side = SideOf(*faces[1], *_workingEdge);
  QRVCrvParam param;
  if (FAILED(_workingVertex->GetParamOnEdge(*_workingEdge, param))) return E_FAIL;
  // The edge's own tangent, which already runs with the edge whatever its sign on the curve.
  const QRVMathVector T = _workingEdge->GetTangent(param);
  const QRVSurface* surface = _workingFace->GetSurface();
  if (!surface) return E_FAIL;
  QRVMathVector N = _workingFace->GetOwnNormal(surface->GetParam(_workingVertex->GetMathPoint()));
  if (N.SquareNorm() == 0) N = QRVMathVector(1, 0, 0);
  const QRVMathVector C = N ^ T;
  if (_side * (C * _referenceDirection) < -GetResolution()) {
    _workingFace = faces[2];
    _side = SideOf(*faces[2], *_workingEdge);
  }
  return S_OK;
}

// The analysis stops at the first face that is not ruled when asked to; otherwise it lists them all.
l_QRVZLPTopShellUnfold::RuledShell l_QRVZLPTopShellUnfold::AnalyseRuledShell(QRVBody* body,
                                                                             bool stopAtFirst) {
  RuledShell answer;
  if (!body || body->GetHighestDimension() != 2 || body->GetDomainCount() != 1)
    ThrowTopOp(BadInput, QRV_HERE);
  answer.shell = dynamic_cast<QRVShell*>(body->GetDomain(1));
  if (!answer.shell) ThrowTopOp(BadInput, QRV_HERE);
  const double resolution = GetResolution();
  answer.ruled = true;
  for (QRVCell* cell : answer.shell->GetCells()) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) {
      answer.ruled = false;
      ThrowTopOp(BadInput, QRV_HERE);
    }
    if (QRVSurfaceToCanonic::IsRuledSurface(surface, QRVTopTools::Get2DExactBoundingBox(face), resolution))
      continue;
    if (stopAtFirst) {
      answer.ruled = false;
      break;
    }
    answer.nonRuledFaces.Append(face);
  }
  if (!stopAtFirst) answer.ruled = answer.nonRuledFaces.IsEmpty();
  if (stopAtFirst && answer.ruled) {
    if (Level() > TearingAnalysisLevel) {
      QRVListPtrQRVCell tearing;
      FindTearingEdges(body, answer.shell, tearing);
      if (!tearing.IsEmpty()) answer.ruled = false;
    }
    if (HasConstraintEdges()) answer.ruled = false;
  }
  return answer;
}

// The exact unfolder refuses at its creation a shell that it cannot lay flat in one piece, naming the
// edges across which it would fall apart.
void l_QRVZLPTopShellUnfold::FindTearingEdges(QRVBody* body, QRVShell* shell, QRVListPtrQRVCell& edges) {
  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  try {
    std::unique_ptr<QRVTopShellUnfold> probe(
        QRVCreateTopShellUnfold(GetFactory(), &topData, body, shell, nullptr, 0));
  } catch (const QRVException& thrown) {
    const auto* refusal = dynamic_cast<const QRVTopOpInError*>(thrown.Error());
    if (!refusal) return;
    QRVList<const QRVTopDiagnosis*> diagnoses;
    refusal->GetDiagnosisList(diagnoses);
    for (const QRVTopDiagnosis* diagnosis : diagnoses) {
      if (diagnosis->GetKey() != QRVString(TearingKey)) continue;
      for (const QRVBaseUnknown_var& location : diagnosis->GetLocationBodies())
        if (const auto* place = dynamic_cast<const QRVBody*>(location.Get()))
          edges.Append(place->GetAllCells(1));
    }
    edges.RemoveDuplicates();
  }
}

unsigned char l_QRVZLPTopShellUnfold::IsRuledShell() {
  QRVBody* body = _inputBody;
  if (!body) {
    const QRVListPtrQRVBody inputs = GetInputBodies();
    if (!inputs.IsEmpty()) body = inputs[1];
  }
  bool ruled = false;
  const HRESULT code = QRVProtect(
      [&] {
        ruled = AnalyseRuledShell(body, true).ruled;
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) QRVError::QRVCleanLastError();
  return SUCCEEDED(code) && ruled ? 1 : 0;
}

void l_QRVZLPTopShellUnfold::Unfold(QRVKBWJournalList& localJournal) {
  if (!_workingBody || !_shell) ThrowMissing(QRV_HERE);
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData topData(GetSoftwareConfiguration(), journal.get());
  const short level = Level();
  const HRESULT code = QRVProtect(
      [&] {
        _unfolder.reset();
        _distortionComputed = 0;
        if (!_useFreeForm) {
          _unfolder.reset(QRVCreateTopShellUnfold(GetFactory(), &topData, _workingBody, _shell, nullptr, 0));
          _distortionRequested = 0;
        } else {
          _unfolder.reset(QRVCreateTopFrFShellUnfold(GetFactory(), &topData, _workingBody, nullptr));
        }
        _unfolder->SetOption(LayoutOption);
        _unfolder->SetOption(true, PairedOption);
        if (_useFreeForm && level >= ExtraOptionLevel) _unfolder->SetExtraOption();

        const int constraints = !_edgesToFix.IsEmpty() ? _edgesToFix.Size() : _edgesToMove.Size();
        if (constraints == 0 && _workingVertex && _workingEdge && _workingFace)
          _unfolder->SetInitialLocation(_workingVertex, _workingEdge, _workingFace);

        QRVListPtrQRVEdge tears, candidates, others;
        for (QRVCell* edge : _workingTearEdges)
          if (auto* asEdge = dynamic_cast<QRVEdge*>(edge)) tears.Append(asEdge);
        _unfolder->SetTearEdges(tears, candidates, others);
        _candidatesToTear = candidates.Size();

        QRVListPtrQRVCell fixedEdges;
        for (QRVCell* edge : _edgesToFix) fixedEdges.Append(LastEdgesOf(edge, localJournal));

        if (constraints >= 1 && HasConstraintEdges())
          if (const HRESULT set = SetConstraints(fixedEdges, localJournal); FAILED(set)) return set;
        if (_targetPlane) _unfolder->SetTargetPlane(*_targetPlane);

        // A failed unfolder passes its failure on, with the error it names.
        if (const int ran = _unfolder->Run(); FAILED(ran)) return static_cast<HRESULT>(ran);
        if (_distortionRequested) {
          int type = _distortionType;
          if (_unfolder->GetDistortion(&type, &_distortion[0], &_distortion[1], &_distortion[2]) == 0)
            _distortionComputed = 1;
        }
        SetResult(_unfolder->GetResult());
        if (_workingTearEdges.IsEmpty()) {
          CollectTornEdges(*journal);
          _workingTearEdges.RemoveDuplicates();
        }
        if (_useFreeForm || _freeForm) RewriteJournal(*journal);
        return S_OK;
      },
      QRV_HERE);
  localJournal.InsertJournal(journal.release());
  if (FAILED(code)) Rethrow(code, QRV_HERE);
}

// The last edges that an edge of the input leads to through the journal of the cuts.
QRVListPtrQRVCell l_QRVZLPTopShellUnfold::LastEdgesOf(QRVCell* edge, const QRVKBWJournalList& journal) const {
  QRVListPtrQRVCell edges;
  if (!edge) return edges;
  QRVListPtrQRVGeometry lasts;
  journal.FindLasts(edge, lasts);
  for (QRVGeometry* last : lasts)
    if (auto* cell = dynamic_cast<QRVCell*>(last); cell && cell->GetDimension() == 1) edges.Append(cell);
  return edges;
}

namespace {

// Whether the journal carries the edge whole onto one image: an edge the unfolder kept has its own
// modification, an opened one has none.
bool IsKeptWhole(QRVCell* edge, const QRVKBWJournalList& journal) {
  QRVListPtrQRVKBWJournal reports;
  journal.SearchReportsAbout(edge, reports);
  for (QRVKBWJournal* report : reports)
    if (const QRVKBWJournalItem* item = report->CastToReportItem();
        item && item->GetType() == QRVKBWJournal::Modification && item->GetFirstObjs().Contains(edge))
      return true;
  return false;
}

}  // namespace

// An edge that the unfolder opened comes back as the creation of its two images from the two faces it
// joined. Of the edges those two faces share, the tears are those the journal does not keep whole: two
// faces of a tube meet along two rulings, of which the unfolder opens one.
void l_QRVZLPTopShellUnfold::CollectTornEdges(const QRVKBWJournalList& journal) {
  CollectTornEdges(journal, journal);
}

void l_QRVZLPTopShellUnfold::CollectTornEdges(const QRVKBWJournalList& level,
                                              const QRVKBWJournalList& journal) {
  for (QRVKBWJournal* entry = level.Next(); entry; entry = level.Next(entry)) {
    if (QRVKBWJournalList* nested = entry->CastToReportList()) {
      CollectTornEdges(*nested, journal);
      continue;
    }
    const QRVKBWJournalItem* item = entry->CastToReportItem();
    if (!item || item->GetType() != QRVKBWJournal::Creation || item->GetLastObjs().IsEmpty()) continue;
    bool allEdges = true;
    for (QRVGeometry* last : item->GetLastObjs())
      allEdges = allEdges && last && last->IsATypeOf(QRVTypeCode::Edge);
    if (!allEdges) continue;
    QRVListPtrQRVCell faces;
    for (QRVGeometry* first : item->GetFirstObjs())
      if (first && first->IsATypeOf(QRVTypeCode::Face)) faces.Append(static_cast<QRVCell*>(first));
    if (faces.Size() != 2) continue;
    for (QRVCell* common : QRVCell::GetCommonCells(faces[1], faces[2], 1))
      if (!IsKeptWhole(common, journal)) _workingTearEdges.Append(common);
  }
}

// The free-form unfolder's creations become modifications, so that the flat cells keep the labels of the
// folded ones, and the deletions of those cells are withdrawn.
void l_QRVZLPTopShellUnfold::RewriteJournal(QRVKBWJournalList& journal) const {
  QRVListPtrQRVGeometry created;
  std::vector<QRVKBWJournalItem*> deletions;
  const std::function<void(QRVKBWJournalList&)> walk = [&](QRVKBWJournalList& list) {
    for (QRVKBWJournal* entry = list.Next(); entry; entry = list.Next(entry)) {
      if (QRVKBWJournalList* nested = entry->CastToReportList()) {
        walk(*nested);
        continue;
      }
      QRVKBWJournalItem* item = entry->CastToReportItem();
      if (!item) continue;
      if (item->GetType() == QRVKBWJournal::Creation) {
        item->ChangeType(QRVKBWJournal::Modification);
        created.Append(item->GetFirstObjs());
        item->SetAssociatedInfo(nullptr);
      } else if (item->GetType() == QRVKBWJournal::Deletion) {
        deletions.push_back(item);
      }
    }
  };
  walk(journal);
  for (QRVKBWJournalItem* deletion : deletions) {
    const QRVListPtrQRVGeometry& deleted = deletion->GetFirstObjs();
    if (!deleted.IsEmpty() && created.Contains(deleted[1])) deletion->SetActiveMode(0);
  }
}

int l_QRVZLPTopShellUnfold::GetUnfolderResultA(int item, double& value) {
  return _unfolder ? _unfolder->GetResultQueryA(item, value) : 1;
}
int l_QRVZLPTopShellUnfold::GetUnfolderResultB(int item, double& first, double& second) {
  return _unfolder ? _unfolder->GetResultQueryB(item, first, second, nullptr) : 1;
}
int l_QRVZLPTopShellUnfold::GetUnfolderResultC(int item, int& count, double& value) {
  return _unfolder ? _unfolder->GetResultQueryC(item, count, value, nullptr) : 1;
}
