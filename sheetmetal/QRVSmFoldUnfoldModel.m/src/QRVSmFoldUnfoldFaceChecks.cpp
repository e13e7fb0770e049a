// The checks of a fold/unfold feature's faces against the part before it, the merge of the neighbouring
// pieces of a bend that is not canonical, the selection of every bend face at once and its undoing, and
// the angle limits of a face.
#include <algorithm>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIStmBending.h"
#include "QRVIStmTechnologicalRequest.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmRSur.h"
#include "QRVStmTechnologicalBend.h"

namespace {

// The face values come in radians, while the face record built in GetLimitsAngle and the limits
// that method gives are in degrees: an angle of pi becomes 180.
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

// The faces are walked from the last so that the positions still to be checked stay where they are.
HRESULT QRVSmFoldUnfoldImpl::CheckFaces() {
  // Every face is looked up in the part before the feature in the folded view, because the
  // feature's own result may no longer hold the bend it transforms.
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);

  // The reference list is written back only when it got shorter, so a check that finds every
  // reference leaves the feature untouched.
  QRVListValQRVISpecObject_var references, kept;
  GetReferencesFaces(references);
  for (const QRVISpecObject_var& reference : references)
    if (reference && QRVSmRSur(reference).IsFaceFind(input)) kept.Append(reference);
  // A reference that is not found is an expected outcome here, so the error its lookup may have
  // left is cleared before the faces are checked.
  QRVError::QRVCleanLastError();
  if (kept.Size() < references.Size()) SetReferencesFaces(kept);

  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  const HRESULT code = GetFaces(faces, angles, angleTypes, radiusTypes, &modes);
  // Modes are trusted only when there is one for each face; with a list of another length every
  // face is checked as mode 0, rather than with the mode of some other face.
  const bool modePerFace = modes.Size() == faces.Size();
  for (int position = faces.Size(); position >= 1; --position) {
    QRVFace* face = nullptr;
    bool refused = FAILED(QRVSmRSur(faces[position]).GetFace(input, face)) || !face;
    const int mode = modePerFace ? modes[position] : 0;
    // A face whose mode carries the both-directions bit need only be found; the others must also
    // pass the variant's own check.
    if (!refused && !(mode & QRVSmFoldUnfoldFace::BothDirectionBit))
      refused = FAILED(CheckFoldUnfoldFace(face));
    if (!refused) continue;
    // The face leaves the feature's lists before its selection and angle parameter are deleted, so
    // the lists do not point to deleted objects. The local lists are copies and keep their
    // positions, which is why faces[position] still names the right face afterwards.
    RemoveFaceInList(position);
    QRVSmRSur(faces[position]).Remove();
    // The angle list can be shorter than the face list or hold empty entries, hence both tests
    // before the delete.
    if (position <= angles.Size() && angles[position]) DeleteParam(angles[position]);
    QRVError::QRVCleanLastError();
  }
  // The code is the one from reading the lists: removing a refused face is not a failure.
  return code;
}

// Grows each face that is not canonical by absorbing its neighbours, one at a time, until none is
// left, and shrinks the caller's list accordingly. The list owns its records: an absorbed one is
// taken out and deleted here, so the caller must hold no other pointer to it.
HRESULT QRVSmFoldUnfoldImpl::CheckGeometricalFaces(const QRVISpecObject_var& context,
                                                   QRVList<QRVSmFoldUnfoldParamFace*>& faces) {
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(context, body);
  for (int position = 1; position <= faces.Size(); ++position) {
    QRVSmFoldUnfoldParamFace* face = faces[position];
    if (!face || IsCanonicalFaceToTransform(face)) continue;
    // The search starts again after each merge because the grown face can touch pieces that the
    // smaller one did not. It ends, as each further round takes one entry out of the list.
    for (;;) {
      int neighbour = 0;
      for (int other = 1; other <= faces.Size() && !neighbour; ++other)
        if (other != position && faces[other] && face->IsNeighborFace(faces[other], body.Get()))
          neighbour = other;
      if (!neighbour) break;
      QRVSmFoldUnfoldParamFace* merged = faces[neighbour];
      faces.RemovePosition(neighbour);
      // Taking out an earlier entry moves the current face down by one. With position 3 and
      // neighbour 1, the face now sits at 2; without the step the loop would compare the face with
      // itself and skip the entry after it.
      if (neighbour < position) --position;
      // The pieces must be taken over before the record that held them is deleted.
      face->AppendFaces(merged);
      delete merged;
    }
  }
  return S_OK;
}

// Compares each picked cell as it is, then through the face linked to it, since a bend can be
// picked on one side of the sheet and listed by the other. A cell that is not a face is compared
// only directly, and an empty list on either side gives 0.
unsigned char QRVSmFoldUnfoldImpl::IsAlreadySelected(const QRVListPtrQRVCell& designated,
                                                     const QRVListPtrQRVCell& faces) {
  for (QRVCell* cell : designated) {
    if (faces.Contains(cell)) return 1;
    auto* face = dynamic_cast<QRVFace*>(cell);
    QRVFace* linked = face ? QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace() : nullptr;
    if (linked && faces.Contains(linked)) return 1;
  }
  return 0;
}

