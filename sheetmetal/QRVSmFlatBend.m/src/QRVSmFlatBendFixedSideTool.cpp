/*
 * Finds the direction, in the support face and across a bend axis, that points to the part of the
 * sheet holding the fixed point. ComputeFixedSideDirection gets the fixed point onto the support,
 * through BringFixedPointOver when it was given in the other view, and then runs the tool object
 * on it. SetInputs must succeed before ComputeDirection, which lays and extends the axes, cuts the
 * support with them, picks the piece under the fixed point and reads the direction off that
 * piece's edge along an axis. The cut leaves its journal in the tool, and the search for that edge
 * depends on it. Bodies made on the way sit in owners, so that early returns need no clean-up of
 * their own.
 */
#include "QRVSmFlatBendFixedSideTool.h"

#include <vector>

#include "QRVBendoraJournalTools.h"
#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVHybDisconnect.h"
#include "QRVISmFlatBend.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVTopAssemble.h"
#include "QRVTopExtrapolWire.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendFixedSideTool";
// The orientation of a cell that no domain has given yet.
constexpr short Undetermined = 2;

// Takes the first edge in the body's own cell order, and gives null for a null body or one without
// edges. Callers use that edge to stand for the whole axis.
QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// The cells of the body that the cell bounds, one dimension up.
QRVListPtrQRVCell CellsAbove(const QRVBody* body, const QRVCell* cell) {
  QRVListPtrQRVCell cells;
  if (!body || !cell) return cells;
  // The same cell can come back more than once, for example when the cell bounds it on two sides,
  // so duplicates are dropped. Callers rely on this when they compare the size with 1.
  for (const QRVCellAbove& above : cell->GetCellsAbove(body))
    if (!cells.Contains(above.cell)) cells.Append(above.cell);
  return cells;
}

// The two extremity vertices of the first domain of a wire body, when it has exactly two.
bool ExtremitiesOf(const QRVBody* body, QRVVertex*& first, QRVVertex*& second) {
  // Both outputs are cleared first, so a false return never leaves an old vertex behind.
  first = second = nullptr;
  if (!body || body->GetDomains().IsEmpty()) return false;
  QRVList<QRVVertex*> ends;
  for (QRVCell* cell : body->GetDomain(1)->GetAllCells(0))
    if (auto* vertex = dynamic_cast<QRVVertex*>(cell); vertex && vertex->IsBorder(body)) ends.Append(vertex);
  // A closed wire has no border vertex and a branched one has more than two, so both are refused
  // here. Lists count from 1, hence ends[1] and ends[2].
  if (ends.Size() != 2) return false;
  first = ends[1];
  second = ends[2];
  return true;
}

// A unit vector, or the first axis for a null one.
QRVMathDirection UnitOr(const QRVMathVector& vector) {
  // The squared length is tested so that a null vector is never divided by zero and an exact unit
  // vector is kept without rounding. For (3, 0, 4) it is 25, the length is 5 and the result is
  // (0.6, 0, 0.8).
  const double squared = vector * vector;
  if (squared == 0) return QRVMathDirection(1, 0, 0);
  if (squared == 1) return QRVMathDirection(vector);
  return QRVMathDirection(vector / std::sqrt(squared));
}

// A null cell, a cell that is not a face and a face whose type can't be read all give false, so a
// caller may cast the cell to a face after a true answer.
bool IsTopOrBottomFace(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) &&
         (type == QRVSmBottomFace || type == QRVSmTopFace);
}

}  // namespace

QRVSmFlatBendFixedSideTool::QRVSmFlatBendFixedSideTool(const QRVGeoFactory_var& factory)
    : _GeoFactory(factory),
      _DebugSaver(std::make_unique<QRVSmSaveNKBW>("QRVSmFlatBendFixedSideTool", true, false)) {}

