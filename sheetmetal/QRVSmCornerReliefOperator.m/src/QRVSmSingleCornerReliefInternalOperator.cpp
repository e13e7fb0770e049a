// The relief wire of one corner: the subclass's planar shape laid on the skin of the sheet, directly in
// the flat pattern, through a locally unfolded copy of the corner on a folded sheet.
#include "QRVSmSingleCornerReliefInternalOperator.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "QRVGeoFactory.h"
#include "QRVMathStreaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFacesInReach.h"
#include "QRVSmFailure.h"
#include "QRVSmTransformCornerReliefShapeOperator.h"

namespace {

// The message shown when the shape leaves no wire on the sheet, whatever step lost it.
constexpr char noWireKey[] = "QRVBendoraInputError_ERR_0761";
constexpr std::size_t kFactorBytes = sizeof(double);

// A journal on the configuration and the top data that writes into it, for one step of the run.
struct StepJournal {
  // The top data holds a plain pointer to the journal, which the structure itself owns. Once the
  // journal is reset or released, the top data must not be used for another step.
  explicit StepJournal(QRVSoftwareConfiguration* configuration)
      : journal(std::make_unique<QRVKBWJournalList>(configuration)), topData{configuration, journal.get()} {}
  // Declared before topData because members are initialised in the order of declaration, and
  // topData takes its pointer from here.
  std::unique_ptr<QRVKBWJournalList> journal;
  QRVTopData topData;
};

// Every position of the shell, in order.
std::vector<int> AllPositions(const QRVDomain& shell) {
  // Positions count from 1, so a shell of three cells gives 1, 2, 3 and an empty shell gives an
  // empty list.
  std::vector<int> positions(std::size_t(shell.GetCellCount()));
  std::iota(positions.begin(), positions.end(), 1);
  return positions;
}

}  // namespace

QRVSmSingleCornerReliefInternalOperator::QRVSmSingleCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                                 QRVTopData& topData)
    : QRVSmRootCornerReliefInternalOperator(factory, topData) {}

// The K-factors belong to the bending cells by position, so both lists must come in the same
// order.
QRVSmSingleCornerReliefInternalOperator::QRVSmSingleCornerReliefInternalOperator(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support, const QRVListPtrQRVCell& bendingCells,
    const QRVRawColldouble& kFactors, double thickness, QRVMapTransformationMode mode)
    : QRVSmRootCornerReliefInternalOperator(factory, topData, support),
      _bendingCells(bendingCells),
      _kFactors(kFactors),
      _thickness(thickness),
      _mapMode(mode) {}

// The maps go before the bodies, while the faces of the unfolded copy that they may be attached to
// still exist.
QRVSmSingleCornerReliefInternalOperator::~QRVSmSingleCornerReliefInternalOperator() {
  RemoveTransformations();
  _bendingCells.RemoveAll();
  _kFactors.RemoveAll();
  RemoveWorkBodies();
}

void QRVSmSingleCornerReliefInternalOperator::GetSupportAndBendingCells(QRVListPtrQRVCell& cells,
                                                                        QRVBody*& body) const {
  cells = _bendingCells;
  body = GetBody();
}

// On a flat sheet the caller's own cells and body are used as they are. Otherwise the corner is
// unfolded into a copy, and the cells returned are the images of the bends in that copy.
HRESULT QRVSmSingleCornerReliefInternalOperator::GetWorkingCells(QRVListPtrQRVCell& cells, QRVBody*& body) {
  if (_mapMode == UnfoldToFold) {
    GetSupportAndBendingCells(cells, body);
    return S_OK;
  }
  cells.RemoveAll();
  body = nullptr;
  // The previous copy goes before the new one is built, and the pointer is cleared so that a
  // failure doesn't leave it on a removed body.
  RemoveBody(_transformedBody);
  _transformedBody = nullptr;
  const HRESULT made = InitTransformedBody(_bendingCells, GetBody(), cells, _transformedBody);
  // The caller only borrows the copy: it stays in _transformedBody, where ProjectThroughUnfolding
  // uses it later and RemoveWorkBodies removes it.
  body = _transformedBody;
  return made;
}

// ---- The corner's centre and plane.

HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeAxesCenterAndPlane(QRVBody* body,
                                                                           const QRVListPtrQRVCell& cells,
                                                                           QRVMathPoint& center,
                                                                           QRVMathPlane& plane,
                                                                           QRVListValQRVMathLine& axes) {
  // The centre is the mean of the points where the axes of paired bends cross, and the plane comes
  // from the support faces of those same pairs.
  axes.RemoveAll();
  QRVListPtrQRVSmCornerReliefFaces records;
  // The code isn't tested at once: the records that were found are still used, and it matters only
  // when no pair gives a crossing.
  HRESULT code = GetBendingSupportFaces(body, cells, records);
  QRVMathVector sum;
  int crossings = 0;
  QRVListPtrQRVCell supports;
  HRESULT lastFailure = E_FAIL;
  for (QRVSmCornerReliefFaces* record : records) {
    QRVListPtrQRVCell edges1, edges2;
    record->GetBendingEdges1(edges1);
    record->GetBendingEdges2(edges2);
    QRVMathPoint crossing;
    QRVMathLine axis1, axis2;
    const HRESULT met = GetAxisIntersection(record->GetBendingFace1(), edges1, record->GetBendingFace2(),
                                            edges2, crossing, axis1, axis2);
    // A pair whose axes don't meet is left out of the mean, and its support faces out of the
    // plane. Its code is kept in case no other pair succeeds.
    if (FAILED(met)) {
      lastFailure = met;
      continue;
    }
    // Points are summed as vectors from the default point. Crossings at (0, 0, 0) and (2, 4, 0)
    // sum to (2, 4, 0), and half of that gives the centre (1, 2, 0).
    sum = sum + (crossing - QRVMathPoint());
    ++crossings;
    axes.Append(axis1);
    axes.Append(axis2);
    QRVListPtrQRVCell own;
    record->GetSupportFaces(own);
    supports.Append(own);
  }
  // The records belong to this method, so they are deleted before any of the returns below.
  for (QRVSmCornerReliefFaces* record : records) delete record;
  // This also keeps the division below from a zero count. With no records and no failing code the
  // result is the initial E_FAIL.
  if (crossings == 0) return FAILED(code) ? code : lastFailure;
  center = QRVMathPoint() + (1.0 / crossings) * sum;
  return GetShellOrientedPlane(body, supports, plane);
}

// Moves the origin to the foot of the point on the plane and turns the normal round. A second call
// with the same point would turn the normal back, so it is to be applied once to a computed plane.
void QRVSmSingleCornerReliefInternalOperator::CenterPlaneOnPoint(const QRVMathPoint& point,
                                                                 QRVMathPlane& plane) const {
  const QRVMathPoint foot = plane.Project(point);
  const QRVMathVector normal = -1.0 * plane.GetNormal();
  plane = QRVMathPlane(foot, normal);
}

// Makes a body of the single centre point for the dump, in place of the one from an earlier dump.
// If its creation fails, _centerBody stays null.
void QRVSmSingleCornerReliefInternalOperator::SetCenterBody(const QRVMathPoint& point) {
  RemoveBody(_centerBody);
  _centerBody = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return;
  QRVSmBody tool(GetSoftwareConfiguration());
  if (SUCCEEDED(tool.CreateByPoint(factory, point, QRVBodyFreezeOn))) _centerBody = tool.GetBody();
  if (_centerBody) SetBodyName(_centerBody, "Center");
}

namespace {
void DumpXYZ(QRVKBWOutput& output, const QRVMathXYZ& xyz) {
  output << "(" << xyz.GetX() << ", " << xyz.GetY() << ", " << xyz.GetZ() << ")";
}
}  // namespace

void QRVSmSingleCornerReliefInternalOperator::DumpCenterAndPlane(QRVKBWOutput& output,
                                                                 const char* centerLabel,
                                                                 const QRVMathPoint& center,
                                                                 const QRVMathPlane& plane) {
  // The plane is written as its origin and two directions; the normal is not printed.
  output << centerLabel;
  DumpXYZ(output, center);
  output << "\n"
         << "Circle Plane ";
  DumpXYZ(output, plane.GetOrigin());
  output << " ";
  DumpXYZ(output, plane.GetFirstDirection());
  output << " ";
  DumpXYZ(output, plane.GetSecondDirection());
  output << "\n";
}

// ---- Reliefs drawn about a centre.

HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeCenterAndPlane(QRVBody* body,
                                                                       const QRVListPtrQRVCell& cells,
                                                                       QRVMathPoint& center,
                                                                       QRVMathPlane& plane,
                                                                       QRVListValQRVMathLine& axes) {
  // ComputeFlatCenterAndPlane and ComputeShapePlane both ask for their centre through this method,
  // so the dump and the drawn shape use the same rule.
  return ComputeAxesCenterAndPlane(body, cells, center, plane, axes);
}

HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeFlatCenterAndPlane(QRVMathPoint& center,
                                                                           QRVMathPlane& plane) {
  // Only a flat sheet can be answered from the given cells. A folded one would first need its
  // unfolded copy, which this method does not build.
  if (GetMapMode() != UnfoldToFold) return E_FAIL;
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  GetSupportAndBendingCells(cells, body);
  QRVListValQRVMathLine axes;
  return ComputeCenterAndPlane(body, cells, center, plane, axes);
}

// On a folded sheet this is also the step that builds the unfolded copy, through GetWorkingCells.
// It has to come before CreateResult, whose projection needs that copy.
HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeShapePlane(QRVMathPlane& plane,
                                                                   QRVListValQRVMathLine& axes) {
  QRVListPtrQRVCell cells;
  QRVBody* body = nullptr;
  HRESULT code = GetWorkingCells(cells, body);
  if (FAILED(code)) return code;
  QRVMathPoint center;
  code = ComputeCenterAndPlane(body, cells, center, plane, axes);
  if (FAILED(code)) return code;
  // Only now is the origin on the corner's centre; the plane computed above lies on the support
  // faces but may have its origin elsewhere.
  CenterPlaneOnPoint(center, plane);
  return S_OK;
}

void QRVSmSingleCornerReliefInternalOperator::DumpCenteredRelief(QRVKBWOutput& output, const char* sizeLabel,
                                                                 double size, const char* centerLabel) {
  // The qualified name calls this class's own Dump, so a subclass can use this helper inside its
  // override of Dump without calling itself.
  QRVSmSingleCornerReliefInternalOperator::Dump(output);
  output << sizeLabel << size << "\n";
  QRVMathPoint center;
  QRVMathPlane plane;
  if (FAILED(ComputeFlatCenterAndPlane(center, plane))) {
    // A centre that can't be computed just shortens the dump. The pending error is taken away so
    // that it doesn't surface in a later operation.
    QRVError::TakePendingError();
    return;
  }
  SetCenterBody(center);
  DumpCenterAndPlane(output, centerLabel, center, plane);
}

// ---- Laying the shape on the sheet.

HRESULT QRVSmSingleCornerReliefInternalOperator::CreateResult(QRVKBWJournalList* journal, QRVBody* shape,
                                                              QRVBody*& result) {
  // Projects the shape onto the sheet, then heals the projection into the final wire on the
  // support skin that ProjectShape leaves in _supportSkin. Healing must therefore follow the
  // projection.
  result = nullptr;
  // The null journal keeps the projection steps out of the caller's journal.
  QRVTopData silent{GetSoftwareConfiguration(), nullptr};
  QRVBody* projected = nullptr;
  HRESULT code = ProjectShape(silent, shape, projected);
  if (SUCCEEDED(code)) {
    // Healing writes into a journal of its own that is dropped straight afterwards. The caller's
    // journal receives what AddWiresOrders declares for the finished wire.
    StepJournal heal(GetSoftwareConfiguration());
    code = HealWire(heal.topData, projected, GetBody(), _supportSkin, result);
    heal.journal.reset();
    if (SUCCEEDED(code)) AddWiresOrders(journal, result, _supportSkin);
  }
  // The projection is handed on under a name even when healing failed, so it can still be looked
  // at.
  AppendBody("ProjectBody", "", projected);
  // The shape is used up here on success and on failure alike, so the caller must not touch it
  // after this call.
  RemoveBody(shape);
  return code;
}

HRESULT QRVSmSingleCornerReliefInternalOperator::ProjectShape(QRVTopData& topData, QRVBody* shape,
                                                              QRVBody*& wire) {
  wire = nullptr;
  // Drawn on the flat sheet, the shape is projected onto the skin itself: the faces out of its reach take
  // no part of its image, and a skin of the faces about it keeps each corner's cost from growing with the
  // whole part. Otherwise the skin receives the shape once it is folded, wherever that takes it.
  HRESULT code = ComputeSupportSkin(_mapMode == UnfoldToFold ? shape : nullptr);
  // Both branches rely on a skin being present: the flat one projects onto it, and the folded one
  // leaves it for the healing in CreateResult.
  if (SUCCEEDED(code)) {
    if (_mapMode == UnfoldToFold)
      code = CreateProjection(shape, _supportSkin, QRVMathInfinite, topData, &wire);
    else
      code = ProjectThroughUnfolding(topData, shape, wire);
  }
  // The wire decides, not the code: with a wire the code is passed on as it is, and without one
  // even a success code becomes the failure below.
  if (wire) return code;
  // The error of the lower step is cleared before the corner's own message is made, and the
  // bending cells are given as the place of the trouble.
  QRVError::QRVCleanLastError();
  AppendInvalidCells(_bendingCells);
  return QRVSmFailure(noWireKey, QRV_HERE);
}

