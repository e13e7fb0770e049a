/*
 * Reads from one face feature the bend it stands for, with its angle, side, supports and geometry,
 * checks whether the face can be folded or unfolded, and creates the angle parameter that goes
 * with it. Each query finds the faces again in the part before the feature in the folded view. The
 * first face found decides the path: a bend still to unfold is measured as it is, and an already
 * flattened face is read through the values of the feature that transformed it. When a bend is
 * made of several pieces, both paths meet in WalkFaces, which combines them into one angle and one
 * set of outer supports.
 */
#include "QRVSmFoldUnfoldFeatureFace.h"

#include <vector>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVICkeParm.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVSmCkeRelation.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldParamFace.h"

namespace {

constexpr const char* AngleName = "FoldUnfold_Angle";
constexpr double AngleLimit = 360.0;
constexpr int ExcludedBound = 2;

// Tells whether one side of a piece rests on another piece of the same bend, which makes that side
// an inner seam and not an outer support. Empty cells are passed over.
bool HoldsAnyOf(const QRVListPtrQRVCell& supports, const QRVListPtrQRVCell& faces) {
  for (QRVCell* cell : supports)
    if (cell && faces.Contains(cell)) return true;
  return false;
}

}  // namespace

QRVSmFoldUnfoldFeatureFace::~QRVSmFoldUnfoldFeatureFace() { _feature = nullptr; }

// Gives an empty configuration when there is no feature.
QRVSoftwareConfiguration_var QRVSmFoldUnfoldFeatureFace::GetConfig() const {
  QRVSoftwareConfiguration_var configuration;
  if (!_feature) return configuration;
  int status = 0;
  QRVBendoraTools::GetConfiguration(_feature, configuration, status);
  return configuration;
}

// Every face test here goes through this wrapper so that it runs under the feature's own software
// configuration. The face may be null, as the callers do not all test it first.
QRVSmFoldUnfoldFace QRVSmFoldUnfoldFeatureFace::Wrap(QRVFace* face) const {
  QRVSmFoldUnfoldFace wrapped(face);
  wrapped.SetConfig(GetConfig().Get());
  return wrapped;
}

// Despite the name, this is the feature's input in the folded view, not the part with the feature
// applied. The faces to transform have to be looked for there.
HRESULT QRVSmFoldUnfoldFeatureFace::GetFeatureResult(QRVISpecObject_var& result) const {
  result = nullptr;
  const QRVIZLPBaseComponent_var component(_feature.Get());
  void* out = nullptr;
  if (component && SUCCEEDED(component->GetInput(QRVISpecObject::ClassId(), &out, QRVFoldedView)) && out)
    result.Adopt(static_cast<QRVISpecObject*>(out));
  return result ? S_OK : E_FAIL;
}

HRESULT QRVSmFoldUnfoldFeatureFace::GetCurrentFace(QRVFace*& face) const {
  QRVISpecObject_var result;
  GetFeatureResult(result);
  return GetFace(result, face);
}

// All outputs are reset first, so a failure leaves neutral values. For a bend face the supports
// stay empty and the geometry stays not set; only the path for a flattened face fills them.
HRESULT QRVSmFoldUnfoldFeatureFace::GetFaceValues(double& angle, int& side, unsigned char& bendFace,
                                                  QRVListPtrQRVCell& supports1, QRVListPtrQRVCell& supports2,
                                                  int& geometryType) const {
  supports1.RemoveAll();
  supports2.RemoveAll();
  angle = 0.0;
  side = QRVSmFoldUnfoldFace::NoSide;
  bendFace = 0;
  geometryType = QRVSmFoldUnfoldFace::NotSetGeometry;
  QRVISpecObject_var result;
  GetFeatureResult(result);
  QRVListPtrQRVCell faces;
  GetFaces(result, faces);
  // A face feature that finds no face counts as a bend: its angle cannot be measured, and the fold
  // values fail on it.
  auto* current = faces.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faces[1]);
  if (!current || Wrap(current).IsFaceToUnfold()) {
    bendFace = 1;
    return GetFoldFacesValues(faces, angle, side);
  }
  return GetUnfoldFacesSupports(faces, angle, side, supports1, supports2, geometryType);
}

HRESULT QRVSmFoldUnfoldFeatureFace::GetFaceAngle(double& angle, unsigned char& bendFace) const {
  int side = 0, geometryType = 0;
  QRVListPtrQRVCell supports1, supports2;
  return GetFaceValues(angle, side, bendFace, supports1, supports2, geometryType);
}

