// Plain rigid motions read off the maps that earlier features left on the sheet, and the placing of a
// bend's base onto its support: the services that let a shape computed in one view be set rigidly into
// the other.
#include <cmath>
#include <memory>
#include <numbers>

#include "QRVBendoraInternalError.h"
#include "QRVBendoraTools.h"
#include "QRVEZLPTransformation.h"
#include "QRVISmFlatBend.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVIZLPSoftConfiguration.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFaceType.h"
#include "QRVSmFlatBendTools.h"
#include "QRVSmLyingCell.h"
#include "QRVSmMobileBTL.h"
#include "QRVSmNewTopoTools.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmProject.h"
#include "QRVSmTopoTools.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVVertex.h"
#include "QRVZLPMappingOperator.h"
#include "QRVZLPTopExtract.h"

namespace {

constexpr const char* Source = "QRVSmFlatBend.m/src/QRVSmFlatBendInduced";
// Three probed points span a plane once the second offset leaves the line of the first by this much.
constexpr double IndependenceTolerance = 1e-5;

// The unit vector along v, keeping a vector that is exactly unit and turning a null one into X.
QRVMathDirection UnitOrX(const QRVMathVector& v) {
  // The comparisons are exact on purpose of the result: a unit vector passes through without
  // picking up rounding, and the division is reached only with a non-zero length. For example (0,
  // 3, 4) has square norm 25 and becomes (0, 0.6, 0.8).
  const double squared = v.SquareNorm();
  if (squared == 1) return QRVMathDirection(v);
  if (squared == 0) return QRVMathDirection(1, 0, 0);
  return QRVMathDirection(v / std::sqrt(squared));
}

QRVEdge* FirstEdgeOf(const QRVBody* body) {
  if (!body) return nullptr;
  for (QRVCell* cell : body->GetAllCells(1))
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) return edge;
  return nullptr;
}

// A null cell or one that is not a face keeps the initial QRVSmNoFaceType. Callers rely on this:
// an answer of top or bottom proves that the cell is a face.
QRVSmFaceType FaceTypeOf(QRVCell* cell) {
  QRVSmFaceType type = QRVSmNoFaceType;
  if (auto* face = dynamic_cast<QRVFace*>(cell)) QRVSmExtractTools::GetFaceType(face, type);
  return type;
}

// The feature's input body in the given view, through its sheet-metal component.
QRVBody_var InputBodyInView(const QRVISpecObject_var& feature, const char* view) {
  const QRVIZLPBaseComponent_var component(feature.Get());
  if (!component) return {};
  void* out = nullptr;
  // GetInput writes through an untyped pointer, so the class asked for here must stay the one used
  // in the cast below. Failure, a missing input and an input without a body all reach the caller
  // as a null body.
  if (FAILED(component->GetInput(QRVISpecObject::ClassId(), &out, view)) || !out) return {};
  QRVISpecObject_var input;
  input.Adopt(static_cast<QRVISpecObject*>(out));
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(input, body);
  return body;
}

}  // namespace

