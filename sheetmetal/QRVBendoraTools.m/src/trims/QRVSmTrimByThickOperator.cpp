// The compute step of the trim by thickness: the body to thick, cleaned of its useless edges on request,
// goes with its faces to offset, oriented shells and edges to the host's trim, whose result is post-treated
// and whose thick faces are handed to the base for marking.
#include "QRVSmTrimByThickOperator.h"

#include <memory>

#include "QRVEnv.h"
#include "QRVSmThickFaces.h"
#include "QRVZLPManageUnfoldData.h"
#include "sheet/QRVTrimByThick.h"
#include "sheet/QRVZLPTopExtract.h"

namespace {

// Levels at which the trim's cutting edges are added to the journal items of split faces.
constexpr short firstEdgesOnJournalLevel = 217, lastEdgesOnJournalLevel = 220;
// The level from which the healing options reach the host's trim.
constexpr short lastLevelWithoutHealing = 138;
constexpr QRVKBWJournalRequest thickFacesRequest = 4;

// The host finishes modes 1 to 3 itself; modes 12 and 13 are finished by the post-treatment, 13 on the
// merges of mode 1.
short HostSimplifyMode(QRVSmTrimByThickSimplifyMode mode) {
  switch (mode) {
    case QRVSmSimplifySkinFaces:
    case QRVSmSimplifyAllFaces:
    case QRVSmSimplifyAllFacesAndVertices:
      return mode;
    case QRVSmSimplifyAllSkinFaces:
      return QRVSmSimplifySkinFaces;
    // Mode 12 lands here, so the host merges nothing and the post-treatment does all of it. An
    // unknown value is treated the same way.
    default:
      return QRVSmNoSimplify;
  }
}

}  // namespace

// The faces found by one trim. Bottoms and tops belong together and are filled in step when they
// come from the host's mappings; the single lists are filled only by the sorter in
// GetThickFacesAfterRun.
struct QRVSmTrimByThickOperator::ThickFaces {
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  void RemoveAll() {
    bottoms.RemoveAll(), tops.RemoveAll(), singleBottoms.RemoveAll(), singleTops.RemoveAll();
  }
};

QRVSmTrimByThickOperator::QRVSmTrimByThickOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmRootTrimOperator(factory, topData) {
  SetOperatorId("QRVSmTrimByThickOperator");
}

// The body to trim goes to the base and is read back through GetBodyToTrim. Entry k of
// shellOrientations belongs to entry k of shells, and RunHostTrim applies the orientations only
// when both lists have the same size.
QRVSmTrimByThickOperator::QRVSmTrimByThickOperator(QRVGeoFactory* factory, QRVTopData& topData,
                                                   QRVBody* bodyToThick, QRVBody* bodyToTrim,
                                                   QRVBody* support, const ThickOrientation& orientation,
                                                   const QRVListPtrQRVShell& shells,
                                                   const QRVRawCollint& shellOrientations, double offset1,
                                                   double offset2)
    : QRVSmRootTrimOperator(factory, topData, bodyToTrim),
      _bodyToThick(bodyToThick),
      _support(support),
      _offset1(offset1),
      _offset2(offset2),
      _shells(shells),
      _shellOrientations(shellOrientations),
      _orientation(orientation) {
  SetOperatorId("QRVSmTrimByThickOperator");
}

// The operator owns the edge records made by its setters. Other lists, such as the one CreateThick
// passes on, only borrow the pointers and must not delete them.
QRVSmTrimByThickOperator::~QRVSmTrimByThickOperator() {
  for (QRVSmSplittingEdge* edge : _splittingEdges) delete edge;
  for (QRVSmDisconnectingEdge* edge : _disconnectingEdges) delete edge;
}

// Replaces the caller's lists. There is something to return only after a failed host trim, as
// CreateTrimByThick collects the cells on that path alone.
void QRVSmTrimByThickOperator::GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  cells = _trickyToThick;
  codes = _trickyToThickCodes;
}

