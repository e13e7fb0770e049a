// The folded result of a fold or unfold feature: its param faces, the run of the public operator on the
// part before the feature, the records kept on the result for the flat view and the later features, and
// the preview.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIAlgorithmConfiguration.h"
#include "QRVIDescendants.h"
#include "QRVISmFeatureDiagnosisManager.h"
#include "QRVISmFeatureReadValues.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVMapFactory.h"
#include "QRVMfErrUpdate.h"
#include "QRVNaming.h"
#include "QRVSmBody.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmFoldUnfoldImpl.h"
#include "QRVSmFoldUnfoldOperator.h"
#include "QRVSmFoldUnfoldParamFace.h"
#include "QRVSmFoldUnfoldRecordsAttribute.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveSameLabelCells.h"
#include "QRVSmRootFeatureReadValues.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSurface.h"
#include "QRVZLPTransformation.h"

namespace {

// IsFoldKFactor reads this environment variable, and after the first read the answer stays fixed
// for the life of the process.
constexpr const char* FoldKFactorVariable = "SmFoldUnfoldFoldKFactor";
// ManageFullUnfoldFlangeParm looks for this text anywhere inside a child parameter's name, so a
// name with a prefix or a suffix matches too.
constexpr const char* FullUnfoldFlangeName = "FullUnfoldFlangeActivity";

// Gives back one reference per entry and then empties the list, so that no released pointer stays
// behind in it. Null entries are allowed: GetInputBody appends one for every linked face and may
// append one for a face without a map.
void ReleaseAll(QRVListPtrQRVIMapTransformation& transformations) {
  for (QRVIMapTransformation* transformation : transformations)
    if (transformation) transformation->Release();
  transformations.RemoveAll();
}

// The operator that cannot join two walls it brought back across each other at a flat joint names no
// feature, and the flat joint's own text speaks of a flange's end: the failure is the feature's that turns
// the walls, in its own terms. A failure that a flange already named is left as it is.
HRESULT NameUnjoinedWalls(HRESULT code, const QRVUnicodeString& name) {
  const QRVError_var error = QRVError::QRVGetLastError(code);
  if (!error) return code;
  const std::vector<QRVUnicodeString>& named = error->GetNLSDiagnosticParams();
  // A first parameter that is not empty is the name a flange already gave; the code then goes back
  // with its error untouched.
  if (!named.empty() && !named.front().IsEmpty()) return code;
  const std::string key = error->GetMsgKey();
  if (key != "QRVBendoraInputError_ERR_0427" && key != "QRVBendoraInputError_ERR_0428") return code;
  // The replaced error is flushed before the new failure is raised under the feature's name.
  error->Flush();
  return QRVSmFailure("QRVBendoraInputError_ERR_0413", QRV_HERE, {name});
}

// A surface counts as a plane by its own type or, failing that, by the type of its basic surface.
// A null surface is no plane, so callers may pass the result of GetSurface directly.
bool IsPlaneSurface(QRVSurface* surface) {
  if (!surface) return false;
  if (surface->IsATypeOf(QRVTypeCode::Plane)) return true;
  QRVSurface* basic = surface->GetBasicSurface();
  return basic && basic->IsATypeOf(QRVTypeCode::Plane);
}

}  // namespace

// Param faces.

unsigned char QRVSmFoldUnfoldImpl::IsFoldKFactor(double& kFactor) {
  // -99: not read yet.
  static int cached = -99;
  static double value = 0.0;
  // The environment is read on the first call only: cached goes from -99 to 0 when the variable is
  // unset, or to 1 when it is set. A change of the variable later in the session has no effect.
  if (cached == -99) {
    const char* text = std::getenv(FoldKFactorVariable);
    if (!text) {
      cached = 0;
    } else {
      double read = 0.0;
      // Text that does not parse as a number counts as 0.0, and an empty text skips the parse and
      // keeps the 0.0 above. Both still mark the variable as set. "0.42" gives 0.42 and a return
      // of 1.
      if (*text && std::sscanf(text, "%le", &read) != 1) read = 0.0;
      value = read;
      cached = 1;
    }
  }
  // The output is written in both cases, so a caller that ignores the return reads 0.0 when the
  // variable is unset.
  kFactor = value;
  return cached == 1 ? 1 : 0;
}

