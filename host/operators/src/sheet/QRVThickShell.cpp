/*
 * Thickens one shell by making, at each of two offsets, an image of its faces, edges and vertices,
 * then closing the gap with ruled faces along the free edges. The constructor indexes which faces
 * meet at each edge and vertex, and the making methods work from that index. Each of them looks in
 * a map of known images first, which is how neighbouring faces come to share edges and vertices.
 * Cells given through SetImage, SetThickness and SetSewn therefore have to be set before Build or
 * BuildOffsetShell.
 */
#include "QRVThickShell.h"

#include <algorithm>
#include <cmath>

#include "QRVCurve.h"
#include "QRVGeoFactory.h"
#include "QRVRuledFace.h"
#include "QRVSheetErrors.h"
#include "QRVSheetGeometry.h"
#include "QRVSurface.h"

namespace {
double Resolution() { return QRVGetDefaultTolerance().GetResolution(); }
}  // namespace

// Only the sign of the coefficient is kept: -3 becomes -1, and 0 counts as 1.
QRVThickShell::QRVThickShell(QRVBody& maker, QRVShell& shell, short coefficient, double offset1,
                             double offset2)
    : _maker(maker), _shell(shell), _coefficient(coefficient < 0 ? -1 : 1), _offsets{offset1, offset2} {
  Index();
}

// One walk over the loops gives every order: faces as the shell holds them, edges and vertices at their
// first meeting.
void QRVThickShell::Index() {
  for (int position = 1; position <= _shell.GetCellCount(); ++position) {
    short sign;
    auto* face = dynamic_cast<QRVFace*>(_shell.GetCell(position, &sign));
    if (!face) continue;
    _faces.push_back(face);
    _shellSigns[face] = sign;
    for (QRVLoop* loop : face->GetLoops())
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        auto& around = _edgeFaces[half.edge];
        if (around.empty()) _edgeOrder.push_back(half.edge);
        // Each use of the edge is recorded, so a face that runs through an edge twice gives two
        // entries and that edge is not free. Around a vertex, by contrast, a face is listed once.
        around.push_back({face, half.sign});
        for (QRVVertex* vertex : {half.From(), half.To()}) {
          auto& faces = _vertexFaces[vertex];
          if (faces.empty()) _vertexOrder.push_back(vertex);
          if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
        }
      }
  }
  // Has to wait for the end of the walk, since a later face may still add a second use.
  for (QRVEdge* edge : _edgeOrder)
    if (_edgeFaces[edge].size() == 1) _free.push_back(edge);
}

// A face outside the shell makes at() throw.
short QRVThickShell::Orientation(const QRVFace& face) const { return _coefficient * _shellSigns.at(&face); }

QRVMathDirection QRVThickShell::NormalOf(const QRVFace& face, const QRVMathPoint& point) const {
  return QRVMathDirection(Orientation(face) * face.GetOwnNormal(face.GetSurface()->GetParam(point)));
}

// Given images join the pools, so that a coincident image found later is the same cell.
void QRVThickShell::SetImage(const QRVCell& cell, int k, QRVCell& image) {
  // The lookups cast the stored cell back to the source's type, so the image must be of the same
  // kind as its source: a vertex for a vertex, an edge for an edge.
  _images[k][&cell] = &image;
  if (auto* vertex = dynamic_cast<QRVVertex*>(&image)) _pool[k].push_back({vertex, cell.GetOwnPoint()});
  if (auto* edge = dynamic_cast<QRVEdge*>(&image)) _edgePool[k].push_back({edge, cell.GetOwnPoint()});
}
void QRVThickShell::SetThickness(const QRVVertex& vertex, QRVEdge& edge) { _thickness[&vertex] = &edge; }
void QRVThickShell::SetSewn(const QRVEdge& edge) { _sewn.push_back(&edge); }

