/*
 * Finds the skin of a base sheet feature that a later feature builds on: its top or bottom faces,
 * traced into the later feature's input body, folded or flat. GetShapeInSurfFlgResultIn does the
 * tracing, GetRelimitSupport narrows the outcome to one domain, and the support shape, its
 * orientation and the mapping data are built on that. FindRefFoldedBottomFace and FeaturizeFace
 * turn a traced face into a selection feature. New bodies live in a geometric factory, so
 * temporary ones are held by owned bodies or removed explicitly, while input bodies belong to
 * their storages.
 */
#include "QRVSmBaseFeatureForSurfacicFlangeAdpt.h"

#include <memory>

#include "QRVBendoraTools.h"
#include "QRVError.h"
#include "QRVIDescendants.h"
#include "QRVIPrtPart.h"
#include "QRVISmFlange.h"
#include "QRVIZLPBaseComponent.h"
#include "QRVKBWJournalList.h"
#include "QRVSelections.h"
#include "QRVSkinExtrapol.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmRSur.h"
#include "QRVSmRetrieveFeatureFaces.h"
#include "QRVSmSMParameters.h"
#include "QRVSmTopConvert.h"
#include "QRVSmTopoTools.h"

namespace {

constexpr const char* Source = "QRVBendora_InterfacesImpl.m/src/QRVSmBaseFeatureForSurfacicFlangeAdpt";
constexpr int FoldedView = 1, FlatView = 2;
constexpr int TopSide = 1, BottomSide = 2;

// Every value but 1 gives the flat view, so the range has to be checked before the call.
const char* ViewName(int view) { return view == FoldedView ? QRVFoldedView : QRVFlatView; }

// A storage of the sheet component in the view, through one of its getters; null when there is none.
using StorageGetter = HRESULT (QRVIZLPBaseComponent::*)(const QRVInterfaceId&, void**, const char*);
// The getter is a pointer to member, so one helper serves the input, result and shape storages. A
// null component, a failing code and a null answer all end in a null handle, which is the one
// thing callers test.
QRVISpecObject_var StorageOf(const QRVIZLPBaseComponent_var& component, StorageGetter getter,
                             const char* view) {
  QRVISpecObject_var storage;
  void* found = nullptr;
  if (component && SUCCEEDED(((*component).*getter)(QRVISpecObject::ClassId(), &found, view)) && found)
    storage.Adopt(static_cast<QRVISpecObject*>(found));
  return storage;
}

// The part's parameters, through any feature of the part.
QRVSmSMParameters ParametersOf(const QRVISpecObject_var& feature) {
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  return QRVSmSMParameters(mechanical ? mechanical->GetPart() : QRVISpecObject_var());
}

// The result storage, in either view, of the feature or of a sheet feature after it, that holds the body.
QRVISpecObject_var StorageHolding(const QRVISpecObject_var& feature, const QRVBody* body) {
  // The body handed in can be the input of a much later feature, and so the result of some feature
  // in between. The walk therefore starts at the feature itself and goes forward, comparing bodies
  // by identity and trying the folded view before the flat one at each step.
  for (QRVIShapeFeatureBody_var shape(feature.Get()); shape; shape = shape->GetNextShape()) {
    const QRVIZLPBaseComponent_var component(shape.Get());
    for (const char* view : {QRVFoldedView, QRVFlatView}) {
      const QRVISpecObject_var result = StorageOf(component, &QRVIZLPBaseComponent::GetResult, view);
      const QRVIGeometricalElement_var element(result.Get());
      if (element && element->GetBodyResult() == body) return result;
    }
  }
  return {};
}

// A new body of the factory that holds the domain, as a temporary body is made.
QRVSmOwnedBody DomainBody(QRVGeoFactory& factory, QRVDomain_var domain) {
  QRVSmOwnedBody made = QRVSmOwnedBody::Create(factory);
  QRVBody_var body(made.Get());
  QRVSmTopoTools::Copy(domain, body);
  made->Completed(0);
  return made;
}

}  // namespace

QRVISpecObject_var QRVSmBaseFeatureForSurfacicFlangeAdpt::ExtendedFeature() const {
  return QRVISpecObject_var(GetImpl());
}

QRVGeoFactory* QRVSmBaseFeatureForSurfacicFlangeAdpt::PartFactory(const QRVISpecObject_var& feature) {
  if (!feature) return nullptr;
  const QRVIPrtContainer_var container = feature->GetFeatContainer();
  return container ? container->GetGeometricContainer() : nullptr;
}