void QRVSmTrimByThickOperator::GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  cells = _trickyToTrim;
  codes = _trickyToTrimCodes;
}

void QRVSmTrimByThickOperator::SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, const short& side,
                                                       const short& sharpLyingOn) {
  _splittingEdges.Append(new QRVSmSplittingEdge(edge, side, shell, sharpLyingOn));
}

// A single record also changes how the thick faces are found: GetThickFacesAfterRun then reads the
// host's mappings instead of using the sorter.
void QRVSmTrimByThickOperator::SetDisconnectingEdge(
    QRVEdge* edge, QRVShell* shell, const QRVKBWJournal::Type& leftType, QRVKBWJournalInfo* leftInfo,
    const QRVKBWJournal::Type& rightType, QRVKBWJournalInfo* rightInfo, const short& deleteInfosAfterUse) {
  _disconnectingEdges.Append(
      new QRVSmDisconnectingEdge(edge, leftType, leftInfo, rightType, rightInfo, shell, deleteInfosAfterUse));
}

// The two lists are read by the same index in RunHostTrim, so both must grow on every call, even
// for a null surface.
void QRVSmTrimByThickOperator::SetSpecSideSurface(QRVEdge* edge, QRVSurface* surface) {
  _sideEdges.Append(edge);
  _sideSurfaces.Append(surface);
}

// Pairs the lists by position, counting from 1, and stops at the end of the shorter one: 3 edges
// and 2 faces set 2 pairs and still return S_OK.
HRESULT QRVSmTrimByThickOperator::SetSideEdgesToOperator(QRVTrimByThick* op, const QRVListPtrQRVEdge& edges,
                                                         const QRVListPtrQRVFace& faces) const {
  if (!op) return E_FAIL;
  for (int k = 1; k <= edges.Size() && k <= faces.Size(); ++k) op->SetSideFaceFromEdge(edges[k], faces[k]);
  return S_OK;
}

// The list is rebuilt by CreateThick, so it describes the latest run and is meant to be read after
// it.
HRESULT QRVSmTrimByThickOperator::GetInputCuttingEdges(QRVListPtrQRVCell& edges) const {
  edges = _inputCuttingEdges;
  return S_OK;
}

void QRVSmTrimByThickOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_support, Referred);
  AddInputObject(_bodyToThick, Referred);
  // A null surface is a legal entry that only keeps the lists in step, so it is not declared as an
  // input.
  for (QRVSurface* surface : _sideSurfaces)
    if (surface) AddInputObject(surface, Referred);
  AddInputTransformations(_bodyToThick);
  QRVSmRootTrimOperator::RequireDefinitionOfInputAndOutputObjects();
}

// Depends on the faces CreateThick handed to the base, so it has to come after a successful trim.
// The call fills four lists, but only the bottoms and the two single lists are passed on; the
// paired tops are not.
HRESULT QRVSmTrimByThickOperator::SetShapeUnfoldAttributes(QRVKBWJournalList* journal,
                                                           QRVBody* result) const {
  if (!_bodyToThick) return E_FAIL;
  QRVListPtrQRVFace bottoms, tops, singleBottoms, singleTops;
  GetBottomTopLinkedFacesFromShape(bottoms, tops, singleBottoms, singleTops);
  QRVList<QRVCell*> cells;
  for (const QRVListPtrQRVFace* list : {&bottoms, &singleBottoms, &singleTops})
    for (QRVFace* face : *list) cells.Append(face);
  return QRVZLPManageUnfoldData::ReportUnfoldData(journal, _bodyToThick, result, &cells);
}

// Appends to the list without emptying it, and adds nothing for a null body. The records stay
// owned by the operator.
void QRVSmTrimByThickOperator::GetOnlyEdgesInBody(QRVBody* body, QRVListPtrQRVSmSplittingEdge& edges) const {
  for (QRVSmSplittingEdge* edge : _splittingEdges)
    if (body && body->Contains(edge->GetEdge())) edges.Append(edge);
}