// Builds the update error for a face that gives no cell in the part before the feature. The face,
// when there is one, is recorded as the sick feature, and the message naming this feature by its
// alias becomes the diagnostic. GetParamFaces uses it where the lookup itself reported no failure.
HRESULT QRVSmFoldUnfoldImpl::MissingFaceFailure(const QRVISpecObject_var& face) {
  QRVMfErrUpdate_var error;
  error.Adopt(new QRVMfErrUpdate());
  if (face) error->AddSickFeature(face.Get());
  const QRVIAlias_var alias(GetImpl());
  const QRVUnicodeString name = alias ? alias->GetAlias() : QRVUnicodeString();
  // The failure is raised only to obtain its text: QRVSmCauseOf turns it into the error whose
  // message is copied into the update error below.
  const QRVError_var cause =
      QRVSmCauseOf(QRVSmFailure("QRVBendoraInputError_ERR_0710", QRV_HERE, {name}), Feature(), QRV_HERE);
  if (cause) error->SetDiagnostic(1, cause->GetNLSMessage());
  return QRVError::GetReturn(2, error.Get(), nullptr, QRV_HERE);
}

// FindTransformation hands its map out through a raw pointer, and Adopt makes the smart pointer
// the owner of that reference. The result is null when the feature has no map interface, the face
// is null or no map is found, so callers test it before use.
QRVIMapTransformation_var QRVSmFoldUnfoldImpl::GetTransfoOnFace(QRVFace* face) {
  QRVIMapTransformation_var map;
  const QRVIZLPTransformation_var maps(GetImpl());
  if (!maps || !face) return map;
  QRVIMapTransformation* found = nullptr;
  maps->FindTransformation(face, found, 1);
  if (found) map.Adopt(found);
  return map;
}

// Splits the map of a face into its graph and its placement. On E_FAIL the graph is null and the
// transformation keeps whatever the caller had in it.
HRESULT QRVSmFoldUnfoldImpl::GetTransfoParam(QRVFace* face, QRVIMapGraph_var& graph,
                                             QRVMathTransformation& transformation) {
  graph = nullptr;
  const QRVIMapTransformation_var map = GetTransfoOnFace(face);
  if (!map) return E_FAIL;
  graph.Adopt(map->GetGraph());
  transformation = map->GetPlacement();
  return S_OK;
}

// Takes the graph of the first face in the list whose map has one; cells that are not faces and
// faces without a map are passed over. S_OK does not mean that a graph was found, so the caller
// has to test the graph. Only a null map interface gives E_FAIL.
HRESULT QRVSmFoldUnfoldImpl::GetGraphOnFaces(QRVIZLPTransformation* maps, const QRVListPtrQRVCell& cells,
                                             QRVIMapGraph_var& graph) {
  graph = nullptr;
  if (!maps) return E_FAIL;
  for (QRVCell* cell : cells) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVIMapTransformation* found = nullptr;
    maps->FindTransformation(face, found, 1);
    QRVIMapTransformation_var map;
    if (found) map.Adopt(found);
    // A face without a map does not end the search, since a later face in the list may still carry
    // one.
    if (!map) continue;
    graph.Adopt(map->GetGraph());
    if (graph) break;
  }
  return S_OK;
}

// Makes one record per face whose K-factor can be read, holding the face, its linked face if any,
// and the value. The caller owns the records and frees them with RemoveValuesCellsList.
HRESULT QRVSmFoldUnfoldImpl::CreateValuesCellsList(const QRVISpecObject_var& feature,
                                                   const QRVListPtrQRVCell& cells,
                                                   QRVListPtrQRVSmValuesCells& records) {
  records.RemoveAll();
  for (QRVCell* cell : cells) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVISpecObject_var owner;
    // The K-factor is asked of the feature that supports the face, which can differ from one face
    // to the next, so the owner is looked up again on every turn.
    QRVSmRSur::GetFaceSupport(face, feature, owner);
    double kFactor = 0.5;
    const QRVISmFeatureReadValues_var values(owner.Get());
    const HRESULT code = values ? values->GetKFactor(kFactor, feature, face) : E_FAIL;
    // A face whose K-factor cannot be read gets no record at all. The 0.5 set above is a starting
    // value for the call and is not stored in place of a failed reading.
    if (FAILED(code)) {
      QRVError::QRVCleanLastError();
      continue;
    }
    QRVSmValuesCells* record = QRVSmCreateValuesCells();
    if (!record) continue;
    record->SetCell(face);
    QRVFace* linked = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    if (linked) record->AddCell(linked);
    record->SetValue(kFactor);
    records.Append(record);
  }
  return S_OK;
}

