#include "QRVLaidSupport.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <gp_Lin.hxx>

#include "QRVCellBuild.h"

namespace {

bool OnFace(const QRVSupportFace& face, const QRVMathPoint& point) {
  return face.SurfaceDistance(point) <= QRVOperatorResolution() && face.Holds(point);
}

gp_Pnt2d PlacedFlat(const QRVLaidSheet& sheet, const gp_Pnt& point) {
  double u = sheet.referenceU;
  return sheet.development.FlatOf(point, u).Transformed(sheet.placement);
}

// The side of the line from a to b on which p lies: 1 left, -1 right, 0 on it.
int SideOf(const gp_Pnt2d& a, const gp_Pnt2d& b, const gp_Pnt2d& p) {
  const double cross = gp_Vec2d(a, b).Normalized().Crossed(gp_Vec2d(a, p));
  return cross > QRVOperatorResolution() ? 1 : cross < -QRVOperatorResolution() ? -1 : 0;
}

// A vertex of the face off the line through a and b (in space), or none.
std::optional<gp_Pnt> VertexOffLine(const QRVFace& face, const gp_Pnt& a, const gp_Pnt& b) {
  const gp_Lin line(a, gp_Dir(gp_Vec(a, b)));
  for (QRVCell* cell : face.GetAllCells(0)) {
    const gp_Pnt point = ToKernel(static_cast<QRVVertex*>(cell)->GetMathPoint());
    if (line.Distance(point) > 100 * QRVOperatorResolution()) return point;
  }
  return std::nullopt;
}

// Places the sheet against one already placed across the edge they share, if that edge is straight in both
// flats; the sheet is turned over when it would otherwise fold back onto the placed one.
bool PlaceAgainst(QRVLaidSheet& sheet, const QRVLaidSheet& placed) {
  for (QRVCell* cell : sheet.face.Face().GetAllCells(1)) {
    if (!placed.face.Face().GetAllCells(1).Contains(cell)) continue;
    auto* edge = static_cast<QRVEdge*>(cell);
    const gp_Pnt ends[2] = {ToKernel(edge->GetVertex(QRVEdge::Start)->GetMathPoint()),
                            ToKernel(edge->GetVertex(QRVEdge::End)->GetMathPoint())};
    if (ends[0].Distance(ends[1]) <= QRVOperatorResolution()) continue;
    const gp_Pnt middle = ToKernel(edge->GetOwnPoint());
    const gp_Pnt2d a[2] = {PlacedFlat(placed, ends[0]), PlacedFlat(placed, ends[1])};
    double u = sheet.referenceU;
    const gp_Pnt2d b[2] = {sheet.development.FlatOf(ends[0], u), sheet.development.FlatOf(ends[1], u)};
    const auto own = VertexOffLine(sheet.face.Face(), ends[0], ends[1]);
    const auto other = VertexOffLine(placed.face.Face(), ends[0], ends[1]);
    if (!own || !other || std::abs(a[0].Distance(a[1]) - b[0].Distance(b[1])) > QRVOperatorResolution())
      continue;
    for (const bool turned : {false, true}) {
      gp_Trsf2d turn, rotation, translation;
      if (turned) turn.SetMirror(gp_Ax2d(b[0], gp_Dir2d(gp_Vec2d(b[0], b[1]))));
      rotation.SetRotation(b[0], gp_Vec2d(b[0], b[1]).Angle(gp_Vec2d(a[0], a[1])));
      translation.SetTranslation(b[0], a[0]);
      sheet.placement = translation.Multiplied(rotation).Multiplied(turn);
      // The shared edge is a line of both flats, and the two faces lie on either side of it.
      if (PlacedFlat(sheet, middle).Distance(PlacedFlat(placed, middle)) > QRVOperatorResolution()) break;
      if (SideOf(a[0], a[1], PlacedFlat(sheet, *own)) * SideOf(a[0], a[1], PlacedFlat(placed, *other)) < 0)
        return true;
    }
  }
  return false;
}

// The sheets of a support of several faces that all develop and can be laid out from the first; none
// otherwise.
std::vector<QRVLaidSheet> SheetsOf(const std::vector<QRVSupportFace>& faces) {
  std::vector<QRVLaidSheet> sheets, pending;
  if (faces.size() < 2) return {};
  for (const QRVSupportFace& face : faces) {
    const double referenceU = face.Face().GetOwnParam().GetParamU();
    const auto development = QRVDevelopment::Of(face.Face().GetSurface()->Kernel().surface, referenceU);
    if (!development) return {};
    pending.push_back({face, *development, referenceU, gp_Trsf2d()});
  }
  sheets.push_back(pending.front());
  pending.erase(pending.begin());
  while (!pending.empty()) {
    bool progress = false;
    for (auto sheet = pending.begin(); sheet != pending.end() && !progress; ++sheet)
      for (const QRVLaidSheet& placed : sheets)
        if (PlaceAgainst(*sheet, placed)) {
          sheets.push_back(*sheet);
          pending.erase(sheet);
          progress = true;
          break;
        }
    if (!progress) return {};
  }
  return sheets;
}

bool OnSheet(const QRVLaidSheet& sheet, const gp_Pnt2d& flat) {
  const gp_Pnt point =
      sheet.development.PointOf(flat.Transformed(sheet.placement.Inverted()), sheet.referenceU);
  return OnFace(sheet.face, FromKernel(point));
}

}  // namespace