// Only the folded view, when it computes the bends, starts from folded vertices: there the map runs
// from folded to flat and the motion is kept as measured. Everywhere else the vertices are flat, the
// map runs back to the folded view and the measured motion is inverted, so that the answer always
// carries the folded side onto the flat one.
HRESULT QRVSmFlatBendTools::ComputeInducedRigidTransformation(QRVIMapTransformation* map,
                                                              const QRVListPtrQRVCell& edges,
                                                              QRVMathTransformation& motion) {
  // Sends the edges' vertices through the map one by one until three of them and their images fix
  // a frame on each side, then takes the motion between the two frames. It needs three vertices
  // that are not in line; a single straight edge ends in E_FAIL.
  if (!map || !_ShapeTopData || !_GeoFactory) return E_FAIL;
  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  // The probing runs write to this local journal, so the trial images leave no trace in the
  // journal of the shape being built.
  QRVKBWJournalList journal(configuration);
  QRVTopData topData(configuration, &journal);

  const QRVIMapForeign_var foreign(map);
  // A foreign map needs the skin of the opposite view as the container of its supporting cells.
  // The skin is kept in _hDualExtractedSkin, so later calls on the same object skip the
  // extraction.
  if (foreign && !_hDualExtractedSkin) {
    const bool foldedComputes = _View == "MfDefault3DView" && _IsComputingView;
    const QRVBody_var dual =
        InputBodyInView(_hFlatBend, foldedComputes ? "MfUnfoldedView" : "MfDefault3DView");
    if (dual) {
      QRVProtect(
          [&] {
            const std::unique_ptr<QRVZLPTopExtract> extract(
                QRVCreateZLPTopExtract(_GeoFactory.Get(), topData, dual.Get()));
            if (!extract) return E_FAIL;
            extract->SetFaceType(_SkinSide == QRVSmTopFace ? QRVZLPTopExtract::Top
                                                           : QRVZLPTopExtract::Bottom);
            extract->Run();
            _hDualExtractedSkin = extract->GetResult();
            return S_OK;
          },
          Source, __LINE__);
      QRVError::QRVCleanLastError();
    }
    // The result of the protected call above is not looked at; an extraction that failed or raised
    // an error shows up here as a null skin.
    if (!_hDualExtractedSkin || _hDualExtractedSkin->GetDomainCount() == 0) return E_FAIL;
  }

  QRVList<QRVVertex*> vertices;
  for (QRVCell* cell : edges)
    if (auto* edge = dynamic_cast<QRVEdge*>(cell)) {
      // Edges that share a vertex list it twice: AB and BC give A, B, B, C. The repeat does no
      // harm, because its offset from A is parallel to the one already held and fails the
      // independence test, so the loop goes on to C.
      vertices.Append(edge->GetVertex(QRVEdge::Start));
      vertices.Append(edge->GetVertex(QRVEdge::End));
    }

  const QRVMapTransformationMode mode =
      _View == "MfDefault3DView" && _IsComputingView ? FoldToUnfold : UnfoldToFold;
  // Over the edges' own vertices, one at a time: it goes alone.
  const QRVSmOwnedBody probe(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff), QRVSmRemoval::Alone);
  // One domain serves all the probes. Each turn puts a vertex in and takes it out again at the
  // end, otherwise the next run would map two points and the image could not be matched to its
  // source.
  QRVDomain* point = probe->CreateDomain(0);
  probe->AddDomain(*point);
  QRVMathPoint p1, q1;
  QRVMathVector u, uImage, w, wImage;
  bool independent = false;
  for (int k = 1; k <= vertices.Size() && !independent; ++k) {
    QRVVertex* vertex = vertices[k];
    if (!vertex) continue;
    point->AddCell(*vertex);
    map->SetInputBody(probe.Get());
    if (foreign) foreign->SetContainerOfSuportingCell(_hDualExtractedSkin.Get());
    QRVBody* image = nullptr;
    QRVProtect(
        [&] {
          // A map that fails leaves the image null while the lambda still returns S_OK, so a
          // vertex the map cannot handle is passed over and the next one is tried.
          if (SUCCEEDED(map->Run(&topData, mode, 10))) image = map->GetImage();
          return S_OK;
        },
        Source, __LINE__);
    QRVError::QRVCleanLastError();
    // The image goes once the map has been cleaned.
    const QRVSmOwnedBody ownedImage(*_GeoFactory, image);
    QRVVertex* mapped = nullptr;
    if (image)
      for (QRVCell* cell : image->GetAllCells(0))
        if ((mapped = dynamic_cast<QRVVertex*>(cell))) break;
    if (mapped) {
      const QRVMathPoint p = vertex->GetMathPoint(), q = mapped->GetMathPoint();
      // Roles go by position in the list: the first vertex gives the origins, the second the first
      // offset, and later ones are candidates for the second offset.
      if (k == 1) {
        p1 = p;
        q1 = q;
      } else if (k == 2) {
        u = p - p1;
        uImage = q - q1;
      } else {
        w = p - p1;
        wImage = q - q1;
        // The norm of the cross product is the product of both lengths and the sine between them.
        // With u = (10, 0, 0), a w of (20, 0, 0) gives 0 and is rejected, while (0, 5, 0) gives 50
        // and ends the loop.
        independent = (w ^ u).Norm() > IndependenceTolerance;
      }
    }
    point->RemoveCell(*vertex);
    map->Clean();
  }
  if (!independent) return E_FAIL;

  // The third axis is a cross product on both sides. The image of u ^ w equals uImage ^ wImage
  // only for a motion that keeps lengths, angles and handedness, so the frames rest on the map
  // being rigid over these vertices.
  const QRVMathAxis source(p1, u, w, u ^ w), target(q1, uImage, wImage, uImage ^ wImage);
  // Read from right to left: the source frame goes to the reference frame, and that goes to the
  // target. If a point at the origin maps to (5, 0, 0) with unchanged offsets, this is a shift of
  // +5 along X; in the UnfoldToFold case the caller then receives the shift of -5.
  const QRVMathTransformation measured =
      QRVMathTransformation(QRVMathOIJK, target) * QRVMathTransformation(source, QRVMathOIJK);
  if (mode == FoldToUnfold) {
    motion = measured;
    return S_OK;
  }
  return measured.GetInverse(motion);
}

