// A corner's relief profile and its relief shape in one view. The bend faces of each support are taken
// on one side of the sheet, the same side for every support of the corner, with the K-factor of each
// bend; the profile record names them with the relief's shape, and the shape corner-relief operator
// draws the relief wire from it.
#include <memory>

#include "QRVBendoraTools.h"
#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVError.h"
#include "QRVIMfViewManager.h"
#include "QRVIPrtPart.h"
#include "QRVISketch.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBody.h"
#include "QRVSmCenterCircleProfile.h"
#include "QRVSmCenterSquareProfile.h"
#include "QRVSmDefinedProfile.h"
#include "QRVSmExtractTools.h"
#include "QRVSmInterCircleProfile.h"
#include "QRVSmInterSquareProfile.h"
#include "QRVSmMultiCornerReliefInternalFeatureImpl.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSMParameters.h"

namespace {

// The K-factor of a bend that gives none of its own.
constexpr double MiddleKFactor = 0.5;

enum Side { Undetermined = 0, Bottom = 1, Top = 2 };

void Swap(QRVListPtrQRVCell& a, QRVListPtrQRVCell& b) {
  QRVListPtrQRVCell kept = a;
  a = b;
  b = kept;
}

void AppendOnce(QRVListPtrQRVCell& cells, QRVCell* cell) {
  if (cell && cells.Locate(cell) <= 0) cells.Append(cell);
}

QRVListPtrQRVCell LinkedFaces(const QRVListPtrQRVCell& faces) {
  QRVListPtrQRVCell linked;
  for (QRVCell* cell : faces) {
    QRVFace* opposite = nullptr;
    QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(cell), opposite);
    AppendOnce(linked, opposite);
  }
  return linked;
}

bool Adjacent(QRVCell* face, const QRVListPtrQRVCell& group) {
  for (QRVCell* other : group)
    if (QRVCell::GetCommonCells(face, other, 1).Size() > 0) return true;
  return false;
}

void Empty(QRVSmMultiCornerReliefInternalFeatureImpl::SupportFaces& faces) {
  faces.used.RemoveAll();
  faces.other.RemoveAll();
  faces.side = Undetermined;
}

}  // namespace