// Removes the axis copies made by SetInputs and the laid or extended axes that ComputeDirection
// handed over. The support and the fixed body belong to the caller and are left alone.
QRVSmFlatBendFixedSideTool::~QRVSmFlatBendFixedSideTool() {
  for (QRVBody* body : _AxisBodies) Remove(body);
  for (QRVBody* body : _ExtendedAxes) Remove(body);
}

void QRVSmFlatBendFixedSideTool::Remove(QRVBody* body) {
  if (body && _GeoFactory) _GeoFactory->Remove(body);
}

HRESULT QRVSmFlatBendFixedSideTool::SetInputs(const QRVISpecObject_var& feature, const QRVBody_var& support,
                                              const QRVListPtrQRVBody& axes, const QRVBody_var& fixed) {
  _Feature = feature;
  if (!_Feature || !_GeoFactory) return E_FAIL;
  // The stored value is required by the call but not used; what counts is the configuration, which
  // the later operators are all built with.
  int stored = 0;
  QRVBendoraTools::GetConfiguration(_Feature, _Configuration, stored);
  if (!_Configuration) return E_FAIL;
  _hSupport = support;
  _hFixedPointBody = fixed;
  // At least one axis is needed, since without a cut there are no two sides to choose between.
  if (!_hSupport || !_hFixedPointBody || axes.IsEmpty()) return E_FAIL;
  for (QRVBody* axis : axes) {
    if (!axis) continue;
    // Each domain becomes a body of its own because an axis is later laid and extended as one wire
    // with two ends. An axis of three domains gives three entries in _AxisBodies. Null axes are
    // skipped, and if nothing is left the failure comes from SplitSupportByAxes, which refuses an
    // empty list.
    for (QRVDomain* domain : axis->GetDomains()) {
      QRVBody* copy = _GeoFactory->CreateBody();
      copy->AddDomain(*domain);
      copy->Completed();
      _AxisBodies.Append(copy);
    }
  }
  return S_OK;
}

HRESULT QRVSmFlatBendFixedSideTool::ComputeDirection(QRVMathDirection& direction) {
  if (!_hSupport || !_hFixedPointBody || !_GeoFactory) return E_FAIL;
  for (QRVBody* axis : _AxisBodies) {
    QRVBody_var laid;
    QRVListPtrQRVCell faces;
    const HRESULT laidDown = ProjectOnSupport(axis, _hSupport, laid, faces);
    // The owner is set up before the result is tested, so a body that was laid without any support
    // face under it is covered on the failing return too.
    QRVSmOwnedBody owned(*_GeoFactory, laid.Get());
    if (FAILED(laidDown) || !laid || faces.IsEmpty()) return E_FAIL;
    QRVBody_var extended;
    // A failure here is not an error: it also reports an axis that needs no extension, and the
    // laid axis then goes on unchanged. On success the owner switches to the extended body.
    if (SUCCEEDED(ExtendToSupportBoundary(laid, extended)) && extended) {
      owned = QRVSmOwnedBody(*_GeoFactory, extended.Get());
      laid = extended;
    }
    // The tool keeps its extended axes until it goes.
    _ExtendedAxes.Append(owned.Release());
  }

  QRVBody_var fixedOnSupport;
  QRVListPtrQRVCell under;
  // The fixed point is first laid on the uncut support. This rejects a point with no support under
  // it before the cut is made.
  const HRESULT projected = ProjectOnSupport(_hFixedPointBody, _hSupport, fixedOnSupport, under);
  const QRVSmOwnedBody ownedFixed(*_GeoFactory, fixedOnSupport.Get());
  if (FAILED(projected) || !fixedOnSupport || under.IsEmpty()) return E_FAIL;

  QRVListPtrQRVBody pieces;
  const HRESULT split = SplitSupportByAxes(_ExtendedAxes, _hSupport, pieces);
  std::vector<QRVSmOwnedBody> ownedPieces;
  // The pieces get their owners before the status is looked at, so those of a failed split are
  // covered as well. The owners must outlive fixedPiece, face and edge, which all refer to one of
  // these pieces.
  for (QRVBody* piece : pieces) ownedPieces.emplace_back(*_GeoFactory, piece);
  // One piece means that the axes did not part the support, so no side can be told from the other.
  if (FAILED(split) || pieces.Size() < 2) return E_FAIL;
  QRVBody_var fixedPiece;
  if (FAILED(LocateFixedPiece(pieces, fixedPiece)) || !fixedPiece) return E_FAIL;
  QRVEdge_var edge;
  QRVFace_var face;
  // The same list of axes must be given here as to the split, because the journal is searched from
  // the cells of those wires.
  if (FAILED(FindAxisEdgeInPiece(fixedPiece, _ExtendedAxes, edge, face)) || !edge || !face) return E_FAIL;
  direction = QRVMathDirection(1, 0, 0);
  return ComputeDirectionFromEdge(fixedPiece, face, edge, direction);
}