// A face may not be selected twice, on either side of the sheet; the face being replaced is left out.
unsigned char QRVSmFoldUnfoldImpl::IsValidFoldUnfoldBRep(const QRVISpecObject_var& old,
                                                         QRVIBRepAccess* access) {
  if (!access) return 0;
  const QRVListPtrQRVCell designated = access->GetPickedCells();
  for (QRVCell* cell : designated)
    if (!IsValidFoldUnfoldFace(dynamic_cast<QRVFace*>(cell))) return 0;
  QRVListValQRVISpecObject_var faceFeatures;
  GetFoldUnfoldFaces(faceFeatures);
  // Without this, picking the same face again while editing its entry would be refused as a
  // duplicate of itself.
  if (old) faceFeatures.RemoveValue(old);
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);
  QRVListPtrQRVCell faces;
  GetFaces(input, faceFeatures, faces);
  return IsAlreadySelected(designated, faces) ? 0 : 1;
}

// The reference face may not be one of the faces to fold or unfold.
unsigned char QRVSmFoldUnfoldImpl::IsValidReferenceBRep(QRVIBRepAccess* access) {
  if (!access) return 0;
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);
  QRVListPtrQRVCell faces;
  GetFoldUnfoldFaces(input, faces);
  return IsAlreadySelected(access->GetPickedCells(), faces) ? 0 : 1;
}

// When the label of a folded face leads to several flat faces, the right one touches the flat image of a
// side face around it.
HRESULT QRVSmFoldUnfoldImpl::LocateValidFPFace(QRVFace* face, const QRVISpecObject_var& foldedView,
                                               const QRVISpecObject_var& flatView,
                                               const QRVListPtrQRVCell& candidates, QRVFace*& flatFace) {
  // The output is cleared first and stays null when no candidate matches, although the method then
  // still returns S_OK; callers must test the pointer and not just the code.
  flatFace = nullptr;
  if (!face || !foldedView || !flatView || candidates.IsEmpty()) return E_FAIL;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(foldedView, body);
  if (!body) return E_FAIL;
  const QRVSmBody sheet(body.Get(), GetConfig().Get());
  for (QRVCell* edge : face->GetAllCells(1)) {
    if (!edge->IsBorder(face)) continue;
    QRVListPtrQRVFace skins, sides;
    sheet.GetBoundingFaces(edge, skins, sides);
    // Only an edge with exactly one side face gives a clear landmark; with none or several, the
    // next edge is tried.
    if (sides.Size() != 1) continue;
    QRVListPtrQRVCell same;
    QRVMfBRepServices::GetCellsOfSameLabel(sides[1], foldedView.Get(), flatView.Get(), same);
    if (same.IsEmpty()) continue;
    for (QRVCell* candidate : candidates) {
      QRVListPtrQRVCell common;
      GetCommonCells(same[1], candidate, 1, common);
      // Sharing an edge, a cell of dimension 1, is what proves the contact. The first candidate
      // that does so is taken and the search stops.
      if (common.IsEmpty()) continue;
      flatFace = dynamic_cast<QRVFace*>(candidate);
      return S_OK;
    }
  }
  return S_OK;
}

// The faces already listed, or their other side, are not selected again, nor faces the variant refuses.
HRESULT QRVSmFoldUnfoldImpl::SelectAllFaces() {
  QRVListPtrQRVCell cells;
  const HRESULT code = GetAllFoldUnfoldFaces(cells);
  if (FAILED(code)) return code;
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);
  QRVListPtrQRVCell selected;
  GetFoldUnfoldFaces(input, selected);
  for (QRVCell* cell : selected) {
    // The other side is looked up only when the listed cell itself is not among the candidates.
    if (cells.Contains(cell)) {
      cells.RemoveValue(cell);
    } else if (auto* face = dynamic_cast<QRVFace*>(cell)) {
      if (QRVFace* linked = QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace()) cells.RemoveValue(linked);
    }
  }
  // Walking from the last keeps the removal from shifting the cells still to be tested.
  for (int position = cells.Size(); position >= 1; --position)
    if (!IsValidFoldUnfoldFace(dynamic_cast<QRVFace*>(cells[position]))) cells.RemovePosition(position);
  for (QRVCell* cell : cells) {
    // A cell that gives no selection is appended as an empty face feature.
    QRVISpecObject_var faceFeature;
    FeaturizeR(cell, input, faceFeature);
    FoldUnfoldFaceAppend(faceFeature, 0.0, MeasuredAngle);
  }
  return code;
}

