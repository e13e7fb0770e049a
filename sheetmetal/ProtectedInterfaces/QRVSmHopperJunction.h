#pragma once

// The junction of a connected hopper's wall with the body of the view input: the wall is laid onto the
// sheet it continues (merge), then trimmed by the thickness of that sheet. Each view's hopper build
// holds one; the bodies it makes for itself are removed when it goes.

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRV_EXPORT QRVSmHopperJunction {
 public:
  QRVSmHopperJunction() = default;
  QRVSmHopperJunction(const QRVSmHopperJunction&) = delete;
  QRVSmHopperJunction& operator=(const QRVSmHopperJunction&) = delete;
  ~QRVSmHopperJunction();

  // What the view's build gives it.
  QRVSoftwareConfiguration* configuration = nullptr;
  QRVGeoFactory* factory = nullptr;
  QRVKBWJournalList* buildJournal = nullptr;
  double thickness = 0;
  double resolution = 1e-3;
  double kFactor = 0.5;
  bool neutralFibre = false;
  double neutralFibreOffset = 0;
  // The flat extension builds the flat view; otherwise the folded one.
  bool flatView = false;
  // The cells of the wall that continue the sheet (flat view) and the tear edges (folded view).
  QRVListPtrQRVCell cellImages;
  QRVListPtrQRVCell tearEdges;

  // Bodies of the factory made here and held until this object goes.
  QRVBody* mergedBody = nullptr;
  QRVBody* inputSkin = nullptr;
  QRVBody* domainsBody = nullptr;

  // Lays the skin onto the input body: the merged body and its edges lying on the input, with the side
  // of the input's material about each. The orders go to the build journal after success only.
  HRESULT MergeWithViewInput(QRVBody* skin, QRVBody* input, QRVBody*& merged, QRVListPtrQRVCell& lyingOn,
                             QRVRawCollint& sides);
  // The skin joined to the input feature's body by trimming it with the input sheet's thickness; in the
  // folded view also the domains of the lying-on edges. side is the side of the skin's material.
  HRESULT JoinWithViewInput(const QRVISpecObject_var& inputFeature, QRVBody* input, QRVBody* skin, int side,
                            QRVBody*& joined, QRVBody*& domains);
  // The skin offset by the distance along its oriented normal.
  HRESULT OffsetSkin(double distance, QRVBody* skin, QRVBody*& offset);
  // A skin on the plane within the surface's limits, or null.
  QRVBody* CreatePlanarSkin(const QRVMathPlane& plane);
};