// The same record may stand in the list several times, so the distinct pointers are gathered first
// and each is deleted once. With entries A, B, A the second loop deletes A and B.
void QRVSmFoldUnfoldImpl::RemoveValuesCellsList(QRVListPtrQRVSmValuesCells& records) {
  QRVListPtrQRVSmValuesCells distinct;
  for (QRVSmValuesCells* record : records)
    if (record && !distinct.Contains(record)) distinct.Append(record);
  for (QRVSmValuesCells* record : distinct) delete record;
  // The list keeps its entries, which no longer point at anything.
}

// Several param faces can share one flat reference body, as those built by GetParamFaces do. The
// bodies are therefore gathered without duplicates while the faces are deleted, and each is
// removed from its factory once: three faces on one body lead to three deletes and one Remove.
void QRVSmFoldUnfoldImpl::RemoveParamFaces(QRVList<QRVSmFoldUnfoldParamFace*>& faces) {
  QRVListPtrQRVBody flatBodies;
  for (QRVSmFoldUnfoldParamFace* face : faces) {
    if (!face) continue;
    // The body has to be read before the delete below, because afterwards the param face can no
    // longer be asked for it.
    if (QRVBody* body = face->GetRefFlatBody(); body && !flatBodies.Contains(body)) flatBodies.Append(body);
    delete face;
  }
  for (QRVBody* body : flatBodies)
    if (QRVGeoFactory* factory = GetGeoFactory(body)) factory->Remove(body, 0);
  faces.RemoveAll();
}

// There is no check for duplicates here, unlike in RemoveValuesCellsList, so a record may stand
// only once in the list.
void QRVSmFoldUnfoldImpl::RemoveFoldUnfoldMapForeign(QRVListPtrQRVSmFoldUnfoldMapForeign& records) {
  for (QRVSmFoldUnfoldMapForeign* record : records) delete record;
  records.RemoveAll();
}

// Builds a body of one face in the flat view that matches the reference face, for the param faces
// to hold. The body is handed to the caller, and RemoveParamFaces later removes it through its
// factory.
HRESULT QRVSmFoldUnfoldImpl::GetRefFlatBody(QRVFace* referenceFace, QRVBody*& body) {
  body = nullptr;
  const QRVIZLPBaseComponent_var component(GetImpl());
  if (!component) return E_FAIL;
  const int active = component->TestViewActive(QRVFlatView);
  // A non-zero answer goes back unchanged and leaves the body null. It need not be a failure code,
  // which is why GetParamFaces compares the result with S_OK instead of using FAILED.
  if (active != 0) return active;

  // A temporary param face is used only for its GetRefFaceOnSkin: the search by label starts from
  // the face it gives and not from the reference face itself.
  QRVSmFoldUnfoldParamFace onSkin;
  onSkin.SetRefFace(referenceFace);
  QRVFace* skinReference = onSkin.GetRefFaceOnSkin();

  QRVISpecObject_var folded, flat;
  GetViewResultIN(QRVFoldedView, folded);
  GetViewResultIN(QRVFlatView, flat);
  QRVBody_var flatBody;
  if (flat) QRVBendoraTools::GetBodyFromSpec(flat, flatBody);
  QRVError::QRVCleanLastError();
  // All three are needed below. A view result that is missing ends here as E_FAIL, after the
  // errors of the lookups have been cleared.
  if (!folded || !flatBody || !skinReference) return E_FAIL;

  QRVSmRetrieveSameLabelCells retriever(folded, flat);
  retriever.SetInitialCell(skinReference);
  QRVListPtrQRVCell cells;
  retriever.GetSameLabelCells(cells);
  QRVError::QRVCleanLastError();

  QRVFace* chosen = nullptr;
  QRVFace* fallback = nullptr;
  // A label may give several faces in the flat view. The first plane one is taken, and the first
  // face of any kind is kept in reserve in case none is plane.
  for (QRVCell* cell : cells) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    if (!fallback) fallback = face;
    if (IsPlaneSurface(face->GetSurface())) {
      chosen = face;
      break;
    }
  }
  if (!chosen) chosen = fallback;
  if (!chosen) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  QRVSmBody tool(flatBody.Get(), configuration.Get());
  return tool.CreateOrientedBody(QRVListPtrQRVCell{chosen}, body);
}