// --- faces of a support

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetSupportFaces(const QRVISpecObject_var& support,
                                                                   const QRVISpecObject_var& input,
                                                                   const QRVISpecObject_var& otherInput,
                                                                   SupportFaces& faces) {
  if (!support) return S_OK;
  Empty(faces);
  QRVListPtrQRVCell found;
  const HRESULT read = QRVSmRSur(support).GetFacesOnBRep(input, found);
  if (FAILED(read)) return read;

  QRVSmFaceType type = QRVSmFaceType(0);
  for (QRVCell* cell : found) {
    QRVSmExtractTools::GetFaceType(dynamic_cast<QRVFace*>(cell), type);
    if (type != 0) break;
  }
  QRVListPtrQRVCell bottom, top;
  if (type == 1) {
    bottom = found;
    top = LinkedFaces(found);
  } else {
    top = found;
    bottom = LinkedFaces(found);
  }

  if (bottom.Size() == 0) {
    faces.side = Top;
  } else if (top.Size() == 0) {
    faces.side = Bottom;
  } else if (otherInput) {
    // Where the other view has the bottom face but not the face across from it, the bottom side is the
    // one both views share; where it has only the top face, the top side is.
    QRVSmRetrieveSameLabelCells same(input, otherInput);
    same.SetInitialCell(bottom[1]);
    QRVCell* match = nullptr;
    if (SUCCEEDED(same.GetSameLabelCellWithTransfo(match)) && match) {
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(dynamic_cast<QRVFace*>(match), linked);
      if (!linked) faces.side = Bottom;
    } else {
      QRVSmRetrieveSameLabelCells sameTop(input, otherInput);
      sameTop.SetInitialCell(top[1]);
      match = nullptr;
      if (SUCCEEDED(sameTop.GetSameLabelCellWithTransfo(match)) && match) faces.side = Top;
    }
    QRVError::QRVCleanLastError();
  }

  if (faces.side == Top) {
    faces.used = top;
    faces.other = bottom;
  } else {
    faces.used = bottom;
    faces.other = top;
  }
  return faces.used.Size() > 0 ? S_OK : read;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetOppositeEdges(const QRVListPtrQRVCell& used,
                                                                    QRVListPtrQRVCell& edges,
                                                                    const QRVISpecObject_var& input) {
  if (edges.Size() != 0) return E_FAIL;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(input, body);
  if (!body) return E_FAIL;
  const QRVSmBody sheet(body.Get(), nullptr);
  QRVListPtrQRVCell around;
  for (QRVCell* face : used) {
    QRVListPtrQRVFace supports;
    sheet.GetBoundingSupportFaces(face, supports);
    for (QRVFace* support : supports)
      if (used.Locate(support) <= 0) AppendOnce(around, support);
  }
  if (around.Size() < 2) return E_FAIL;

  // The faces on either side of the bend fall into two groups that touch nowhere.
  QRVListPtrQRVCell first, second;
  first.Append(around[1]);
  for (bool grown = true; grown;) {
    grown = false;
    for (QRVCell* face : around)
      if (first.Locate(face) <= 0 && Adjacent(face, first)) {
        first.Append(face);
        grown = true;
      }
  }
  for (QRVCell* face : around)
    if (first.Locate(face) <= 0) second.Append(face);

  for (QRVCell* a : LinkedFaces(first))
    for (QRVCell* b : LinkedFaces(second))
      for (QRVCell* edge : QRVCell::GetCommonCells(a, b, 1)) AppendOnce(edges, edge);
  return S_OK;
}

// The side of a support that has faces on one side only decides; a support on the other side then
// uses the edges across from its faces.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::CombineSides(SupportFaces& first, SupportFaces& second,
                                                                int& side, const QRVISpecObject_var& input) {
  side = Undetermined;
  // Only a second support with no face on its other side has edges across from its faces: one with
  // faces there fails the combination, and nothing is swapped.
  const auto oppositeOfSecond = [&](int combined) {
    if (const HRESULT found = GetOppositeEdges(second.used, second.other, input); FAILED(found)) return found;
    Swap(second.used, second.other);
    side = combined;
    return S_OK;
  };
  switch (first.side) {
    case Undetermined:
      if (second.side == Undetermined) return S_OK;
      if (second.side == Bottom) {
        side = Bottom;
        return S_OK;
      }
      if (second.side == Top) {
        Swap(first.used, first.other);
        side = Top;
        return S_OK;
      }
      return E_FAIL;
    case Bottom:
      // An undetermined second support follows the first, as the first follows it the other way round.
      if (second.side == Bottom || second.side == Undetermined) {
        side = Bottom;
        return S_OK;
      }
      return oppositeOfSecond(Bottom);
    case Top:
      if (second.side == Undetermined) {
        Swap(second.used, second.other);
        side = Top;
        return S_OK;
      }
      if (second.side == Top) {
        side = Top;
        return S_OK;
      }
      return oppositeOfSecond(Top);
    default:
      return E_FAIL;
  }
}

// Only the folded view's bends know their K-factor; elsewhere the middle of the sheet is taken.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetKFactor(const QRVListPtrQRVCell& faces,
                                                              const QRVISpecObject_var& support,
                                                              const QRVISpecObject_var& input,
                                                              double& kFactor) {
  kFactor = MiddleKFactor;
  if (faces.Size() == 0) return E_FAIL;
  const QRVISmMultiCornerRelief_var relief = Relief();
  QRVISpecObject_var folded, other;
  if (relief) relief->GetInputFeatures(QRVString(QRVFoldedView), folded, other);
  if (!input || !folded || input.Get() != folded.Get()) return E_FAIL;
  QRVISpecObject_var initial;
  QRVSmRSur(support).GetInitialFeature(initial);
  const QRVISmFeatureReadValues_var values(initial.Get());
  if (!values) return E_FAIL;
  double read = MiddleKFactor;
  const HRESULT status = values->GetKFactor(read, input, dynamic_cast<QRVFace*>(faces[1]));
  if (SUCCEEDED(status)) kFactor = read;
  return status;
}