// The handle can stay null, so the methods that build a QRVTopData from it test it first.
QRVSoftwareConfiguration_var QRVSmBaseFeatureForSurfacicFlangeAdpt::ClosedConfiguration(
    const QRVISpecObject_var& feature) {
  QRVSoftwareConfiguration_var configuration;
  if (feature) QRVBendoraTools::GetClosedConfigIfPossible(feature, 1, configuration);
  return configuration;
}

// Cells of dimension 1 are edges, which is what makes the cast valid. Being a border is judged
// within this body: a skin of one rectangular face gives its four edges, while an edge shared by
// two faces of the skin is left out.
QRVListPtrQRVEdge QRVSmBaseFeatureForSurfacicFlangeAdpt::BorderEdges(const QRVBody_var& body) {
  QRVListPtrQRVEdge edges;
  if (!body) return edges;
  for (QRVCell* cell : body->GetAllCells(1))
    if (cell->IsBorder(body.Get())) edges.Append(static_cast<QRVEdge*>(cell));
  return edges;
}

// A support that is already a boundary selection is taken as it is. Any other support is replaced
// by a selection made on the bottom face of the extended feature; the support itself is not
// searched for a face.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::SupportIsValid(const QRVISpecObject_var& support,
                                                              const QRVISpecObject_var& usingFeature,
                                                              QRVISpecObject_var& validSupport) {
  validSupport = nullptr;
  const QRVISpecObject_var feature = ExtendedFeature();
  if (!support || !feature) return E_FAIL;
  if (QRVIMfBRep_var(support.Get())) {
    validSupport = support;
    return S_OK;
  }
  FindRefFoldedBottomFace(feature, usingFeature, validSupport);
  return validSupport ? S_OK : E_FAIL;
}

// First collects the faces of the base feature on the wanted side, as they lie in its own result,
// then follows them into the input of the using feature. The shape is a new body that the caller
// has to remove or hand on; the input is the storage's own body and must be left alone. When the
// faces are followed but no oriented body can be made, the input is set although the code is
// E_FAIL.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetShapeInSurfFlgResultIn(
    const QRVISpecObject_var& baseFeature, const QRVISpecObject_var& usingFeature, const int& view,
    const int& side, QRVBody_var& shape, QRVBody_var& input) {
  shape = nullptr;
  input = nullptr;
  QRVGeoFactory* factory = PartFactory(baseFeature);
  if (!baseFeature || !usingFeature || !factory || (view != FoldedView && view != FlatView) ||
      (side != TopSide && side != BottomSide))
    return E_FAIL;
  const QRVIZLPBaseComponent_var base(baseFeature.Get());
  if (!base) return E_FAIL;
  const char* name = ViewName(view);
  const QRVISpecObject_var baseShape = StorageOf(base, &QRVIZLPBaseComponent::GetShape, name);
  const QRVISpecObject_var baseResult = StorageOf(base, &QRVIZLPBaseComponent::GetResult, name);
  if (!baseShape || !baseResult) return E_FAIL;

  // Held as an owned body so that each early return drops it; only the direct case below releases
  // it to the caller.
  QRVSmOwnedBody faces = QRVSmOwnedBody::Create(*factory);
  QRVSmRetrieveFeatureFaces retrieve(baseShape, baseResult);
  retrieve.SetNodeSearchMode(QRVMfShapeLinks);
  if (FAILED(retrieve.GetFacesInReference(side == TopSide ? QRVSmTopFace : QRVSmBottomFace, faces.Get())))
    return E_FAIL;

  const QRVISpecObject_var usingInput =
      StorageOf(QRVIZLPBaseComponent_var(usingFeature.Get()), &QRVIZLPBaseComponent::GetInput, name);
  if (!usingInput) return E_FAIL;
  // When the using feature takes the base result directly as its input, the collected faces are
  // already the right ones and need no following. If the body cannot be read here, control goes on
  // to the general way.
  if (usingInput == baseResult) {
    QRVBody_var body;
    if (SUCCEEDED(QRVBendoraTools::GetBodyFromSpec(usingInput, body)) && body) {
      input = body;
      shape = faces.Release();
      return S_OK;
    }
  }

  // Other features lie between the two, so the faces are followed through the links from result to
  // result.
  QRVSmRetrieveFeatureFaces follow(usingInput, baseResult);
  follow.SetNodeSearchMode(QRVMfResultLinks);
  QRVListPtrQRVCell followed;
  for (QRVCell* face : faces->GetAllCells(2)) {
    QRVListPtrQRVCell sons;
    follow.GetSonsCell(face, sons);
    // One face may have several sons, and several faces may share one. A face cut into three gives
    // three entries; two faces merged into one give a single entry, because a son already listed
    // is skipped.
    for (QRVCell* son : sons)
      if (!followed.Contains(son)) followed.Append(son);
  }
  if (!followed.IsEmpty()) {
    const QRVSoftwareConfiguration_var configuration = ClosedConfiguration(baseFeature);
    QRVBody_var body;
    QRVBendoraTools::GetBodyFromSpec(usingInput, body);
    if (body) {
      // The followed faces are cells of the input body, so the new skin is built on that body. The
      // faces collected from the base result are dropped on return.
      QRVBody* oriented = nullptr;
      QRVSmBody(body.Get(), configuration.Get()).CreateOrientedBody(followed, oriented);
      shape = oriented;
      input = body;
    }
  }
  return shape && input ? S_OK : E_FAIL;
}

HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetShapeInSurfFlgResultIn(
    const QRVISpecObject_var& baseFeature, const QRVISpecObject_var& usingFeature, const int& view,
    const int& side, QRVBody_var& shape) {
  QRVBody_var input;
  return GetShapeInSurfFlgResultIn(baseFeature, usingFeature, view, side, shape, input);
}

// Goes from the selection back to the feature it was made on, takes that feature's skin on the
// wanted side, and keeps the one domain that belongs to the selected face. The result is a new
// body that passes to the caller.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetRelimitSupport(const QRVISpecObject_var& support,
                                                                 const QRVISpecObject_var& usingFeature,
                                                                 const int& view, const int& side,
                                                                 QRVBody_var& relimited) {
  relimited = nullptr;
  // A view below 1 passes this test but is refused by GetShapeInSurfFlgResultIn, which leaves the
  // faces null and so ends in E_FAIL as well.
  if (!support || !usingFeature || view > FlatView || (side != TopSide && side != BottomSide)) return E_FAIL;
  QRVISpecObject_var initial;
  QRVSmRSur(support).GetInitialFeature(initial);
  if (!initial) return E_FAIL;
  QRVBody_var faces;
  GetShapeInSurfFlgResultIn(initial, usingFeature, view, side, faces);
  if (!faces) return E_FAIL;
  // With a single domain there is nothing to choose, and the traced body itself is handed on. This
  // must come before the owned body below takes it over, or it would be removed on return.
  if (faces->GetDomainCount() == 1) {
    relimited = faces;
    return S_OK;
  }
  QRVGeoFactory* factory = faces->GetFactory();
  // From here on the skin only supplies candidates and is removed on each way out; the result is a
  // copy of one of its domains.
  const QRVSmOwnedBody owned(*factory, faces.Get());
  QRVFace_var face;
  GetFaceFromBRep(support, usingFeature, face);
  // The selected face is always resolved in the folded input, so for the flat view it is replaced
  // by its counterpart there. Without a counterpart the face becomes null and the method fails.
  if (face && view == FlatView) {
    QRVFace_var flat;
    GetDualRefFace(support, usingFeature, face, flat);
    face = flat;
  }
  const QRVSoftwareConfiguration_var configuration = ClosedConfiguration(ExtendedFeature());
  if (!face || !configuration) return E_FAIL;
  // The journal is declared before the data that points to it, so it is destroyed after it.
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  GetNearestSkinFromFace(face, faces, relimited, &topData);
  return relimited ? S_OK : E_FAIL;
}

// Projects a point of the face on each domain in rank order and takes the first domain that gives
// a projection; distances are not compared between domains. If only the second and third of three
// domains answer, the second is copied out. A skin of fewer than two domains is refused, since
// GetRelimitSupport settles a single one itself.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetNearestSkinFromFace(const QRVFace_var& face,
                                                                      const QRVBody_var& skin,
                                                                      QRVBody_var& nearest,
                                                                      QRVTopData* topData) {
  nearest = nullptr;
  QRVGeoFactory* factory = skin ? skin->GetFactory() : nullptr;
  if (!face || !factory || !topData || skin->GetDomainCount() < 2) return E_FAIL;
  QRVBody_var point;
  QRVSmTopConvert(topData, factory).CreatePoint(face->GetOwnPoint(), point);
  const QRVSmOwnedBody pointBody(*factory, point.Get());
  if (!pointBody) return E_FAIL;
  QRVDomain* found = nullptr;
  for (int rank = 1; rank <= skin->GetDomainCount() && !found; ++rank) {
    // Each domain is tried in a body of its own, because a projection on the whole skin would not
    // tell which domain it fell on.
    const QRVSmOwnedBody trial = DomainBody(*factory, skin->GetDomain(rank));
    QRVBody_var projection;
    QRVSmTopoTools::GetClosestProjection(factory, point, QRVBody_var(trial.Get()), projection, nullptr, -1.0);
    const QRVSmOwnedBody projected(*factory, projection.Get());
    // A domain without a projection is an expected outcome here, so the error it may leave behind
    // is cleared before the next try.
    QRVError::QRVCleanLastError();
    if (projected) found = skin->GetDomain(rank);
  }
  if (!found) return E_FAIL;
  nearest = DomainBody(*factory, found).Release();
  return S_OK;
}

