#include "QRVSmFlangeFlatJoint.h"

#include <cmath>
#include <memory>
#include <unordered_set>

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVHybIntersect.h"
#include "QRVHybSplit.h"
#include "QRVISmBendExtremity.h"
#include "QRVISmBendingFeature.h"
#include "QRVISmPredefinedFlange.h"
#include "QRVKBWAttribute.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmSolidOfShell.h"
#include "QRVSmTopoTools.h"
#include "QRVSurface.h"
#include "QRVTopDomains.h"
#include "QRVTopMakers.h"
#include "QRVTopSplines.h"
#include "QRVTopologyChecks.h"
#include "QRVVertex.h"

namespace {

constexpr const char* FlatJointOverlapKey = "QRVBendoraInputError_ERR_0427";

// A corner where this wall's bend ends in a flat joint: the vertex of the guide there, the direction in
// which this wall reaches past it, the direction in which the neighbouring wall does (along the support's
// other border edge at the vertex), and the support's normal.
struct Corner {
  QRVVertex* vertex = nullptr;
  QRVMathVector own, other, normal;
};

// The unit tangent of the edge where it leaves the vertex, or null when the vertex does not end it.
QRVMathVector Leaving(const QRVEdge& edge, const QRVVertex* vertex) {
  if (edge.GetVertex(QRVEdge::Start) == vertex)
    return QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::Start)));
  if (edge.GetVertex(QRVEdge::End) == vertex)
    return -QRVMathVector(edge.GetTangent(edge.GetParam(QRVEdge::End)));
  return {};
}

int ExtremityType(const QRVISmBendingFeature_var& bending, QRVVertex* vertex, QRVEdge* edge) {
  QRVISpecObject_var extremity;
  if (FAILED(bending->GetExtremity(vertex, edge, nullptr, {}, extremity, nullptr)) || !extremity) return 0;
  int type = 0;
  if (const QRVISmBendExtremity_var kind(extremity.Get()); kind) kind->GetType(type);
  return type;
}

// The corner at the end of the guide's end edge: the skin face of the sheet on the edge is the support,
// and its other border edge at the vertex runs along the neighbouring wall's guide.
bool CornerAt(QRVBody* sheet, QRVEdge* edge, QRVVertex* vertex, Corner& corner) {
  corner.vertex = vertex;
  corner.own = -Leaving(*edge, vertex);
  if (corner.own.Norm() == 0) return false;
  for (const QRVCellAbove& above : edge->GetCellsAbove(sheet)) {
    auto* face = dynamic_cast<QRVFace*>(above.cell);
    QRVSmFaceType type = QRVSmNoFaceType;
    if (!face || FAILED(QRVSmExtractTools::GetFaceType(face, type)) || type == QRVSmNoFaceType) continue;
    for (QRVCell* cell : face->GetAllCells(1)) {
      auto* border = static_cast<QRVEdge*>(cell);
      if (border == edge) continue;
      const QRVMathVector leaving = Leaving(*border, vertex);
      if (leaving.Norm() == 0) continue;
      corner.other = -leaving;
      corner.normal = QRVMathVector(face->GetOwnNormal(face->GetOwnParam()));
      return true;
    }
  }
  return false;
}

// The flat-joint corners at the ends of the guide.
std::vector<Corner> FlatJointCorners(const QRVISmFlange_var& flange, QRVBody* sheet, QRVBody* guide) {
  std::vector<Corner> corners;
  const QRVISmBendingFeature_var bending(flange.Get());
  QRVWire* wire =
      guide && guide->GetDomainCount() == 1 ? dynamic_cast<QRVWire*>(guide->GetDomain(1)) : nullptr;
  if (!bending || !wire || wire->GetCellCount() < 1) return corners;
  QRVVertex *start = nullptr, *end = nullptr;
  wire->GetExtremities(start, end);
  const std::pair<QRVVertex*, QRVEdge*> ends[] = {{start, wire->GetEdge(1)},
                                                  {end, wire->GetEdge(wire->GetCellCount())}};
  for (const auto& [vertex, edge] : ends) {
    if (!vertex || !edge || ExtremityType(bending, vertex, edge) != QRVISmBendExtremity::FlatJoint) continue;
    Corner corner;
    if (CornerAt(sheet, edge, vertex, corner)) corners.push_back(corner);
  }
  return corners;
}

