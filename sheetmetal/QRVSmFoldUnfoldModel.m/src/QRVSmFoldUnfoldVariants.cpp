/*
 * Decides which faces each kind of fold or unfold accepts, adjusts the bend angle it works with,
 * and collects inner bend cells for the remove-face unfold. Face tests go through a temporary
 * record that carries the feature's configuration. The unfolds take the base class's angle, then
 * override its value or its code when the requested angle would change nothing. The remove-face
 * part grows sets of support faces across shared edges and uses them to choose among the bend
 * cells.
 */
#include "QRVSmFoldUnfoldVariants.h"

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVStmTechnologicalBend.h"

namespace {

// Used when no folded-view body, and so no tolerance, can be reached.
constexpr double DefaultAngleResolution = 0.005;
// The geometry type of a bend face among the per-face values.
constexpr int BendGeometry = 0;

QRVSmFoldUnfoldFace Record(QRVFace* face, const QRVSoftwareConfiguration_var& configuration) {
  QRVSmFoldUnfoldFace record(face);
  record.SetConfig(configuration.Get());
  return record;
}

}  // namespace

QRV_BOA(QRVISmFoldUnfold, QRVSmFoldImpl, "QRVSm_Fold");
QRV_BOA(QRVISmFoldUnfold, QRVSmUnfoldImpl, "QRVSm_Unfold");
QRV_BOA(QRVISmFoldUnfold, QRVSmUnfoldInternalImpl, "QRVSmInternalUnfold");

// --- fold

unsigned char QRVSmFoldImpl::IsMode(QRVISmFoldUnfold::Mode mode) { return mode == FoldMode ? 1 : 0; }

HRESULT QRVSmFoldImpl::CheckFoldUnfoldFace(QRVFace* face) {
  if (!face) return E_FAIL;
  if (IsValidFoldUnfoldFace(face)) return S_OK;
  return QRVSmFailure("QRVBendoraInputError_ERR_0705", QRV_HERE);
}

unsigned char QRVSmFoldImpl::IsValidFoldUnfoldFace(QRVFace* face) {
  if (!face) return 0;
  return Record(face, GetConfig()).IsFaceToFold();
}

unsigned char QRVSmFoldImpl::IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace* face) {
  return face ? face->IsCanonicalFaceToTransform() : 0;
}

// The picked cells are those of the part before the fold, where they are flat; in the result the
// selection comes from they must still be bend faces.
unsigned char QRVSmFoldImpl::IsValidFoldUnfoldBRep(const QRVISpecObject_var& old, QRVIBRepAccess* access) {
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  if (!access) return 0;
  const QRVISpecObject_var element = access->GetElement(MfMakerResult);
  if (!element) return 0;
  const QRVListPtrQRVCell picked = access->GetPickedCells();
  QRVListPtrQRVCell cells;
  const QRVISpecObject_var support = access->GetSupport();
  if (!support || support == element) {
    cells = picked;
  } else if (!picked.IsEmpty() && FAILED(GetFlatFaces(support, element, picked, cells))) {
    // A failed mapping may leave some cells behind. With the list emptied, the loop below rejects
    // nothing and the base class check alone decides.
    cells.RemoveAll();
    QRVError::QRVCleanLastError();
  }
  for (QRVCell* cell : cells) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || !Record(face, configuration).IsFaceToUnfold()) return 0;
  }
  return QRVSmFoldUnfoldImpl::IsValidFoldUnfoldBRep(old, access);
}

// --- unfolds

unsigned char QRVSmUnfoldAdaptorImpl::IsMode(QRVISmFoldUnfold::Mode mode) {
  return mode == UnfoldMode ? 1 : 0;
}

HRESULT QRVSmUnfoldAdaptorImpl::CheckFoldUnfoldFace(QRVFace* face) {
  if (!face) return E_FAIL;
  if (IsValidFoldUnfoldFace(face)) return S_OK;
  return QRVSmFailure("QRVBendoraInputError_ERR_0704", QRV_HERE);
}

unsigned char QRVSmUnfoldAdaptorImpl::IsValidFoldUnfoldFace(QRVFace* face) {
  if (!face) return 0;
  return Record(face, GetConfig()).IsFaceToUnfold();
}

unsigned char QRVSmUnfoldAdaptorImpl::IsCanonicalFaceToTransform(const QRVSmFoldUnfoldParamFace* face) {
  if (!face) return 0;
  return face->IsRevolFace() ? 1 : face->IsRuled();
}

double QRVSmUnfoldAdaptorImpl::GetAngleResolution() const {
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);
  QRVBody_var body;
  if (input) QRVBendoraTools::GetBodyFromSpec(input, body);
  QRVError::QRVCleanLastError();
  const QRVGeoFactory* factory = body ? GetGeoFactory(body.Get()) : nullptr;
  return factory ? factory->GetTolerance().GetResolution(QRVTolerance::Angle) : DefaultAngleResolution;
}