// Works on the folded bottom side whatever view is given, and widens that skin by the sheet
// thickness across its border edges.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetSupportShape(const QRVISpecObject_var& support,
                                                               const QRVISpecObject_var& usingFeature,
                                                               const int&, QRVBody_var& shape) {
  shape = nullptr;
  const QRVISpecObject_var feature = ExtendedFeature();
  QRVGeoFactory* factory = PartFactory(feature);
  if (!support || !factory) return E_FAIL;
  QRVBody_var relimited;
  GetRelimitSupport(support, usingFeature, FoldedView, BottomSide, relimited);
  if (!relimited) return E_FAIL;
  double thickness = 0;
  ParametersOf(feature).GetThickness(thickness);
  // The skin is set as the answer before the extension is tried. Without a configuration, or when
  // the extension yields nothing, the caller still gets the unextended skin and S_OK.
  shape = relimited;
  const QRVSoftwareConfiguration_var configuration = ClosedConfiguration(feature);
  if (!configuration) return S_OK;
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var extended;
  QRVSmTopoTools::ExtrapolSkin(factory, relimited, thickness, BorderEdges(relimited), extended, &topData);
  if (extended) {
    // The unextended skin is removed only once a replacement exists; otherwise it is the body
    // being returned.
    factory->Remove(relimited.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
    shape = extended;
  }
  return S_OK;
}

// Tells on which side of the support shape the top skin lies, by projecting a point of the shape
// on the top skin and comparing the direction with the shape's normal. On failure the orientation
// is not written.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetSupportShapeOrient(const QRVISpecObject_var& support,
                                                                     const QRVISpecObject_var& usingFeature,
                                                                     const int& view, int& orientation) {
  const QRVISpecObject_var feature = ExtendedFeature();
  QRVGeoFactory* factory = PartFactory(feature);
  const QRVSoftwareConfiguration_var configuration = ClosedConfiguration(feature);
  if (!support || !factory || !configuration) return E_FAIL;
  bool set = false;
  {
    QRVBody_var shapeBody;
    GetSupportShape(support, usingFeature, view, shapeBody);
    // The handle serves the calls and the owned body the clean-up of the same geometry, a pattern
    // repeated below for the top skin, the point and the projection. Each step tests the one
    // before, so a missing body skips the rest and leaves the flag false.
    const QRVSmOwnedBody shape(*factory, shapeBody.Get());
    QRVMathPoint p;
    QRVMathDirection normal;
    if (shape && SUCCEEDED(QRVSmTopoTools::GetShellMathNormal(shapeBody, p, normal))) {
      QRVBody_var topBody;
      GetRelimitSupport(support, usingFeature, view, TopSide, topBody);
      const QRVSmOwnedBody top(*factory, topBody.Get());
      QRVKBWJournalList journal(configuration.Get());
      QRVTopData topData(configuration.Get(), &journal);
      QRVSmTopConvert converter(&topData, factory);
      QRVBody_var pointBody;
      if (top) converter.CreatePoint(p, pointBody);
      const QRVSmOwnedBody point(*factory, pointBody.Get());
      QRVBody_var projectionBody;
      if (point)
        QRVSmTopoTools::GetClosestProjection(factory, pointBody, topBody, projectionBody, nullptr, -1.0);
      const QRVSmOwnedBody projection(*factory, projectionBody.Get());
      QRVError::QRVCleanLastError();
      QRVMathPoint q;
      if (projection && SUCCEEDED(converter.GetPoint(projectionBody, q))) {
        QRVMathVector towards = q - p;
        const double length = towards.Norm();
        // With the normal (0,0,1), p at the origin and q at (0,0,2), the product is 1 and the
        // orientation 1; q at (0,0,-2) gives -1. Coinciding points have length 0, which is kept
        // out of the division and counts as -1.
        const double along = length > 0 ? (towards * (1.0 / length)) * QRVMathVector(normal) : 0.0;
        orientation = along > 0 ? 1 : -1;
        set = true;
      }
    }
  }
  return set ? S_OK : E_FAIL;
}