// Collects the cells of the bends that the sheet's technological data gives as of the feature
// before this one, so this feature's own effect is not counted. E_FAIL means that no bend cell was
// found, whether the request, the iterator or the bends were lacking.
HRESULT QRVSmFoldUnfoldImpl::GetAllFoldUnfoldFaces(QRVListPtrQRVCell& cells) {
  cells.RemoveAll();
  QRVISpecObject_var tool;
  GetFeatureTool(tool);
  if (const QRVIStmTechnologicalRequest_var request(tool.Get()); request) {
    QRVISpecObject_var previous;
    GetPreviousFeature(previous);
    QRVStmTechnologicalIterator_var iterator;
    request->GetTechnologicalProcesses(QRVIStmBending::ClassId(), iterator, previous);
    if (iterator) {
      if (auto* impl = dynamic_cast<QRVStmTechnologicalIteratorImpl*>(iterator->GetImpl())) {
        // Both settings must be made before the first Next, as they decide what the iteration
        // gives.
        impl->KeepDeprecatedProcesses();
        impl->SetIgnoreData();
      }
      while (QRVIStmTechnologicalProcess* process = iterator->Next())
        if (auto* bend = dynamic_cast<QRVStmTechnologicalBend*>(process->GetImpl()))
          AddBendCells(bend, cells);
    }
  }
  if (cells.IsEmpty()) return E_FAIL;
  // More than one bend process may give the same cell, and SelectAllFaces makes one face feature
  // per remaining cell.
  cells.RemoveDuplicates();
  return S_OK;
}

// The reference face stays.
HRESULT QRVSmFoldUnfoldImpl::UnsetAllFaces() {
  if (!Feature()) return E_FAIL;
  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes;
  // The faces and angles are read before the lists are emptied, since the lists are how they are
  // reached for deletion below. All five lists go together because they are matched by position.
  const HRESULT code = GetFaces(faces, angles, angleTypes, radiusTypes);
  RemoveList(FoldUnfoldKeys::Faces);
  RemoveList(FoldUnfoldKeys::Angles);
  RemoveAnglesType();
  RemoveRadiusTypes();
  RemoveModeTypes();
  DeleteRsurList(faces);
  DeleteParams(angles);
  return code;
}

// The largest angle to which the face's flat length can be bent: the radius shrunk to nothing, the whole
// flat length on the neutral fibre at K times the thickness.
HRESULT QRVSmFoldUnfoldImpl::GetLimitsAngle(int position, double& minimum, double& maximum) {
  // Both limits stay at zero when the face, its initial feature or the K factor reader cannot be
  // found.
  minimum = 0.0;
  maximum = 0.0;
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  QRVISpecObject_var faceFeature;
  HRESULT code = GetFace(position, faceFeature);
  if (SUCCEEDED(code)) {
    QRVISpecObject_var input;
    GetViewResultIN(QRVFoldedView, input);
    const QRVSmRSur record(faceFeature);
    QRVListPtrQRVCell faces;
    code = record.GetFaces(input, faces);
    auto* face = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
    QRVISpecObject_var initial;
    if (face) record.GetInitialFeature(initial);
    if (const QRVISmFeatureReadValues_var values(initial.Get()); face && values) {
      double kFactor = 0.0;
      values->GetKFactor(kFactor, input, face);
      double angle = 0.0;
      int side = 0, geometryType = 0;
      unsigned char bendFace = 0;
      QRVListPtrQRVCell supports1, supports2;
      QRVSmFoldUnfoldFeatureFace(Feature(), faceFeature)
          .GetFaceValues(angle, side, bendFace, supports1, supports2, geometryType);
      QRVSmFoldUnfoldParamFace paramFace(nullptr, face, kFactor, angle * DegreesPerRadian,
                                         static_cast<QRVSmFoldUnfoldFace::FaceSide>(side), nullptr);
      paramFace.SetConfig(configuration.Get());
      paramFace.SetSupportFaces1(supports1);
      paramFace.SetSupportFaces2(supports2);
      const double thickness = GetThickness();
      const QRVGeoFactory* factory = GetGeoFactory(face);
      const double resolution = factory ? factory->GetTolerance().GetResolution(0) : 0.0;
      // The product is the divisor below, so a K factor or thickness near zero leaves the limits
      // at zero instead of giving an endless angle.
      if (thickness * kFactor > resolution) {
        double length = 0.0;
        code = paramFace.GetFlatLength(thickness, length);
        // The angle is the arc length over the neutral radius, capped at a full turn. With
        // thickness 2 and K 0.4 the radius is 0.8: a flat length of 1.6 gives 2 radians, about
        // 114.6 degrees, while a length of 6 gives 7.5 radians and is cut to 360 degrees.
        if (SUCCEEDED(code))
          maximum = std::min(2.0 * std::numbers::pi, length / (thickness * kFactor)) * DegreesPerRadian;
      }
    }
  }
  // The bend may go either way, so the range is symmetrical around flat.
  minimum = -maximum;
  return code;
}