std::optional<QRVLaidSupport> QRVLaidSupport::Of(const std::vector<QRVSupportFace>& faces) {
  QRVLaidSupport laid;
  laid._sheets = SheetsOf(faces);
  if (laid._sheets.empty()) return std::nullopt;
  return laid;
}

const QRVLaidSheet* QRVLaidSupport::SheetHolding(const QRVMathPoint& point) const {
  for (const QRVLaidSheet& sheet : _sheets)
    if (OnFace(sheet.face, point)) return &sheet;
  return nullptr;
}

const QRVLaidSheet* QRVLaidSupport::SheetOver(const gp_Pnt2d& flat) const {
  for (const QRVLaidSheet& sheet : _sheets)
    if (OnSheet(sheet, flat)) return &sheet;
  return nullptr;
}

std::optional<QRVFlatEdge> QRVLaidSupport::FlatEdgeOf(QRVEdge& edge) const {
  const QRVLaidSheet* sheet = SheetHolding(edge.GetOwnPoint());
  if (!sheet) return std::nullopt;
  QRVFlatEdge flat = QRVFlatEdgeOf(sheet->development, edge);
  flat.flat.curve = Handle(Geom2d_Curve)::DownCast(flat.flat.curve->Transformed(sheet->placement));
  return flat;
}

std::optional<gp_Pnt2d> QRVLaidSupport::FlatOf(const QRVMathPoint& point) const {
  const QRVLaidSheet* sheet = SheetHolding(point);
  if (!sheet) return std::nullopt;
  return PlacedFlat(*sheet, ToKernel(point));
}

std::optional<std::vector<QRVSpaceSpan>> QRVLaidSupport::Lift(const QRVFlatSpan& flat) const {
  const double length = GCPnts_AbscissaPoint::Length(
      Geom2dAdaptor_Curve(flat.curve), std::min(flat.from, flat.to), std::max(flat.from, flat.to));
  const int count = 4 * QRVSampleCount(length);
  const auto param = [&](int i) { return flat.from + (flat.to - flat.from) * i / (count - 1); };
  const auto at = [&](double t) { return flat.curve->Value(t); };
  std::vector<QRVSpaceSpan> spans;
  const auto lift = [&](const QRVLaidSheet& sheet, double from, double to) {
    const QRVFlatSpan own{Handle(Geom2d_Curve)::DownCast(flat.curve->Transformed(sheet.placement.Inverted())),
                          from, to};
    spans.push_back(sheet.development.Lift(own));
  };
  const QRVLaidSheet* current = SheetOver(at(flat.from));
  if (!current) return std::nullopt;
  double start = flat.from;
  for (int i = 1; i < count; ++i) {
    if (OnSheet(*current, at(param(i)))) continue;
    const QRVLaidSheet* next = SheetOver(at(param(i)));
    if (!next) return std::nullopt;
    // Each face holds a little beyond its border, by the resolution: the crossing is halfway between the
    // last point the one holds and the first the other does.
    double lastOn = param(i - 1), off = param(i);
    for (int k = 0; k < 60 && std::abs(off - lastOn) > 1e-13; ++k)
      (OnSheet(*current, at((lastOn + off) / 2)) ? lastOn : off) = (lastOn + off) / 2;
    double firstOn = param(i), before = param(i - 1);
    for (int k = 0; k < 60 && std::abs(firstOn - before) > 1e-13; ++k)
      (OnSheet(*next, at((firstOn + before) / 2)) ? firstOn : before) = (firstOn + before) / 2;
    const double crossing = (lastOn + firstOn) / 2;
    lift(*current, start, crossing);
    start = crossing;
    current = next;
  }
  lift(*current, start, flat.to);
  return spans;
}