// Runs in three steps: choose the body and splitting edges, trim, then hand the thick faces to the
// base. The result may be a null pointer if the caller does not want the body.
HRESULT QRVSmTrimByThickOperator::CreateThick(const QRVTopData& topData, QRVBody** result) {
  if (result) *result = nullptr;
  QRVBody* bodyToThick = _bodyToThick;
  QRVListPtrQRVSmSplittingEdge splitting;
  HRESULT status = S_OK;
  if (_removeUselessEdges) {
    QRVBody* cleaned = nullptr;
    status = RemoveUselessEdges(cleaned);
    if (SUCCEEDED(status)) {
      _cleanedBodyToThick = cleaned;
      AddGarbageBody(cleaned, "RemoveEdgesBody");
      bodyToThick = cleaned;
      // Splitting edges that the extraction removed must not reach the host, which is given the
      // cleaned body. If 3 edges were set and one is gone, 2 are passed on.
      GetOnlyEdgesInBody(cleaned, splitting);
    }
  } else {
    splitting = _splittingEdges;
  }
  // Emptied first so that a second run does not add to the first. The list is filled before the
  // status is tested, so after a failed cleaning it still holds the disconnecting edges, but no
  // splitting edges.
  _inputCuttingEdges.RemoveAll();
  for (QRVSmSplittingEdge* edge : splitting) _inputCuttingEdges.Append(edge->GetEdge());
  for (QRVSmDisconnectingEdge* edge : _disconnectingEdges) {
    QRVEdge* cell = nullptr;
    edge->GetEdge(cell);
    _inputCuttingEdges.Append(cell);
  }
  if (FAILED(status)) return status;

  ThickFaces faces;
  QRVBody* body = nullptr;
  status = CreateTrimByThick(topData, bodyToThick, splitting, faces, body);
  if (SUCCEEDED(status)) {
    AppendBottomTopLinkedFaces(faces.bottoms, faces.tops, faces.singleBottoms, faces.singleTops);
    const short level = GetConfigLevel();
    // Both ends count: levels 217 and 220 set the flag, 216 and 221 leave it as it was.
    if (level >= firstEdgesOnJournalLevel && level <= lastEdgesOnJournalLevel) SetAddEdgesOnJournal(1);
  }
  if (result) *result = body;
  return status;
}

// The extraction keeps of the body to thick its shells and the wire edges that lie on the support or on
// an edge between two of its faces: the others would cut nothing.
HRESULT QRVSmTrimByThickOperator::RemoveUselessEdges(QRVBody*& cleaned) {
  cleaned = nullptr;
  return QRVProtect(
      [&] {
        // The extraction writes to a temporary journal, which keeps its entries out of the trim's.
        // The journal is declared first so that it outlives the top data and the extractor built
        // on it.
        QRVKBWJournalList journal(GetSoftwareConfiguration());
        QRVTopData topData(GetSoftwareConfiguration(), &journal);
        const std::unique_ptr<QRVZLPTopExtract> extract(
            QRVCreateZLPTopExtract(GetFactory(), topData, _support));
        if (!extract) return E_FAIL;
        extract->SetBody(_bodyToThick, 0, 0);
        extract->Run();
        cleaned = extract->GetUsefulWires();
        // An extraction that gives no body counts as a failure, so CreateThick stops instead of
        // trimming with a null body.
        return cleaned ? S_OK : E_FAIL;
      },
      __FILE__, __LINE__);
}