// Each pass projects the shape on the unfolded copy and folds the projection back; while the folded
// wire ends on faces that were not unfolded, those faces join the copy and the pass is made again.
HRESULT QRVSmSingleCornerReliefInternalOperator::ProjectThroughUnfolding(QRVTopData& topData, QRVBody* shape,
                                                                         QRVBody*& wire) {
  wire = nullptr;
  // There is no limit on the passes. The loop ends when no open end asks for another face, or when
  // a step fails. If the wire from a copy of four faces ends at a fifth, the second pass projects
  // on a copy of five.
  for (int pass = 1;; ++pass) {
    QRVBody* projection = nullptr;
    // The returned code is not read; the presence of a projection tells whether the step worked.
    CreateProjection(shape, _transformedBody, QRVMathInfinite, topData, &projection);
    if (!projection) return E_FAIL;
    // Each way out after the projection hands it on with the number of the pass, so the first pass
    // gives the suffix 1. It must be called once per pass.
    const auto keep = [&] {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "%d", pass);
      AppendBody("UnFoldWireBody", suffix, projection);
    };
    QRVBody* folded = nullptr;
    HRESULT code = TransformWire(topData, projection, folded);
    if (FAILED(code) || !folded) {
      keep();
      return FAILED(code) ? code : E_FAIL;
    }
    // The three lists run in parallel: the face already unfolded, its map, and the neighbour to
    // add.
    QRVListPtrQRVCell reached, newFaces;
    QRVListPtrQRVIMapTransformation reachedMaps;
    GetWireExtremityFaces(folded, GetBody(), reached, reachedMaps, newFaces);
    if (reached.IsEmpty()) {
      keep();
      wire = folded;
      return S_OK;
    }
    // The folded wire of an unfinished pass is of no more use; the next pass folds a new one.
    RemoveBody(folded);
    for (int i = 1; i <= reached.Size(); ++i) {
      // A face that both ends of a wire reach gets one map, from the first of them.
      if (_transformedFaces.Contains(newFaces[i])) continue;
      QRVIMapTransformation* made = nullptr;
      code = ComputeFaceTransformation(reached[i], reachedMaps[i], nullptr, newFaces[i], made);
      // The code 1 is not a failure to FAILED, but it means that the face's surface has no map.
      // The wire needs this face, so here it ends the run.
      if (code == 1 || FAILED(code)) {
        keep();
        return FAILED(code) ? code : E_FAIL;
      }
      // Face and map are added together, because the other methods find a face's map at the face's
      // own position.
      if (made) {
        _transformedFaces.Append(newFaces[i]);
        _transformations.Append(made);
      }
    }
    // The copy is rebuilt whole from the longer lists, which also renews _images. Faces of the old
    // copy must not be used past this point.
    RemoveBody(_transformedBody);
    _transformedBody = nullptr;
    code = BuildTransformedBody(GetBody(), _transformedFaces, _transformations, _images, _transformedBody);
    keep();
    if (FAILED(code) || !_transformedBody) return FAILED(code) ? code : E_FAIL;
  }
}

HRESULT QRVSmSingleCornerReliefInternalOperator::TransformWire(QRVTopData& topData, QRVBody* projected,
                                                               QRVBody*& wire) {
  wire = nullptr;
  // The folding writes into its own journal, which is handed over only when it succeeds and the
  // caller has a journal. Otherwise it is dropped with this structure.
  StepJournal step(GetSoftwareConfiguration());
  QRVListPtrQRVSmRootTransfoEdge edges;
  // Ties each projected edge to the map of the face it lies on; the operator below receives these
  // ties with the wire.
  CreateTransfoEdges(projected, edges);
  HRESULT code = E_FAIL;
  {
    // The inner block ends the operator's life before the edge records it was given are deleted.
    QRVSmTransformCornerReliefShapeOperator fold(GetFactory(), step.topData, _transformedBody, GetBody(),
                                                 projected, edges, UnfoldToFold);
    if (fold.Run()) {
      wire = fold.GetResult();
      // Releasing the pointer passes the journal on, so the structure doesn't delete it a second
      // time.
      if (topData.GetJournal()) topData.GetJournal()->InsertJournal(step.journal.release());
      code = S_OK;
    } else {
      QRVError* error = fold.GetError();
      // A run that fails without an error object still has to give a failing code.
      code = error ? QRVError::GetReturn(2, error, nullptr, QRV_HERE) : E_FAIL;
    }
  }
  for (QRVSmRootTransfoEdge* edge : edges) delete edge;
  return code;
}