HRESULT QRVSmUnfoldAdaptorImpl::GetInternalAngleValue(const QRVISpecObject_var& face,
                                                      const QRVISpecObject_var& angle, AngleType angleType,
                                                      double& value, double& naturalAngle, int& side,
                                                      QRVListPtrQRVCell& supports1,
                                                      QRVListPtrQRVCell& supports2, int& geometryType) {
  // Taken before the base call because GetAngleResolution clears the last error; the other way
  // round, it would wipe an error that a failed base call leaves for the caller.
  const double resolution = GetAngleResolution();
  const HRESULT code = QRVSmFoldUnfoldImpl::GetInternalAngleValue(face, angle, angleType, value, naturalAngle,
                                                                  side, supports1, supports2, geometryType);
  if (FAILED(code) || geometryType != BendGeometry) return code;
  if (angleType == MeasuredAngle) {
    value = 0.0;
    return code;
  }
  // The bounds are strict: with a resolution of 0.005 and a natural angle of 90, a value of 89.997
  // leaves a gap of 0.003 and fails, while 89.99 leaves 0.01 and passes. Angle types other than
  // the two tested keep the base code.
  const double gap = naturalAngle - value;
  if (-resolution < gap && gap < resolution) {
    if (angleType == ParameterAngle) return QRVSmFailure("QRVBendoraInputError_ERR_0718", QRV_HERE);
    if (angleType == MeasuredPlusParameterAngle)
      return QRVSmFailure("QRVBendoraInputError_ERR_0719", QRV_HERE);
  }
  return code;
}

// --- internal unfold

unsigned char QRVSmUnfoldInternalImpl::IsValidFoldUnfoldFace(QRVFace* face) {
  if (!face) return 0;
  const QRVSmFoldUnfoldFace record = Record(face, GetConfig());
  return record.IsFaceToUnfold() ? 1 : record.IsFaceToFold();
}

HRESULT QRVSmUnfoldInternalImpl::GetInternalAngleValue(const QRVISpecObject_var& face,
                                                       const QRVISpecObject_var& angle, AngleType angleType,
                                                       double& value, double& naturalAngle, int& side,
                                                       QRVListPtrQRVCell& supports1,
                                                       QRVListPtrQRVCell& supports2, int& geometryType) {
  const double resolution = GetAngleResolution();
  HRESULT code = QRVSmFoldUnfoldImpl::GetInternalAngleValue(face, angle, angleType, value, naturalAngle, side,
                                                            supports1, supports2, geometryType);
  const QRVSmFoldUnfoldFeatureFace record(Feature(), face);
  // The no-change test depends on the state of the face: one that can be unfolded compares the
  // value with the natural angle, any other compares it with zero. With a natural angle of 90, a
  // value of 90 yields S_FALSE for the first, a value of 0 for the second. FAILED() treats S_FALSE
  // as success, so a caller has to compare the code itself to notice it.
  if (record.IsValidFaceToUnfold()) {
    if (angleType == MeasuredAngle) {
      value = 0.0;
    } else if (const double gap = naturalAngle - value; -resolution < gap && gap < resolution) {
      QRVError::QRVCleanLastError();
      code = S_FALSE;
    }
  } else if (angleType != MeasuredAngle && -resolution < value && value < resolution) {
    QRVError::QRVCleanLastError();
    code = S_FALSE;
  }
  return code;
}

// --- remove-face unfold

std::uint16_t QRVSmUnfoldRemoveFaceAdptImpl::GetFeatureModeType() {
  // Errors from reading the mode types are dropped: only an empty list counts, and it selects the
  // remove-face bit.
  QRVList<int> modes;
  GetAttrModeTypes(modes);
  QRVError::QRVCleanLastError();
  return modes.IsEmpty() ? QRVSmFoldUnfoldFace::RemoveFaceBit : 0;
}

unsigned char QRVSmUnfoldRemoveFaceAdptImpl::IsValidFoldUnfoldFace(QRVFace* face) {
  if (!face) return 0;
  const QRVSmFoldUnfoldFace record = Record(face, GetConfig());
  return record.IsFaceToUnfold() ? 1 : record.IsFaceToFold();
}

// Keeps, in their given order, the faces that share at least one edge (a cell of dimension 1) with
// the cell; touching only at a vertex is not enough.
HRESULT QRVSmUnfoldRemoveFaceAdptImpl::GetCommonBorderFaces(QRVCell* cell, const QRVListPtrQRVCell& faces,
                                                            QRVListPtrQRVCell& out) {
  out.RemoveAll();
  for (QRVCell* face : faces) {
    QRVListPtrQRVCell common;
    GetCommonCells(cell, face, 1, common);
    if (!common.IsEmpty()) out.Append(face);
  }
  return S_OK;
}