// Runs the host under protection, then reads from the host object either the thick faces or, on
// failure, the cells that caused trouble. Both outputs are emptied first, so an early return
// leaves nothing from an earlier call.
HRESULT QRVSmTrimByThickOperator::CreateTrimByThick(const QRVTopData& topData, QRVBody* bodyToThick,
                                                    const QRVListPtrQRVSmSplittingEdge& splitting,
                                                    ThickFaces& faces, QRVBody*& result) {
  faces.RemoveAll();
  result = nullptr;
  QRVBody* bodyToTrim = GetBodyToTrim();
  if (!bodyToThick || !bodyToTrim) return E_FAIL;

  // Declared outside the protected call and passed by reference, so that the host object can still
  // be questioned when the run fails halfway.
  QRVTrimByThick* op = nullptr;
  QRVListPtrQRVFace toOffset;
  const HRESULT status = QRVProtect(
      [&] {
        return RunHostTrim(topData, bodyToThick, splitting, HostSimplifyMode(_simplifyMode), op, toOffset,
                           result);
      },
      __FILE__, __LINE__);
  // Ownership can be taken only now, because RunHostTrim sets the pointer. The object is deleted
  // on return, after the mappings or tricky cells have been read.
  const std::unique_ptr<QRVTrimByThick> owned(op);
  if (SUCCEEDED(status)) {
    // The returned status is not used: a trim whose thick faces cannot all be found still
    // succeeds, with the faces that were found.
    GetThickFacesAfterRun(bodyToThick, result, topData.GetJournal(), op, toOffset, faces);
  } else if (op) {
    QRVListPtrQRVCell cells;
    QRVRawCollint codes;
    op->GetTrickyCellsToThick(cells, codes);
    // Cells and codes are added together to keep them in step. These lists are not emptied between
    // runs, so repeated failures add up.
    _trickyToThick.Append(cells), _trickyToThickCodes.Append(codes);
    op->GetTrickyCellsToTrim(cells, codes);
    _trickyToTrim.Append(cells), _trickyToTrimCodes.Append(codes);
  }
  return status;
}

// Creates the host's trim, gives it all its settings, runs it and post-treats the result. The
// settings must come before Run and the result after it. The caller owns op, including when this
// call is left early.
HRESULT QRVSmTrimByThickOperator::RunHostTrim(const QRVTopData& topData, QRVBody* bodyToThick,
                                              const QRVListPtrQRVSmSplittingEdge& splitting, short mode,
                                              QRVTrimByThick*& op, QRVListPtrQRVFace& toOffset,
                                              QRVBody*& result) {
  QRVBody* bodyToTrim = GetBodyToTrim();
  QRVListPtrQRVEdge sideEdges;
  QRVListPtrQRVFace sideFaces;
  const HRESULT sides = GetSideFaces(bodyToThick, bodyToTrim, toOffset, sideEdges, sideFaces);
  if (FAILED(sides)) return sides;

  QRVBody* support = _support;
  QRVBody* expanded = nullptr;
  CreateExpendedBodySupport(_support, bodyToTrim, toOffset, expanded);
  // Works on a copy, because the original list is needed below to find the position of a splitting
  // edge's shell.
  QRVListPtrQRVShell shells = _shells;
  if (expanded) {
    AddGarbageBody(expanded, "Expended Body Support");
    // Without an expanded body the original support and its shells are used as they are.
    support = expanded;
    GetExpendedShellsList(expanded, shells);
  }

  const QRVTopData copy(topData);
  op = QRVCreateTrimByThick(&copy, bodyToThick, bodyToTrim, support, _offset1, _offset2);
  if (!op) return sides;
  SetOffsetFacesToOperator(op, toOffset);
  SetSideEdgesToOperator(op, sideEdges, sideFaces);
  // Coefficients are matched by position, so with lists of different sizes none is set rather than
  // some on the wrong shell.
  if (shells.Size() == _shellOrientations.Size())
    for (int k = 1; k <= shells.Size(); ++k)
      op->SetCoefOriForShellSupport(shells[k], static_cast<short>(_shellOrientations[k]));
  // One orientation serves the whole body to thick. Its domains can also be wires, which the cast
  // filters out.
  for (QRVDomain* domain : bodyToThick->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) op->SetCoefOriForShellToThick(shell, _orientation);
  for (QRVSmSplittingEdge* edge : splitting) {
    auto* shell = static_cast<QRVShell*>(edge->GetShell());
    // A splitting edge was recorded with a shell of the original support, so it is moved to the
    // shell at the same position in the expanded one: the second of _shells becomes shells[2].
    // Locate gives 0 for a shell that is not in the list, and then the recorded pointer is kept.
    if (const int position = expanded ? _shells.Locate(shell) : 0) shell = shells[position];
    op->SetSideForSplittingEdge(edge->GetEdge(), shell, static_cast<short>(edge->GetSide()),
                                edge->GetSharpLyingOn());
  }
  for (int k = 1; k <= _sideEdges.Size(); ++k) op->SetSpecSideSurface(_sideEdges[k], _sideSurfaces[k]);
  for (QRVSmDisconnectingEdge* edge : _disconnectingEdges) {
    QRVEdge* cell = nullptr;
    QRVShell* shell = nullptr;
    QRVKBWJournal::Type leftType{}, rightType{};
    QRVKBWJournalInfo *leftInfo = nullptr, *rightInfo = nullptr;
    short deleteInfos = 0;
    edge->GetEdge(cell), edge->GetShell(shell), edge->GetLeftOrder(leftType, leftInfo);
    edge->GetRightOrder(rightType, rightInfo), edge->GetDeleteKBWJournalInfoAfterUse(deleteInfos);
    op->SetDisconnectingEdge(cell, shell, leftType, leftInfo, rightType, rightInfo, deleteInfos);
  }
  // Level 138 still leaves healing untouched and 139 is the first to set it. The tolerance is
  // passed only when a healing mode is on.
  if (GetConfigLevel() > lastLevelWithoutHealing) {
    op->SetG1HealingMode(_g1Healing);
    if (_g1Healing) op->SetG1HealingTolerance(_g1HealingTolerance);
  }
  op->SetSimplifyAroundBorderLyingOn(mode);
  if (QRVZLPPreview::IsActivePreviewMode()) op->SetFreezeMode(QRVBodyFreezeOff);
  op->Run();
  result = op->GetResult();

  QRVBody* treated = nullptr;
  // Needs the host's finished result. It completes the modes that HostSimplifyMode held back, and
  // a null treated body means that the host's result stands.
  RunPostTreatment(topData, bodyToTrim, bodyToThick, result, treated);
  if (treated) {
    // Registered before result is overwritten, as this is the last place that still holds the
    // pointer to the untreated body.
    AddGarbageBody(result, "Result Body Before PT");
    result = treated;
  }
  return sides;
}

