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

  // The hopper, whose part gives the thickness, and the input features of the two views.
  QRVISpecObject_var hopper;
  QRVISpecObject_var foldedInputFeature;
  QRVISpecObject_var flatInputFeature;
  // The bottom and top faces of the wall, linked by position, then its unlinked bottom and top faces.
  QRVListPtrQRVCell faceLists[4];
  // Filled by the connected flat preparation: the faces of the flat input under the support faces, and
  // the other faces of the folded input at the junction.
  QRVListPtrQRVCell flatImages;
  QRVListPtrQRVCell sideFaces;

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
  // The thick wall added to the input body by the sheet-metal boolean: in the flat view the faces of the
  // flat input that the wall covers are given, in the folded view no tear face. With a junction found,
  // the linked face lists are emptied.
  HRESULT JoinWithViewInputByBoolean(QRVBody* input, QRVBody* thick, QRVBody*& joined, QRVBody*& intersection,
                                     bool folded);
  // The skin offset by the distance along its oriented normal.
  HRESULT OffsetSkin(double distance, QRVBody* skin, QRVBody*& offset);
  // A skin on the plane within the surface's limits, or null.
  QRVBody* CreatePlanarSkin(const QRVMathPlane& plane);
};
