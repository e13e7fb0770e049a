/*
 * Stores the faces of a fold or unfold feature with their angles, angle types, radius types and
 * modes, and turns them into values for the computation. They lie in separate lists in which
 * position i, counted from 1, belongs to face i, so adding and removing a face has to touch the
 * lists together. Names are resolved to attribute keys in one place, and the typed list methods
 * read and write through those keys. SetFace fills the lists and RemoveFaceInList shrinks them.
 * Resolved faces come from the folded view's input, and angles are measured in radians but handed
 * out in degrees.
 */
#include "QRVSmFoldUnfoldImpl.h"

#include <cmath>
#include <numbers>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVGeometry.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKeySetQRVSmNewCatalogueStartUps.h"
#include "QRVMfErrUpdate.h"
#include "QRVSelections.h"
#include "QRVSmBadValue.h"
#include "QRVSmCkeRelation.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldFace.h"
#include "QRVSmFoldUnfoldFeatureFace.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmSMParameters.h"
#include "QRVStmTechnologicalBend.h"

namespace {

using Keys = QRVKeySetQRVSmNewCatalogueStartUps;

// Measured angles are multiplied by this: pi / 2 becomes 90.
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
// The access SetAngleTypeAsDefault gives to the parameter of a measured angle, and the one it
// gives back when the angle is no longer measured.
constexpr int LockedAccess = 1;
constexpr int FreeAccess = 3;
// A bend turns by less than a full turn either way; an angle beyond, or not a number, bends no sheet.
constexpr double FullTurnInDegrees = 360.0;

// Tells the lists stored as integers from those stored as features. The two kinds use different
// calls of the attribute access, so every typed method checks this before it reads or writes. A
// null name counts as an empty one and gives false.
bool IsIntegerList(const char* name) {
  const std::string_view key(name ? name : "");
  return key == FoldUnfoldKeys::AngleTypes || key == FoldUnfoldKeys::RadiusTypes ||
         key == FoldUnfoldKeys::ModeTypes;
}

}  // namespace

// Storage.

QRVISpecAttrAccess_var QRVSmFoldUnfoldImpl::Access() const { return QRVISpecAttrAccess_var(GetImpl()); }

QRVISpecObject_var QRVSmFoldUnfoldImpl::Feature() const { return QRVISpecObject_var(GetImpl()); }

// A null key stands for a missing access, a null name and an unknown name alike. A key that is not
// null also proves that the feature has its attribute access, which is why the callers test the
// key alone and then use their own access.
QRVISpecAttrKey_var QRVSmFoldUnfoldImpl::GetFeatureAttrKey(const char* name) const {
  const QRVISpecAttrAccess_var access = Access();
  if (!access || !name) return nullptr;
  const std::string_view key(name);
  if (key == FoldUnfoldKeys::ReferenceFaces)
    return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_ReferenceFaces(access);
  if (key == FoldUnfoldKeys::Faces) return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_FoldUnfoldFaces(access);
  if (key == FoldUnfoldKeys::Angles) return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_Angles(access);
  if (key == FoldUnfoldKeys::AngleTypes) return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_AnglesTypes(access);
  if (key == FoldUnfoldKeys::RadiusTypes) return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_RadiusTypes(access);
  if (key == FoldUnfoldKeys::ModeTypes) return Keys::GetKeyQRVSm_FoldUnfoldFoldUnfold_ModeTypes(access);
  return nullptr;
}

// Null entries are kept, so that positions still match the other lists. The result is E_FAIL when
// the list is empty or holds nothing but nulls: with null, A the list has two entries and the call
// succeeds.
HRESULT QRVSmFoldUnfoldImpl::GetList(const char* name, QRVListValQRVISpecObject_var& entries) const {
  entries.RemoveAll();
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key || IsIntegerList(name)) return E_FAIL;
  bool any = false;
  for (const QRVISpecObject_var& entry : access->GetList(key)) {
    entries.Append(entry);
    any = any || entry;
  }
  return any ? S_OK : E_FAIL;
}

// An empty list gives E_FAIL even though it could be read. Callers for whom an empty list is
// normal, such as those of the radius types, ignore the code and look at the size.
HRESULT QRVSmFoldUnfoldImpl::GetList(const char* name, QRVList<int>& values) const {
  values.RemoveAll();
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key || !IsIntegerList(name)) return E_FAIL;
  for (const int value : access->GetIntegerList(key)) values.Append(value);
  return values.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetList(const char* name, int position, QRVISpecObject_var& entry) const {
  entry = nullptr;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key || IsIntegerList(name)) return E_FAIL;
  // A position out of range is not passed on to the access; the entry stays null and the call
  // returns E_FAIL.
  if (position >= 0 && position <= access->GetListSize(key)) entry = access->GetSpecObject(key, position);
  return entry ? S_OK : E_FAIL;
}

HRESULT QRVSmFoldUnfoldImpl::GetValue(const char* name, int& value, int position) const {
  value = 0;
  QRVList<int> values;
  GetList(name, values);
  // The code of GetList is not needed: after a failure the list is empty, and this test refuses
  // every position.
  if (position < 1 || position > values.Size()) return E_FAIL;
  value = values[position];
  return S_OK;
}

// Counts the entries as stored, null ones included, for lists of either kind.
HRESULT QRVSmFoldUnfoldImpl::GetNbValues(const char* name, int& count) const {
  count = 0;
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key) return E_FAIL;
  count = access->GetListSize(key);
  return S_OK;
}