QRVVertex* QRVThickShell::ImageOf(const QRVVertex& vertex, int k) const {
  const auto found = _images[k].find(&vertex);
  return found == _images[k].end() ? nullptr : static_cast<QRVVertex*>(found->second);
}
QRVEdge* QRVThickShell::ImageOf(const QRVEdge& edge, int k) const {
  const auto found = _images[k].find(&edge);
  return found == _images[k].end() ? nullptr : static_cast<QRVEdge*>(found->second);
}
QRVFace* QRVThickShell::ImageOf(const QRVFace& face, int k) const {
  const auto found = _faceImages[k].find(&face);
  return found == _faceImages[k].end() ? nullptr : found->second;
}
QRVEdge* QRVThickShell::ThicknessOf(const QRVVertex& vertex) const {
  const auto found = _thickness.find(&vertex);
  return found == _thickness.end() ? nullptr : found->second;
}
QRVFace* QRVThickShell::SideOf(const QRVEdge& edge) const {
  const auto found = _sides.find(&edge);
  return found == _sides.end() ? nullptr : found->second;
}

// Every face around the vertex carries it to the same place, unless the shell has a crease there.
QRVVertex* QRVThickShell::MakeVertexImage(QRVVertex& vertex, int k) {
  // The first face around the vertex sets the image point, and the others must agree with it
  // within the resolution.
  if (QRVVertex* known = ImageOf(vertex, k)) return known;
  const QRVMathPoint point = vertex.GetMathPoint();
  const std::vector<QRVFace*>& faces = _vertexFaces.at(&vertex);
  const QRVMathPoint image = QRVCarryPoint(*faces.front(), Orientation(*faces.front()), point, _offsets[k]);
  for (QRVFace* face : faces)
    if (QRVCarryPoint(*face, Orientation(*face), point, _offsets[k]).DistanceTo(image) > Resolution())
      QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &vertex);
  QRVVertex* made = nullptr;
  // A pooled vertex is taken only if its source lies elsewhere. Two points on opposite sides of a
  // cylinder of radius 5, both carried 5 inwards, meet on the axis and get one vertex.
  for (const auto& [pooled, source] : _pool[k])
    if (pooled->GetMathPoint().DistanceTo(image) <= Resolution() && source.DistanceTo(point) > Resolution())
      made = pooled;
  if (!made) {
    made = _maker.CreateVertex(image);
    _pool[k].push_back({made, point});
  }
  _images[k][&vertex] = made;
  return made;
}

QRVEdge* QRVThickShell::MakeEdgeImage(QRVEdge& edge, int k, QRVSurface* onto) {
  if (QRVEdge* known = ImageOf(edge, k)) return known;
  QRVVertex* start = MakeVertexImage(*edge.GetVertex(QRVEdge::Start), k);
  QRVVertex* end = MakeVertexImage(*edge.GetVertex(QRVEdge::End), k);
  // With one vertex for both ends the edge has shrunk away. The null is not stored, so callers
  // must expect it on each call.
  if (start == end) return nullptr;
  const QRVCrvLimits range = edge.GetParamRange();
  const double t0 = edge.GetParam(QRVEdge::Start), t1 = edge.GetParam(QRVEdge::End);
  QRVEdgeCurve* curve = edge.GetEdgeCurve();
  if (_offsets[k] != 0) {
    const Around& first = _edgeFaces.at(&edge).front();
    QRVEdgeCurve* carried =
        onto ? QRVCarryEdgeOnto(edge, *first.face, Orientation(*first.face), _offsets[k], *onto) : nullptr;
    QRVCurve* image = carried ? carried->GetCurve()
                              : QRVCarryCurve(*curve->GetCurve(), range.GetLow(), *first.face,
                                              Orientation(*first.face), _offsets[k]);
    if (!image) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &edge);
    // The source's middle parameter is used on the image, which holds because the image keeps its
    // source's parameter.
    const QRVMathPoint middle = image->Eval((range.GetLow() + range.GetHigh()) / 2);
    for (const Around& other : _edgeFaces.at(&edge))
      if (QRVCarryPoint(*other.face, Orientation(*other.face), QRVMidPoint(edge), _offsets[k])
              .DistanceTo(middle) > Resolution())
        QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &edge);
    for (const auto& [pooled, source] : _edgePool[k]) {
      if (source.DistanceTo(QRVMidPoint(edge)) <= Resolution()) continue;
      QRVVertex *a, *b;
      pooled->GetVertices(a, b);
      // The pooled edge may run against this one, so callers find its direction from its vertices.
      // Equal ends are not enough for a match: two halves of a circle share both, and only their
      // middles tell them apart.
      const bool sameEnds = (a == start && b == end) || (a == end && b == start);
      if (sameEnds && QRVMidPoint(*pooled).DistanceTo(middle) <= Resolution()) {
        _images[k][&edge] = pooled;
        return pooled;
      }
    }
    curve = carried ? carried : _maker.GetFactory()->CreateEdgeCurve(*image, image->GetLimits());
  }
  // At offset 0 the curve is still the source's own, and only the edge and its vertices are new.
  QRVEdge* made = QRVNewEdge(_maker, *curve, edge.GetSign(), *start, t0, *end, t1);
  _edgePool[k].push_back({made, QRVMidPoint(edge)});
  _images[k][&edge] = made;
  return made;
}