// A face on the mitre of the corner: from the corner's radial edge outward, as far as the walls reach
// past the corner, across the bends on either side of the support.
QRVBody* MitreFace(QRVGeoFactory* factory, const Corner& corner, double radius, double thickness) {
  QRVMathVector along = corner.own + corner.other;
  const double spread = along.Norm();
  QRVMathVector normal = corner.normal;
  if (spread <= 0 || normal.Norm() <= 0) return nullptr;
  along.Normalize();
  normal.Normalize();
  QRVTopData quiet(nullptr, nullptr);
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(corner.vertex->GetMathPoint(), along, normal));
  const double height = radius + 2 * thickness;
  const QRVSurLimits limits(0, spread * (radius + thickness / 2), -height, height);
  const std::unique_ptr<QRVFaceOperator> face(QRVCreateTopSkin(factory, &quiet, plane, &limits));
  if (!face || face->Run() < 0 || !face->GetResult()) {
    factory->Remove(plane);
    return nullptr;
  }
  return face->GetResult();
}

// The section of the body by the face; null when they do not meet.
QRVBody* Section(QRVGeoFactory* factory, QRVBody* body, QRVBody* face) {
  QRVTopData quiet(nullptr, nullptr);
  const std::unique_ptr<QRVHybIntersect> section(QRVCreateTopIntersect(factory, &quiet, body, face));
  return section && section->Run() >= 0 ? section->GetResult() : nullptr;
}

bool CarriedByFaceOf(const QRVCell& edge, const std::unordered_set<const QRVCell*>& faces) {
  for (QRVCell* carrier : edge.GetAllCarriers())
    if (faces.contains(carrier)) return true;
  return false;
}

std::unordered_set<const QRVCell*> FacesOf(QRVBody* body) {
  std::unordered_set<const QRVCell*> faces;
  for (QRVCell* face : body->GetAllCells(2)) faces.insert(face);
  return faces;
}

// Whether the section crosses a face of the body (rather than only running along its edges).
bool CrossesFaces(QRVBody* section, QRVBody* body) {
  const std::unordered_set<const QRVCell*> faces = FacesOf(body);
  for (QRVCell* edge : section->GetAllCells(1))
    if (CarriedByFaceOf(*edge, faces)) return true;
  return false;
}

// The mitre through the corner: its point and unit normal.
struct Mitre {
  QRVMathPoint point;
  QRVMathVector normal;
  double Distance(const QRVMathPoint& at) const { return (at - point) * normal; }
};

// The edge of the face that lies in the mitre: the corner's radial edge, along which the cut face of a
// wall touches the mitre. Null for a face that has none.
QRVEdge* EdgeInMitre(QRVFace& face, const Mitre& mitre, double resolution) {
  for (QRVCell* cell : face.GetAllCells(1)) {
    auto* edge = static_cast<QRVEdge*>(cell);
    if (std::fabs(mitre.Distance(edge->GetPointAt(QRVEdge::Start))) <= resolution &&
        std::fabs(mitre.Distance(edge->GetPointAt(QRVEdge::End))) <= resolution &&
        std::fabs(mitre.Distance(edge->GetOwnPoint())) <= resolution)
      return edge;
  }
  return nullptr;
}

// Where the cut face of a wall crosses the mitre, from the corner's radial edge to the face's far border.
// The face is ruled by radial lines, the edge in the mitre being the first: each later line crosses the
// mitre once, and the crossings, found on the face's own surface, are the points of the curve. At the
// radial edge itself the face touches the mitre all along, so the curve's first point is extrapolated
// from the next three. Empty when a line does not cross.
std::vector<QRVMathPoint> CutFaceCrossing(QRVFace& face, const QRVEdge& radial, const Mitre& mitre) {
  constexpr int Lines = 32;
  constexpr int Halvings = 60;
  const QRVSurface* surface = face.GetSurface();
  const QRVSurParam a = surface->GetParam(radial.GetPointAt(QRVEdge::Start));
  const QRVSurParam b = surface->GetParam(radial.GetPointAt(QRVEdge::End));
  double lowU, highU, lowV, highV;
  face.GetLimits().GetExtremities(lowU, highU, lowV, highV);
  // The lines run along v when the radial edge is an iso-u, and the other way round.
  const bool alongV = std::fabs(a.GetParamU() - b.GetParamU()) <= std::fabs(a.GetParamV() - b.GetParamV());
  const double first = alongV ? a.GetParamU() : a.GetParamV();
  const double low = alongV ? lowU : lowV, high = alongV ? highU : highV;
  const double last = std::fabs(first - low) <= std::fabs(first - high) ? high : low;
  const double from = alongV ? lowV : lowU, to = alongV ? highV : highU;
  const auto at = [&](double sweep, double across) {
    return surface->EvalPoint(alongV ? QRVSurParam(sweep, across) : QRVSurParam(across, sweep));
  };

  std::vector<double> sweeps, crossings;
  for (int k = 1; k <= Lines; ++k) {
    const double sweep = first + (last - first) * k / Lines;
    double lo = from, hi = to;
    double atLo = mitre.Distance(at(sweep, lo));
    if (atLo * mitre.Distance(at(sweep, hi)) > 0) return {};
    for (int i = 0; i < Halvings; ++i) {
      const double middle = (lo + hi) / 2, atMiddle = mitre.Distance(at(sweep, middle));
      if (atMiddle * atLo > 0)
        lo = middle, atLo = atMiddle;
      else
        hi = middle;
    }
    sweeps.push_back(sweep);
    crossings.push_back((lo + hi) / 2);
  }
  // The quadratic through the first three crossings, at the radial edge.
  const double h = sweeps[1] - sweeps[0], x = (first - sweeps[0]) / h;
  const double c0 = crossings[0], c1 = crossings[1], c2 = crossings[2];
  const double start = c0 + x * (c1 - c0) + x * (x - 1) / 2 * (c2 - 2 * c1 + c0);
  std::vector<QRVMathPoint> points{at(first, start)};
  for (std::size_t k = 0; k < sweeps.size(); ++k) points.push_back(at(sweeps[k], crossings[k]));
  return points;
}