namespace {

// Appends, with a reference each, the maps that the cells of the flat result with the face's label carry
// and the list does not hold yet.
void AppendFlatMaps(QRVIMapFactory& factory, const QRVISpecObject_var& folded, const QRVISpecObject_var& flat,
                    QRVFace* face, QRVListPtrQRVIMapTransformation& maps) {
  QRVSmRetrieveSameLabelCells retriever(folded, flat);
  retriever.SetInitialCell(face);
  QRVListPtrQRVCell twins;
  // A failed lookup is not fatal: the error is cleared and the loop runs over the cells that were
  // returned, if any.
  if (FAILED(retriever.GetSameLabelCells(twins))) QRVError::QRVCleanLastError();
  for (QRVCell* twin : twins) {
    // Only cells of dimension 2, the faces, are asked for their maps.
    if (!twin || twin->GetDimension() != 2) continue;
    QRVListPtrQRVIMapTransformation onTwin;
    if (FAILED(factory.GetMapObjects(twin, onTwin, 1))) QRVError::QRVCleanLastError();
    for (QRVIMapTransformation* map : onTwin) {
      // GetMapObjects gives a reference with each map. For a map already in the list the extra
      // reference is released at once; for a new one it passes to the list, where ReleaseAll drops
      // it later.
      if (maps.Contains(map)) {
        map->Release();
        continue;
      }
      maps.Append(map);
    }
  }
}

}  // namespace

// Collects the faces of the reference face's domain that carry more than one map, each with the
// map this feature finds for it. The two lists run in parallel: entry i of transformations belongs
// to entry i of cells. Both are emptied first, so an early E_FAIL leaves them empty.
HRESULT QRVSmFoldUnfoldImpl::GetInputBody(const QRVISpecObject_var& context, QRVFace* referenceFace,
                                          QRVListPtrQRVCell& cells,
                                          QRVListPtrQRVIMapTransformation& transformations) {
  cells.RemoveAll();
  transformations.RemoveAll();
  QRVBody_var body;
  if (context) QRVBendoraTools::GetBodyFromSpec(context, body);
  if (!body) return E_FAIL;
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  QRVDomain* domain = nullptr;
  // Only the domain that holds the reference face is searched; faces in other domains of the body
  // are left out.
  QRVSmBody(body.Get(), configuration.Get()).GetDomainCell(referenceFace, domain);
  if (!domain) return E_FAIL;
  const QRVIZLPTransformation_var maps(GetImpl());
  const QRVIMapFactory_var factory =
      maps ? QRVCreateMapContainer(GetGeoFactory(body.Get()), configuration.Get()) : QRVIMapFactory_var();
  if (!maps || !factory) return E_FAIL;
  // A face that an earlier fold or unfold moved carries that feature's map in the folded view, and its
  // flat face keeps the map of the bend beside it, reported there by label: the maps of the face and of
  // its flat faces together tell the moved faces from those that only follow their own map.
  QRVISpecObject_var flat;
  GetViewResultIN(QRVFlatView, flat);
  QRVError::QRVCleanLastError();
  for (QRVCell* cell : domain->GetAllCells(2)) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    QRVListPtrQRVIMapTransformation onFace;
    if (FAILED(factory->GetMapObjects(face, onFace, 1))) QRVError::QRVCleanLastError();
    // The flat view is consulted only for a face with exactly one map. With none the face is
    // skipped, and with two or more it already passes the test below.
    if (onFace.Size() == 1 && flat) AppendFlatMaps(*factory, context, flat, face, onFace);
    // One map on the folded face and a different one on its flat face make two, and the face is
    // taken. If the flat face reports the same map again, the count stays at one and the face is
    // left out.
    if (onFace.Size() > 1) {
      QRVIMapTransformation* found = nullptr;
      maps->FindTransformation(face, found, 1);
      cells.Append(face);
      // The reference from FindTransformation passes to the list, and the caller has to release
      // it; CreateFoldUnfoldBody does so with ReleaseAll. The entry can be null.
      transformations.Append(found);
      QRVFace* linked = nullptr;
      QRVSmExtractTools::GetLinkedFace(face, linked);
      if (linked) {
        cells.Append(linked);
        // The linked face gets a null entry so that both lists keep the same length.
        transformations.Append(nullptr);
      }
    }
    // Frees the references gathered for the test, from the folded face and from its flat faces
    // alike. The map stored in transformations has a reference of its own from FindTransformation.
    ReleaseAll(onFace);
  }
  return S_OK;
}