// The image at the lower offset has the material on the side of N, the other against it. When its own
// normal turns against its source's, its loops run the other way, from the same first edge.
QRVFace* QRVThickShell::MakeFaceImage(QRVFace& face, int k, bool keepOrientation) {
  QRVSurface* surface = QRVOffsetOf(face, Orientation(face), _offsets[k]);
  if (!surface) return nullptr;
  // With offsets 0 and 3 and orientation 1, image 0 gets towards = 1 and image 1 gets -1, so the
  // two faces look opposite ways.
  const bool lower = _offsets[k] < _offsets[1 - k];
  const short towards = keepOrientation ? 1 : static_cast<short>((lower ? 1 : -1) * Orientation(face));
  std::vector<QRVHalfEdgeLoop> loops;
  for (QRVLoop* loop : face.GetLoops()) {
    QRVHalfEdgeLoop image;
    for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
      if (QRVEdge* edge = MakeEdgeImage(*half.edge, k, surface))
        image.push_back(QRVLeaving(*edge, *MakeVertexImage(*half.From(), k)));
    // Reversing the loop a, b, c gives a', c', b': the first edge stays first and the rest follow
    // backwards.
    if (towards < 0 && !image.empty()) {
      QRVHalfEdgeLoop reversed{image.front().Reversed()};
      for (auto half = image.rbegin(); half + 1 != image.rend(); ++half) reversed.push_back(half->Reversed());
      image = std::move(reversed);
    }
    if (!image.empty()) loops.push_back(std::move(image));
  }
  // Every edge shrank away, so the face has no image at this offset.
  if (loops.empty()) return nullptr;
  return QRVNewFace(_maker, *surface, static_cast<short>(face.GetSign() * towards), loops);
}

// Runs from the image at index 0 to the one at index 1, whichever offset is the lower.
QRVEdge* QRVThickShell::MakeThickness(QRVVertex& vertex) {
  if (QRVEdge* known = ThicknessOf(vertex)) return known;
  QRVVertex* low = MakeVertexImage(vertex, 0);
  QRVVertex* high = MakeVertexImage(vertex, 1);
  return _thickness[&vertex] = QRVNewSegment(_maker, *low, *high);
}

