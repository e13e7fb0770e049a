// A flange as the base feature of a surfacic flange: its support shape leaves out the faces along the
// guide when the flange has a real bend, and is extended across its border by the bend radius plus the
// sheet thickness.
#include <utility>

#include "QRVBendoraTools.h"
#include "QRVDictionary.h"
#include "QRVError.h"
#include "QRVISmFlange.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWJournalList.h"
#include "QRVSmBaseFeatureForSurfacicFlangeAdpt.h"
#include "QRVSmBody.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSMParameters.h"
#include "QRVSmTopoTools.h"

// Works in stages: the support is relimited, the faces along the guide are dropped if there is a
// bend, and what is left is extrapolated across its border. QRVSmOwnedBody objects hold the
// intermediate bodies, and only the delivered shape leaves that ownership.
class QRVSmFlangeBaseFeatureForSurfacicFlangeImpl : public QRVSmBaseFeatureForSurfacicFlangeAdpt {
  QRV_CLASS(QRVSmFlangeBaseFeatureForSurfacicFlangeImpl, QRVSmBaseFeatureForSurfacicFlangeAdpt)
 public:
  HRESULT GetSupportShape(const QRVISpecObject_var& support, const QRVISpecObject_var& usingFeature,
                          const int& mode, QRVBody_var& shape) override;

 private:
  // The support without the faces around the edges onto which the guide projects.
  HRESULT RemoveFacesAlongGuide(QRVGeoFactory* factory, const QRVBody_var& support, const QRVBody_var& guide,
                                QRVBody_var& kept);
};
QRV_BOA(QRVISmBaseFeatureForSurfacicFlange, QRVSmFlangeBaseFeatureForSurfacicFlangeImpl, "QRVSm_Flange");

namespace {
constexpr int FoldedView = 1, BottomSide = 2, DeliveringMode = 1;
}

HRESULT QRVSmFlangeBaseFeatureForSurfacicFlangeImpl::GetSupportShape(const QRVISpecObject_var& support,
                                                                     const QRVISpecObject_var& usingFeature,
                                                                     const int& mode, QRVBody_var& shape) {
  // Reset first and set only at the very end, so the shape is null on every failure.
  shape = nullptr;
  if (!support) return E_FAIL;
  const QRVISpecObject_var feature = ExtendedFeature();
  QRVGeoFactory* factory = PartFactory(feature);
  if (!feature || !factory) return E_FAIL;
  const double tolerance = factory->GetTolerance().GetResolution(0);
  const QRVISmFlange_var flange(feature.Get());
  if (!flange) return E_FAIL;

  QRVBody_var relimited;
  GetRelimitSupport(support, usingFeature, FoldedView, BottomSide, relimited);
  if (!relimited) return E_FAIL;
  QRVSmOwnedBody ownedSupport(*factory, relimited.Get());

  double thickness = 0;
  const QRVIMechanicalFeature_var mechanical(feature.Get());
  QRVSmSMParameters(mechanical ? mechanical->GetPart() : QRVISpecObject_var()).GetThickness(thickness);
  QRVBody_var guide(factory->CreateBody(1, "Unknown", 0, 0));
  const QRVSmOwnedBody ownedGuide(*factory, guide.Get());
  // A guide body without edges ends the call, even when there is no bend and the guide would not
  // be used further.
  if (FAILED(flange->BuildGuideBody(guide)) || guide->GetAllCells(1).IsEmpty()) return E_FAIL;

  // The radius stays 0 for a flange that is not a predefined one, which skips the face removal and
  // leaves the thickness alone as the extension. With radius 3 and thickness 1 the faces go and
  // the extension is 4.
  double radius = 0;
  if (const QRVISmPredefinedFlange_var predefined(feature.Get()); predefined) predefined->GetRadius(radius);

  QRVBody_var candidate = relimited;
  if (tolerance <= radius) {
    QRVBody_var kept;
    // The return code is not needed: kept is nulled on entry and set only on success, so a failure
    // shows as the null candidate tested below.
    RemoveFacesAlongGuide(factory, relimited, guide, kept);
    candidate = kept;
  }
  if (!candidate) return E_FAIL;
  // The support is handed over as the shape unless a new body replaces it.
  QRVSmOwnedBody ownedCandidate;
  // RemoveFacesAlongGuide may answer the support itself. Ownership then moves instead of being
  // taken twice, so that one body never has two owners.
  if (candidate.Get() == relimited.Get())
    ownedCandidate = std::move(ownedSupport);
  else
    ownedCandidate = QRVSmOwnedBody(*factory, candidate.Get());
  if (mode != DeliveringMode) return E_FAIL;

  QRVSoftwareConfiguration_var configuration;
  QRVBendoraTools::GetClosedConfigIfPossible(feature, 1, configuration);
  if (!configuration) return E_FAIL;
  QRVKBWJournalList journal(configuration.Get());
  QRVTopData topData(configuration.Get(), &journal);
  QRVBody_var extended;
  QRVSmTopoTools::ExtrapolSkin(factory, candidate, radius + thickness, BorderEdges(candidate), extended,
                               &topData);
  QRVError::QRVCleanLastError();
  // An extrapolation that gives no body is not fatal: the unextended candidate is delivered with
  // S_OK. It must then be released, or its owner would still hold the body that the caller
  // receives.
  if (extended) {
    shape = extended;
  } else {
    shape = candidate;
    ownedCandidate.Release();
  }
  return shape ? S_OK : E_FAIL;
}