// ---- The skin under the corner.

HRESULT QRVSmSingleCornerReliefInternalOperator::ComputeSupportSkin(const QRVBody* near) {
  // Builds a skin from the faces on the same side of the sheet as the bends. Without a shape to
  // measure against, or with an empty box, it takes the whole side.
  QRVBody* support = GetBody();
  if (!support) return E_FAIL;
  QRVMathBox reach;
  if (near) {
    near->GetBoundingBox(reach);
    // The box grows by its own diagonal, so the margin follows the size of the shape: a flat shape
    // of 3 by 4 has a diagonal of 5 and is inflated by 5 plus the resolution. An empty box stays
    // empty and means no limit.
    if (!reach.IsEmpty()) reach.Inflate(reach.GetDiagonal() + GetResolution());
  }
  // The faces about the corner come from the index the caller shares across the corners of one sheet, or
  // from one of this corner's own.
  QRVSmFacesInReach ownFaces;
  QRVSmFacesInReach& nearFaces = _facesInReach ? *_facesInReach : ownFaces;
  QRVSmBody tool(support, GetSoftwareConfiguration());
  QRVListPtrQRVCell pending;
  for (QRVCell* cell : _bendingCells) {
    // Each bend leaves one face to find its shell by: a bend face stands for itself, and a bend
    // that is a bare edge is replaced by the first support face beside it.
    if (dynamic_cast<QRVFace*>(cell)) {
      pending.Append(cell);
    } else if (dynamic_cast<QRVEdge*>(cell)) {
      QRVListPtrQRVFace bounding;
      tool.GetBoundingSupportFaces(cell, bounding);
      if (!bounding.IsEmpty()) pending.Append(bounding[1]);
    }
  }
  QRVListPtrQRVCell faces;
  QRVRawCollint orientations;
  QRVListPtrQRVDomain shells;
  tool.GetDomains(2, shells);
  for (QRVDomain* shell : shells) {
    if (pending.IsEmpty()) break;
    QRVCell* representative = nullptr;
    // Goes backwards because removing a position shifts those after it. All pending faces of this
    // shell are taken out at once, so the shell is gathered a single time however many bends lie
    // on it.
    for (int i = pending.Size(); i >= 1; --i) {
      if (!shell->Contains(pending[i])) continue;
      representative = pending[i];
      pending.RemovePosition(i);
    }
    auto* face = dynamic_cast<QRVFace*>(representative);
    if (!face) continue;
    QRVSmFaceType side = QRVSmFaceType{};
    // The face type of the representative picks the side; faces of another type, or without a
    // readable one, are left out below.
    QRVSmExtractTools::GetFaceType(support, face, side);
    for (const int position : reach.IsEmpty() ? AllPositions(*shell) : nearFaces.Within(*shell, reach)) {
      // The sense in which the shell uses the face is kept, so that the skin is put together with
      // the same orientations.
      short sign = 1;
      auto* candidate = dynamic_cast<QRVFace*>(shell->GetCell(position, &sign));
      if (!candidate) continue;
      QRVSmFaceType type = QRVSmFaceType{};
      if (FAILED(QRVSmExtractTools::GetFaceType(support, candidate, type)) || type != side) continue;
      faces.Append(candidate);
      orientations.Append(sign);
    }
  }
  QRVBody* skin = nullptr;
  const HRESULT made = tool.CreateBody(faces, orientations, skin);
  // The old skin is replaced even when the new one failed, so that a wire is not healed on the
  // skin of an earlier shape.
  RemoveBody(_supportSkin);
  _supportSkin = skin;
  // A success code without a body is turned into a failure, since the callers go on to use the
  // skin.
  return skin ? made : (FAILED(made) ? made : E_FAIL);
}

// ---- Bodies and maps of the operator.

void QRVSmSingleCornerReliefInternalOperator::RemoveBody(QRVBody* body) {
  // Does nothing for a null body or without a factory, so callers need not test first.
  if (body && GetFactory()) GetFactory()->Remove(body, 1);
}