// Spreads outward from the frontier through shared edges, one ring at a time, and appends what it
// reaches. The frontier itself is not appended. For a strip A-B-C with frontier A, the first round
// reaches B, the second C and the third nothing, so B and C are added.
HRESULT QRVSmUnfoldRemoveFaceAdptImpl::AddCommonBorderFaces(const QRVListPtrQRVCell& frontier,
                                                            const QRVListPtrQRVCell& candidates,
                                                            QRVListPtrQRVCell& faces) {
  QRVListPtrQRVCell current = frontier;
  QRVListPtrQRVCell remaining = candidates;
  // Each round takes the current ring out of the remaining candidates, so no face is reached in
  // two different rounds and the loop ends.
  for (;;) {
    for (QRVCell* face : current) remaining.RemoveValue(face);
    QRVListPtrQRVCell next;
    for (QRVCell* face : current) {
      QRVListPtrQRVCell reached;
      GetCommonBorderFaces(face, remaining, reached);
      for (QRVCell* neighbour : reached) {
        faces.Append(neighbour);
        next.Append(neighbour);
      }
    }
    if (next.IsEmpty()) break;
    current = next;
  }
  // A face bordering two faces of the same ring was appended once for each.
  faces.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmUnfoldRemoveFaceAdptImpl::GetAllSupportsFaces(QRVCell* cell, const QRVListPtrQRVCell& supports1,
                                                           const QRVListPtrQRVCell& supports2,
                                                           QRVListPtrQRVCell& out) {
  out.RemoveAll();
  QRVListPtrQRVCell first, second;
  GetCommonBorderFaces(cell, supports1, first);
  GetCommonBorderFaces(cell, supports2, second);
  // The growth adds only faces beyond its frontier, so the seeds are copied in first. Each side
  // grows within its own supports and does not spread into the other's.
  QRVListPtrQRVCell grown1 = first, grown2 = second;
  AddCommonBorderFaces(first, supports1, grown1);
  const HRESULT code = AddCommonBorderFaces(second, supports2, grown2);
  out = grown1;
  for (QRVCell* face : grown2) out.Append(face);
  return code;
}

// Appends the inner cells of a bend that border a support face not connected to those of its
// lowest cell. With cells at 0, 10 and 20 along the axis, only the one at 10 is a candidate. The
// early exits after GetCells add nothing and return its code.
HRESULT QRVSmUnfoldRemoveFaceAdptImpl::AddBendCells(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& cells) {
  if (!bend) return E_FAIL;
  QRVListPtrQRVCell bendCells;
  const HRESULT code = bend->GetCells(QRVFoldedView, bendCells);
  if (bendCells.Size() <= 2) return code;

  QRVListPtrQRVCell supports1, supports2;
  bend->GetSupports(QRVFoldedView, supports1, supports2);
  QRVListPtrQRVCell edges;
  GetCommonCells(bendCells, supports1, 1, edges);
  if (edges.IsEmpty()) GetCommonCells(bendCells, supports2, 1, edges);
  auto* edge = edges.IsEmpty() ? nullptr : dynamic_cast<QRVEdge*>(edges[1]);
  if (!edge || !edge->GetEdgeCurve()) return code;

  // The cells are ranked along the bend axis by the mean of their vertices.
  const QRVMathPoint origin = edge->GetPointAt(QRVEdge::Start);
  // Only the order along this direction matters. A reversed tangent would swap the lowest and
  // highest cells and start the search from the other end.
  const QRVMathDirection axis = edge->GetTangent(edge->GetParam(QRVEdge::Start));
  QRVCell* lowest = nullptr;
  QRVCell* highest = nullptr;
  double low = 0.0, high = 0.0;
  for (QRVCell* cell : bendCells) {
    if (!cell) continue;
    const QRVList<QRVCell*> vertices = cell->GetAllCells(0);
    if (vertices.IsEmpty()) continue;
    QRVMathVector sum(0, 0, 0);
    for (QRVCell* vertex : vertices) sum += vertex->GetOwnPoint() - QRVMathPoint(0, 0, 0);
    const QRVMathPoint mean = QRVMathPoint(0, 0, 0) + sum / vertices.Size();
    // Signed distance from the start of the edge, by dot product: vertices at 0, 0, 10 and 10
    // along the axis place the cell at 5.
    const double along = (mean - origin) * axis;
    if (!lowest) {
      lowest = highest = cell;
      low = high = along;
    } else if (along < low) {
      lowest = cell;
      low = along;
    } else if (along > high) {
      highest = cell;
      high = along;
    }
  }
  if (!lowest) return code;
  bendCells.RemoveValue(lowest);
  bendCells.RemoveValue(highest);

  QRVListPtrQRVCell reachable;
  GetAllSupportsFaces(lowest, supports1, supports2, reachable);
  QRVListPtrQRVCell allSupports = supports1;
  for (QRVCell* face : supports2) allSupports.Append(face);
  // Runs backwards so that a removal does not shift the positions still to visit. A cell goes when
  // every support it borders is reachable from the lowest cell, or when it borders none.
  for (int position = bendCells.Size(); position >= 1; --position) {
    QRVListPtrQRVCell border;
    GetCommonBorderFaces(bendCells[position], allSupports, border);
    for (QRVCell* face : reachable) border.RemoveValue(face);
    if (border.IsEmpty()) bendCells.RemovePosition(position);
  }
  for (QRVCell* cell : bendCells) cells.Append(cell);
  return code;
}