// The loop along which the walls are cut, as edges: the section's own edges where the mitre crosses the
// faces of the body transversally (the ellipse of the inner skins, the line where the legs' inner faces
// meet), the curve where each wall's cut face crosses the mitre, and the piece of the corner's radial edge
// between those curves and the ellipse. Where a cut face holds the radial edge, its section by the mitre
// is not transversal near the corner, so that curve is made from points on the face's surface instead.
// The edges made here go to the list of bodies to remove. Empty when the pieces do not close.
QRVListPtrQRVCell Loop(QRVGeoFactory* factory, QRVBody* section, QRVBody* body, const Mitre& mitre,
                       QRVListPtrQRVBody& made) {
  const double resolution = factory->GetTolerance().GetResolution();
  const std::unordered_set<const QRVCell*> faces = FacesOf(body);
  QRVListPtrQRVCell loop;
  std::vector<std::pair<QRVFace*, QRVEdge*>> cutFaces;
  for (QRVCell* cell : section->GetAllCells(1)) {
    bool onCutFace = false, transversal = false;
    for (QRVCell* carrier : cell->GetAllCarriers()) {
      if (!faces.contains(carrier)) continue;
      transversal = true;
      auto* face = static_cast<QRVFace*>(carrier);
      if (QRVEdge* radial = EdgeInMitre(*face, mitre, resolution)) {
        onCutFace = true;
        bool known = false;
        for (const auto& [seen, edge] : cutFaces) known = known || seen == face;
        if (!known) cutFaces.emplace_back(face, radial);
      }
    }
    if (transversal && !onCutFace) loop.Append(cell);
  }
  if (loop.IsEmpty() || cutFaces.size() != 2) return {};

  std::vector<QRVMathPoint> ends;
  for (QRVCell* cell : loop)
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      ends.push_back(static_cast<QRVEdge*>(cell)->GetPointAt(side));
  const auto nearestEnd = [&](const QRVMathPoint& point) {
    const QRVMathPoint* nearest = nullptr;
    for (const QRVMathPoint& end : ends)
      if (!nearest || end.DistanceTo(point) < nearest->DistanceTo(point)) nearest = &end;
    return *nearest;
  };

  // The two curves start at one point of the radial edge and end on the section's own edges.
  std::vector<std::vector<QRVMathPoint>> curves;
  for (const auto& [face, radial] : cutFaces) {
    curves.push_back(CutFaceCrossing(*face, *radial, mitre));
    if (curves.back().size() < 4) return {};
  }
  const QRVMathPoint corner = curves[0].front() + (curves[1].front() - curves[0].front()) * 0.5;
  const double gap = 1e-2;
  for (std::vector<QRVMathPoint>& points : curves) {
    if (points.front().DistanceTo(corner) > gap) return {};
    points.front() = corner;
    const QRVMathPoint end = nearestEnd(points.back());
    if (end.DistanceTo(points.back()) > gap) return {};
    points.back() = end;
  }
  // The piece of the radial edge from the curves up to the section's edges.
  const QRVEdge& radial = *cutFaces[0].second;
  QRVMathVector direction = radial.GetPointAt(QRVEdge::End) - radial.GetPointAt(QRVEdge::Start);
  direction.Normalize();
  const QRVMathPoint* top = nullptr;
  for (const QRVMathPoint& end : ends) {
    const double off = ((end - corner) ^ direction).Norm();
    if (off <= resolution && end.DistanceTo(corner) > resolution &&
        (!top || end.DistanceTo(corner) < top->DistanceTo(corner)))
      top = &end;
  }
  if (!top) return {};

  QRVTopData quiet(nullptr, nullptr);
  const auto add = [&](QRVCurve* curve) {
    if (!curve) return false;
    const std::unique_ptr<QRVWireOperator> wire(QRVCreateTopWire(factory, &quiet, 1, &curve));
    if (!wire || wire->Run() < 0 || !wire->GetResult()) return false;
    made.Append(wire->GetResult());
    for (QRVCell* edge : wire->GetResult()->GetAllCells(1)) loop.Append(edge);
    return true;
  };
  for (const std::vector<QRVMathPoint>& points : curves)
    if (!add(QRVCreateCurveThroughPoints(*factory, points))) return {};
  if (!add(factory->CreateLine(corner, *top))) return {};
  return loop;
}