// Position 0 and the position just after the end append; one inside the list replaces. With three
// entries, 0 and 4 append, 2 replaces the second, and 5 is refused, as it would leave a gap.
HRESULT QRVSmFoldUnfoldImpl::SetValue(const char* name, int value, int position) {
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key || !IsIntegerList(name) || position < 0) return E_FAIL;
  QRVRawCollint values = access->GetIntegerList(key);
  if (position == 0 || position == values.Size() + 1)
    values.Append(value);
  else if (position <= values.Size())
    values.Replace(position, value);
  else
    return E_FAIL;
  // The integers are read as a whole list, changed and written back, so the change takes effect
  // only with this call.
  access->SetIntegerList(key, values);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::SetValue(const char* name, const QRVISpecObject_var& entry, int position) {
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  // The same bounds as for the integers: from 0 up to one past the end. SetFace and
  // SetReferencesFaces pass 0 to add an entry.
  if (!key || IsIntegerList(name) || position < 0 || position > access->GetListSize(key) + 1) return E_FAIL;
  access->SetSpecObject(key, entry.Get(), position);
  return S_OK;
}

// Keeps a change within the entries that exist. Position 0 passes this test, and SetValue then
// appends, so a caller that must not append has to refuse 0 itself, as ChangeAngleType and
// ChangeRadiusType do.
HRESULT QRVSmFoldUnfoldImpl::ChangeValue(const char* name, int value, int position) {
  int size = 0;
  if (FAILED(GetNbValues(name, size)) || position < 0 || position > size) return E_FAIL;
  return SetValue(name, value, position);
}