// Collects the input body and the bottom support in both views. The two supports are new bodies
// for the caller, the two inputs belong to their storages. The final test demands all four, but
// what was found stays set when it fails, so a caller has to deal with the supports on E_FAIL too.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetMappingData(
    const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature, QRVBody_var& foldedInput,
    QRVBody_var& foldedSupport, QRVBody_var& flatInput, QRVBody_var& flatSupport, const int& extrapolate) {
  foldedInput = foldedSupport = flatInput = flatSupport = nullptr;
  QRVISpecObject_var initial;
  QRVSmRSur(support).GetInitialFeature(initial);
  const QRVISpecObject_var feature = ExtendedFeature();
  if (!initial || !feature) return E_FAIL;

  GetRelimitSupport(support, usingFeature, FoldedView, BottomSide, foldedSupport);
  // Only the folded support is widened, and only on request; a flange keeps it as it was
  // relimited.
  if (foldedSupport && extrapolate != 0 && !QRVISmFlange_var(feature.Get())) {
    QRVGeoFactory* factory = PartFactory(feature);
    const QRVSoftwareConfiguration_var configuration = ClosedConfiguration(feature);
    if (!factory || !configuration) {
      foldedSupport = nullptr;
      return E_FAIL;
    }
    const QRVSmSMParameters parameters = ParametersOf(feature);
    double radius = 0, thickness = 0;
    parameters.GetDefaultRadius(radius);
    parameters.GetThickness(thickness);
    QRVKBWJournalList journal(configuration.Get());
    QRVTopData topData(configuration.Get(), &journal);
    QRVBody_var extended;
    // A default radius of 3 and a thickness of 2 extend the skin by 2 * 3 + 2 = 8. If the
    // extension fails, the narrower support stays in use.
    ExtrapolSkin(factory, &topData, foldedSupport, 2 * radius + thickness, extended);
    if (extended) {
      factory->Remove(foldedSupport.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
      foldedSupport = extended;
    }
  }
  QRVBody_var shape;
  GetShapeInSurfFlgResultIn(initial, usingFeature, FoldedView, BottomSide, shape, foldedInput);
  // The trace was run for its input body alone; the skin that comes with it is a new body and
  // would otherwise stay in the factory.
  if (shape) shape->GetFactory()->Remove(shape.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
  GetRelimitSupport(support, usingFeature, FlatView, BottomSide, flatSupport);
  shape = nullptr;
  GetShapeInSurfFlgResultIn(initial, usingFeature, FlatView, BottomSide, shape, flatInput);
  if (shape) shape->GetFactory()->Remove(shape.Get(), static_cast<int>(QRVSmRemoval::WithDependencies));
  return foldedInput && foldedSupport && flatInput && flatSupport ? S_OK : E_FAIL;
}

HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::ExtrapolSkin(const QRVGeoFactory_var& factory,
                                                            QRVTopData* topData, const QRVBody_var& skin,
                                                            const double& length, QRVBody_var& extended) {
  extended = nullptr;
  if (!factory || !topData || !skin) return E_FAIL;
  QRVBody* result = nullptr;
  // The operator may throw. It lives inside the try block, so it is destroyed before the handler
  // runs, and the exception turns into a null result with the last error cleared.
  try {
    const std::unique_ptr<QRVSkinExtrapol> extrapolation(
        QRVCreateSkinExtrapol(factory.Get(), topData, skin.Get()));
    extrapolation->Append(BorderEdges(skin), length);
    extrapolation->Run();
    result = extrapolation->GetResult();
  } catch (const QRVException&) {
    QRVError::QRVCleanLastError();
  }
  // A body without domains counts as a failure and is removed, so a caller never replaces its skin
  // by an empty one.
  if (result && result->GetDomainCount() == 0) {
    factory->Remove(result, static_cast<int>(QRVSmRemoval::WithDependencies));
    result = nullptr;
  }
  extended = result;
  return result ? S_OK : E_FAIL;
}

// The first face of the traced bottom skin stands for the whole feature. The input body is needed
// as well, since FeaturizeFace uses it to find the storage in which the face is named.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::FindRefFoldedBottomFace(const QRVISpecObject_var& baseFeature,
                                                                       const QRVISpecObject_var& usingFeature,
                                                                       QRVISpecObject_var& faceFeature) {
  faceFeature = nullptr;
  QRVGeoFactory* factory = PartFactory(baseFeature);
  if (!baseFeature || !factory) return E_FAIL;
  QRVBody_var shapeBody, input;
  GetShapeInSurfFlgResultIn(baseFeature, usingFeature, FoldedView, BottomSide, shapeBody, input);
  const QRVSmOwnedBody shape(*factory, shapeBody.Get());
  if (shape && input) {
    const QRVListPtrQRVCell faces = shape->GetAllCells(2);
    // The platform's lists count from 1, so this is the first face, and the list must not be
    // empty.
    if (!faces.IsEmpty())
      FeaturizeFace(baseFeature, QRVFace_var(static_cast<QRVFace*>(faces[1])), input, faceFeature);
  }
  return faceFeature ? S_OK : E_FAIL;
}

HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::FeaturizeFace(const QRVISpecObject_var& feature,
                                                             const QRVFace_var& face, const QRVBody_var& body,
                                                             QRVISpecObject_var& faceFeature) {
  faceFeature = nullptr;
  if (!feature || !body || !face) return E_FAIL;
  // The decoding needs the storage that owns the body, and the body alone does not lead to it, so
  // the results are searched from the feature onwards.
  const QRVISpecObject_var holder = StorageHolding(feature, body.Get());
  const QRVIFeaturize_var access(QRVBRepDecode(face.Get(), holder.Get()).Get());
  if (!access) return E_FAIL;
  const HRESULT made = QRVProtect(
      [&] {
        faceFeature =
            access->Featurize(MfRelimitedFeaturization | MfSelectingFeatureSupport | MfPermanentBody);
        return S_OK;
      },
      Source, __LINE__);
  // A failure inside the guarded call leaves no pending error; the null selection reports it
  // instead.
  if (FAILED(made)) QRVError::QRVCleanLastError();
  if (!faceFeature) return E_FAIL;
  // The new selection is attached below the feature. A feature that cannot take children still
  // gets the selection and S_OK, only unattached.
  if (const QRVINewDescendants_var descendants(feature.Get()); descendants)
    descendants->AddChild(faceFeature.Get());
  return S_OK;
}

// Resolves the selection in the folded input of the using feature, that is, in the state of the
// part which that feature starts from, not in the result of the feature it was made on.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetFaceFromBRep(const QRVISpecObject_var& support,
                                                               const QRVISpecObject_var& usingFeature,
                                                               QRVFace_var& face) {
  face = nullptr;
  const QRVSmRSur selection(support);
  QRVISpecObject_var initial;
  selection.GetInitialFeature(initial);
  if (!initial) return E_FAIL;
  const QRVISpecObject_var input =
      StorageOf(QRVIZLPBaseComponent_var(usingFeature.Get()), &QRVIZLPBaseComponent::GetInput, QRVFoldedView);
  if (!input) return E_FAIL;
  QRVFace* found = nullptr;
  selection.GetFace(input, found);
  face = found;
  return face ? S_OK : E_FAIL;
}

