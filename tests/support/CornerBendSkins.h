// Two bends on neighbouring edges of a plate, meeting at a corner, as a sheet leaves them before the corner
// is cut: the plate 100 x 60 on z = 0, the first bend on its edge y = 0 and the second on its edge x = 100,
// each prolonged 20 past the corner (100, 0, 0) so that the two cross there.
//
// The given skin is the outer one: the bends' faces are their outer cylinders, of radius R + t = 6 about
// axes at height +-6 (turned up: the material above the plate, axes at z = 6; turned down: below, at
// z = -6). Every face of the skin has the normal +z along the plate's edges, so that the skin's normals
// point into the material when the bends are turned up and out of it when turned down. The skin's faces
// are typed as the outer skin (the bottom when turned up, the top when turned down).
//
// A point of the second bend at angle psi and axial y is (100 + 6 sin psi, y, +-(6 - 6 cos psi)); of the
// first, (x, -6 sin psi, +-(6 - 6 cos psi)). The inner skins (radius 4) of the two bends meet in the mitre
// x - 100 = -y. A leg of a bend of angle phi leaves its end along -sin(phi) I + cos(phi) J of the bend's
// frame, I = (0, 0, -+1) and J = (0, -1, 0) for the first bend, (1, 0, 0) for the second.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVCell.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVVertex.h"
#include "TwoSkinSheet.h"

struct CornerBendOptions {
  double angle = QRVPI / 2;  // of both bends
  bool up = true;
  double thickness = 2;
  double radius = 4;  // inner
  double kFactor = 0.4;
  double prolongation = 20;
  // Of the flat leg that goes on from each bend's end, tangent to it; none when 0.
  double leg = 0;
  // Maps for the plate, the first bend, the second, then the legs, attached to both their images in the
  // sheet.
  std::vector<QRVIMapTransformation*> maps{};
};

// The cells of one skin at the corner.
struct CornerCells {
  QRVBody* skin = nullptr;  // the plate, both bends and their legs
  QRVFace* plate = nullptr;
  QRVFace* bend1 = nullptr;  // on the edge y = 0
  QRVFace* bend2 = nullptr;  // on the edge x = 100
  QRVFace* leg1 = nullptr;   // null without legs
  QRVFace* leg2 = nullptr;
  QRVVertex* corner = nullptr;  // (100, 0, 0), on the plate and both bends
  // The edges between the plate and each bend, both with the corner at one end.
  QRVEdge* edge1 = nullptr;
  QRVEdge* edge2 = nullptr;
  // Each bend alone, and each bend with its leg (the bend alone without legs), as bodies sharing the
  // skin's cells.
  QRVBody* bend1Skin = nullptr;
  QRVBody* bend2Skin = nullptr;
  QRVBody* wall1Skin = nullptr;
  QRVBody* wall2Skin = nullptr;
};

struct CornerBendSkins {
  CornerBendOptions options;
  double outerRadius = 0;    // R + t
  double bendAllowance = 0;  // (R + K t) angle

  // The skin as drawn, on its own: typed faces, nothing linked.
  CornerCells drawn;
  // The sheet made by thickening it across the material: its faces typed bottom and top and linked in
  // pairs; the cells of its outer skin (the drawn skin's images, on its place) and of its inner skin.
  TwoSkinSheet sheet;
  CornerCells outer, inner;
  // The sheet's face of the plate on the outer skin, as the support cell of the edges lying on it.
  QRVListPtrQRVCell plateSupports;

  // The type of the outer skin's faces.
  QRVSmFaceType OuterType() const { return options.up ? QRVSmBottomFace : QRVSmTopFace; }
};

// Fails the test, with null cells, when a skin or the sheet cannot be made.
CornerBendSkins MakeCornerBendSkins(QRVGeoFactory& factory, const CornerBendOptions& options = {});

// The point of the edge at the ratio (0 to 1) of its parameter range.
QRVMathPoint PointOn(QRVEdge& edge, double ratio);