// Sorts the pieces by how many of their sides rest on other pieces: both means a middle piece, one
// an end piece, none a piece that is a whole bend by itself. For a chain P-A-B-C-Q, where P and Q
// are outside, A gives P to the first supports, C gives Q to the second, and B gives nothing. The
// angle is added to what the caller passes, so it must come in as 0.
HRESULT QRVSmFoldUnfoldFeatureFace::WalkFaces(const QRVListPtrQRVCell& faces, bool flat, double& angle,
                                              int& side, QRVListPtrQRVCell* supports1,
                                              QRVListPtrQRVCell* supports2, int& kind) const {
  const QRVISmFeatureReadValues_var values(_feature.Get());
  QRVISpecObject_var result;
  GetFeatureResult(result);
  HRESULT code = S_OK;
  int lastType = QRVISmFeatureReadValues::UndeterminedFace;
  bool alone = false;
  std::vector<double> table;
  QRVList<QRVSmFoldUnfoldParamFace*> listA, listB;
  for (QRVCell* cell : faces) {
    // Leaving by break and not by return lets the records already made reach RemoveList at the
    // end.
    if (FAILED(code)) break;
    double a = 0.0;
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face || !values) {
      // A cell that cannot be read still takes a place in the table, because the table is indexed
      // by the position of the face in the list.
      table.push_back(a);
      continue;
    }
    QRVISmFeatureReadValues::FaceType type = QRVISmFeatureReadValues::UndeterminedFace;
    QRVISmFeatureReadValues::FaceGeometricType geometry = QRVISmFeatureReadValues::NoBendValue;
    QRVListPtrQRVCell s1, s2;
    // The flat reading asks for the values the face had in its transformation, the other for those
    // of the bend as it stands.
    code = flat ? values->GetTransformedFaceValue(face, result, type, a, s1, s2, geometry)
                : values->GetFaceValue(face, result, type, a, s1, s2, geometry);
    // Type and geometry are overwritten on each pass, so the last piece read decides the side and
    // the kind for the whole bend.
    lastType = type;
    kind = geometry;
    const auto record = [&] {
      auto* made = new QRVSmFoldUnfoldParamFace();
      made->SetFace(face);
      made->SetSupportFaces1(s1);
      made->SetSupportFaces2(s2);
      return made;
    };
    if (HoldsAnyOf(s1, faces)) {
      if (HoldsAnyOf(s2, faces)) {
        listB.Append(record());
      } else {
        if (flat && supports2) supports2->Append(s2);
        listA.Append(record());
      }
    } else if (HoldsAnyOf(s2, faces)) {
      if (flat && supports1) supports1->Append(s1);
      listA.Append(record());
    } else {
      // A piece with no neighbour among the others carries the full angle itself, so the summing
      // after the loop is skipped.
      angle = a;
      alone = true;
      if (flat && supports1) supports1->Append(s1);
      if (flat && supports2) supports2->Append(s2);
    }
    table.push_back(a);
  }
  if (!alone) {
    // The angle faces are the touching pair of the faces with supports among the others on one side only.
    QRVSmFoldUnfoldParamFace angles;
    angles.ComputeFacesForAngles(listA);
    QRVListPtrQRVFace angleFaces;
    angles.GetAnglesFaces(angleFaces);
    for (QRVFace* angleFace : angleFaces) {
      const int position = faces.Locate(angleFace);
      // Locate counts from 1 and the table from 0. With table values 0.7, 0 and 0.8 and angle
      // faces at positions 1 and 3, the angle is 1.5. The upper bound matters when the loop
      // stopped early and the table is shorter than the face list.
      if (position > 0 && position <= static_cast<int>(table.size())) angle += table[position - 1];
    }
  }
  // An undetermined type leaves the side as the caller set it.
  if (lastType == QRVISmFeatureReadValues::InternalFace) side = QRVSmFoldUnfoldFace::InternalSide;
  if (lastType == QRVISmFeatureReadValues::ExternalFace) side = QRVSmFoldUnfoldFace::ExternalSide;
  QRVSmFoldUnfoldParamFace::RemoveList(listA);
  QRVSmFoldUnfoldParamFace::RemoveList(listB);
  return code;
}