// Tells whether two bodies face the same way along their common edge, by comparing the directions
// that leave their matter at one point. The first edge of the list decides alone. The output is
// set to 1 before the checks, so it holds 1 after a failure too.
HRESULT QRVSmFlatBendTools::ComputeShapeOrientation(const QRVBody_var& first, const QRVBody_var& second,
                                                    const QRVListPtrQRVCell& edges, int& orientation) {
  orientation = 1;
  if (!first || edges.IsEmpty()) return E_FAIL;
  auto* edge = dynamic_cast<QRVEdge*>(edges[1]);
  if (!edge || !second) return E_FAIL;
  QRVFace* onFirst = nullptr;
  for (const QRVCellAbove& above : edge->GetCellsAbove(first.Get()))
    if ((onFirst = dynamic_cast<QRVFace*>(above.cell))) break;
  QRVListPtrQRVCell supports, around;
  QRVListPtrQRVFace topBottom, others;
  QRVSmLyingCell(second.Get(), edge).GetFacesLyingOn(supports, around, topBottom, others);
  // A top or bottom face under the edge is preferred, and other faces serve only when there is
  // none.
  QRVFace* onSecond = !topBottom.IsEmpty() ? topBottom[1] : !others.IsEmpty() ? others[1] : nullptr;
  if (!onFirst || !onSecond) return E_FAIL;

  const QRVIZLPSoftConfiguration_var soft(_hFlatBend.Get());
  QRVSoftwareConfiguration_var configuration;
  if (soft) {
    int justMade = 0;
    configuration.Adopt(soft->GetConfiguration(justMade));
  }
  QRVSmNewTopoTools tools(configuration.Get());
  const QRVMathPoint at = edge->GetPointAt(QRVEdge::Start);
  QRVMathDirection outOfFirst, outOfSecond;
  // Both directions are taken at the same vertex, since on curved faces directions from different
  // points could not be compared.
  if (FAILED(tools.GetVectorInverseMatter(QRVFace_var(onFirst), at, first, outOfFirst)) ||
      FAILED(tools.GetVectorInverseMatter(QRVFace_var(onSecond), at, second, outOfSecond)))
    return E_FAIL;
  // Directions (0, 0, 1) and (0, 0, -1) have product -1 and give -1. A product of exactly 0, for
  // perpendicular directions, gives -1 as well.
  orientation = outOfFirst * outOfSecond > 0 ? 1 : -1;
  return S_OK;
}