// A face of the body away from the loop: it chooses the part of the cut body that is kept.
QRVCell* FaceAwayFrom(QRVBody* body, QRVBody* wires, double distance) {
  QRVMathBox box;
  wires->GetBoundingBox(box);
  for (QRVCell* face : body->GetAllCells(2)) {
    QRVMathBox own;
    face->GetBoundingBox(own);
    if (own.DistanceTo(box) > distance) return face;
  }
  return nullptr;
}

// The faces of the cut body that come from a face of the body take its type and its other attributes, and
// its link, with the image of its partner or the partner itself when the cut left it; the maps follow the
// journal.
void CarryFaceData(QRVBody* body, const QRVKBWJournalList& journal, QRVTopData& local) {
  const auto imagesOf = [&](QRVFace* face) {
    QRVListPtrQRVGeometry lasts;
    journal.FindLasts(face, lasts, QRVKBWModificationsOnly);
    QRVListPtrQRVFace images;
    for (QRVGeometry* last : lasts)
      if (auto* image = dynamic_cast<QRVFace*>(last); image && image != face) images.Append(image);
    return images;
  };
  struct Link {
    QRVFace* image;
    QRVFace* partner;
    bool alone;
  };
  std::vector<Link> links;
  for (QRVCell* cell : body->GetAllCells(2)) {
    auto* face = static_cast<QRVFace*>(cell);
    const QRVListPtrQRVFace images = imagesOf(face);
    if (images.IsEmpty()) continue;
    QRVFace *linked = nullptr, *back = nullptr;
    QRVSmExtractTools::GetLinkedFace(face, linked);
    if (linked) QRVSmExtractTools::GetLinkedFace(linked, back);
    QRVListPtrQRVFace partners;
    if (linked) partners = imagesOf(linked);
    if (linked && partners.IsEmpty()) partners.Append(linked);
    // The link group is the attribute that the face shares with its partner; it is not carried.
    QRVList<QRVKBWAttribute*> shared;
    if (linked) shared = linked->GetAttributes();
    for (QRVFace* image : images) {
      for (QRVKBWAttribute* attribute : face->GetAttributes())
        if (!shared.Contains(attribute) && !image->GetAttribute(attribute->GetKBWAttrId()))
          image->PutAttribute(attribute);
      for (QRVFace* partner : partners)
        links.push_back({image, partner, back == face && images.Size() == 1 && partners.Size() == 1});
    }
  }
  // A pair stays a pair; faces split into several join their partner's group.
  for (const Link& link : links)
    link.alone ? QRVSmExtractTools::SetLinkedFacesPattern(link.image, link.partner)
               : QRVSmExtractTools::SetLinkedFaces(link.image, link.partner);
  QRVSmTopoTools::ReportTransformation(QRVBody_var(body), &local, 0, QRVKBWModificationsOnly);
}