// --- profile

namespace {

// Asked with the used faces first and, when they give none, with the faces across from them.
double BendKFactor(QRVSmMultiCornerReliefInternalFeatureImpl& corner,
                   const QRVSmMultiCornerReliefInternalFeatureImpl::SupportFaces& faces,
                   const QRVISpecObject_var& support, const QRVISpecObject_var& input) {
  double kFactor = MiddleKFactor;
  if (!support) return kFactor;
  if (FAILED(corner.GetKFactor(faces.used, support, input, kFactor)))
    corner.GetKFactor(faces.other, support, input, kFactor);
  return kFactor;
}

QRVBody_var SketchBody(const QRVISpecObject_var& sketch) {
  if (const QRVIPrtSketch_var part(sketch.Get()); part) return part->GetBody();
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(sketch, body);
  return body;
}

}  // namespace

// The faces of supports 1 and 2 brought to one side of the sheet; on failure none.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::GetFirstTwoFaces(const CornerSupports& supports,
                                                                    const QRVISpecObject_var& input,
                                                                    const QRVISpecObject_var& otherInput,
                                                                    SupportFaces& faces1,
                                                                    SupportFaces& faces2, int& side) {
  HRESULT status = GetSupportFaces(supports[0], input, otherInput, faces1);
  if (SUCCEEDED(status)) status = GetSupportFaces(supports[1], input, otherInput, faces2);
  if (SUCCEEDED(status)) status = CombineSides(faces1, faces2, side, input);
  if (FAILED(status)) {
    Empty(faces1);
    Empty(faces2);
    side = Undetermined;
  }
  return status;
}

// The third support's faces follow the side of the first two, and the first two the third's.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::CombineWithThird(int side12, SupportFaces& faces1,
                                                                    SupportFaces& faces2,
                                                                    SupportFaces& faces3,
                                                                    const QRVISpecObject_var& input) {
  int side13 = Undetermined, side23 = Undetermined;
  SupportFaces first = faces1;
  first.side = side12;
  if (const HRESULT status = CombineSides(first, faces3, side13, input); FAILED(status)) return status;
  faces1.used = first.used;
  faces1.other = first.other;
  SupportFaces second = faces2;
  second.side = side12;
  faces3.side = side13;
  if (const HRESULT status = CombineSides(second, faces3, side23, input); FAILED(status)) return status;
  faces2.used = second.used;
  faces2.other = second.other;
  return S_OK;
}

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeReliefProfile(
    const QRVISpecObject_var& input, const QRVISpecObject_var& otherInput, int profileType,
    const QRVISpecObject_var& sketch, double radius, QRVSmProfile*& profile) {
  profile = nullptr;
  CornerSupports supports;
  GetSupport1(supports[0]);
  GetSupport2(supports[1]);
  GetSupport3(supports[2]);
  if (!supports[0] || !supports[1]) return E_FAIL;
  if (profileType == MultiCornerReliefProfile::User)
    return ComputeUserProfile(supports, input, otherInput, sketch, profile);
  if (profileType == MultiCornerReliefProfile::Circle || profileType == MultiCornerReliefProfile::Square)
    return ComputeShapedProfile(supports, input, otherInput, profileType == MultiCornerReliefProfile::Circle,
                                radius, profile);
  return E_FAIL;
}

// A user profile is drawn at a corner of two bends only.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeUserProfile(const CornerSupports& supports,
                                                                      const QRVISpecObject_var& input,
                                                                      const QRVISpecObject_var& otherInput,
                                                                      const QRVISpecObject_var& sketch,
                                                                      QRVSmProfile*& profile) {
  const QRVBody_var body = sketch ? SketchBody(sketch) : QRVBody_var();
  if (!body || supports[2]) return E_FAIL;
  SupportFaces faces1, faces2;
  int side = Undetermined;
  if (const HRESULT status = GetFirstTwoFaces(supports, input, otherInput, faces1, faces2, side);
      FAILED(status))
    return status;
  const double k1 = BendKFactor(*this, faces1, supports[0], input);
  const double k2 = BendKFactor(*this, faces2, supports[1], input);
  profile = new QRVSmDefinedProfile(faces1.used, faces2.used, QRVListPtrQRVCell(), k1, k2, 0.0, body.Get());
  return S_OK;
}

