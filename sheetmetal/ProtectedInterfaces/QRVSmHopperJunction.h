#pragma once

// The junction of a connected hopper's wall with the body of the view input: the wall is laid onto the
// sheet it continues (merge), then trimmed by the thickness of that sheet. Each view's hopper build
// holds one; the bodies it makes for itself are removed when it goes.

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVMapTransformation.h"
#include "QRVMathPlane.h"
#include "QRVMathTransformation.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVZLPTransformation.h"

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
  QRVListPtrQRVFace sideFaces;
  // The hopper's shape in the folded view, its map transformations, and its type (1 flips the neutral
  // fibre offset).
  QRVBody* foldedShapeBody = nullptr;
  QRVIZLPTransformation_var transformation;
  int hopperType = 0;

  // The hopper's surfacic type: 1 connected, 2 laid down at its fixed edges.
  int surfacicType = 0;
  // Parts from the level of the trimming junction compute the unfolding plane from the junction data.
  bool junctionFromData = true;
  // The junction of a connected hopper, entry i of both edge lists at the same place; the face lists
  // are read at their first entry.
  QRVListPtrQRVEdge hopperJunctionEdges;
  QRVListPtrQRVEdge inputJunctionEdges;
  QRVListPtrQRVFace supportFaces;
  QRVListPtrQRVFace hopperFaces;
  QRVBody* foldedInputBody = nullptr;
  QRVBody* flatInputBody = nullptr;

  // Bodies of the factory made here and held until this object goes.
  QRVBody* mergedBody = nullptr;
  QRVBody* inputSkin = nullptr;
  QRVBody* domainsBody = nullptr;
  QRVBody* shellsBody = nullptr;
  QRVBody* wiresBody = nullptr;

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
  // Splits the folded shape into its shells, which are unfolded, and its wires, which are the junction
  // with the sheet; finds the junction in both bodies, and gives each hopper junction edge once with the
  // map transformation of the sheet face it meets. Without a wire the shape is unfolded by itself and
  // ready stays false.
  HRESULT PrepareConnectedUnfold(QRVListPtrQRVCell& anchors, QRVListPtrQRVIMapTransformation& transformations,
                                 bool& ready);
  // The plane the flat shape is laid down on, from the junction data: for a connected hopper the plane
  // of the flat image that continues it, for a fixed-edges one the tangent plane at its first fixed edge.
  // Other types keep the plane through the origin normal to y.
  HRESULT ComputeTargetPlaneFromData(QRVBody* toUnfold, QRVMathPlane& plane);
  // The same plane; parts below the level of the trimming junction take it from a skin at a fixed edge.
  HRESULT ComputeTargetPlane(QRVBody* toUnfold, QRVMathPlane& plane);
  // A planar skin tangent to the body at the edge's start vertex, moved off by the neutral fibre offset
  // when the neutral fibre is off.
  HRESULT CreatePlaneBodyAtEdgeStart(QRVEdge* edge, QRVBody* body, QRVBody*& skin);
  // The rigid motion that carries the junction of the folded view onto that of the flat view: the frame
  // of the first junction edge's start (tangent, sheet normal) in each view.
  HRESULT ComputeViewToViewTransformation(QRVMathTransformation& transformation);
  // A moved copy of the body.
  HRESULT TransformBody(QRVBody* body, const QRVMathTransformation& transformation, QRVBody*& moved);
  // A skin on the plane within the surface's limits, or null.
  QRVBody* CreatePlanarSkin(const QRVMathPlane& plane);

  // How deep under the skin it continues a connected wall has its neutral fibre. As at every bend of the
  // sheet, the fibre lies K thicknesses off the inner face of the turn: K thicknesses when the wall turns
  // away from the sheet's material (the skin is the inside of the turn), 1 - K when it turns into it. A
  // wall that goes on flat keeps the sheet's own fibre, K thicknesses above the bottom face. The turn is
  // read from where the wall lies about the support face's plane at the junction point.
  static double NeutralFibreDepth(QRVBody* sheet, QRVFace* support, const QRVMathPoint& at, QRVBody* wall,
                                  bool bottomSkin, double kFactor, double thickness, double resolution);
};