// A single face is measured directly on its geometry; several pieces need the walk, which here
// collects no supports. An empty list is the failure that GetFaceValues relies on for a feature
// that finds no face.
HRESULT QRVSmFoldUnfoldFeatureFace::GetFoldFacesValues(const QRVListPtrQRVCell& faces, double& angle,
                                                       int& side) const {
  angle = 0.0;
  side = QRVSmFoldUnfoldFace::NoSide;
  if (faces.IsEmpty()) return E_FAIL;
  if (faces.Size() == 1) {
    const QRVSmFoldUnfoldFace face = Wrap(dynamic_cast<QRVFace*>(faces[1]));
    face.GetAngleOnFace(angle);
    side = face.GetSide();
    return S_OK;
  }
  int kind = 0;
  return WalkFaces(faces, false, angle, side, nullptr, nullptr, kind);
}

HRESULT QRVSmFoldUnfoldFeatureFace::GetUnfoldFacesSupports(const QRVListPtrQRVCell& faces, double& angle,
                                                           int& side, QRVListPtrQRVCell& supports1,
                                                           QRVListPtrQRVCell& supports2,
                                                           int& geometryType) const {
  geometryType = QRVSmFoldUnfoldFace::NotSetGeometry;
  supports1.RemoveAll();
  supports2.RemoveAll();
  angle = 0.0;
  side = QRVSmFoldUnfoldFace::NoSide;
  // The kind starts as no bend, so a walk that reads no face leaves the geometry not set.
  int kind = QRVISmFeatureReadValues::NoBendValue;
  HRESULT code = WalkFaces(faces, true, angle, side, &supports1, &supports2, kind);
  switch (kind) {
    case QRVISmFeatureReadValues::OtherBendFace:
      geometryType = QRVSmFoldUnfoldFace::GeometricalGeometry;
      // A bend that is neither cylindrical nor conical is accepted only with full unfold;
      // otherwise this error replaces the code of the walk, even a successful one. The outputs are
      // still filled in.
      if (!QRVSmFoldUnfoldFace::IsFullUnfold())
        code = QRVSmFailure("QRVBendoraInputError_ERR_0717", QRV_HERE);
      break;
    case QRVISmFeatureReadValues::CylindricalBendFace:
      geometryType = QRVSmFoldUnfoldFace::CylindricalGeometry;
      break;
    case QRVISmFeatureReadValues::ConicalBendFace:
      geometryType = QRVSmFoldUnfoldFace::ConicalGeometry;
      break;
    default:
      break;
  }
  // Several pieces can rest on the same outer face, which would otherwise be listed once per
  // piece.
  supports1.RemoveDuplicates();
  supports2.RemoveDuplicates();
  return code;
}

HRESULT QRVSmFoldUnfoldFeatureFace::GetUnfoldFacesSupports(double& angle, int& side,
                                                           QRVListPtrQRVCell& supports1,
                                                           QRVListPtrQRVCell& supports2) const {
  QRVISpecObject_var result;
  GetFeatureResult(result);
  QRVListPtrQRVCell faces;
  GetFaces(result, faces);
  int geometryType = 0;
  return GetUnfoldFacesSupports(faces, angle, side, supports1, supports2, geometryType);
}

unsigned char QRVSmFoldUnfoldFeatureFace::IsCommonCells(const QRVListPtrQRVCell& first,
                                                        const QRVListPtrQRVCell& second) {
  for (QRVCell* cell : first)
    if (second.Contains(cell)) return 1;
  return 0;
}

unsigned char QRVSmFoldUnfoldFeatureFace::IsUnfoldAngle() const {
  QRVFace* face = nullptr;
  GetCurrentFace(face);
  // These methods only answer a question, so an error left by a face that was not found must not
  // remain for later code to pick up.
  QRVError::QRVCleanLastError();
  return Wrap(face).IsCylindrical();
}

// A face feature that finds no face counts as one to unfold.
unsigned char QRVSmFoldUnfoldFeatureFace::IsValidFaceToUnfold() const {
  QRVFace* face = nullptr;
  GetCurrentFace(face);
  QRVError::QRVCleanLastError();
  return !face || Wrap(face).IsFaceToUnfold();
}