HRESULT QRVSmFlatBendFixedSideTool::ProjectOnSupport(const QRVBody_var& body, const QRVBody_var& support,
                                                     QRVBody_var& projected,
                                                     QRVListPtrQRVCell& supportFaces) {
  projected = nullptr;
  if (!_GeoFactory || !body || !support) return E_FAIL;
  QRVKBWJournalList journal(_Configuration.Get());
  QRVTopData topData(_Configuration.Get(), &journal);
  const HRESULT run = QRVProtect(
      [&] {
        QRVBody_var input(body), onto(support);
        QRVSmProject project(_GeoFactory.Get(), &topData, input, onto, nullptr);
        project.SetPosageMode(1, 0);
        project.Run();
        // The body is handed out before its support faces are asked for. If that second call
        // fails, the function still returns S_OK with a body, so callers also test that
        // supportFaces is not empty.
        projected = project.GetResult();
        if (projected) project.GetSupportFaces(supportFaces, 0);
        return S_OK;
      },
      Source, __LINE__);
  // The error is cleared here because success is judged by the projected body alone, not by the
  // status of the run.
  if (FAILED(run)) QRVError::QRVCleanLastError();
  return projected ? S_OK : E_FAIL;
}

// Only an axis that ends off every cell of the support, or one along an edge that ends on single cells,
// is extended; one that already crosses the support from border to border is used as laid.
HRESULT QRVSmFlatBendFixedSideTool::ExtendToSupportBoundary(const QRVBody_var& axis, QRVBody_var& extended) {
  extended = nullptr;
  if (!_hSupport || !axis || !_GeoFactory) return E_FAIL;
  QRVEdge* first = FirstEdgeOf(axis.Get());
  if (!first) return E_FAIL;
  // A laid axis bounds no cell of the support but lies on one.
  QRVListPtrQRVCell bounded = CellsAbove(_hSupport.Get(), first);
  // An edge that belongs to the support bounds faces of it and was found above. A laid edge bounds
  // none, so the cell it lies on is used: a face when it runs across the sheet, an edge when it
  // follows a border or a fold.
  if (bounded.IsEmpty()) bounded = first->GetCarriers(_hSupport.Get());
  if (bounded.IsEmpty()) return E_FAIL;
  QRVCell* carrier = bounded[1];
  const int dimension = carrier->GetDimension();

  QRVVertex *x1 = nullptr, *x2 = nullptr;
  if (!ExtremitiesOf(axis.Get(), x1, x2)) return E_FAIL;
  // A vertex that bounds no cell of the support gives an empty list, which marks an end lying free
  // inside a face. One such end is enough for the axis to be extended.
  const QRVListPtrQRVCell a = CellsAbove(_hSupport.Get(), x1), b = CellsAbove(_hSupport.Get(), x2);
  const bool alongEdgeToSingleCells = dimension == 1 && a.Size() == 1 && b.Size() == 1;
  // With both ends on the support's own vertices the axis needs no extension, and E_FAIL tells
  // ComputeDirection to keep it as laid. The exception is an axis along a support edge whose two
  // ends bound one cell each.
  if (!a.IsEmpty() && !b.IsEmpty() && !alongEdgeToSingleCells) return E_FAIL;

  QRVListPtrQRVCell faces;
  // On an edge, the faces on its sides all go into the shell, so the wire can be prolonged over
  // any of them. On a face, that face alone is the shell.
  if (dimension == 1)
    QRVSmTopoTools::GetBoundedFaces(_hSupport, QRVCell_var(carrier), faces);
  else
    faces.Append(carrier);
  // Over the support's own faces: it goes alone.
  const QRVSmOwnedBody shellBody = QRVSmOwnedBody::Create(*_GeoFactory, QRVSmRemoval::Alone);
  QRVShell* shell = shellBody->CreateShell();
  for (QRVCell* face : faces) {
    if (shell->Contains(face)) continue;
    short sign = Undetermined;
    QRVSmTopoTools::GetOrientation(QRVCell_var(face), _hSupport, sign);
    // The faces keep the orientation they have in the support. If none was found the sign is still
    // 2 and counts as 1; only -1 reverses the face.
    shell->AddCell(*face, sign == -1 ? -1 : 1);
  }
  shellBody->AddDomain(*shell);
  shellBody->Completed();
  QRVBody_var result;
  if (FAILED(ExtrapolateWireOnShell(axis, shellBody.Get(), result)) || !result) return E_FAIL;
  extended = result;
  return S_OK;
}

