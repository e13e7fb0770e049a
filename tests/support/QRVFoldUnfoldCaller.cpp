/*
 * Builds a transfo face from a parameter record in a fixed order: topology first, then the
 * record's settings, then the initialisation on the skin, which reads them. One particular error
 * of the initialisation leads to a second try with a reference found among the faces that must
 * stay. The finished face's maps can then be run on a body, the second map undoing the sense of
 * the first. The journal and the map factory are shared by all faces made by one caller.
 */
#include "QRVFoldUnfoldCaller.h"

#include <cstring>

#include "QRVBody.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"

namespace {

// False when no error is attached to the code, so a bare failure code never starts the retry.
bool NamesKey(HRESULT code, const char* key) {
  QRVError_var error = QRVError::QRVGetLastError(code);
  return error && std::strcmp(error->GetMsgKey(), key) == 0;
}

}  // namespace

// Without a skin there is no factory to take the maps from, and the map handle stays empty.
QRVFoldUnfoldCaller::QRVFoldUnfoldCaller(QRVBody* skin)
    : _skin(skin),
      _maps(skin ? QRVCreateMapContainer(skin->GetFactory()) : QRVIMapFactory_var()),
      _journal(std::make_unique<QRVKBWJournalList>()) {}

QRVFoldUnfoldCaller::~QRVFoldUnfoldCaller() = default;

std::unique_ptr<QRVSmFoldUnfoldTransfoFace> QRVFoldUnfoldCaller::Make(const QRVSmFoldUnfoldParamFace& record,
                                                                      double thickness, HRESULT& code) {
  // Reset first, so that a failure before any initialisation reports 0 attempts and not the count
  // of an earlier call.
  _attempts = 0;
  code = E_FAIL;
  // Owned from here on, so each early return below also deletes the half-made face.
  std::unique_ptr<QRVSmFoldUnfoldTransfoFace> face(QRVSmFoldUnfoldTransfoFace::CreateByGeometry(record));
  if (!face) return nullptr;

  face->SetFoldUnfoldMode(record.GetFoldUnfoldMode());
  QRVListPtrQRVCell toTransform;
  record.GetFacesToTransform(toTransform);
  QRVListPtrQRVSmFoldUnfoldParamFace found;
  // The region a removal moves is bounded from the reference, the wall that stays.
  code = face->ComputeTransformTopology(_journal.get(), others, toTransform, _skin, record.GetRefFaceOnSkin(),
                                        found);
  if (FAILED(code)) return nullptr;

  face->SetAxis(axis);
  face->SetPreviewMode(preview);
  face->SetConfig(record.GetConfig());
  // The record's face on the skin comes first; its favourite linked face stands in only when there
  // is none.
  face->SetFace(record.GetFoldUnfoldFaceOnSkin() ? record.GetFoldUnfoldFaceOnSkin()
                                                 : record.GiveFavoriteLinkedFace());
  face->SetRefFace(record.GetRefFace());
  face->SetRefFlatBody(record.GetRefFlatBody());
  face->SetRefTransformation(referenceMap);
  face->SetKFactor(record.GetKFactor());
  face->SetAngle(record.GetAngle());
  face->SetFaceSide(record.GetFaceSide());
  face->SetGraph(record.GetGraph());
  face->SetFacesToTransform(toTransform);
  QRVListPtrQRVCell supports;
  record.GetSupportFaces1(supports);
  face->SetSupportFaces1(supports);
  record.GetSupportFaces2(supports);
  face->SetSupportFaces2(supports);
  face->SetSkinSide(record.GetSkinSide());
  face->SetGeometryType(record.GetGeometryType());
  face->SetFoldMode(record.GetFoldMode());
  face->SetNaturalAngle(record.GetNaturalAngle());
  face->SetFoldKFactor(record.GetFoldKFactor());
  face->SetReverseSkinInBuild(record.GetReverseSkinInBuild());
  QRVListPtrQRVSmValuesCells items;
  record.GetValuesCellsList(items);
  face->SetValuesCellsList(items);
  QRVSmFoldUnfoldFace::RemoveValuesCellsList(items);
  face->UpdateValuesCells(_journal.get());

  // Counted before the call, so that a failed initialisation counts too.
  ++_attempts;
  code = face->ComputeSkinNeighborFaces(_skin, _maps.Get(), &thickness, facesA, facesB);
  if (FAILED(code) && NamesKey(code, "QRVBendoraInputError_ERR_0706")) {
    // The reference is not a wall of the bend: take the one among the given faces that is.
    QRVFace* reference = nullptr;
    // When no other reference is found, the code still holds the first initialisation's failure,
    // and that is what the caller gets.
    if (FAILED(record.GetReference(_skin, facesA, reference)) || !reference) return nullptr;
    // Starts as the reference itself, which stays in use if the lookup through the journal puts no
    // other cell in its place.
    QRVCell* current = reference;
    face->GetCurrentCell(reference, _journal.get(), current);
    face->SetRefFace(static_cast<QRVFace*>(current));
    ++_attempts;
    // Replaces the first failure's code: the second try alone decides the outcome, and there is no
    // third.
    code = face->ComputeSkinNeighborFaces(_skin, _maps.Get(), &thickness, facesA, facesB);
  }
  if (FAILED(code)) return nullptr;
  return face;
}

QRVBody* QRVFoldUnfoldCaller::Apply(const QRVSmFoldUnfoldTransfoFace& face, QRVBody* body) const {
  QRVIMapTransformation* first = face.GetFaceMapTransformation();
  if (!first || !body) return nullptr;
  QRVTopData topData(nullptr, nullptr);
  // The face map runs in the face's own sense: a face to fold takes the body from unfolded to
  // folded, any other from folded to unfolded.
  const QRVMapTransformationMode mode = face.IsFaceToFold() ? UnfoldToFold : FoldToUnfold;
  first->SetInputBody(body);
  if (FAILED(first->Run(&topData, mode, 10))) return nullptr;
  QRVBody* image = first->GetImage();
  QRVIMapTransformation* second = face.GetSecondTransformation();
  // With a single map its image is already the result.
  if (!second || !image) return image;
  second->SetInputBody(image);
  // The second map runs the opposite way: for an unfold, the first goes from folded to unfolded
  // and this one from unfolded to folded.
  const HRESULT back = second->Run(&topData, mode == FoldToUnfold ? UnfoldToFold : FoldToUnfold, 10);
  QRVBody* moved = SUCCEEDED(back) ? second->GetImage() : nullptr;
  // The image between the two maps is removed even when the second run fails, but only after that
  // run, which takes it as input. The body passed in is left in place.
  body->GetFactory()->Remove(image, 1);
  return moved;
}