// A face can be folded back only if it is of a foldable kind and also comes from a face that an
// earlier feature transformed. The second test needs the value reader, so without it the answer is
// no.
unsigned char QRVSmFoldUnfoldFeatureFace::IsValidFaceToFold() const {
  QRVFace* face = nullptr;
  GetCurrentFace(face);
  QRVError::QRVCleanLastError();
  const QRVISmFeatureReadValues_var values(_feature.Get());
  if (!face || !Wrap(face).IsFaceToFold() || !values) return 0;
  QRVISpecObject_var result;
  GetFeatureResult(result);
  QRVISmFeatureReadValues::FaceGeometricType kind = QRVISmFeatureReadValues::NoBendValue;
  const unsigned char transformed = values->IsComeFromTransformedFace(face, result, kind);
  // The same rule as in GetUnfoldFacesSupports, applied here so that such a face is refused before
  // its values are asked for.
  if (kind == QRVISmFeatureReadValues::OtherBendFace && !QRVSmFoldUnfoldFace::IsFullUnfold()) return 0;
  return transformed;
}

// Unfolding is tried first, and since a feature without a face passes that test, it counts as
// valid as well.
unsigned char QRVSmFoldUnfoldFeatureFace::IsValid() const {
  return IsValidFaceToUnfold() ? 1 : IsValidFaceToFold();
}

// Starts the parameter from the angle measured on the part; if that fails, no parameter is made
// and the code is passed on.
HRESULT QRVSmFoldUnfoldFeatureFace::CreateNewAngle(QRVISpecObject_var& parameter) const {
  parameter = nullptr;
  double angle = 0.0;
  unsigned char bendFace = 0;
  const HRESULT code = GetFaceAngle(angle, bendFace);
  if (FAILED(code)) return code;
  return CreateNewAngle(angle, parameter);
}

// The measured angle is in radians: the parameter is valued plainly and so stores degrees.
HRESULT QRVSmFoldUnfoldFeatureFace::CreateNewAngle(double value, QRVISpecObject_var& parameter) const {
  parameter = nullptr;
  if (!_feature || !QRVIMechanicalFeature_var(_feature.Get())) return E_FAIL;
  const QRVICkeParmFactory_var factory(_feature->GetFeatContainer().Get());
  if (!factory) return E_FAIL;
  // The parameter is created at 0 and valued afterwards, so both overloads that call this one
  // share the same name, range and step.
  const QRVICkeParm_var made = factory->CreateAngle(AngleName, 0.0);
  if (!made) return E_FAIL;
  made->Valuate(value);
  const QRVIParmManipulator_var manipulator = factory->CreateManipulator(1.0);
  if (!manipulator) return E_FAIL;
  manipulator->SetRange(-AngleLimit, ExcludedBound, AngleLimit, ExcludedBound);
  manipulator->SetStep(1.0);
  made->SetManipulator(manipulator.Get());
  // The parameter is made a child of the face feature only once its value and range are set; a
  // failure before this point returns with the output still empty.
  if (const QRVINewDescendants_var descendants(_feature.Get()); descendants)
    descendants->AddChild(made.Get());
  parameter = QRVISpecObject_var(made.Get());
  return S_OK;
}

// Makes an angle that follows another parameter: it first gets a value of its own, then a formula
// whose whole body is a1, with the source as its only input. The formula needs the face feature to
// be a mechanical one, as the relation is created in its part.
HRESULT QRVSmFoldUnfoldFeatureFace::CreateNewAngle(const QRVISpecObject_var& source,
                                                   QRVISpecObject_var& parameter) const {
  parameter = nullptr;
  const QRVICkeParm_var linked(source.Get());
  if (!_feature || !linked) return E_FAIL;
  // The plain value of an angle keeps the source's stored value.
  const double value = QRVIParmAsStored_var(source.Get()) ? linked->Value() : 0.0;
  // A source without a stored value starts the new angle at 0. The returned code tells only
  // whether the parameter was made, not whether the formula was.
  const HRESULT code = CreateNewAngle(value, parameter);
  const QRVIMechanicalFeature_var mechanical(_feature.Get());
  if (parameter && mechanical) {
    QRVListValQRVBaseUnknown_var inputs;
    inputs.Append(QRVBaseUnknown_var(linked.Get()));
    const unsigned char creation = 1;
    QRVSmCkeRelation(mechanical->GetPart(), QRVICkeRelation_var())
        .CreateFormula(QRVICkeParm_var(parameter.Get()), "FoldUnfoldAngleValue",
                       "Angle value for feature FoldUnfold parameter", "a1", inputs, _feature, creation);
  }
  return code;
}