// Turns the stored lists of the feature into one param face per usable fold or unfold face,
// resolved in the part before the feature. The reference face is resolved first, because every
// param face needs it. The caller owns the param faces and the references in transformations.
HRESULT QRVSmFoldUnfoldImpl::GetParamFaces(const QRVISpecObject_var& context,
                                           QRVList<QRVSmFoldUnfoldParamFace*>& paramFaces,
                                           QRVListPtrQRVCell& cells,
                                           QRVListPtrQRVIMapTransformation& transformations) {
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  paramFaces.RemoveAll();
  cells.RemoveAll();
  transformations.RemoveAll();
  // Each face's values walk the history back to the bend it was, and each of its supports walks it again.
  const QRVSmRootFeatureReadValues::HistoryReading reading(Feature());

  QRVListValQRVISpecObject_var faces, angles;
  QRVList<int> angleTypes, radiusTypes, modes;
  HRESULT code = GetFaces(faces, angles, angleTypes, radiusTypes, &modes);
  if (FAILED(code)) return code;
  QRVISpecObject_var reference;
  code = GetReference(reference);
  if (FAILED(code)) return code;

  QRVFace* referenceFace = nullptr;
  code = QRVSmRSur(reference).GetFace(context, referenceFace);
  if (FAILED(code)) {
    // The lookup's own error is dropped, and the failure is built again from the reference feature
    // by AddSickFeature. If that finds nothing sick, code becomes S_OK and the null reference face
    // is then reported through MissingFaceFailure.
    if (const QRVError_var lost = QRVError::QRVGetLastError(code); lost) lost->Flush();
    QRVError::QRVCleanLastError();
    code = AddSickFeature(QRVListValQRVISpecObject_var{reference});
  }
  // A reference that resolves where it was made but not in the part before the feature is as lost.
  if (!referenceFace) return FAILED(code) ? code : MissingFaceFailure(reference);

  QRVBody* flatReference = nullptr;
  // The flat body is optional: without it the computation goes on with a null flat reference.
  if (GetRefFlatBody(referenceFace, flatReference) != S_OK) QRVError::QRVCleanLastError();
  double foldKFactor = 0.0;
  std::uint16_t featureMode = GetDefaultModeType();
  // When the environment variable is set, the bit goes into the mode of the whole feature and so
  // into every param face below, together with the value.
  if (IsFoldKFactor(foldKFactor)) featureMode |= QRVSmFoldUnfoldFace::FoldKFactorBit;
  QRVBody_var body;
  QRVBendoraTools::GetBodyFromSpec(context, body);

  const bool anglesActive = IsAngleActivated() != 0;
  // Modes are used only when there is one for each face. With any other count every face takes
  // mode 0, since the entries could not be matched to the faces.
  const bool modePerFace = modes.Size() == faces.Size();
  // The bends met beyond the removed faces, with the records that walk to them.
  QRVListPtrQRVCell beyond;
  QRVList<QRVSmFoldUnfoldParamFace*> removing;
  // The lists count from 1, so position i means the same face in all of them. A failure inside the
  // loop also ends it through the condition here.
  for (int i = 1; i <= faces.Size() && !FAILED(code); ++i) {
    AngleType angleType = MeasuredAngle;
    QRVISpecObject_var angle;
    if (anglesActive) {
      // An entry that is missing or out of range leaves the face with a measured angle and no
      // parameter.
      if (i <= angleTypes.Size()) GetAngleTypeFromInt(angleTypes[i], angleType);
      if (i <= angles.Size()) angle = angles[i];
    }
    const int mode = modePerFace ? modes[i] : 0;

    QRVListPtrQRVCell faceCells;
    code = QRVSmRSur(faces[i]).GetFaces(context, faceCells);
    if (FAILED(code)) break;
    auto* face = faceCells.IsEmpty() ? nullptr : dynamic_cast<QRVFace*>(faceCells[1]);
    if (!face) {
      code = MissingFaceFailure(faces[i]);
      break;
    }

    QRVISpecObject_var initial;
    QRVSmRSur(faces[i]).GetInitialFeature(initial);
    // The check that the face may be folded or unfolded is skipped for a face whose own mode has
    // the both directions bit.
    if (!(mode & QRVSmFoldUnfoldFace::BothDirectionBit)) {
      code = CheckFoldUnfoldFace(face);
      if (FAILED(code)) break;
    }

    QRVIMapGraph_var graph;
    // The graph may stay null: a face without a map is still a valid input here.
    if (const QRVIMapTransformation_var map = GetTransfoOnFace(face)) graph.Adopt(map->GetGraph());

    double kFactor = 0.5;
    const QRVISmFeatureReadValues_var values(initial.Get());
    code = values ? values->GetKFactor(kFactor, context, face) : E_FAIL;
    if (FAILED(code)) break;

    RadiusType radiusType = NormalRadius;
    if (anglesActive && i <= radiusTypes.Size()) GetRadiusTypeFromInt(radiusTypes[i], radiusType);

    double value = 0.0, naturalAngle = 0.0;
    int side = 0, geometryType = 0;
    QRVListPtrQRVCell supports1, supports2;
    code = GetInternalAngleValue(faces[i], angle, angleType, value, naturalAngle, side, supports1, supports2,
                                 geometryType);
    // A failing code takes this path too, but the loop condition then stops the loop, and the
    // failure is handled after it.
    if (code != S_OK) continue;  // a positive code leaves the face out

    auto* paramFace =
        new QRVSmFoldUnfoldParamFace(referenceFace, face, kFactor, value, faceCells,
                                     static_cast<QRVSmFoldUnfoldFace::FaceSide>(side), graph.Get());
    paramFace->SetConfig(configuration.Get());
    paramFace->SetSupportFaces1(supports1);
    paramFace->SetSupportFaces2(supports2);
    paramFace->SetGeometryType(static_cast<QRVSmFoldUnfoldFace::FaceGeometryType>(geometryType));
    paramFace->SetNaturalAngle(naturalAngle);
    paramFace->SetFoldKFactor(foldKFactor);
    // The bits of the face and those of the feature are joined, so a bit set for the feature
    // cannot be switched off for one face.
    auto bits = static_cast<std::uint16_t>(mode | featureMode);
    // The bits are stored before the ruled surface test, which is called on the param face itself,
    // and stored again once the last two bits are known.
    paramFace->SetFoldUnfoldMode(bits);
    if (paramFace->IsRuledSurfaceModeCanBeDone(body.Get())) bits |= QRVSmFoldUnfoldFace::RuledSurfaceBit;
    if (angleType == ComputedAngle) bits |= QRVSmFoldUnfoldFace::ComputedAngleBit;
    paramFace->SetFoldUnfoldMode(bits);
    // A normal radius sets no fold mode here; the param face keeps the one it was made with.
    if (radiusType == FixRadius) paramFace->SetFoldMode(QRVSmFoldUnfoldFace::FixRadiusMode);
    if (radiusType == MoveRadius) paramFace->SetFoldMode(QRVSmFoldUnfoldFace::MoveRadiusMode);
    QRVListPtrQRVCell neighbours;
    paramFace->GetNeighborFacesForKFactor(body.Get(), neighbours);
    for (QRVCell* cell : neighbours)
      if (!beyond.Contains(cell)) beyond.Append(cell);
    if (paramFace->IsFoldUnfoldMode(QRVSmFoldUnfoldFace::RemoveFaceBit)) removing.Append(paramFace);
    paramFaces.Append(paramFace);
    // Every param face gets the same flat body, which is why RemoveParamFaces gathers the bodies
    // without duplicates.
    paramFace->SetRefFlatBody(flatReference);
  }

  if (FAILED(code)) {
    // A face feature that no longer resolves names the failure in place of the step that stopped.
    const HRESULT sick = AddSickFeature(faces);
    // The earlier error is flushed only once a sick face has been found. When all faces still
    // resolve, the first failure is the one returned.
    if (FAILED(sick)) {
      if (const QRVError_var first = QRVError::QRVGetLastError(code); first) first->Flush();
      code = sick;
    }
    RemoveParamFaces(paramFaces);
  } else {
    // Faces removed together are carried together: the walk beyond one of them may go on past another
    // one's bends, so every removed face knows the K-factor of every bend met beyond any of them.
    QRVListPtrQRVSmValuesCells records;
    CreateValuesCellsList(context, beyond, records);
    for (QRVSmFoldUnfoldParamFace* face : removing) face->SetValuesCellsList(records);
    RemoveValuesCellsList(records);
    CheckGeometricalFaces(context, paramFaces);
    // Its result is not looked at: without moved faces, or after a failure, the operator simply
    // gets empty lists.
    GetInputBody(context, referenceFace, cells, transformations);
    QRVError::QRVCleanLastError();
  }
  // The flat reference goes with the param faces; without any it has no holder.
  bool held = false;
  for (QRVSmFoldUnfoldParamFace* face : paramFaces) held = held || (face && face->GetRefFlatBody());
  if (!held && flatReference)
    if (QRVGeoFactory* factory = GetGeoFactory(flatReference)) factory->Remove(flatReference, 0);
  return code;
}