// Finds the faces in one of two ways: a sorter working from the journal when there are no
// disconnecting edges, otherwise the mappings kept by the host object. The journal must be the one
// the trim ran with.
HRESULT QRVSmTrimByThickOperator::GetThickFacesAfterRun(QRVBody* bodyToThick, QRVBody* result,
                                                        QRVKBWJournalList* journal, QRVTrimByThick* op,
                                                        const QRVListPtrQRVFace& toOffset,
                                                        ThickFaces& faces) {
  faces.RemoveAll();
  if (!bodyToThick || !result) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        if (_disconnectingEdges.IsEmpty()) {
          QRVSmThickFaces sorter(QRVSmThickFacesTrimByThick, GetReportTransformation());
          sorter.SetRequestMode(thickFacesRequest);
          return sorter.FindThickFaces(bodyToThick, journal, faces.bottoms, faces.tops, faces.singleBottoms,
                                       faces.singleTops, _shapeTransformationReport, _shapeTransfoDetachment);
        }
        if (!op) return E_FAIL;
        HRESULT status = S_OK;
        // A face that cannot be paired does not stop the loop: the others are still collected and
        // the failure is reported at the end.
        for (QRVFace* face : toOffset) {
          QRVListPtrQRVFace bottoms, tops;
          op->GetOffsetMappings(face, bottoms, tops);
          // The mapping must give at least one bottom and as many tops. A face with 2 bottoms and
          // 1 top is left out altogether, since adding it would shift every later pair.
          if (!bottoms.IsEmpty() && bottoms.Size() == tops.Size())
            faces.bottoms.Append(bottoms), faces.tops.Append(tops);
          else
            status = E_FAIL;
        }
        return status;
      },
      __FILE__, __LINE__);
}