// A circle or square, about the given centre or, without one, about the crossing of the bend axes; the
// answer is 1 in that last case.
HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeShapedProfile(const CornerSupports& supports,
                                                                        const QRVISpecObject_var& input,
                                                                        const QRVISpecObject_var& otherInput,
                                                                        bool circle, double dimension,
                                                                        QRVSmProfile*& profile) {
  QRVISpecObject_var center;
  GetCenter(center);
  SupportFaces faces1, faces2, faces3;
  int side12 = Undetermined;
  if (const HRESULT status = GetFirstTwoFaces(supports, input, otherInput, faces1, faces2, side12);
      FAILED(status))
    return status;
  if (const HRESULT status = GetSupportFaces(supports[2], input, otherInput, faces3); FAILED(status))
    return status;
  const double k1 = BendKFactor(*this, faces1, supports[0], input);
  const double k2 = BendKFactor(*this, faces2, supports[1], input);
  const double k3 = BendKFactor(*this, faces3, supports[2], input);
  if (const HRESULT status = CombineWithThird(side12, faces1, faces2, faces3, input); FAILED(status))
    return status;

  QRVMathPoint point;
  const HRESULT centred = GetCenterPoint(center, point);
  if (FAILED(centred)) return centred;
  const QRVListPtrQRVCell &f1 = faces1.used, &f2 = faces2.used, &f3 = faces3.used;
  if (centred == S_OK)
    profile = circle ? static_cast<QRVSmProfile*>(
                           new QRVSmCenterCircleProfile(f1, f2, f3, k1, k2, k3, dimension, point))
                     : new QRVSmCenterSquareProfile(f1, f2, f3, k1, k2, k3, dimension, point);
  else
    profile = circle
                  ? static_cast<QRVSmProfile*>(new QRVSmInterCircleProfile(f1, f2, f3, k1, k2, k3, dimension))
                  : new QRVSmInterSquareProfile(f1, f2, f3, k1, k2, k3, dimension);
  return centred;
}

// --- shape

HRESULT QRVSmMultiCornerReliefInternalFeatureImpl::ComputeReliefShape(const QRVString& view,
                                                                      QRVTopData& context, int profileType,
                                                                      const QRVISpecObject_var& sketch,
                                                                      double radius, QRVBody*& shape,
                                                                      QRVListPtrQRVCell& invalidCells) {
  invalidCells.RemoveAll();
  shape = nullptr;
  auto journal = std::make_unique<QRVKBWJournalList>(context.GetSoftwareConfiguration());

  const QRVISmMultiCornerRelief_var relief = Relief();
  QRVISpecObject_var input, otherInput;
  if (relief) relief->GetInputFeatures(view, input, otherInput);
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(input, body);
  double thickness = 0.0;
  if (const QRVIMechanicalFeature_var mechanical(relief.Get()); mechanical)
    QRVSmSMParameters(mechanical->GetPart()).GetThickness(thickness);

  QRVSmProfile* profile = nullptr;
  HRESULT status = ComputeReliefProfile(input, otherInput, profileType, sketch, radius, profile);
  // A corner that gives no profile is a failing corner: the operator holds no empty record.
  if (SUCCEEDED(status) && !profile) status = E_FAIL;
  if (FAILED(status)) {
    delete profile;
    return status;
  }
  const std::unique_ptr<QRVSmProfile> owned(profile);
  if (!body) return status;

  QRVListPtrQRVSmProfile profiles;
  profiles.Append(profile);
  QRVTopData topData(context.GetSoftwareConfiguration(), journal.get());
  const QRVMapTransformationMode mode = view == QRVString(QRVFlatView) ? UnfoldToFold : FoldToUnfold;
  status = RunShapeOperator(topData, body.Get(), profiles, thickness, mode, shape, invalidCells);
  if (SUCCEEDED(status) && context.GetJournal()) context.GetJournal()->InsertJournal(journal.release());
  return status;
}