// Only the first child parameter whose name holds the text is read. A value of 1 switches the full
// unfold mode on in every param face, and any other value leaves them as they are. A feature
// without children is no failure.
HRESULT QRVSmFoldUnfoldImpl::ManageFullUnfoldFlangeParm(const QRVList<QRVSmFoldUnfoldParamFace*>& faces) {
  const QRVISpecObject_var feature = Feature();
  if (!feature) return E_FAIL;
  const QRVINewDescendants_var children(feature.Get());
  if (!children) return S_OK;
  for (const QRVISpecObject_var& child : children->GetAllChildren()) {
    const QRVICkeParm_var parameter(child.Get());
    if (!parameter) continue;
    if (parameter->GetName().Std().find(FullUnfoldFlangeName) == std::string::npos) continue;
    if (parameter->ValueInteger() == 1)
      for (QRVSmFoldUnfoldParamFace* face : faces)
        if (face) face->SetFullUnfoldFlangeMode(1);
    break;
  }
  return S_OK;
}

// Adds the modification only when a param face with this configuration says that it is needed.
// CreateFoldUnfoldBody calls it before it creates the operator.
void QRVSmFoldUnfoldImpl::AddImprovementModification() {
  const QRVISpecObject_var feature = Feature();
  QRVSoftwareConfiguration_var configuration;
  int closed = 0;
  if (!feature || FAILED(QRVBendoraTools::GetConfiguration(feature, configuration, closed)) || !configuration)
    return;
  QRVSmFoldUnfoldFace face;
  face.SetConfig(configuration.Get());
  if (!face.IsNeedDoubleShapeStoreConfig()) return;
  // A positive status takes the modification into the existing configuration and stores it back on
  // the feature. Otherwise it is forced in, and the configuration is set on the feature as a new
  // one.
  if (closed > 0) {
    configuration->AddModification(QRVSmFoldUnfoldImprovementR19SP2);
    QRVBendoraTools::StoreConfiguration(feature, configuration.Get(), 1);
  } else {
    configuration->ForceModification(QRVSmFoldUnfoldImprovementR19SP2);
    QRVMfAlgoConfigServices::ForceNewConfiguration(GetImpl(), configuration.Get());
  }
}

