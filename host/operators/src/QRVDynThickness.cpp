// The offset shell, built on the cell graph. A face goes onto the offset of its surface, which keeps the
// surface's kind and parametrisation. A vertex moves along N. An edge moves with N: by a translation where N
// is the same all along it, as on any edge of a plane and on the generatrices of cylinders and cones; as a
// circle about the same axis where N keeps its parts along the axis and across it, as on the circles of
// surfaces of revolution; and otherwise through moved points, fitted.
#include "QRVDynThickness.h"

#include "QRVOperatorKit.h"
// The kernel's headers come after the host's errors, whose QRVException::Handle the kernel's Handle() macro
// would rewrite.
#include <Geom_Circle.hxx>
#include <Geom_OffsetSurface.hxx>
#include <map>

#include "QRVCellBuild.h"
#include "QRVDevelopment.h"

namespace {
// N is taken as constant, or as keeping its parts, from this many readings along an edge.
constexpr int NormalReadings = 5;
constexpr double SameNormal = 1e-12;

class OffsetBuilder {
 public:
  OffsetBuilder(QRVBody& target, double offset)
      : _body(target), _factory(*target.GetFactory()), _offset(offset) {}

  QRVFace* Face(QRVFace& face, short inShell) {
    const QRVSupportFace support(face, inShell);
    std::vector<QRVLoop*> loops;
    for (QRVLoop* loop : face.GetLoops()) {
      std::vector<QRVSignedEdge> edges;
      for (int position = 1; position <= loop->GetCellCount(); ++position) {
        short sign = 1;
        QRVEdge* edge = loop->GetEdge(position, &sign);
        edges.push_back({Edge(*edge, support), sign});
      }
      loops.push_back(QRVCellBuild::Loop(_body, edges, loop->GetLocation()));
    }
    return QRVCellBuild::Face(_body, Surface(face, inShell), face.GetSign(), loops);
  }

  QRVEdge* ImageOf(QRVEdge* edge) const { return _edges.at(edge); }

 private:
  // The offset of the face's surface along its N, once per surface and distance along the natural normal.
  QRVSurface& Surface(QRVFace& face, short inShell) {
    QRVSurface& surface = *face.GetSurface();
    const double along = _offset * face.GetSign() * inShell;
    QRVSurface*& image = _surfaces[{&surface, along}];
    if (image) return *image;
    image = _factory.CreateOffsetSurface(surface, along);
    // A surface of revolution with no offset of its own kind has collapsed onto its axis.
    if (dynamic_cast<QRVElementarySurface*>(&surface) && dynamic_cast<QRVOffsetSurface*>(image))
      QRV_SHAPE_OP_FAIL(OffsetFailed);
    return *image;
  }

  QRVVertex* Vertex(QRVVertex& vertex, const QRVSupportFace& face) {
    QRVVertex*& image = _vertices[&vertex];
    if (!image) {
      const QRVMathPoint point = vertex.GetMathPoint();
      image = _body.CreateVertex(point + _offset * face.Normal(point));
    }
    return image;
  }

  QRVEdge* Edge(QRVEdge& edge, const QRVSupportFace& face) {
    QRVEdge*& image = _edges[&edge];
    if (image) return image;
    double low = 0, high = 0;
    const Handle(Geom_Curve) curve = QRVCurveOf(edge, low, high);
    const Handle(Geom_Curve) moved = QRV_KERNEL(Moved(curve, low, high, face));
    QRVEdgeCurve* edgeCurve =
        _factory.CreateEdgeCurve(*QRVKernelBridge::CurveOf(_factory, moved, low, high), {low, high});
    image = _body.CreateEdge();
    image->SetEdgeCurve(*edgeCurve, edge.GetSign());
    for (const int side : {QRVEdge::Start, QRVEdge::End})
      image->SetVertex(side, *Vertex(*edge.GetVertex(side), face), edge.GetParam(side));
    return image;
  }