HRESULT QRVSmFlangeBaseFeatureForSurfacicFlangeImpl::RemoveFacesAlongGuide(QRVGeoFactory* factory,
                                                                           const QRVBody_var& support,
                                                                           const QRVBody_var& guide,
                                                                           QRVBody_var& kept) {
  kept = nullptr;
  if (!factory || !support || !guide) return E_FAIL;
  QRVSoftwareConfiguration_var configuration;
  QRVBendoraTools::GetClosedConfigIfPossible(ExtendedFeature(), 1, configuration);
  if (!configuration) return E_FAIL;
  QRVSmBody tool(support.Get(), configuration.Get());
  QRVBody_var projectionBody;
  QRVSmTopoTools::GetClosestProjection(factory, guide, support, projectionBody, nullptr, -1.0);
  QRVError::QRVCleanLastError();
  const QRVSmOwnedBody projection(*factory, projectionBody.Get());
  QRVListPtrQRVFace removed;
  if (projection) {
    const QRVListPtrQRVCell edges = projection->GetAllCells(1);
    if (edges.IsEmpty()) return E_FAIL;
    for (QRVCell* edge : edges) {
      const QRVListPtrQRVCell carriers = edge->GetCarriers(support.Get());
      // Only a projected edge carried by an edge of the support counts; one that runs inside a
      // face, a carrier of dimension 2, removes nothing.
      if (carriers.IsEmpty() || carriers[1]->GetDimension() != 1) continue;
      QRVListPtrQRVFace around;
      tool.GetBoundingFaces(carriers[1], around);
      for (QRVFace* face : around)
        if (!removed.Contains(face)) removed.Append(face);
    }
  }
  // Without a projection, or without edges that coincide, the answer is the support itself, not a
  // copy.
  if (removed.IsEmpty()) {
    kept = support;
    return S_OK;
  }
  QRVListPtrQRVCell remaining;
  for (QRVCell* face : support->GetAllCells(2))
    if (!removed.Contains(static_cast<QRVFace*>(face))) remaining.Append(face);
  // Removing every face would leave no shape, so the whole support is kept. With three faces and
  // the guide between the first two, the third remains; with only those two, both stay.
  if (remaining.IsEmpty()) {
    kept = support;
    return S_OK;
  }
  QRVBody* oriented = nullptr;
  tool.CreateOrientedBody(remaining, oriented);
  kept = oriented;
  return kept ? S_OK : E_FAIL;
}