// The later entries move down by one, so a face leaves the feature in step only if the same
// position is taken out of the other lists too. RemoveFaceInList does that.
HRESULT QRVSmFoldUnfoldImpl::RemoveValue(const char* name, int position) {
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key || position < 1 || position > access->GetListSize(key)) return E_FAIL;
  if (IsIntegerList(name)) {
    QRVRawCollint values = access->GetIntegerList(key);
    values.RemovePosition(position);
    access->SetIntegerList(key, values);
  } else {
    access->RemoveAt(key, position);
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::RemoveList(const char* name) {
  const QRVISpecAttrAccess_var access = Access();
  const QRVISpecAttrKey_var key = GetFeatureAttrKey(name);
  if (!key) return E_FAIL;
  if (IsIntegerList(name))
    access->SetIntegerList(key, QRVRawCollint());
  else
    while (access->GetListSize(key) > 0) access->RemoveAt(key, 1);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetReferencesFaces(QRVListValQRVISpecObject_var& faces) const {
  return GetList(FoldUnfoldKeys::ReferenceFaces, faces);
}
HRESULT QRVSmFoldUnfoldImpl::GetFoldUnfoldFaces(QRVListValQRVISpecObject_var& faces) const {
  return GetList(FoldUnfoldKeys::Faces, faces);
}
HRESULT QRVSmFoldUnfoldImpl::GetAngles(QRVListValQRVISpecObject_var& angles) const {
  return GetList(FoldUnfoldKeys::Angles, angles);
}
HRESULT QRVSmFoldUnfoldImpl::GetAnglesType(QRVList<int>& types) const {
  return GetList(FoldUnfoldKeys::AngleTypes, types);
}
HRESULT QRVSmFoldUnfoldImpl::GetRadiusTypes(QRVList<int>& types) const {
  return GetList(FoldUnfoldKeys::RadiusTypes, types);
}
// Gives the stored list as it is, which may be empty. GetModeTypes is the variant that fills in a
// 0 per face.
HRESULT QRVSmFoldUnfoldImpl::GetAttrModeTypes(QRVList<int>& modes) const {
  modes.RemoveAll();
  return GetList(FoldUnfoldKeys::ModeTypes, modes);
}

// The code tells whether faces are stored, not whether they resolve: S_OK with no cells is
// possible.
HRESULT QRVSmFoldUnfoldImpl::GetFoldUnfoldFaces(const QRVISpecObject_var& context,
                                                QRVListPtrQRVCell& cells) const {
  QRVListValQRVISpecObject_var faces;
  const HRESULT code = GetFoldUnfoldFaces(faces);
  GetFaces(context, faces, cells);
  return code;
}

// A face that does not resolve is left out and its error cleared, so positions in the cells need
// not match positions in the list. If the second of three faces is lost, the third one becomes
// cell 2.
HRESULT QRVSmFoldUnfoldImpl::GetFaces(const QRVISpecObject_var& context,
                                      const QRVListValQRVISpecObject_var& faceFeatures,
                                      QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  for (const QRVISpecObject_var& faceFeature : faceFeatures) {
    QRVFace* face = nullptr;
    if (SUCCEEDED(QRVSmRSur(faceFeature).GetFace(context, face)) && face)
      cells.Append(face);
    else
      QRVError::QRVCleanLastError();
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetFace(int position, QRVISpecObject_var& face) const {
  return GetList(FoldUnfoldKeys::Faces, position, face);
}

HRESULT QRVSmFoldUnfoldImpl::GetAngle(int position, QRVISpecObject_var& angle) const {
  return GetList(FoldUnfoldKeys::Angles, position, angle);
}

// The output is set to a measured angle before the read, so it holds a valid type even when E_FAIL
// comes back for a missing or unknown entry.
HRESULT QRVSmFoldUnfoldImpl::GetAngleType(int position, AngleType& angleType) const {
  angleType = MeasuredAngle;
  int value = 0;
  if (FAILED(GetValue(FoldUnfoldKeys::AngleTypes, value, position))) return E_FAIL;
  // The cast is there because the conversion is not declared const; it changes nothing in the
  // object.
  return const_cast<QRVSmFoldUnfoldImpl*>(this)->GetAngleTypeFromInt(value, angleType);
}

HRESULT QRVSmFoldUnfoldImpl::GetRadiusType(int position, RadiusType& radiusType) const {
  radiusType = NormalRadius;
  int value = 0;
  if (FAILED(GetValue(FoldUnfoldKeys::RadiusTypes, value, position))) return E_FAIL;
  return const_cast<QRVSmFoldUnfoldImpl*>(this)->GetRadiusTypeFromInt(value, radiusType);
}

// An empty list stands for mode 0 on every face, so it is filled out to the number of faces: three
// faces without stored modes give 0, 0, 0. The code is still that of the read, E_FAIL in this
// case, and says nothing about the filled list.
HRESULT QRVSmFoldUnfoldImpl::GetModeTypes(QRVList<int>& modes) {
  modes.RemoveAll();
  const HRESULT code = GetList(FoldUnfoldKeys::ModeTypes, modes);
  if (modes.IsEmpty()) {
    int count = 0;
    GetNumberOfFoldUnfoldFaces(count);
    for (int face = 1; face <= count; ++face) modes.Append(0);
  }
  return code;
}

// The feature and its part.

QRVSoftwareConfiguration_var QRVSmFoldUnfoldImpl::GetConfig() const {
  // The result is null when the feature or its configuration is missing. The status of the
  // configuration is dropped here; AddImprovementModification reads it for itself.
  QRVSoftwareConfiguration_var configuration;
  const QRVISpecObject_var feature = Feature();
  if (!feature) return configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(feature, configuration, status);
  return configuration;
}

// Gives 0.0 when the object is no mechanical feature, and also when the parameters of the part
// leave the value as it was.
double QRVSmFoldUnfoldImpl::GetThickness() const {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  if (!mechanical) return 0.0;
  double thickness = 0.0;
  QRVSmSMParameters(mechanical->GetPart()).GetThickness(thickness);
  return thickness;
}

std::uint16_t QRVSmFoldUnfoldImpl::GetDefaultModeType() {
  const std::uint16_t mode = GetFeatureModeType();
  constexpr std::uint16_t removing =
      QRVSmFoldUnfoldFace::RemoveFaceBit | QRVSmFoldUnfoldFace::RemoveFaceNoPropagationBit;
  // A mode that already asks for removal, with or without propagation, is kept as it is. Otherwise
  // the plain removal bit is added when the remove mode is on.
  if (mode & removing) return mode;
  return IsRemoveMode() ? static_cast<std::uint16_t>(mode | QRVSmFoldUnfoldFace::RemoveFaceBit) : mode;
}

unsigned char QRVSmFoldUnfoldImpl::IsRemoveMode() { return QRVSmFoldUnfoldParamFace().IsRemoveFaceMode(); }

// A missing shape interface and a feature with no shape before it both end in a null feature and
// E_FAIL.
HRESULT QRVSmFoldUnfoldImpl::GetPreviousFeature(QRVISpecObject_var& feature) const {
  feature = nullptr;
  const QRVIShapeFeatureBody_var shape(GetImpl());
  const QRVIShapeFeatureBody_var previous = shape ? shape->GetPreviousShape() : QRVIShapeFeatureBody_var();
  feature = QRVISpecObject_var(previous.Get());
  return feature ? S_OK : E_FAIL;
}

// Climbs from the sheet's body to the owner of that body, then to the owner's own body, and so on.
// The last body reached is the tool.
HRESULT QRVSmFoldUnfoldImpl::GetFeatureTool(QRVISpecObject_var& tool) const {
  tool = nullptr;
  const QRVIZLPMechanicalFeature_var sheet(GetImpl());
  if (!sheet) return E_FAIL;
  QRVISpecObject_var body = sheet->GetBody();
  // The depth is limited to 64, so a chain of owners that loops back on itself still ends.
  for (int depth = 0; body && depth < 64; ++depth) {
    const QRVIMechanicalTool_var current(body.Get());
    const QRVIZLPMechanicalFeature_var owner(current ? current->GetOwner().Get() : nullptr);
    const QRVISpecObject_var next = owner ? owner->GetBody() : QRVISpecObject_var();
    // The climb stops at a body without an owner of the right kind, or whose owner lies in that
    // same body.
    if (!next || next == body) break;
    body = next;
  }
  tool = body;
  return tool ? S_OK : E_FAIL;
}

// GetInput hands out a raw reference, which the smart pointer takes over. The result is adopted
// whatever the code says, and the methods here test the result and not the code.
HRESULT QRVSmFoldUnfoldImpl::GetViewResultIN(const char* view, QRVISpecObject_var& result) const {
  result = nullptr;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  void* out = nullptr;
  const HRESULT code = component->GetInput(QRVISpecObject::ClassId(), &out, view);
  if (out) result.Adopt(static_cast<QRVISpecObject*>(out));
  return code;
}

QRVIBRepAccess_var QRVSmFoldUnfoldImpl::GetBRepAccess(QRVCell* cell,
                                                      const QRVISpecObject_var& specification) const {
  const QRVIGeometricalElement_var element(specification.Get());
  // The cell can be decoded only against a specification with geometry, and only while the feature
  // itself is there.
  if (!Feature() || !element || !cell) return nullptr;
  return QRVBRepDecode(cell, specification.Get());
}

// The maker read from the cell's access is the feature that made it. No access or no maker gives
// E_FAIL.
HRESULT QRVSmFoldUnfoldImpl::GetFeature(QRVCell* cell, const QRVISpecObject_var& specification,
                                        QRVISpecObject_var& feature) const {
  feature = nullptr;
  const QRVIBRepAccess_var access = GetBRepAccess(cell, specification);
  if (access) feature = access->GetMaker();
  return feature ? S_OK : E_FAIL;
}

// Turns a cell into a feature that can be stored in the lists. Success is judged by the face
// alone, and the error of a failed attempt is cleared, so E_FAIL comes back with no error left
// pending.
HRESULT QRVSmFoldUnfoldImpl::FeaturizeR(QRVCell* cell, const QRVISpecObject_var& specification,
                                        QRVISpecObject_var& face) const {
  face = nullptr;
  const QRVIFeaturize_var featurize(GetBRepAccess(cell, specification).Get());
  if (!featurize) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        face = featurize->Featurize(MfSelectingFeatureSupport | MfPermanentBody);
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) QRVError::QRVCleanLastError();
  return face ? S_OK : E_FAIL;
}

HRESULT QRVSmFoldUnfoldImpl::GetCommonCells(QRVCell* first, QRVCell* second, int dimension,
                                            QRVListPtrQRVCell& common) {
  common.RemoveAll();
  if (!first || !second) return E_FAIL;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        common = QRVCell::GetCommonCells(first, second, dimension);
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    // The list is emptied again after a failure, so a caller that ignores the code finds no
    // partial result.
    common.RemoveAll();
  }
  return code;
}

// Compares every cell of the first list with every cell of the second: two cells against three
// make six calls. A pair that fails adds nothing, and the result is S_OK even when nothing is
// shared.
HRESULT QRVSmFoldUnfoldImpl::GetCommonCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                            int dimension, QRVListPtrQRVCell& common) {
  common.RemoveAll();
  for (QRVCell* a : first)
    for (QRVCell* b : second) {
      QRVListPtrQRVCell pair;
      GetCommonCells(a, b, dimension, pair);
      common.Append(pair);
    }
  // Cells shared by several pairs would otherwise appear once for each pair.
  common.RemoveDuplicates();
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetFlatFaces(const QRVISpecObject_var& initialView,
                                          const QRVISpecObject_var& targetView,
                                          const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& flatCells) {
  flatCells.RemoveAll();
  for (QRVCell* cell : cells) {
    QRVListPtrQRVCell same;
    QRVSmRetrieveSameLabelCells(initialView, targetView, cell).GetSameLabelCells(same);
    flatCells.Append(same);
  }
  // Two cells may lead to the same cell in the target view, which is then kept once. Positions in
  // the result therefore do not follow those of the input.
  flatCells.RemoveDuplicates();
  return flatCells.IsEmpty() ? E_FAIL : S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetFeatureKFactor(QRVCell* cell, const QRVISpecObject_var& supportFeature,
                                               const QRVISpecObject_var& feature, double& kFactor) {
  // A caller that ignores E_FAIL for a missing support feature works with 0.5.
  kFactor = 0.5;
  const QRVISmFeatureReadValues_var values(supportFeature.Get());
  if (!values) return E_FAIL;
  return values->GetKFactor(kFactor, feature, dynamic_cast<QRVFace*>(cell));
}

// Callers use this to remove bodies, so a failure is cleared and reported as a null factory, which
// they test for.
QRVGeoFactory* QRVSmFoldUnfoldImpl::GetGeoFactory(const QRVGeometry* object) {
  if (!object) return nullptr;
  QRVGeoFactory* factory = nullptr;
  const HRESULT code = QRVProtect(
      [&]() -> HRESULT {
        factory = object->GetFactory();
        return S_OK;
      },
      QRV_HERE);
  if (FAILED(code)) {
    QRVError::QRVCleanLastError();
    return nullptr;
  }
  return factory;
}

HRESULT QRVSmFoldUnfoldImpl::AddBendCells(QRVStmTechnologicalBend* bend, QRVListPtrQRVCell& cells) {
  if (!bend) return E_FAIL;
  return bend->GetCells(QRVFoldedView, cells);
}

// Faces and their values.

HRESULT QRVSmFoldUnfoldImpl::SetReference(const QRVISpecObject_var& face) {
  QRVListValQRVISpecObject_var faces;
  faces.Append(face);
  return SetReferencesFaces(faces);
}

// The references are stored as a list, but the computation uses the first one. With none stored
// the face is null and the code is E_FAIL.
HRESULT QRVSmFoldUnfoldImpl::GetReference(QRVISpecObject_var& face) {
  face = nullptr;
  QRVListValQRVISpecObject_var faces;
  const HRESULT code = GetReferencesFaces(faces);
  if (!faces.IsEmpty()) face = faces[1];
  return code;
}

// A former reference given again stays: taken out of the tree first, one that never joined it would be
// deleted and then stored.
HRESULT QRVSmFoldUnfoldImpl::SetReferencesFaces(const QRVListValQRVISpecObject_var& faces) {
  // The key is tested before anything is removed, so a feature without the attribute keeps its old
  // references.
  if (!GetFeatureAttrKey(FoldUnfoldKeys::ReferenceFaces)) return E_FAIL;
  QRVListValQRVISpecObject_var current;
  GetReferencesFaces(current);
  for (QRVISpecObject_var& old : current)
    if (old && !faces.Contains(old)) QRVSmRSur(old).Remove();
  // The list is cleared after the old entries have been read and then filled in the order given,
  // each entry appended through position 0.
  RemoveList(FoldUnfoldKeys::ReferenceFaces);
  bool all = true;
  for (const QRVISpecObject_var& face : faces) {
    if (!face) {
      all = false;
      continue;
    }
    SetValue(FoldUnfoldKeys::ReferenceFaces, face, 0);
  }
  if (!all) return E_FAIL;
  Aggregate(faces);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::AddFoldUnfoldFace(const QRVISpecObject_var& face, QRVISpecObject_var& angle) {
  angle = nullptr;
  const HRESULT code = FoldUnfoldFaceAppend(face, 0.0, MeasuredAngle);
  if (FAILED(code) || !IsAngleActivated()) return code;
  int count = 0;
  GetNumberOfFoldUnfoldFaces(count);
  // The face was just appended, so the count is also the position of its angle.
  return GetAngle(count, angle);
}

// A face whose angle cannot be measured while angles are active is refused: it would leave the angle list
// one short, and every later face would read its neighbour's angle.
HRESULT QRVSmFoldUnfoldImpl::FoldUnfoldFaceAppend(const QRVISpecObject_var& face, double angle,
                                                  AngleType angleType) {
  QRVISpecObject_var parameter;
  // The angle parameter is made before any list is touched, so a refusal leaves the feature as it
  // was.
  if (IsAngleActivated()) {
    const HRESULT made = QRVSmFoldUnfoldFeatureFace(Feature(), face).CreateNewAngle(parameter);
    if (FAILED(made)) return made;
    if (!parameter) return E_FAIL;
    if (angleType != MeasuredAngle) QRVICkeParm_var(parameter.Get())->Valuate(angle);
  }
  return SetFace(face, parameter, MeasuredAngle, NormalRadius, 0);
}

// Appends the face to the lists. The radius types and the number of faces are read before the face
// is added, because the filling below needs the state without it. The angle, angle type and radius
// type are stored only when an angle is given.
HRESULT QRVSmFoldUnfoldImpl::SetFace(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                     AngleType angleType, RadiusType radiusType, int mode) {
  if (!Feature() || !GetFeatureAttrKey(FoldUnfoldKeys::Faces)) return E_FAIL;
  QRVList<int> radii;
  GetRadiusTypes(radii);
  int count = 0;
  GetNumberOfFoldUnfoldFaces(count);
  HRESULT code = SetValue(FoldUnfoldKeys::Faces, face, 0);
  if (angle && SUCCEEDED(code)) {
    SetValue(FoldUnfoldKeys::Angles, angle, 0);
    code = AddAngleType(angleType);
    if (SUCCEEDED(code)) {
      // The faces before this one that have no radius type yet get the normal one.
      for (int missing = radii.Size(); count >= 1 && missing < count; ++missing) AddRadiusType(NormalRadius);
      AddRadiusType(radiusType);
    }
  }
  // The count is the one from before the face was added, and position 0 means the new face. The
  // result is ignored, because mode 0 on an empty list gives E_FAIL and that is the usual case.
  AddModeType(0, mode, count);
  QRVListValQRVISpecObject_var children;
  children.Append(face);
  if (angle) children.Append(angle);
  // The face and its angle are put under the feature, whatever parent they had until now.
  Aggregate(children);
  return code;
}

// A mode list that is still empty stays empty while every face has mode 0; the first mode it takes fills
// the other faces with 0.
HRESULT QRVSmFoldUnfoldImpl::AddModeType(int position, int mode, int count) {
  QRVList<int> modes;
  GetAttrModeTypes(modes);
  // A list that has entries takes the mode directly: position 0 appends, any other position
  // replaces.
  if (!modes.IsEmpty()) return SetModeTypeAttr(position, mode);
  if (mode <= 0) return E_FAIL;
  // Position 0 stands for a face just added after the count given. With a count of 3 and mode 4,
  // position 0 gives 0, 0, 0, 4, while position 2 gives 0, 4, 0.
  const int at = position == 0 ? count + 1 : position;
  const int size = at > count ? at : count;
  // The entries are written from the front, because SetValue accepts no position more than one
  // past the end.
  for (int entry = 1; entry <= size; ++entry)
    if (FAILED(SetModeTypeAttr(entry, entry == at ? mode : 0))) return E_FAIL;
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::SetModeTypeAttr(int position, int mode) {
  return SetValue(FoldUnfoldKeys::ModeTypes, mode, position);
}

HRESULT QRVSmFoldUnfoldImpl::AddAngleType(int angleType) {
  return SetValue(FoldUnfoldKeys::AngleTypes, angleType, 0);
}

HRESULT QRVSmFoldUnfoldImpl::AddRadiusType(int radiusType) {
  return SetValue(FoldUnfoldKeys::RadiusTypes, radiusType, 0);
}

// Makes the elements children of the feature. One without a parent is added, one under another
// parent is moved, and one already in place is left alone, so a second call with the same elements
// changes nothing. Null elements and those that are no mechanical features are skipped.
void QRVSmFoldUnfoldImpl::Aggregate(const QRVListValQRVISpecObject_var& elements) {
  const QRVISpecObject_var feature = Feature();
  if (!QRVIMechanicalFeature_var(feature.Get())) return;
  for (const QRVISpecObject_var& element : elements) {
    const QRVIMechanicalFeature_var child(element.Get());
    if (!child) continue;
    const QRVISpecObject_var father = element->GetFather();
    if (!father) {
      if (const QRVINewDescendants_var descendants(feature.Get()); descendants)
        descendants->AddChild(element.Get());
    } else if (father != feature) {
      child->MoveTo(feature.Get());
    }
  }
}

HRESULT QRVSmFoldUnfoldImpl::GetNumberOfFoldUnfoldFaces(int& count) {
  return GetNbValues(FoldUnfoldKeys::Faces, count);
}

// Reads all lists for the computation. Without stored faces it fails before the rest is read. With
// angles inactive the three angle and radius lists stay empty and the code is that of the faces,
// so the caller has to check the sizes before it takes an entry.
HRESULT QRVSmFoldUnfoldImpl::GetFaces(QRVListValQRVISpecObject_var& faces,
                                      QRVListValQRVISpecObject_var& angles, QRVList<int>& angleTypes,
                                      QRVList<int>& radiusTypes, QRVList<int>* modeTypes) {
  faces.RemoveAll();
  angles.RemoveAll();
  angleTypes.RemoveAll();
  radiusTypes.RemoveAll();
  HRESULT code = GetFoldUnfoldFaces(faces);
  if (FAILED(code)) return code;
  if (IsAngleActivated()) {
    code = GetAngles(angles);
    if (SUCCEEDED(code)) {
      code = GetAnglesType(angleTypes);
      // The radius types do not affect the code: a feature may have fewer of them than faces, and
      // the missing ones count as normal.
      if (SUCCEEDED(code)) GetRadiusTypes(radiusTypes);
    }
  }
  if (modeTypes) GetModeTypes(*modeTypes);
  return code;
}

// Reads what is stored for one face and stops at the first of face, angle and angle type that is
// missing. The outputs after that point keep their defaults. The radius type and the mode are
// optional and cannot make the call fail.
HRESULT QRVSmFoldUnfoldImpl::GetFace(int position, QRVISpecObject_var& face, QRVISpecObject_var& angle,
                                     AngleType& angleType, RadiusType& radiusType, int* mode) {
  angle = nullptr;
  angleType = MeasuredAngle;
  radiusType = NormalRadius;
  if (mode) *mode = 0;
  HRESULT code = GetFace(position, face);
  if (SUCCEEDED(code)) code = GetAngle(position, angle);
  if (SUCCEEDED(code)) code = GetAngleType(position, angleType);
  if (SUCCEEDED(code)) {
    GetRadiusType(position, radiusType);
    if (mode) GetModeType(position, *mode);
  }
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::GetAngleTypeFromInt(int value, AngleType& angleType) {
  angleType = MeasuredAngle;
  // A stored integer outside the known types is refused before the cast, and the output stays at
  // the measured angle.
  if (value < MeasuredAngle || value > ComputedAngle) return E_FAIL;
  angleType = static_cast<AngleType>(value);
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetRadiusTypeFromInt(int value, RadiusType& radiusType) {
  radiusType = NormalRadius;
  // The same guard as for the angle types: an unknown integer leaves the normal radius.
  if (value < NormalRadius || value > MoveRadius) return E_FAIL;
  radiusType = static_cast<RadiusType>(value);
  return S_OK;
}

// Position 0 would append an entry that belongs to no face, which the next face added would take as its
// own: it is refused, as for the mode.
HRESULT QRVSmFoldUnfoldImpl::ChangeAngleType(int position, AngleType angleType) {
  if (position < 1) return E_FAIL;
  return ChangeValue(FoldUnfoldKeys::AngleTypes, angleType, position);
}

// The position must be that of an existing face, tested against the faces and not the modes, since
// the mode list may still be empty. AddModeType then fills it.
HRESULT QRVSmFoldUnfoldImpl::ChangeModeType(int position, int mode) {
  int count = 0;
  GetNumberOfFoldUnfoldFaces(count);
  if (position < 1 || position > count) return E_FAIL;
  return AddModeType(position, mode, count);
}

// A missing entry means mode 0 and is no failure, so the call returns S_OK in every case.
HRESULT QRVSmFoldUnfoldImpl::GetModeType(int position, int& mode) {
  mode = 0;
  GetValue(FoldUnfoldKeys::ModeTypes, mode, position);
  return S_OK;
}

// Only the faces that have no radius type yet get the normal one, so that the list never outgrows the faces.
HRESULT QRVSmFoldUnfoldImpl::ChangeRadiusType(int position, RadiusType radiusType) {
  if (position < 1) return E_FAIL;
  QRVList<int> radii;
  GetRadiusTypes(radii);
  int count = 0;
  GetNumberOfFoldUnfoldFaces(count);
  if (count >= 1 && count != radii.Size())
    for (int missing = radii.Size(); missing < count; ++missing) AddRadiusType(NormalRadius);
  return ChangeValue(FoldUnfoldKeys::RadiusTypes, radiusType, position);
}

// True once at least one reference and one face are stored. It counts entries and does not check
// that they still resolve.
unsigned char QRVSmFoldUnfoldImpl::IsBuilding() {
  int references = 0, faces = 0;
  GetNbValues(FoldUnfoldKeys::ReferenceFaces, references);
  GetNbValues(FoldUnfoldKeys::Faces, faces);
  return references > 0 && faces > 0 ? 1 : 0;
}

// Angles.

HRESULT QRVSmFoldUnfoldImpl::GetAngleValueFace(double measured, const QRVISpecObject_var& angle,
                                               AngleType angleType, double& value) {
  // Gives the angle in degrees. A face measured at pi / 2 with a stored parameter of 30 gives 90
  // for the measured and computed types, 30 for the parameter type and 120 for the sum. The stored
  // value is added as it stands, so it has to be in degrees too.
  value = 0.0;
  const double m = measured * DegreesPerRadian;
  const QRVIParmAsStored_var stored(angle.Get());
  switch (angleType) {
    case MeasuredAngle:
    case ComputedAngle:
      value = m;
      return S_OK;
    case ParameterAngle:
      // Only the types that read the parameter need one; the others accept a null angle.
      if (!stored) return E_FAIL;
      value = stored->ValueStored();
      return S_OK;
    case MeasuredPlusParameterAngle:
      if (!stored) return E_FAIL;
      value = stored->ValueStored() + m;
      return S_OK;
  }
  return E_FAIL;
}

// The short form for callers that want the value alone: the side, the supports and the geometry
// type are measured and dropped.
HRESULT QRVSmFoldUnfoldImpl::GetAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                           AngleType angleType, double& value) {
  value = 0.0;
  double measured = 0.0;
  int side = 0, geometryType = 0;
  unsigned char bendFace = 0;
  QRVListPtrQRVCell supports1, supports2;
  const HRESULT code = GetFaceValuesInRad(face, measured, side, bendFace, supports1, supports2, geometryType);
  if (FAILED(code)) return code;
  return GetAngleValueFace(measured, angle, angleType, value);
}

HRESULT QRVSmFoldUnfoldImpl::GetFaceValuesInRad(const QRVISpecObject_var& face, double& angle, int& side,
                                                unsigned char& bendFace, QRVListPtrQRVCell& supports1,
                                                QRVListPtrQRVCell& supports2, int& geometryType) {
  return QRVSmFoldUnfoldFeatureFace(Feature(), face)
      .GetFaceValues(angle, side, bendFace, supports1, supports2, geometryType);
}

// Gives both the angle to use and the natural one, which is the measured angle in degrees whatever
// the type. For a parameter of 30 on a face measured at 90 degrees, value is 30 and naturalAngle
// is 90.
HRESULT QRVSmFoldUnfoldImpl::GetAngleValue(const QRVISpecObject_var& face, const QRVISpecObject_var& angle,
                                           AngleType angleType, double& value, double& naturalAngle,
                                           int& side, QRVListPtrQRVCell& supports1,
                                           QRVListPtrQRVCell& supports2, int& geometryType) {
  value = 0.0;
  naturalAngle = 0.0;
  side = 0;
  geometryType = 0;
  double measured = 0.0;
  unsigned char bendFace = 0;
  HRESULT code = GetFaceValuesInRad(face, measured, side, bendFace, supports1, supports2, geometryType);
  // The code of the measurement is kept when it succeeds with something other than S_OK only until
  // this call, which replaces it with its own.
  if (SUCCEEDED(code)) code = GetAngleValueFace(measured, angle, angleType, value);
  naturalAngle = measured * DegreesPerRadian;
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::GetInternalAngleValue(const QRVISpecObject_var& face,
                                                   const QRVISpecObject_var& angle, AngleType angleType,
                                                   double& value, double& naturalAngle, int& side,
                                                   QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                                   int& geometryType) {
  const HRESULT code =
      GetAngleValue(face, angle, angleType, value, naturalAngle, side, supports1, supports2, geometryType);
  // The comparison is negated so that a value that is not a number is refused as well. 359.9 and
  // -359.9 pass, 360 does not. A plain measured angle is not tested, since there is no entered
  // value to blame.
  if (SUCCEEDED(code) && angleType != MeasuredAngle && !(std::fabs(value) < FullTurnInDegrees))
    return QRVSmBadValue(QRVICkeParm_var(angle.Get()), QRV_HERE);
  return code;
}

// Changes the type and then brings the angle parameter into line with it. A position that is
// refused returns before the parameter is touched, and a face without a parameter has only its
// type changed.
HRESULT QRVSmFoldUnfoldImpl::SetAngleTypeAsDefault(int position, AngleType angleType) {
  const HRESULT code = ChangeAngleType(position, angleType);
  if (FAILED(code)) return code;
  QRVISpecObject_var angle;
  GetAngle(position, angle);
  const QRVICkeParm_var parameter(angle.Get());
  if (!parameter) return code;
  const int access = parameter->GetUserAccess();
  if (angleType == MeasuredAngle) {
    // A measured angle follows the face, so its parameter is locked against the user.
    if (access != LockedAccess) parameter->SetUserAccess(LockedAccess);
  } else {
    // Only a locked parameter is opened; any other access it may have is kept.
    if (access == LockedAccess) parameter->SetUserAccess(FreeAccess);
    // An angle given outright starts from 0 on a bend face to unfold.
    if (angleType == ParameterAngle) {
      QRVISpecObject_var face;
      GetFace(position, face);
      if (QRVSmFoldUnfoldFeatureFace(Feature(), face).IsValidFaceToUnfold()) parameter->Valuate(0.0);
    }
  }
  return code;
}

// Ranks and membership.

HRESULT QRVSmFoldUnfoldImpl::GetFoldUnfoldFaceRank(const QRVISpecObject_var& face, int& rank, int& count) {
  rank = 0;
  count = 0;
  QRVListValQRVISpecObject_var faces;
  GetFoldUnfoldFaces(faces);
  count = faces.Size();
  if (count <= 0) return S_OK;
  QRVSmFoldUnfoldFeatureFace record(Feature(), face);
  // The position is searched in the result that the feature face record gives for this feature.
  QRVISpecObject_var input;
  record.GetFeatureResult(input);
  rank = record.GetPosition(faces, input);
  return rank < 1 ? E_FAIL : S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::GetFoldUnfoldFaceRank(const QRVISpecObject_var& face, int& rank) {
  int count = 0;
  return GetFoldUnfoldFaceRank(face, rank, count);
}

// Removes the face that a picked cell belongs to. S_OK with rank 0 means that the cell belongs to
// no stored face and nothing was removed; otherwise the rank is the position the face had before
// the removal.
HRESULT QRVSmFoldUnfoldImpl::RemoveFoldUnfoldFace(QRVCell* cell, int& rank) {
  rank = 0;
  if (!cell) return E_FAIL;
  QRVListPtrQRVCell cells;
  cells.Append(cell);
  if (auto* face = dynamic_cast<QRVFace*>(cell))
    if (QRVFace* linked = QRVSmFoldUnfoldFace(face).GiveFavoriteLinkedFace()) cells.Append(linked);
  QRVISpecObject_var input;
  GetViewResultIN(QRVFoldedView, input);
  QRVListValQRVISpecObject_var faces;
  GetFoldUnfoldFaces(faces);
  // The loop stops at the first match, because the rank is then no longer 0.
  for (int position = 1; position <= faces.Size() && rank == 0; ++position)
    if (QRVSmRSur(faces[position]).GetFacePosition(cells, input) > 0) rank = position;
  if (rank >= 1) return RemoveFoldUnfoldFacePosition(rank);
  return S_OK;
}

// Uses the same search as GetFoldUnfoldFaceRank, for whichever list is given: the references or
// the faces to fold or unfold.
unsigned char QRVSmFoldUnfoldImpl::IsFaceInList(const QRVListValQRVISpecObject_var& faces,
                                                const QRVISpecObject_var& face) const {
  QRVSmFoldUnfoldFeatureFace record(Feature(), face);
  QRVISpecObject_var input;
  record.GetFeatureResult(input);
  return record.GetPosition(faces, input) > 0 ? 1 : 0;
}

unsigned char QRVSmFoldUnfoldImpl::IsFaceInRefList(const QRVISpecObject_var& face) {
  QRVListValQRVISpecObject_var faces;
  GetReferencesFaces(faces);
  return IsFaceInList(faces, face);
}

unsigned char QRVSmFoldUnfoldImpl::IsFaceInFoldUnfoldList(const QRVISpecObject_var& face) {
  QRVListValQRVISpecObject_var faces;
  GetFoldUnfoldFaces(faces);
  return IsFaceInList(faces, face);
}

// Removal.

// Without angles the face and its mode leave the lists all the same, and the removal succeeds.
HRESULT QRVSmFoldUnfoldImpl::RemoveFaceInList(int position) {
  if (!Feature()) return E_FAIL;
  int count = 0;
  GetNumberOfFoldUnfoldFaces(count);
  if (position < 1 || position > count) return E_FAIL;
  // Position i has to go from every list that has it, or the faces after it would read the angle
  // or mode of their neighbour. This only shortens the lists; the face and angle features are
  // deleted by RemoveFoldUnfoldFacePosition.
  RemoveValue(FoldUnfoldKeys::Faces, position);
  HRESULT code = S_OK;
  if (IsAngleActivated()) {
    RemoveValue(FoldUnfoldKeys::Angles, position);
    code = RemoveValue(FoldUnfoldKeys::AngleTypes, position);
    // The radius and mode lists may be shorter than the face list or empty, so a failed removal
    // there is not reported.
    if (SUCCEEDED(code)) RemoveValue(FoldUnfoldKeys::RadiusTypes, position);
  }
  RemoveValue(FoldUnfoldKeys::ModeTypes, position);
  return code;
}

// Takes a face out of the lists and deletes it together with its angle. Both are read first, since
// after the removal the position belongs to the next face.
HRESULT QRVSmFoldUnfoldImpl::RemoveFoldUnfoldFacePosition(int position) {
  QRVISpecObject_var face, angle;
  const HRESULT read = GetFace(position, face);
  if (FAILED(read)) return read;
  if (IsAngleActivated()) GetAngle(position, angle);
  const HRESULT code = RemoveFaceInList(position);
  if (FAILED(code)) return code;
  // The features are deleted only once the lists no longer hold them.
  QRVSmRSur(face).Remove();
  if (angle) DeleteParam(angle);
  return code;
}

// Takes the entries out of the lists but leaves the face and its angle in the tree, unlike
// RemoveFoldUnfoldFacePosition.
HRESULT QRVSmFoldUnfoldImpl::FoldUnfoldFaceRemovePosition(int position) {
  QRVISpecObject_var face;
  const HRESULT read = GetFace(position, face);
  if (FAILED(read)) return read;
  return RemoveFaceInList(position);
}

HRESULT QRVSmFoldUnfoldImpl::FoldUnfoldFaceRemoveValue(const QRVISpecObject_var& face) {
  int rank = 0;
  const HRESULT code = GetFoldUnfoldFaceRank(face, rank);
  if (rank >= 1) RemoveFaceInList(rank);
  // The code is that of the search: E_FAIL for a face that is not in the list, and S_OK with
  // nothing done for an empty list.
  return code;
}

// The relations on the parameter are removed before the parameter itself. Something that is no
// parameter is left alone with S_OK; only a feature without its mechanical interface gives E_FAIL.
HRESULT QRVSmFoldUnfoldImpl::DeleteParam(const QRVISpecObject_var& parameter) {
  const QRVIMechanicalFeature_var mechanical(GetImpl());
  if (!mechanical) return E_FAIL;
  if (const QRVICkeParm_var knowledge(parameter.Get()); knowledge) {
    for (const QRVBaseUnknown_var& relation : knowledge->ListRelations(2))
      QRVSmCkeRelation(mechanical->GetPart(), QRVICkeRelation_var(relation.Get())).Remove();
    QRVSmRSur(parameter).Remove();
  }
  return S_OK;
}

HRESULT QRVSmFoldUnfoldImpl::DeleteParams(QRVListValQRVISpecObject_var& parameters) {
  HRESULT code = S_OK;
  for (const QRVISpecObject_var& parameter : parameters) {
    code = DeleteParam(parameter);
    if (FAILED(code)) break;
  }
  // The list is emptied even when a deletion failed part of the way, so the caller must rely on
  // the code to learn of it.
  parameters.RemoveAll();
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::RemoveAnglesType() { return RemoveList(FoldUnfoldKeys::AngleTypes); }

HRESULT QRVSmFoldUnfoldImpl::RemoveRadiusTypes() { return RemoveList(FoldUnfoldKeys::RadiusTypes); }

HRESULT QRVSmFoldUnfoldImpl::RemoveModeTypes() { return RemoveList(FoldUnfoldKeys::ModeTypes); }

HRESULT QRVSmFoldUnfoldImpl::DeleteRsur(const QRVISpecObject_var& face) {
  QRVSmRSur(face).Remove();
  return S_OK;
}

// Removes the features and then empties the caller's list, so that it keeps no deleted ones.
HRESULT QRVSmFoldUnfoldImpl::DeleteRsurList(QRVListValQRVISpecObject_var& faces) {
  for (const QRVISpecObject_var& face : faces) QRVSmRSur(face).Remove();
  faces.RemoveAll();
  return S_OK;
}

// The new support is checked before the old face changes, so a refusal leaves the reference as it
// was. The stored feature stays the same and only its support is exchanged, so the list needs no
// update.
HRESULT QRVSmFoldUnfoldImpl::ReplaceReferenceFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) {
  if (!IsValidReferenceBRep(access)) return E_FAIL;
  return QRVSmRSur(old).ChangeSur(access);
}

// Works as ReplaceReferenceFace does, but the check also takes the old face into account.
HRESULT QRVSmFoldUnfoldImpl::ReplaceFoldUnfoldFace(const QRVISpecObject_var& old, QRVIBRepAccess* access) {
  if (!IsValidFoldUnfoldBRep(old, access)) return E_FAIL;
  return QRVSmRSur(old).ChangeSur(access);
}

// Faces that no longer resolve.

HRESULT QRVSmFoldUnfoldImpl::AddSickFeature(const QRVListValQRVISpecObject_var& faces) {
  QRVMfErrUpdate_var error;
  error.Adopt(QRVSmRSur::CreateSickFeatureError(faces));
  if (!error) return S_OK;
  const QRVIAlias_var alias(GetImpl());
  const QRVUnicodeString name = alias ? alias->GetAlias() : QRVUnicodeString();
  const QRVError_var cause =
      QRVSmCauseOf(QRVSmFailure("QRVBendoraInputError_ERR_0710", QRV_HERE, {name}), Feature(), QRV_HERE);
  if (cause) error->SetDiagnostic(1, cause->GetNLSMessage());
  return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
}