  Handle(Geom_Curve)
      Moved(const Handle(Geom_Curve) & curve, double low, double high, const QRVSupportFace& face) const {
    std::vector<gp_Vec> normals;
    for (int i = 0; i < NormalReadings; ++i)
      normals.push_back(
          ToKernel(face.Normal(FromKernel(curve->Value(low + (high - low) * i / (NormalReadings - 1))))));
    const bool constant = std::all_of(normals.begin(), normals.end(), [&](const gp_Vec& normal) {
      return normal.IsEqual(normals.front(), SameNormal, SameNormal);
    });
    if (constant) return Handle(Geom_Curve)::DownCast(curve->Translated(_offset * normals.front()));
    if (const auto circle = Handle(Geom_Circle)::DownCast(curve)) {
      const gp_Circ& circ = circle->Circ();
      const gp_Vec axis(circ.Axis().Direction());
      const auto radial = [&](const gp_Vec& normal, double t) {
        return normal.Dot(gp_Vec(circ.Location(), curve->Value(t)).Normalized());
      };
      bool kept = true;
      for (int i = 0; i < NormalReadings; ++i) {
        const double t = low + (high - low) * i / (NormalReadings - 1);
        kept = kept && std::abs(normals[i].Dot(axis) - normals[0].Dot(axis)) <= SameNormal &&
               std::abs(radial(normals[i], t) - radial(normals[0], low)) <= SameNormal;
      }
      if (kept) {
        gp_Circ image = circ;
        const double radius = circ.Radius() + _offset * radial(normals[0], low);
        if (radius <= QRVOperatorResolution()) QRV_SHAPE_OP_FAIL(OffsetFailed);
        image.SetRadius(radius);
        image.Translate(_offset * normals[0].Dot(axis) * axis);
        return new Geom_Circle(image);
      }
    }
    QRVPathSamples samples;
    for (int i = 0, count = QRVSampleCount(curve->Value(low).Distance(curve->Value(high))); i < count; ++i) {
      const double t = low + (high - low) * i / (count - 1);
      const gp_Pnt point = curve->Value(t);
      samples.points.push_back(point.Translated(_offset * ToKernel(face.Normal(FromKernel(point)))));
      samples.params.push_back(t);
    }
    return QRVFitCurve(samples);
  }

  QRVBody& _body;
  QRVGeoFactory& _factory;
  double _offset;
  std::map<std::pair<const QRVSurface*, double>, QRVSurface*> _surfaces;
  std::map<const QRVVertex*, QRVVertex*> _vertices;
  std::map<const QRVEdge*, QRVEdge*> _edges;
};
}  // namespace

QRVDynThickness::QRVDynThickness(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin)
    : QRVDynOperator(factory, topData), _skin(skin) {
  AddInputBody(skin);
}

int QRVDynThickness::RunOperator() {
  SetResult(nullptr);
  if (!_skin || !GetFactory()) QRV_SHAPE_OP_FAIL(MissingOperand);
  std::vector<QRVShell*> shells;
  for (QRVDomain* domain : _skin->GetDomains())
    if (auto* shell = dynamic_cast<QRVShell*>(domain)) shells.push_back(shell);
  if (shells.empty()) QRV_SHAPE_OP_FAIL(NotAShell);
  for (QRVCell* cell : _skin->GetAllCells(1))
    if (static_cast<QRVEdge*>(cell)->GetSharpness(_skin) == QRVEdge::Sharp) QRV_SHAPE_OP_FAIL(OffsetFailed);

  const QRVJournalWriter journal(GetJournal());
  QRVBody* body = GetFactory()->CreateBody();
  OffsetBuilder builder(*body, _offset);
  for (QRVShell* shell : shells) {
    std::vector<QRVFace*> faces;
    std::vector<short> signs;
    for (int position = 1; position <= shell->GetCellCount(); ++position) {
      short sign = 1;
      auto* face = static_cast<QRVFace*>(shell->GetCell(position, &sign));
      faces.push_back(builder.Face(*face, sign));
      signs.push_back(sign);
      journal.Modified(face, faces.back());
    }
    body->AddDomain(*QRVCellBuild::Shell(*body, faces, signs));
  }
  for (QRVCell* cell : _skin->GetAllCells(1))
    if (cell->IsBorder(_skin)) journal.Modified(cell, builder.ImageOf(static_cast<QRVEdge*>(cell)));
  journal.Commit();
  SetResult(QRVFinishResult(body, GetFreezeMode()));
  return 0;
}

QRVDynThickness* QRVCreateDynThickness(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* skin) {
  return new QRVDynThickness(factory, topData, skin);
}