// The base of a zero-width bend turns about the bend's axis without unrolling: the map has the bend's
// angle and no flat length, and its reference is the motion that earlier features give the support.
HRESULT QRVSmFlatBendTools::GetBaseToSupportTransfo(const QRVListPtrQRVGeometry& axes,
                                                    QRVMathTransformation& motion,
                                                    QRVIMapTransformation_var& cylinder) {
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  if (!transformations || axes.IsEmpty()) return E_FAIL;
  // Runs before the axis is looked up, so a call that is refused further down has already unset
  // the feature's transformations.
  transformations->UnsetTransformations();
  auto* first = dynamic_cast<QRVBody*>(axes[1]);
  // Locate is 1-based and gives 0 for a body that is not in the list. The same k indexes the
  // orientation, angle and axis type lists, which is why each size is tested before any is read.
  const int k = first ? _PosedAxisBodyList.Locate(first) : 0;
  if (k < 1 || k > _OrientationList.Size() || k > _AngleList.Size() || k > _AxisTypeList.Size())
    return E_FAIL;
  const int orientation = _OrientationList[k];
  const double angle = _AngleList[k];
  const int axisType = _AxisTypeList[k];

  QRVListPtrQRVBody axisBodies;
  for (QRVGeometry* axis : axes)
    if (auto* body = dynamic_cast<QRVBody*>(axis)) axisBodies.Append(body);
  QRVMathDirection fixedSide;
  if (FAILED(ComputeFixedSideDirection(axisBodies, fixedSide))) return E_FAIL;

  QRVCell* support = nullptr;
  GetSupportCellFromAxisBody(QRVBody_var(first), _h3DBody, support);
  auto* face = dynamic_cast<QRVFace*>(support);
  // The support cell may not be a face, for instance when the axis runs along an edge. The first
  // top or bottom face bounded by the axis's edge is taken instead, so that the normal used below
  // is that of the sheet's skin.
  if (!face) {
    QRVListPtrQRVCell bounded;
    if (QRVEdge* edge = FirstEdgeOf(first))
      QRVSmTopoTools::GetBoundedFaces(_h3DBody, QRVCell_var(edge), bounded);
    for (QRVCell* cell : bounded)
      if (const QRVSmFaceType type = FaceTypeOf(cell); type == QRVSmTopFace || type == QRVSmBottomFace) {
        face = static_cast<QRVFace*>(cell);
        break;
      }
  }
  if (!face) return E_FAIL;
  QRVMathDirection normal(1, 0, 0);
  QRVSmBody(_h3DBody.Get(), nullptr).GetNormalFaceInShell(face, normal);

  // With the fixed side along X and the normal along Z, the cross product is -Y, and orientation 1
  // turns it into +Y. Orientation -1 leaves -Y. The vector runs along the bend's axis in both
  // cases.
  QRVMathDirection across = UnitOrX(fixedSide ^ normal);
  across = QRVMathDirection(-orientation * across);

  QRVEdge* axisEdge = FirstEdgeOf(first);
  QRVVertex* end = axisEdge ? axisEdge->GetVertex(QRVEdge::Start) : nullptr;
  if (!end) return E_FAIL;
  QRVMathPoint origin = end->GetMathPoint();
  if (axisType == 3) origin += _Thickness * fixedSide;
  // The origin has to move before the normal is reversed, because the shift follows the original
  // normal. With thickness 2, fixed side X, normal Z and axis type 3, an origin at zero goes to
  // (2, 0, 0), then with orientation -1 to (2, 0, 2), and the normal becomes -Z.
  if (orientation == -1) {
    origin += _Thickness * normal;
    normal = QRVMathDirection(-normal);
  }
  // Gives back the fixed side for both orientations: Y ^ Z is X, and -Y ^ -Z is X too. The frame
  // therefore stays right-handed when the normal is reversed, since normal ^ along is across in
  // either case.
  const QRVMathDirection along = UnitOrX(across ^ normal);
  const QRVMathAxis frame(origin, normal, along, across);

  QRVMathTransformation reference;
  QRVIMapTransformation* onSupport = nullptr;
  transformations->FindTransformation(face, onSupport, 1);
  QRVIMapTransformation_var held;
  held.Adopt(onSupport);
  if (onSupport) {
    // An analytic map states its motion directly. Any other kind is measured through the edges of
    // the support face, and a failure there stops the call, because the bend would otherwise be
    // placed without the earlier features' motion.
    if (const QRVIMapAnalytic_var analytic(onSupport); analytic) {
      reference = analytic->GetExitMotion();
    } else {
      QRVListPtrQRVCell faceEdges;
      for (QRVCell* cell : face->GetAllCells(1)) faceEdges.Append(cell);
      if (FAILED(ComputeInducedRigidTransformation(onSupport, faceEdges, reference))) return E_FAIL;
    }
  }

  QRVIMapTransformation_var made;
  if (FAILED(transformations->CreateTransformation(QRVMapCylindricType, made)) || !made) return E_FAIL;
  if (const QRVIMapCylindric_var bend(made.Get()); bend) {
    bend->SetFrame(frame);
    bend->SetPlacement(reference);
    // The list holds the opening between the two sides in degrees, while the map takes the turn in
    // radians: 90 gives pi / 2, 120 gives pi / 3, and 180, a flat sheet, gives 0.
    bend->SetAngle(std::numbers::pi - angle * std::numbers::pi / 180);
    bend->SetActivation(1);
    // Read after the frame, placement and angle are set, as the motion depends on them. A map
    // without the cylindric interface leaves both outputs untouched although the call returns
    // S_OK, so the caller tests the map as well.
    motion = bend->GetUnbendMotion();
    cylinder = made;
  }
  if (onSupport) {
    QRVIMapGraph_var graph;
    graph.Adopt(onSupport->GetGraph());
    if (graph) graph->AddMap(made.Get());
  }
  return S_OK;
}