// Records on the result.

HRESULT QRVSmFoldUnfoldImpl::CreateForeignAttribute(QRVBody* body,
                                                    const QRVListPtrQRVSmFoldUnfoldMapForeign& records) {
  if (!body) return E_FAIL;
  auto* attribute = new QRVSmFoldUnfoldMapForeignAttribute;
  attribute->SetMapForeigns(records);
  attribute->AddLink(body);
  return body->PutAttribute(attribute);
}

// E_FAIL with an empty list means that the body is null or has no such attribute, which is the
// normal state of a result without foreign maps, as CreateFoldUnfoldBody writes one only for a
// list that is not empty.
HRESULT QRVSmFoldUnfoldImpl::GetForeignAttribute(QRVBody* body,
                                                 QRVListPtrQRVSmFoldUnfoldMapForeign& records) {
  records.RemoveAll();
  const auto* attribute = body ? dynamic_cast<QRVSmFoldUnfoldMapForeignAttribute*>(
                                     body->GetAttribute(QRVSmFoldUnfoldMapForeignAttribute::GetId()))
                               : nullptr;
  if (!attribute) return E_FAIL;
  attribute->GetMapForeigns(records);
  return S_OK;
}

// Works as GetForeignAttribute does, for the disconnect records.
HRESULT QRVSmFoldUnfoldImpl::GetDisconnectAttribute(QRVBody* body,
                                                    QRVListPtrQRVSmFoldUnfoldDisconnectFace& records) {
  records.RemoveAll();
  const auto* attribute = body ? dynamic_cast<QRVSmFoldUnfoldDisconnectAttribute*>(
                                     body->GetAttribute(QRVSmFoldUnfoldDisconnectAttribute::GetId()))
                               : nullptr;
  if (!attribute) return E_FAIL;
  attribute->GetDisconnectFaces(records);
  return S_OK;
}

// The computation.