HRESULT QRVSmFlatBendFixedSideTool::ExtrapolateWireOnShell(const QRVBody_var& wire, const QRVBody_var& shell,
                                                           QRVBody_var& extended) {
  extended = nullptr;
  if (!_GeoFactory || !wire || !shell) return E_FAIL;
  QRVKBWJournalList journal(_Configuration.Get());
  QRVTopData topData(_Configuration.Get(), &journal);
  QRVBody* extrapolated = nullptr;
  if (FAILED(QRVProtect(
          [&] {
            const std::unique_ptr<QRVExtrapolOpWireOnShell> extrapolation(
                QRVCreateExtrapolOpWireOnShell(_GeoFactory.Get(), &topData, wire.Get(), shell.Get()));
            if (!extrapolation) return E_FAIL;
            extrapolation->SetExtrapolOption(0);
            extrapolation->Run();
            // The result leaves the protected call through a plain pointer and gets its owner only
            // below, after the null test. Nothing may return between the two.
            extrapolated = extrapolation->GetResult();
            return S_OK;
          },
          Source, __LINE__)))
    QRVError::QRVCleanLastError();
  if (!extrapolated) return E_FAIL;
  QRVSmOwnedBody ownedExtrapolated(*_GeoFactory, extrapolated);
  if (FAILED(QRVProtect(
          [&] {
            QRVListPtrQRVBody bodies;
            // The extrapolated wire is assembled alone, to join the prolonged parts and the
            // original into one result. Both operations share the same journal and configuration.
            bodies.Append(extrapolated);
            const std::unique_ptr<QRVHybAssemble> assemble(
                QRVCreateTopAssemble(_GeoFactory.Get(), &topData, bodies));
            if (!assemble) return E_FAIL;
            assemble->Run();
            extended = assemble->GetResult();
            return S_OK;
          },
          Source, __LINE__)))
    QRVError::QRVCleanLastError();
  // An assembly that gives the wire back hands it on.
  if (extended.Get() == extrapolated) ownedExtrapolated.Release();
  return extended ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendFixedSideTool::SplitSupportByAxes(const QRVListPtrQRVBody& wires,
                                                       const QRVBody_var& support,
                                                       QRVListPtrQRVBody& pieces) {
  pieces.RemoveAll();
  if (!_GeoFactory || wires.IsEmpty() || !support) return E_FAIL;
  // A new journal is made for each split, so that FindAxisEdgeInPiece can't meet images from an
  // earlier cut. It is a member because it has to outlive this call.
  _SplitJournal = std::make_unique<QRVKBWJournalList>(_Configuration.Get());
  // The splitter takes one body of wires: the wires' domains, gathered.
  const QRVSmOwnedBody ownedGathered = QRVSmOwnedBody::Create(*_GeoFactory, QRVSmRemoval::Alone);
  QRVBody* gathered = ownedGathered.Get();
  for (QRVBody* wire : wires)
    if (wire)
      for (QRVDomain* domain : wire->GetDomains()) gathered->AddDomain(*domain);
  gathered->Completed();
  QRVTopData topData(_Configuration.Get(), _SplitJournal.get());
  if (FAILED(QRVProtect(
          [&] {
            const std::unique_ptr<QRVHybSplitByWires> split(
                QRVCreateSplitShellByWires(_GeoFactory.Get(), &topData, support.Get(), gathered));
            if (!split) return E_FAIL;
            split->Run();
            pieces.Append(split->GetResultBodies());
            return S_OK;
          },
          Source, __LINE__)))
    QRVError::QRVCleanLastError();
  // Success is judged by the pieces. A single piece passes here and is refused by
  // ComputeDirection.
  return pieces.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmFlatBendFixedSideTool::LocateFixedPiece(const QRVListPtrQRVBody& pieces, QRVBody_var& piece) {
  piece = nullptr;
  if (!_GeoFactory || pieces.IsEmpty() || !_hFixedPointBody) return E_FAIL;
  HRESULT last = E_FAIL;
  for (QRVBody* candidate : pieces) {
    if (!candidate) return E_FAIL;
    QRVBody_var projected;
    QRVListPtrQRVCell faces;
    // Each piece in turn plays the support, and the one on which the point finds a face is taken.
    // A point lying on a cut could be found on both neighbours; the first in the list then wins.
    last = ProjectOnSupport(_hFixedPointBody, candidate, projected, faces);
    const QRVSmOwnedBody owned(*_GeoFactory, projected.Get());
    if (SUCCEEDED(last) && projected && !faces.IsEmpty()) {
      piece = candidate;
      return S_OK;
    }
  }
  // A projection can succeed without a face under it, so the last status may be S_OK although no
  // piece was found. It is turned into E_FAIL.
  return FAILED(last) ? last : E_FAIL;
}

HRESULT QRVSmFlatBendFixedSideTool::FindAxisEdgeInPiece(const QRVBody_var& piece,
                                                        const QRVListPtrQRVBody& wires, QRVEdge_var& edge,
                                                        QRVFace_var& face) {
  edge = nullptr;
  face = nullptr;
  if (!_GeoFactory || !piece || !_SplitJournal) return E_FAIL;
  for (QRVBody* wire : wires) {
    if (!wire) continue;
    for (QRVCell* cell : wire->GetAllCells(1)) {
      QRVListPtrQRVCell images;
      // An axis that does not border the piece has no image in it and is passed over. With two
      // parallel axes and three pieces, the piece beyond the second axis has no image of the
      // first, so the edge comes from the second; the middle piece has both and uses the first.
      QRVBendoraJournalTools::FindLastCells(cell, _SplitJournal.get(), images, piece.Get());
      if (images.IsEmpty()) continue;
      edge = QRVEdge_var(dynamic_cast<QRVEdge*>(images[1]));
      break;
    }
    if (edge) break;
  }
  if (!edge) return E_FAIL;
  // The edge is on the border of the piece, and the first face it bounds there supplies the
  // normal.
  for (const QRVCellAbove& above : edge->GetCellsAbove(piece.Get()))
    if (auto* onFace = dynamic_cast<QRVFace*>(above.cell)) {
      face = QRVFace_var(onFace);
      break;
    }
  return face ? S_OK : E_FAIL;
}

HRESULT QRVSmFlatBendFixedSideTool::ComputeDirectionFromEdge(const QRVBody_var& piece,
                                                             const QRVFace_var& face, const QRVEdge_var& edge,
                                                             QRVMathDirection& direction) {
  if (!piece || !face || !edge) return E_FAIL;
  QRVVertex* x1 = edge->GetVertex(QRVEdge::Start);
  QRVVertex* x2 = edge->GetVertex(QRVEdge::End);
  if (!x1 || !x2) return E_FAIL;
  // The tangent is the chord from start to end vertex, which is the edge's own direction when it
  // is straight. It says nothing yet about how the face's loop runs along the edge; edgeSign adds
  // that.
  const QRVMathDirection t = UnitOr(x2->GetOwnPoint() - x1->GetOwnPoint());
  QRVSmBody tool(piece.Get(), _Configuration.Get());
  short faceSign = 1;
  tool.GetCellOrientation(face.Get(), faceSign);
  QRVMathDirection inShell(1, 0, 0);
  tool.GetNormalFaceInShell(face.Get(), inShell);
  // The shell's normal is multiplied by the face's sign, so that normal and loop direction refer
  // to the same side of the face. Leaving the sign out would turn the result round on a reversed
  // face.
  const QRVMathVector n = static_cast<double>(faceSign) * QRVMathVector(inShell);
  QRVDomain* holder = nullptr;
  // The orientation of an edge is relative to a domain, so the domain that contains it is looked
  // for first.
  for (QRVDomain* domain : piece->GetDomains())
    if (domain->GetAllCells(1).Contains(edge.Get())) {
      holder = domain;
      break;
    }
  if (!holder) return E_FAIL;
  short edgeSign = Undetermined;
  QRVSmTopoTools::GetOrientation(QRVCell_var(edge.Get()), QRVDomain_var(holder), edgeSign);
  if (edgeSign != -1) edgeSign = 1;
  // With the normal (0, 0, 1), the tangent (1, 0, 0) and the sign 1, the product is (0, 1, 0), to
  // the left of the edge and into the face. If the loop runs against the edge, the sign -1 gives
  // (0, -1, 0).
  direction = UnitOr(static_cast<double>(edgeSign) * (n ^ QRVMathVector(t)));
  return S_OK;
}

// --- the tool object's service

HRESULT QRVSmFlatBendTools::ComputeFixedSideDirection(const QRVListPtrQRVBody& axes,
                                                      QRVMathDirection& direction) {
  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!_GeoFactory || !_hFlatBend || axes.IsEmpty() || !flatBend) return E_FAIL;
  if (const HRESULT skin = GetSimplifiedExtractedSkin(); FAILED(skin)) return skin;
  QRVISpecObject_var fixedPoint;
  flatBend->GetFixedPoint(fixedPoint);
  // The body of an earlier call is dropped first, so that a fixed point without a body fails below
  // instead of using the old one.
  _hFixedBody = nullptr;
  if (fixedPoint) QRVBendoraTools::GetBodyFromSpec(fixedPoint, _hFixedBody);
  if (!_hFixedBody) return E_FAIL;
  QRVBody_var fixedOnSupport = _hFixedBody;
  QRVBody_var broughtOver;
  if (!_IsComputingView && FAILED(BringFixedPointOver(axes, broughtOver))) return E_FAIL;
  // While the view is being computed broughtOver stays null and the feature's own fixed body is
  // used, which this function does not own. Only a body made by BringFixedPointOver comes under an
  // owner.
  const QRVSmOwnedBody ownedOver(*_GeoFactory, broughtOver.Get());
  if (!_IsComputingView) fixedOnSupport = broughtOver;
  // Axes posed on the face opposite their sketch leave the fixed point one thickness off the support:
  // it is brought down onto it as the axes were.
  QRVBody_var broughtDown;
  QRVSmOwnedBody ownedDown;
  // A point that was brought over already lies on the support, so this second projection is for
  // the other case alone.
  if (_PoseOnOppositeFace && !broughtOver) {
    QRVListPtrQRVCell cells;
    const HRESULT projected = ProjectOnSupportBody(_hFixedBody, _hSupportBody, broughtDown, cells);
    ownedDown = QRVSmOwnedBody(*_GeoFactory, broughtDown.Get());
    if (FAILED(projected) || !broughtDown || cells.IsEmpty()) return E_FAIL;
    fixedOnSupport = broughtDown;
  }
  HRESULT status = E_FAIL;
  {
    // The block ends the tool, and with it its axis bodies, before the owners above let go of the
    // fixed body the tool refers to.
    QRVSmFlatBendFixedSideTool tool(_GeoFactory);
    if (SUCCEEDED(tool.SetInputs(_hFlatBend, _hSupportBody, axes, fixedOnSupport)) &&
        SUCCEEDED(tool.ComputeDirection(direction)))
      status = S_OK;
  }
  return status;
}

// The fixed point is given in the other view: it is laid on that view's sheet, carried through the map of
// the face under it, and brought down the support's normal onto the support.
HRESULT QRVSmFlatBendTools::BringFixedPointOver(const QRVListPtrQRVBody& axes, QRVBody_var& point) {
  point = nullptr;
  QRVBody_var laid;
  QRVListPtrQRVCell cells;
  const HRESULT laidDown = ProjectOnSupportBody(_hFixedBody, _hFPBody, laid, cells);
  const QRVSmOwnedBody ownedLaid(*_GeoFactory, laid.Get());
  if (FAILED(laidDown) || !laid || cells.IsEmpty()) return E_FAIL;
  QRVFace* face = nullptr;
  // The point can touch several cells, for example on an edge between the skin and the thickness.
  // A top or bottom face is wanted, as the map is looked up by that face.
  for (QRVCell* cell : cells)
    if (IsTopOrBottomFace(cell)) {
      face = static_cast<QRVFace*>(cell);
      break;
    }
  QRVBody_var mapped;
  const int mode = _View != QRVUnicodeString("MfUnfoldedView") ? 1 : 0;
  const HRESULT carried = MapPointBody(laid.Get(), face, mode, mapped);
  const QRVSmOwnedBody ownedMapped(*_GeoFactory, mapped.Get());
  if (FAILED(carried) || !mapped) return E_FAIL;

  QRVCell* support = nullptr;
  QRVFace* under = nullptr;
  // The support cell may be an edge, and the cast then gives null. In that case, or when the call
  // fails, a face bounded by the first axis's edge is taken below.
  if (SUCCEEDED(GetSupportCellFromAxisBody(QRVBody_var(axes[1]), _h3DBody, support)) && support)
    under = dynamic_cast<QRVFace*>(support);
  if (!under)
    if (QRVEdge* edge = FirstEdgeOf(axes[1])) {
      QRVListPtrQRVCell faces;
      QRVSmTopoTools::GetBoundedFaces(_h3DBody, QRVCell_var(edge), faces, 1);
      if (!faces.IsEmpty()) under = static_cast<QRVFace*>(faces[1]);
    }
  if (!under) return E_FAIL;
  // The normal comes from the sheet near the first axis and is used to bring down the point,
  // wherever the point lies.
  QRVMathDirection normal(1, 0, 0);
  if (FAILED(QRVSmBody(_h3DBody.Get(), _ShapeTopData ? _ShapeTopData->GetSoftwareConfiguration() : nullptr)
                 .GetNormalFaceInShell(under, normal)))
    return E_FAIL;
  QRVListPtrQRVCell onSupport;
  const HRESULT brought = ProjectOnSupportBodyInDirection(mapped, _hSupportBody, normal, point, onSupport);
  QRVSmOwnedBody ownedPoint(*_GeoFactory, point.Get());
  if (FAILED(brought) || !point || onSupport.IsEmpty()) {
    // The owner removes the body on this way out, so the caller's handle is cleared and can't
    // refer to it.
    point = nullptr;
    return E_FAIL;
  }
  // From here the body belongs to the caller, which puts it under an owner of its own.
  ownedPoint.Release();
  return S_OK;
}