// The split of a solid gives its closed shells: each becomes the shell of a volume again.
void MakeSolid(QRVGeoFactory* factory, QRVBody& body) {
  QRVList<QRVShell*> shells;
  for (QRVDomain* domain : body.GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.Append(shell);
  for (QRVShell* shell : shells) {
    QRVSmSolidOfShell(*factory, body, *shell);
    body.RemoveDomain(*shell);
  }
}

// The body cut along the loop at one corner, or null when the corner needs no cut or the cut fails; needed
// says whether the sheet holds the neighbouring wall past the corner, so that the two walls overlap there
// until they are cut. The bodies it makes on the way go with it, whatever happens.
QRVBody* CutAtCorner(QRVGeoFactory* factory, QRVTopData& topData, const Corner& corner, QRVBody* sheet,
                     QRVBody* body, double radius, double thickness, bool& needed) {
  needed = false;
  const auto own = [&](QRVBody* made) { return QRVSmOwnedBody(*factory, made, QRVSmRemoval::Alone); };
  const QRVSmOwnedBody mitre = own(MitreFace(factory, corner, radius, thickness));
  if (!mitre) return nullptr;
  // Without the neighbouring wall past the corner in the sheet, nothing crosses the mitre twice.
  const QRVSmOwnedBody sheetSection = own(Section(factory, sheet, mitre.Get()));
  if (!sheetSection || !CrossesFaces(sheetSection.Get(), sheet)) return nullptr;
  needed = true;
  const QRVSmOwnedBody section = own(Section(factory, body, mitre.Get()));
  if (!section) return nullptr;
  QRVMathVector normal = corner.own - corner.other;
  normal.Normalize();
  QRVListPtrQRVBody made;
  const QRVListPtrQRVCell loop =
      Loop(factory, section.Get(), body, {corner.vertex->GetMathPoint(), normal}, made);
  std::vector<QRVSmOwnedBody> pieces;
  for (QRVBody* piece : made) pieces.push_back(own(piece));
  if (loop.IsEmpty()) return nullptr;
  const QRVSmOwnedBody wires = own(factory->CreateBody());
  QRVTopData quiet(nullptr, nullptr);
  if (FAILED(QRVCreateTopCreateDomains(factory, wires.Get(), loop, nullptr, nullptr, &quiet))) return nullptr;
  QRVCell* kept = FaceAwayFrom(body, wires.Get(), radius + thickness);
  if (!kept) return nullptr;

  auto journal = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
  QRVTopData local(topData.GetSoftwareConfiguration(), journal.get());
  const std::unique_ptr<QRVHybSplit> split(
      QRVCreateTopSplitShellWithKeepRemove(factory, &local, body, wires.Get()));
  if (!split) return nullptr;
  split->SetSelectedCells({}, {kept});
  if (split->Run() < 0) return nullptr;
  QRVSmOwnedBody cut = own(split->GetResult());
  if (!cut) return nullptr;
  MakeSolid(factory, *cut.Get());
  // The cut keeps the sliver once: one sound solid, as many domains as before, and less material.
  const double resolution = factory->GetTolerance().GetResolution();
  if (!QRVIsValidBody(*cut.Get()) || cut.Get()->GetDomainCount() != body->GetDomainCount() ||
      QRVBodyVolume(*cut.Get()) >= QRVBodyVolume(*body) - resolution * resolution * resolution)
    return nullptr;
  CarryFaceData(body, *journal, local);
  if (topData.GetJournal()) topData.GetJournal()->InsertJournal(journal.release());
  return cut.Release();
}

}  // namespace

HRESULT QRVSmKeepFlatJointOnce(QRVGeoFactory* factory, QRVTopData& topData, const QRVISmFlange_var& flange,
                               QRVBody* sheet, QRVBody* guide, double thickness, QRVBody*& body) {
  if (!factory || !flange || !sheet || !body) return E_FAIL;
  double radius = 0;
  if (const QRVISmPredefinedFlange_var predefined(flange.Get()); predefined) predefined->GetRadius(radius);
  if (radius <= 0 || thickness <= 0) return S_OK;
  for (const Corner& corner : FlatJointCorners(flange, sheet, guide)) {
    // A host operation that fails here is a cut that could not be made.
    QRVBody* cut = nullptr;
    bool needed = false;
    if (FAILED(QRVProtect(
            [&] {
              cut = CutAtCorner(factory, topData, corner, sheet, body, radius, thickness, needed);
              return S_OK;
            },
            __FILE__, __LINE__)))
      QRVError::QRVCleanLastError();
    // Left uncut, the two walls would both hold the material where their bends cross: the solid would
    // count it twice and its boundary would cross itself.
    if (!cut && needed) {
      const QRVIAlias_var alias(flange.Get());
      return QRVSmFailure(FlatJointOverlapKey, __FILE__, __LINE__,
                          {alias ? alias->GetAlias() : QRVUnicodeString()});
    }
    if (!cut) continue;
    factory->Remove(body);
    body = cut;
  }
  return S_OK;
}