// Both storages are inputs of the same feature, so they describe one state of the part in two
// views. The given face must belong to the folded one, as the face from GetFaceFromBRep does.
HRESULT QRVSmBaseFeatureForSurfacicFlangeAdpt::GetDualRefFace(const QRVISpecObject_var& support,
                                                              const QRVISpecObject_var& usingFeature,
                                                              const QRVFace_var& foldedFace,
                                                              QRVFace_var& flatFace) {
  flatFace = nullptr;
  if (!support || !usingFeature || !foldedFace) return E_FAIL;
  const QRVIZLPBaseComponent_var component(usingFeature.Get());
  const QRVISpecObject_var folded = StorageOf(component, &QRVIZLPBaseComponent::GetInput, QRVFoldedView);
  const QRVISpecObject_var flat = StorageOf(component, &QRVIZLPBaseComponent::GetInput, QRVFlatView);
  QRVBody_var foldedBody, flatBody;
  QRVBendoraTools::GetBodyFromSpec(folded, foldedBody);
  QRVBendoraTools::GetBodyFromSpec(flat, flatBody);
  if (!foldedBody || !flatBody) return E_FAIL;
  QRVBendoraTools::GetFaceInDualView(foldedFace, folded, foldedBody, flat, flatBody, 0, flatFace);
  return flatFace ? S_OK : E_FAIL;
}