// Makes the moved copy of the sheet's domain that carries the axis, with the journal from the old
// faces to the new ones. On success the caller owns the journal and must insert it or delete it;
// on failure the pointer is null.
HRESULT QRVSmFlatBendTools::GetSupportBody(const QRVListPtrQRVGeometry& axes, QRVBody_var& body,
                                           QRVKBWJournalList*& journal, QRVIMapTransformation_var& map) {
  body = nullptr;
  journal = nullptr;
  if (axes.IsEmpty() || !_h3DBody || !_ResultTopData || !_GeoFactory) return E_FAIL;
  auto* first = dynamic_cast<QRVBody*>(axes[1]);
  QRVCell* support = nullptr;
  GetSupportCellFromAxisBody(QRVBody_var(first), _h3DBody, support);
  auto* face = dynamic_cast<QRVFace*>(support);
  if (!face && support) {
    QRVListPtrQRVCell bounded;
    QRVSmTopoTools::GetBoundedFaces(_h3DBody, QRVCell_var(support), bounded);
    face = bounded.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(bounded[1]);
  }
  if (!face) return E_FAIL;
  QRVDomain* domain = nullptr;
  // Only the domain that holds the support face is moved. A folded body with several separate
  // domains leaves the others where they are.
  for (QRVDomain* candidate : _h3DBody->GetDomains())
    if (candidate->GetAllCells(2).Contains(face)) {
      domain = candidate;
      break;
    }
  if (!domain) return E_FAIL;
  QRVMathTransformation motion;
  if (FAILED(GetBaseToSupportTransfo(axes, motion, map)) || !map) return E_FAIL;

  // Over a domain of the folded body: it goes alone.
  const QRVSmOwnedBody owned(*_GeoFactory, _GeoFactory->CreateBody(QRVBodyFreezeOff), QRVSmRemoval::Alone);
  QRVBody* copy = owned.Get();
  copy->AddDomain(*domain);
  copy->Completed(0);
  // Held by a unique_ptr until the last step, so each failing return below frees the journal
  // without further code.
  auto made = std::make_unique<QRVKBWJournalList>(_ResultTopData->GetSoftwareConfiguration());
  QRVTopData topData(_ResultTopData->GetSoftwareConfiguration(), made.get());
  const HRESULT moved = MoveRigidly(motion, copy, topData, body);
  // Needs the journal filled by the move just made, so it cannot come earlier.
  if (SUCCEEDED(moved) && body) QRVSmBody(body.Get(), nullptr).ReportTopBottom(copy, made.get());
  if (FAILED(moved) || !body) return E_FAIL;
  journal = made.release();
  return S_OK;
}