// The side face has its N towards the shell: into the face that the free edge bounds.
QRVFace* QRVThickShell::MakeSide(QRVEdge& edge) {
  const Around& around = _edgeFaces.at(&edge).front();
  // The ruling needs one edge that exists. Index 0 is preferred, and index 1 serves when the edge
  // shrank away at 0; if both did, there is nothing to rule from.
  int nearK = 0;
  if (!MakeEdgeImage(edge, 0)) nearK = 1;
  QRVEdge* nearEdge = MakeEdgeImage(edge, nearK);
  if (!nearEdge) QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, &edge);
  // The source vertex whose image starts the near edge.
  QRVVertex* source = edge.GetVertex(QRVEdge::Start);
  // A shared near edge may run against its source, so the thickness edges are matched to its ends
  // by vertex and not by the source's direction.
  if (MakeVertexImage(*source, nearK) != nearEdge->GetVertex(QRVEdge::Start))
    source = edge.GetVertex(QRVEdge::End);
  QRVVertex* other = QRVOtherVertex(edge, *source);
  QRVEdge* farEdge = MakeEdgeImage(edge, 1 - nearK);
  // A missing far edge is accepted when the side face can narrow to a point.
  if (!farEdge && ImageTooShort(edge, 1 - nearK)) QRV_SHEET_FAIL(QRVSheetKey::ImageTooShort, &edge);
  const QRVRuling ruling{nearEdge, farEdge, MakeThickness(*source), MakeThickness(*other)};
  const QRVMathDirection inwards = QRVInwards(*around.face, {&edge, around.loopSign});
  return QRVRuledFace(_maker, ruling, inwards);
}

// An arc whose ends have one image closes there onto its axis, and its side face narrows to a point on
// the axis; otherwise that image is an arc shorter than the resolution, which no edge can carry. The image
// keeps the arc's axis, so its radius is how far the carried end lies off that axis.
bool QRVThickShell::ImageTooShort(const QRVEdge& edge, int k) const {
  // Asked only once MakeEdgeImage has returned null, so the ends are known to have one image here.
  // An arc of radius 10 carried 9 inwards leaves its ends 1 off the axis, which is too short
  // rather than closed.
  if (edge.GetVertex(QRVEdge::Start) == edge.GetVertex(QRVEdge::End) || _offsets[k] == 0) return false;
  const auto* circle = dynamic_cast<const QRVCircle*>(edge.GetEdgeCurve()->GetCurve());
  if (!circle) return false;
  const QRVFace& face = *_edgeFaces.at(&edge).front().face;
  const QRVMathPoint end =
      QRVCarryPoint(face, Orientation(face), edge.GetVertex(QRVEdge::Start)->GetMathPoint(), _offsets[k]);
  const QRVMathAxis axis = circle->GetAxis();
  return ((end - axis.GetOrigin()) ^ axis.GetThirdDirection()).Norm() > Resolution();
}

void QRVThickShell::Build() {
  if (std::abs(_offsets[0] - _offsets[1]) <= Resolution())
    QRV_SHEET_FAIL(QRVSheetKey::CurrentRestriction, nullptr);
  for (QRVFace* face : _faces)
    for (int k = 0; k < 2; ++k)
      if (QRVFace* image = MakeFaceImage(*face, k, false)) {
        _faceImages[k][face] = image;
        _made.push_back({image, face, k + 1});
      }
  // Side faces come after all face images: these pass their surface to MakeEdgeImage, which can
  // then carry an edge that has no exact image. MakeSide passes none and relies on finding such
  // edges already made.
  for (QRVEdge* edge : _free) {
    if (std::find(_sewn.begin(), _sewn.end(), edge) != _sewn.end()) continue;
    QRVFace* side = MakeSide(*edge);
    _sides[edge] = side;
    _made.push_back({side, edge, 0});
  }
}

// Faces keep their source's sense here, so the other offset plays no part and the two need not
// differ. No side faces are made.
void QRVThickShell::BuildOffsetShell(int k) {
  for (QRVFace* face : _faces)
    if (QRVFace* image = MakeFaceImage(*face, k, true)) {
      _faceImages[k][face] = image;
      _made.push_back({image, face, k + 1});
    }
}