HRESULT QRVSmFoldUnfoldImpl::CreateFoldUnfoldBody(const QRVTopData& topData, unsigned char preview,
                                                  QRVBody*& result,
                                                  QRVListPtrQRVIMapTransformation& foreignTransformations,
                                                  QRVListPtrQRVCell& invalidCells, QRVBody*& removeBodyShape,
                                                  QRVKBWJournal*& removeFaceJournal) {
  // The single path for both the real result and the preview. It gathers the param faces, runs the
  // operator, writes the records onto the new body and then frees what it gathered. The outputs
  // for the body, the removed shape and the journal are null unless the operator ran with success.
  foreignTransformations.RemoveAll();
  invalidCells.RemoveAll();
  QRVBody* body = nullptr;
  QRVBody* shape = nullptr;
  QRVKBWJournal* journal = nullptr;

  QRVISpecObject_var context;
  GetViewResultIN(QRVFoldedView, context);
  QRVBody_var input;
  if (context) QRVBendoraTools::GetBodyFromSpec(context, input);

  QRVList<QRVSmFoldUnfoldParamFace*> paramFaces;
  QRVListPtrQRVCell cells;
  QRVListPtrQRVIMapTransformation transformations;
  HRESULT code = GetParamFaces(context, paramFaces, cells, transformations);
  // This call also runs after a failure, when GetParamFaces has left the list empty and there is
  // nothing to mark.
  ManageFullUnfoldFlangeParm(paramFaces);

  if (!FAILED(code) && input) {
    double thickness = GetThickness();
    AddImprovementModification();
    // The thickness is passed by address, so the local variable has to outlive the operator, which
    // is deleted in the same block.
    QRVSmFoldUnfoldOperator* op = QRVCreateFoldUnfoldOperator(
        GetGeoFactory(input.Get()), topData, &thickness, input.Get(), paramFaces, cells, transformations);
    if (op) {
      op->SetPreviewMode(preview);
      code = op->Run();
      if (!FAILED(code)) {
        body = op->GetResult();
        QRVListPtrQRVSmFoldUnfoldMapForeign foreigns;
        op->GetForeignTransformations(foreignTransformations, foreigns);
        // The attribute is written only when there are records, and before the records are deleted
        // below.
        if (!foreigns.IsEmpty()) CreateForeignAttribute(body, foreigns);
        QRVListPtrQRVSmFoldUnfoldDisconnectFace disconnects;
        op->GetDisconnectFaces(disconnects);
        if (!disconnects.IsEmpty()) CreateDisconnectAttribute(body, disconnects);
        // The shape and the journal are fetched before the operator is deleted. From then on they
        // belong to the outputs.
        shape = op->GetRemoveBodyShape();
        journal = op->GetRemoveFaceJournal();
        RemoveFoldUnfoldMapForeign(foreigns);
        for (QRVSmFoldUnfoldDisconnectFace* disconnect : disconnects) delete disconnect;
      } else {
        // The invalid cells are available only after a failed run. They are read before the
        // operator goes, and CreateFoldUnfold passes them to the diagnosis.
        op->GetInvalidCells(invalidCells);
        const QRVIAlias_var alias(GetImpl());
        code = NameUnjoinedWalls(code, alias ? alias->GetAlias() : QRVUnicodeString());
      }
      delete op;
    }
  }

  // The param faces and the map references were handed to the operator, so they are freed only
  // after it has been deleted.
  RemoveParamFaces(paramFaces);
  ReleaseAll(transformations);
  result = body;
  removeBodyShape = shape;
  removeFaceJournal = journal;
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::CreateFoldUnfold(const QRVTopData& topData, QRVBody*& result,
                                              QRVListPtrQRVIMapTransformation& foreignTransformations,
                                              QRVBody*& removeBodyShape, QRVKBWJournal*& removeFaceJournal) {
  QRVListPtrQRVCell invalidCells;
  const HRESULT code = CreateFoldUnfoldBody(topData, 0, result, foreignTransformations, invalidCells,
                                            removeBodyShape, removeFaceJournal);
  // The diagnosis data is set after a success as well, with an empty list.
  if (const QRVISmFeatureDiagnosisManager_var diagnosis(GetImpl()); diagnosis)
    diagnosis->SetDiagnosisData(invalidCells);
  return code;
}

HRESULT QRVSmFoldUnfoldImpl::CreatePreview(QRVBody*& body, QRVKBWJournal* journal) {
  body = nullptr;
  const QRVSoftwareConfiguration_var configuration = GetConfig();
  // The cast gives null when the journal is null or is not a journal list.
  const QRVTopData topData(configuration.Get(), dynamic_cast<QRVKBWJournalList*>(journal));
  QRVListPtrQRVIMapTransformation foreigns;
  QRVListPtrQRVCell invalidCells;
  QRVBody* shape = nullptr;
  QRVKBWJournal* removeFaceJournal = nullptr;
  const HRESULT code =
      CreateFoldUnfoldBody(topData, 1, body, foreigns, invalidCells, shape, removeFaceJournal);
  // The caller has no output for this journal, so it is deleted here; deleting a null one does
  // nothing.
  delete removeFaceJournal;
  // A preview is a shape to look at: its maps are taken off its cells and its removed shape is not kept.
  if (body) {
    if (const QRVIMapFactory_var maps = QRVCreateMapContainer(GetGeoFactory(body), configuration.Get()); maps)
      for (QRVIMapTransformation* map : foreigns)
        if (map) maps->Remove(map);
    if (shape)
      if (QRVGeoFactory* factory = GetGeoFactory(body)) factory->Remove(shape, 1);
  }
  // The references are released last, because the removal above still uses the maps.
  ReleaseAll(foreigns);
  return code;
}