// A rigid map of the feature with the motion as its placement moves a copy of the body as the map takes
// its folded side back, the maps of the moved faces following.
HRESULT QRVSmFlatBendTools::MoveRigidly(const QRVMathTransformation& motion, QRVBody* body,
                                        QRVTopData& topData, QRVBody_var& moved) {
  moved = nullptr;
  const QRVIZLPTransformation_var transformations(_hFlatBend.Get());
  QRVIMapTransformation_var rigid;
  if (!transformations || !body || FAILED(transformations->CreateTransformation(QRVMapRigidType, rigid)) ||
      !rigid)
    return E_FAIL;
  rigid->SetPlacement(motion);
  QRVBody* made = nullptr;
  const HRESULT run = QRVProtect(
      [&] { return transformations->SmartTransformation(rigid.Get(), &topData, body, nullptr, 1, made); },
      Source, __LINE__);
  moved = made;
  // A failed run passes on its own code. A run that succeeds without making a body becomes E_FAIL,
  // so S_OK guarantees a non-null result.
  return FAILED(run) ? run : moved ? S_OK : E_FAIL;
}

// Builds the folded shape of one zero-width bend: it collects the sheet faces under the axes,
// moves a copy of their domain by the bend's motion, and closes the gap between the old and moved
// faces with a fillet face. The cells returned are the support faces followed by their moved
// images.
HRESULT QRVSmFlatBendTools::ComputeFDShapeForAxisList(const QRVListPtrQRVGeometry& axes, QRVBody_var& shape,
                                                      QRVListPtrQRVCell& cells) {
  if (!_ResultTopData || axes.IsEmpty() || !_GeoFactory || !_h3DBody) return E_FAIL;
  auto* first = dynamic_cast<QRVBody*>(axes[1]);
  const int k = first ? _PosedAxisBodyList.Locate(first) : 0;
  if (k < 1 || k > _OrientationList.Size() || k > _AngleList.Size()) return E_FAIL;

  QRVListPtrQRVCell lying, linked;
  for (QRVGeometry* axis : axes) {
    auto* axisBody = dynamic_cast<QRVBody*>(axis);
    if (!axisBody) return E_FAIL;
    for (QRVCell* edge : axisBody->GetAllCells(1)) {
      QRVListPtrQRVFace under;
      if (FAILED(QRVSmLyingCell(_h3DBody.Get(), edge).GetFacesLyingOn(under))) return E_FAIL;
      for (QRVFace* face : under) {
        QRVFace* across = nullptr;
        if (FAILED(QRVSmExtractTools::GetLinkedFace(face, across)) || !across) return E_FAIL;
        // Several axis edges can lie on one face, so both lists are kept free of duplicates; a
        // repeated face would otherwise go twice into the oriented body.
        if (!lying.Contains(face)) lying.Append(face);
        if (!linked.Contains(across)) linked.Append(across);
      }
    }
  }
  // Orientation 1 works from the faces on the other side of the sheet, any other value from those
  // the axes lie on. The name is bound to one of the two lists without a copy, so neither may
  // change from here on.
  const QRVListPtrQRVCell& supportFaces = _OrientationList[k] == 1 ? linked : lying;
  if (supportFaces.IsEmpty()) return E_FAIL;
  QRVSmBody sheet(_h3DBody.Get(), _ResultTopData->GetSoftwareConfiguration());
  QRVBody* base = nullptr;
  const HRESULT based = sheet.CreateOrientedBody(supportFaces, base);
  // Over the sheet's own faces: it goes alone.
  const QRVSmOwnedBody ownedBase(*_GeoFactory, base, QRVSmRemoval::Alone);
  if (FAILED(based) || !base) return E_FAIL;

  QRVBody_var support;
  QRVKBWJournalList* supportJournal = nullptr;
  QRVIMapTransformation_var map;
  if (FAILED(GetSupportBody(axes, support, supportJournal, map)) || !support || !supportJournal || !map) {
    delete supportJournal;
    return E_FAIL;
  }
  for (QRVDomain* domain : support->GetDomains()) _hBodyToTrim->AddDomain(*domain);

  QRVListPtrQRVCell images;
  // Must come before the journal is handed over or deleted just below, since the images are read
  // from it.
  QRVMfJournalToolsBox::FindLastCells(supportJournal, supportFaces, images, QRVKBWModificationsOnly);
  if (QRVKBWJournalList* result = _ResultTopData->GetJournal())
    result->InsertJournal(supportJournal);
  else
    delete supportJournal;
  QRVBody* moved = nullptr;
  QRVSmBody(support.Get(), _ResultTopData->GetSoftwareConfiguration()).CreateOrientedBody(images, moved);
  // Over the moved support's own faces: it goes alone.
  const QRVSmOwnedBody ownedMoved(*_GeoFactory, moved, QRVSmRemoval::Alone);
  if (!moved) return E_FAIL;

  // A zero angle is refused with an error of its own before the fillet is tried. An angle of 90
  // gives about 1.57, far above the angular resolution.
  if (_AngleList[k] * std::numbers::pi / 180 <=
      _GeoFactory->GetTolerance().GetResolution(QRVTolerance::Angle))
    return QRVBendoraInternalFailure("QRVBendoraInternalError_ERR_0217", Source, __LINE__);

  QRVListPtrQRVCell mobileEdges;
  const HRESULT filleted = CreateZeroWidthFilletFace(axes, base, moved, shape, mobileEdges);
  if (FAILED(filleted)) return filleted;
  if (!shape) return E_FAIL;

  if (const QRVIMapObject_var object(map.Get()); object)
    for (QRVCell* face : shape->GetAllCells(2)) object->Attach(face);
  // The record takes the first axis tag, or 0 when there are no tags, and stays referenced by
  // _MobileBTLList after the call.
  auto* record = new QRVSmMobileBTL(mobileEdges, _AxisTagList.IsEmpty() ? 0 : _AxisTagList[1]);
  MarkMobileBTL(record);
  _MobileBTLList.Append(record);
  cells.Append(supportFaces);
  cells.Append(images);
  return S_OK;
}