void QRVSmSingleCornerReliefInternalOperator::RemoveWorkBodies() {
  RemoveBody(_supportSkin);
  RemoveBody(_transformedBody);
  RemoveBody(_centerBody);
  // Cleared after removal, so that a second call finds nothing left to remove.
  _supportSkin = _transformedBody = _centerBody = nullptr;
}

// Empties the faces, maps and images together. They are read by common position, so clearing one
// alone would pair faces with the wrong maps.
void QRVSmSingleCornerReliefInternalOperator::RemoveTransformations() {
  for (QRVIMapTransformation* map : _transformations) {
    if (!map) continue;
    QRVIMapFactory_var holder;
    // Adopt takes over the pointer as it is returned, and the holder then lets it go by itself.
    holder.Adopt(map->GetMapFactory());
    // The map leaves its factory first; the operator's own reference, passed on by
    // ComputeFaceTransformation, is released after that.
    if (holder) holder->Remove(map);
    map->Release();
  }
  _transformedFaces.RemoveAll();
  _transformations.RemoveAll();
  _images.RemoveAll();
}

// ---- Dumps, declarations and replay.

void QRVSmSingleCornerReliefInternalOperator::Dump(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::Dump(output);
  output << "------- Bendings Faces --------\n";
  // The qualified call picks the helper that prints a list of cells, not the Dump of this
  // operator.
  QRVSmInternalTopoOperator::Dump(output, _bendingCells);
  output << "-------End Bendings Faces --------\n";
  output << "------- KFactor Faces --------\n";
  for (const double kFactor : _kFactors) output << kFactor << "\n";
  output << "-------End KFactor Faces --------\n";
  output << "Thickness : " << _thickness << "\n";
  DumpTransfoMode(output, _mapMode);
}

void QRVSmSingleCornerReliefInternalOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmRootCornerReliefInternalOperator::DumpOutput(output);
  // The work bodies get their names here, where they are still held. One that was not built has
  // nothing to name.
  if (_supportSkin) SetBodyName(_supportSkin, "SkinBody");
  if (_transformedBody) SetBodyName(_transformedBody, "TransformBody");
}

void QRVSmSingleCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects() {
  QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmSingleCornerReliefInternalOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmRootCornerReliefInternalOperator::WriteInputValues(stream);
  Stream(stream, _bendingCells);
  // The count goes before the values so that the reader knows where the list ends. For factors 0.4
  // and 0.5 the stream holds 2, 0.4, 0.5, then the thickness and the mode.
  stream.WriteULong(static_cast<std::uint32_t>(_kFactors.Size()), "");
  for (const double kFactor : _kFactors) stream.WriteDouble(kFactor, "");
  stream.WriteDouble(_thickness, "");
  WriteTransfoModeValue(stream, _mapMode);
}

void QRVSmSingleCornerReliefInternalOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmRootCornerReliefInternalOperator::ReadInputValues(stream, version);
  UnStream(stream, _bendingCells);
  // Emptied first, so that reading into an operator that already has factors replaces them instead
  // of adding to them.
  _kFactors.RemoveAll();
  std::uint32_t count = 0;
  // The size of one factor goes with the request for the count, as each entry that follows is one
  // double.
  stream.ReadCount(count, kFactorBytes, "");
  for (std::uint32_t i = 0; i < count; ++i) {
    double kFactor = 0;
    stream.ReadDouble(kFactor, "");
    _kFactors.Append(kFactor);
  }
  stream.ReadDouble(_thickness, "");
  // The mode comes last, as WriteInputValues writes it. A value added to one method must be added
  // at the same place in the other.
  ReadTransfoModeValue(stream, _mapMode);
}

void QRVSmSingleCornerReliefInternalOperator::WriteSizeValues(QRVKBWStream& stream, double size,
                                                              const QRVMathPoint* center) {
  // The qualified name lets a subclass call this from its own WriteInputValues without coming back
  // to itself.
  QRVSmSingleCornerReliefInternalOperator::WriteInputValues(stream);
  stream.WriteDouble(size, "");
  // Nothing in the stream marks whether a centre was written, so a subclass must pass a centre to
  // both methods or to neither.
  if (center) QRVWritePoint(stream, *center);
}

void QRVSmSingleCornerReliefInternalOperator::ReadSizeValues(QRVKBWStream& stream, short version,
                                                             double& size, QRVMathPoint* center) {
  // Reads this class's values, then the size, then the centre, in the order of WriteSizeValues.
  QRVSmSingleCornerReliefInternalOperator::ReadInputValues(stream, version);
  stream.ReadDouble(size, "");
  if (center) QRVReadPoint(stream, *center);
}