// Rebuilds in the folded view the posed axes and their values from the flat pattern's shape: the
// shape's marked lines are mapped to the folded view and laid on the folded sheet, one posed axis per
// piece, each with the values of the axis feature that marked them.
HRESULT QRVSmFlatBendTools::ComputeFDShapeInputsFromFPShape() {
  // Nothing is rebuilt in the folded view when it computes the bends itself; S_OK then means that
  // the lists are left as they were.
  if (_View == "MfDefault3DView" && _IsComputingView) return S_OK;
  if (!_hDualShapeBody || !_ShapeTopData || !_GeoFactory || !_h3DBody) return E_FAIL;
  QRVEdge* edge = FirstEdgeOf(_hDualShapeBody.Get());
  if (!edge) return E_FAIL;
  // The mark is read from the first edge alone, and the values found through it are given to every
  // piece made below. The call therefore handles a shape whose lines come from a single axis
  // feature.
  int tag = 0;
  if (FAILED(GetMarkedMobileBTLDiezele(QRVGeometry_var(edge), tag))) return E_FAIL;

  const QRVISmFlatBend_var flatBend(_hFlatBend.Get());
  if (!flatBend) return E_FAIL;
  flatBend->GetThickness(_Thickness);
  const QRVISpecObject_var line = AxisFeatureOfTag(tag);
  if (!line) return E_FAIL;
  double radius = 0, angle = 0, kFactor = 0;
  int orientation = 1, axisType = 0;
  flatBend->GetLineValues(line, radius, angle, kFactor, orientation, axisType);

  QRVSoftwareConfiguration* configuration = _ShapeTopData->GetSoftwareConfiguration();
  QRVKBWJournalList* shapeJournal = _ShapeTopData->GetJournal();
  auto mapJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVBody_var mapped;
  const HRESULT run = QRVProtect(
      [&] {
        QRVTopData topData(configuration, mapJournal.get());
        const std::unique_ptr<QRVZLPMappingOperator> mapping(
            QRVCreateZLPMappingOperator(_GeoFactory.Get(), topData, _hDualShapeBody.Get()));
        if (!mapping) return E_FAIL;
        mapping->SetContextFeature(QRVBaseUnknown_var(_hFlatBend.Get()), 0);
        mapping->SetApplyMode(1);
        // The lines lie on the flat sheet that the bend folds: its faces carry the maps that lead them to
        // the folded sheet, where they are laid next.
        if (_hDualBodyIN) mapping->SetSupport(_hDualBodyIN.Get(), 1);
        mapping->SetTarget(_h3DBody.Get(), 0);
        mapping->Run();
        mapped = mapping->GetResult();
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(run) || !mapped) {
    QRVError::QRVCleanLastError();
    return E_FAIL;
  }
  // When there is no shape journal, release is not reached and the unique_ptr frees the mapping
  // journal. The mapping goes in before the projection's journal, in the order in which the lines
  // were transformed.
  if (shapeJournal) shapeJournal->InsertJournal(mapJournal.release());

  auto projectJournal = std::make_unique<QRVKBWJournalList>(configuration);
  QRVTopData projectData(configuration, projectJournal.get());
  QRVBody* posed = nullptr;
  const HRESULT projected = QRVProtect(
      [&] {
        QRVBody_var support(_h3DBody);
        QRVSmProject project(_GeoFactory.Get(), &projectData, mapped, support, nullptr);
        project.SetPosageMode(1, 0);
        project.ForgetSupportInReport(1);
        project.Run();
        posed = project.GetResult();
        project.GetSupportFaces(_SupportFaceList, 1);
        return S_OK;
      },
      Source, __LINE__);
  if (FAILED(projected)) QRVError::QRVCleanLastError();
  if (shapeJournal) shapeJournal->InsertJournal(projectJournal.release());
  if (FAILED(projected) || !posed || posed->GetDomainCount() == 0) return E_FAIL;

  // The seven lists grow together so that one index serves them all. A line laid down in two
  // domains adds two entries with the same tag and values but different bodies, which is how
  // pieces of one axis are recognised later.
  for (QRVDomain* domain : posed->GetDomains()) {
    QRVBody* piece = _GeoFactory->CreateBody(QRVBodyFreezeOff);
    piece->AddDomain(*domain);
    piece->Completed(0);
    _PosedAxisBodyList.Append(piece);
    _RadiusList.Append(radius);
    _AngleList.Append(angle);
    _KFactorList.Append(kFactor);
    _OrientationList.Append(orientation);
    _AxisTagList.Append(tag);
    _AxisTypeList.Append(axisType);
  }
  return S_OK;
}

// Returns the first line whose tag matches, or null when none does or when the feature lacks the
// flat bend interface.
QRVISpecObject_var QRVSmFlatBendTools::AxisFeatureOfTag(int tag) const {
  QRVListValQRVISpecObject_var lines;
  if (const QRVISmFlatBend_var flatBend(_hFlatBend.Get()); flatBend) flatBend->GetAxisLines(lines);
  for (const QRVISpecObject_var& line : lines)
    if (line && QRVMfGetDiezele(line.Get()) == tag) return line;
  return {};
}
