// Twins: each cell and domain has a kernel shape made from the twins of its boundary and from its own
// geometry handles, with the identity location. The factory maps every twin's TShape back to its owner.
#include "QRVKernelBridge.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gp_Vec2d.hxx>
#include <optional>
#include <unordered_map>
#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVFaceClassifier.h"
#include "QRVGeoFactoryState.h"
#include "QRVKernelMath.h"
#include "QRVPoint.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

void QRVThrowKernelFailure(const Standard_Failure& failure, const char* source, int line) {
  QRVHandle<QRVSystemError> error = QRVMake<QRVSystemError>("QRVSystemError_ERR_1001", "QRVSystemError");
  const char* text = failure.GetMessageString();
  error->SetNLSDiagnosticParams({QRVUnicodeString(text && *text ? text : failure.DynamicType()->Name())});
  error->Throw(source, line);
  std::abort();  // Throw never returns
}

namespace {
struct Twins final : QRVKernelCache {
  std::unordered_map<const QRVGeometry*, TopoDS_Shape> twins;
  std::unordered_map<const TopoDS_TShape*, QRVGeometry*> owners;
  // Geometry handles and the objects that wrap them, both ways.
  std::unordered_map<const Standard_Transient*, QRVGeometry*> objects;
  std::unordered_map<const QRVGeometry*, const Standard_Transient*> handles;
  // The surface sign each loop twin was made for.
  std::unordered_map<const QRVGeometry*, short> loopSigns;
  // The classifiers of face twins, each with the twin and the tolerance it was made for.
  struct Classifier {
    TopoDS_Shape twin;
    double tolerance;
    std::shared_ptr<const BRepTopAdaptor_FClass2d> made;
  };
  std::unordered_map<const QRVGeometry*, std::vector<Classifier>> classifiers;
  // The faces' own classifiers and boxes, each with the twin it was made for.
  struct FaceClassifier {
    TopoDS_Shape twin;
    std::shared_ptr<const QRVFaceClassifier> made;
  };
  std::unordered_map<const QRVGeometry*, FaceClassifier> faceClassifiers;
  struct FaceBox {
    TopoDS_Shape twin;
    Bnd_Box box;
  };
  std::unordered_map<const QRVGeometry*, FaceBox> faceBoxes;
  struct OwnParam {
    TopoDS_Shape twin;
    double resolution;
    QRVSurParam param;
  };
  std::unordered_map<const QRVGeometry*, OwnParam> ownParams;
  // The edge twins that carry a p-curve on each surface. An edge outlives the faces it bounds when they
  // are made again, and its twin would keep the p-curve on each of their surfaces, and the surface with
  // it, for as long as the edge lives: once the surface goes, so do its p-curves.
  struct PCurvesOn {
    Handle(Geom_Surface) surface;
    std::vector<const TopoDS_TShape*> edges;
  };
  std::unordered_map<const Standard_Transient*, PCurvesOn> pcurves;
  // How many live objects wrap each handle: the p-curves on a surface go with the last of them.
  std::unordered_map<const Standard_Transient*, int> wrappers;

  // Only cells and domains have twins, and only curves and surfaces have handles. A loop's sign and a
  // face's classifiers are kept only beside the twin they were made with, and go with it.
  void Forget(const QRVGeometry& object) override {
    if (object.IsATypeOf(QRVTypeCode::Cell) || object.IsATypeOf(QRVTypeCode::Domain)) {
      if (const auto twin = twins.find(&object); twin != twins.end()) {
        owners.erase(twin->second.TShape().get());
        twins.erase(twin);
        classifiers.erase(&object);
        faceClassifiers.erase(&object);
        faceBoxes.erase(&object);
        ownParams.erase(&object);
        loopSigns.erase(&object);
      }
    } else if (const auto handle = handles.find(&object); handle != handles.end()) {
      if (const auto wrapped = wrappers.find(handle->second);
          wrapped != wrappers.end() && --wrapped->second == 0) {
        wrappers.erase(wrapped);
        DropPCurvesOn(handle->second);
      }
      objects.erase(handle->second);
      handles.erase(handle);
    }
  }
  // Takes the p-curves on the surface off the live edge twins that carry one.
  void DropPCurvesOn(const Standard_Transient* surface) {
    const auto carried = pcurves.find(surface);
    if (carried == pcurves.end()) return;
    BRep_Builder builder;
    for (const TopoDS_TShape* edge : carried->second.edges) {
      const auto owner = owners.find(edge);
      if (owner == owners.end()) continue;
      const auto twin = twins.find(owner->second);
      if (twin == twins.end() || twin->second.ShapeType() != TopAbs_EDGE) continue;
      const TopoDS_Edge& shape = TopoDS::Edge(twin->second);
      builder.UpdateEdge(shape, Handle(Geom2d_Curve)(), carried->second.surface, TopLoc_Location(),
                         BRep_Tool::Tolerance(shape));
    }
    pcurves.erase(carried);
  }
  void KnowPCurve(const TopoDS_Edge& edge, const Handle(Geom_Surface) & surface) {
    PCurvesOn& on = pcurves[surface.get()];
    if (on.surface.IsNull()) on.surface = surface;
    on.edges.push_back(edge.TShape().get());
  }
  void DropTwins() override {
    twins.clear();
    owners.clear();
    loopSigns.clear();
    classifiers.clear();
    faceClassifiers.clear();
    faceBoxes.clear();
    ownParams.clear();
    pcurves.clear();
  }
  int TwinCount() const override { return static_cast<int>(twins.size()); }

  void Keep(const QRVGeometry& owner, const TopoDS_Shape& twin) {
    twins[&owner] = twin;
    owners[twin.TShape().get()] = const_cast<QRVGeometry*>(&owner);
    owner.MarkSeen();
  }
  void KnowHandle(const Standard_Transient* handle, QRVGeometry& object) {
    objects.emplace(handle, &object);
    if (handles.emplace(&object, handle).second) ++wrappers[handle];
  }
};

Twins& TwinsOf(const QRVGeoFactory& factory) {
  auto& kernel = factory.State().kernel;
  if (!kernel) kernel = std::make_unique<Twins>();
  return static_cast<Twins&>(*kernel);
}

const TopoDS_Shape* Cached(Twins& twins, const QRVGeometry& owner) {
  const auto found = twins.twins.find(&owner);
  return found == twins.twins.end() ? nullptr : &found->second;
}

[[noreturn]] void CannotMake(const QRVGeometry& object) {
  QRVHandle<QRVSystemError> error = QRVMake<QRVSystemError>("QRVSystemError_ERR_1002", "QRVSystemError");
  error->SetNLSDiagnosticParams({QRVUnicodeString(object.IsA())});
  error->Throw(__FILE__, __LINE__);
  std::abort();  // Throw never returns
}

const double kTolerance = Precision::Confusion();

class TwinMaker {
 public:
  explicit TwinMaker(Twins& twins) : _twins(twins) {}

  // The cached twin of the owner, or the one that `make` builds, kept from now on.
  template <class Shape, class Make>
  Shape Once(const QRVGeometry& owner, Make make) {
    if (const TopoDS_Shape* twin = Cached(_twins, owner)) return static_cast<const Shape&>(*twin);
    const Shape shape = make();
    _twins.Keep(owner, shape);
    return shape;
  }

  TopoDS_Vertex Vertex(const QRVVertex& vertex) {
    return Once<TopoDS_Vertex>(vertex, [&] {
      TopoDS_Vertex shape;
      _builder.MakeVertex(shape, ToKernel(vertex.GetMathPoint()), kTolerance);
      return shape;
    });
  }

  // The twin runs by rising parameter, from the vertex at the low end to the one at the high end. A
  // vertex moved by an edit gets the tolerance that covers its gap.
  TopoDS_Edge Edge(const QRVEdge& edge) {
    return Once<TopoDS_Edge>(edge, [&] {
      QRVEdgeCurve* edgeCurve = edge.GetEdgeCurve();
      QRVVertex* low = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::Start : QRVEdge::End);
      QRVVertex* high = edge.GetVertex(edge.GetSign() > 0 ? QRVEdge::End : QRVEdge::Start);
      if (!edgeCurve || !low || !high || low == high) CannotMake(edge);
      const QRVCrvLimits range = edge.GetParamRange();
      TopoDS_Edge shape;
      if (const auto& curve = edgeCurve->GetCurve()->Kernel().curve; !curve.IsNull()) {
        _builder.MakeEdge(shape, curve, kTolerance);
        _twins.KnowHandle(curve.get(), *edgeCurve->GetCurve());
      } else {
        const auto* pcurve = dynamic_cast<const QRVPCurve*>(edgeCurve->GetCurve());
        if (!pcurve) CannotMake(edge);
        shape = QRV_KERNEL(BRepBuilderAPI_MakeEdge(pcurve->Kernel().curve2d,
                                                   pcurve->GetSurface()->Kernel().surface, range.GetLow(),
                                                   range.GetHigh())
                               .Edge());
      }
      _builder.Range(shape, range.GetLow(), range.GetHigh());
      const TopoDS_Vertex first = Vertex(*low), last = Vertex(*high);
      _builder.Add(shape, first.Oriented(TopAbs_FORWARD));
      _builder.Add(shape, last.Oriented(TopAbs_REVERSED));
      _builder.UpdateVertex(first, range.GetLow(), shape, kTolerance);
      _builder.UpdateVertex(last, range.GetHigh(), shape, kTolerance);
      CoverGap(first, edgeCurve->Eval(range.GetLow()));
      CoverGap(last, edgeCurve->Eval(range.GetHigh()));
      return shape;
    });
  }

  // A loop's twin carries each edge FORWARD when c l s = 1, and its edges get their p-curves on the
  // face's surface.
  TopoDS_Wire Loop(const QRVLoop& loop, const QRVFace& face, const TopoDS_Face& faceShape) {
    const short s = face.GetSign();
    if (const auto* twin = Cached(_twins, loop); twin && _twins.loopSigns[&loop] == s) {
      AddPCurves(loop, face, faceShape);
      return TopoDS::Wire(*twin);
    }
    TopoDS_Wire wire;
    _builder.MakeWire(wire);
    AddTwins<QRVEdge>(wire, loop, &TwinMaker::Edge,
                      [s](const QRVEdge& edge, short l) { return edge.GetSign() * l * s; });
    wire.Closed(loop.IsClosed());
    AddPCurves(loop, face, faceShape);
    AddApexEdges(loop, face, faceShape, wire);
    if (!Cached(_twins, loop)) {
      _twins.Keep(loop, wire);
      _twins.loopSigns[&loop] = s;
    }
    return wire;
  }

  TopoDS_Face Face(const QRVFace& face) {
    return Once<TopoDS_Face>(face, [&] {
      QRVSurface* surface = face.GetSurface();
      if (!surface) CannotMake(face);
      TopoDS_Face shape;
      _builder.MakeFace(shape, surface->Kernel().surface, kTolerance);
      _twins.KnowHandle(surface->Kernel().surface.get(), *surface);
      _turns.clear();
      std::optional<gp_Pnt2d> outerCentre;
      for (QRVLoop* loop : face.GetLoops()) {
        const std::optional<gp_Pnt2d> centre = AlignTurns(*loop, face, outerCentre);
        if (!outerCentre) outerCentre = centre;
      }
      for (QRVLoop* loop : face.GetLoops()) _builder.Add(shape, Loop(*loop, face, shape));
      _turns.clear();
      return shape;
    });
  }

  // A face is FORWARD in the shell when s o = -1, so that the kernel's normal is -N.
  TopoDS_Shell Shell(const QRVShell& shell) {
    return Once<TopoDS_Shell>(shell, [&] {
      TopoDS_Shell shape;
      _builder.MakeShell(shape);
      AddTwins<QRVFace>(shape, shell, &TwinMaker::Face,
                        [](const QRVFace& face, short o) { return -face.GetSign() * o; });
      shape.Closed(shell.IsClosed());
      return shape;
    });
  }

  TopoDS_Solid Volume(const QRVVolume& volume) {
    return Once<TopoDS_Solid>(volume, [&] {
      TopoDS_Solid shape;
      _builder.MakeSolid(shape);
      for (QRVShell* shell : volume.GetShells()) _builder.Add(shape, Shell(*shell));
      return shape;
    });
  }

  // A free wire carries each edge FORWARD when c l = 1.
  TopoDS_Wire Wire(const QRVWire& wire) {
    return Once<TopoDS_Wire>(wire, [&] {
      TopoDS_Wire shape;
      _builder.MakeWire(shape);
      AddTwins<QRVEdge>(shape, wire, &TwinMaker::Edge,
                        [](const QRVEdge& edge, short l) { return edge.GetSign() * l; });
      shape.Closed(wire.IsClosed());
      return shape;
    });
  }

  TopoDS_Shape Cell(const QRVCell& cell) {
    if (const auto* vertex = dynamic_cast<const QRVVertex*>(&cell)) return Vertex(*vertex);
    if (const auto* edge = dynamic_cast<const QRVEdge*>(&cell)) return Edge(*edge);
    if (const auto* face = dynamic_cast<const QRVFace*>(&cell)) return Face(*face);
    return Volume(dynamic_cast<const QRVVolume&>(cell));
  }

  TopoDS_Shape Domain(const QRVDomain& domain) {
    if (const auto* shell = dynamic_cast<const QRVShell*>(&domain)) return Shell(*shell);
    if (const auto* wire = dynamic_cast<const QRVWire*>(&domain)) return Wire(*wire);
    if (domain.GetCellCount() == 1 && !dynamic_cast<const QRVLoop*>(&domain)) return Cell(*domain.GetCell(1));
    TopoDS_Compound compound;
    _builder.MakeCompound(compound);
    for (QRVCell* cell : domain.GetCells()) _builder.Add(compound, Cell(*cell));
    return compound;
  }

 private:
  // Adds the twin of each cell of the domain, FORWARD where the sense that the domain's rule gives from
  // the cell and its sign is positive.
  template <class Cell, class Shape, class Twin, class Sense>
  void AddTwins(Shape& shape, const QRVDomain& domain, Twin twin, Sense sense) {
    for (int position = 1; position <= domain.GetCellCount(); ++position) {
      short sign;
      const auto* cell = dynamic_cast<const Cell*>(domain.GetCell(position, &sign));
      if (!cell) continue;
      const auto made = (this->*twin)(*cell);
      _builder.Add(shape, made.Oriented(sense(*cell, sign) > 0 ? TopAbs_FORWARD : TopAbs_REVERSED));
    }
  }

  // Where a loop passes through a point to which a whole stretch of (u, v) shrinks, as the apex of a cone
  // or the pole of a sphere, the kernel wants a degenerate edge there, running in (u, v) from the end of
  // the edge that arrives to the start of the edge that leaves.
  void AddApexEdges(const QRVLoop& loop, const QRVFace& face, const TopoDS_Face& faceShape,
                    TopoDS_Wire& wire) {
    const QRVSurface* surface = face.GetSurface();
    const auto* cone = dynamic_cast<const QRVCone*>(surface);
    const int count = loop.GetCellCount();
    if (!surface || count < 2 || dynamic_cast<const QRVPlane*>(surface) ||
        (dynamic_cast<const QRVElementarySurface*>(surface) && !cone))
      return;
    const double resolution = QRVGetDefaultTolerance().GetResolution();
    for (int position = 1; position <= count; ++position) {
      short inSign, outSign;
      const QRVEdge* in = loop.GetEdge(position, &inSign);
      const QRVEdge* out = loop.GetEdge(position % count + 1, &outSign);
      const int arrival = inSign > 0 ? QRVEdge::End : QRVEdge::Start;
      const int departure = outSign > 0 ? QRVEdge::Start : QRVEdge::End;
      QRVVertex* vertex = in->GetVertex(arrival);
      if (!vertex || vertex != out->GetVertex(departure)) continue;
      if (cone && vertex->GetMathPoint().DistanceTo(cone->GetApex()) > resolution) continue;
      QRVPCurve* arriving = in->GetPCurve(face);
      QRVPCurve* leaving = out->GetPCurve(face);
      if (!arriving || !leaving) CannotMake(face);
      const QRVSurParam from = arriving->EvalParam(in->GetParam(arrival));
      const QRVSurParam to = leaving->EvalParam(out->GetParam(departure));
      const gp_Pnt2d a(from.GetParamU(), from.GetParamV()), b(to.GetParamU(), to.GetParamV());
      if (a.Distance(b) <= Precision::PConfusion()) continue;
      // Elsewhere than at a cone's apex, the stretch must shrink to the vertex all along.
      if (!cone) {
        bool shrinks = true;
        for (const double ratio : {0.25, 0.5, 0.75}) {
          const QRVSurParam along(from.GetParamU() + ratio * (to.GetParamU() - from.GetParamU()),
                                  from.GetParamV() + ratio * (to.GetParamV() - from.GetParamV()));
          shrinks = shrinks && surface->EvalPoint(along).DistanceTo(vertex->GetMathPoint()) <= resolution;
        }
        if (!shrinks) continue;
      }
      TopoDS_Edge degenerate;
      _builder.MakeEdge(degenerate);
      _builder.UpdateEdge(degenerate, new Geom2d_Line(a, gp_Dir2d(gp_Vec2d(a, b))), faceShape, kTolerance);
      _builder.Range(degenerate, 0, a.Distance(b));
      _builder.Degenerated(degenerate, true);
      const TopoDS_Vertex shape = Vertex(*vertex);
      _builder.Add(degenerate, shape.Oriented(TopAbs_FORWARD));
      _builder.Add(degenerate, shape.Oriented(TopAbs_REVERSED));
      // The twin of the face runs its wire as the loop does when s = 1, the other way otherwise.
      _builder.Add(wire, degenerate.Oriented(face.GetSign() > 0 ? TopAbs_FORWARD : TopAbs_REVERSED));
    }
  }

  // Each p-curve on a periodic surface is put on a turn of its own, so a loop that crosses the surface's
  // seam (v from -1 to 1 on a torus whose v runs over [0, 2 pi]) has pieces on two turns. Within one
  // loop, each edge is moved by whole periods to start where the one before it ends; the loop as a whole
  // then goes on the turn that brings its centre into the surface's limits, or, for an inner loop, nearest
  // the outer loop's centre. A loop whose p-curves already join is left as it lies, and the moves are kept
  // for the face's twin only. A loop that passes an edge twice
  // (along a seam) is left as its p-curves lie. Returns the loop's centre in (u, v).
  std::optional<gp_Pnt2d> AlignTurns(const QRVLoop& loop, const QRVFace& face,
                                     const std::optional<gp_Pnt2d>& outerCentre) {
    QRVSurface* surface = face.GetSurface();
    const Handle(Geom_Surface)& kernel = surface->Kernel().surface;
    const int count = loop.GetCellCount();
    if (kernel.IsNull() || count == 0) return std::nullopt;
    const bool inU = kernel->IsUPeriodic(), inV = kernel->IsVPeriodic();
    if (!inU && !inV) return std::nullopt;
    const double uPeriod = inU ? kernel->UPeriod() : 0, vPeriod = inV ? kernel->VPeriod() : 0;
    // A gap of whole periods is a change of turn; any other (across a cone's apex) is left to the
    // degenerate edge there.
    const auto nearest = [](double gap, double period) {
      return period > 0 ? period * std::round(gap / period) : 0;
    };
    const auto whole = [&](double gap, double period) {
      const double turns = nearest(gap, period);
      return std::abs(gap - turns) <= 1e-6 * period ? turns : 0.0;
    };
    std::vector<const QRVEdge*> edges;
    std::vector<gp_Vec2d> shifts;
    std::optional<gp_Pnt2d> previousEnd;
    double u0 = QRVMathInfinite, u1 = -QRVMathInfinite, v0 = QRVMathInfinite, v1 = -QRVMathInfinite;
    for (int position = 1; position <= count; ++position) {
      short sign;
      const QRVEdge* edge = loop.GetEdge(position, &sign);
      if (std::find(edges.begin(), edges.end(), edge) != edges.end()) return std::nullopt;
      QRVPCurve* pcurve = edge->GetPCurve(*surface);
      if (!pcurve || pcurve->Kernel().curve2d.IsNull()) return std::nullopt;
      const Handle(Geom2d_Curve)& image = pcurve->Kernel().curve2d;
      const QRVCrvLimits range = edge->GetParamRange();
      const bool rising = sign * edge->GetSign() > 0;
      const gp_Pnt2d start = image->Value(rising ? range.GetLow() : range.GetHigh());
      const gp_Pnt2d end = image->Value(rising ? range.GetHigh() : range.GetLow());
      gp_Vec2d shift(0, 0);
      if (previousEnd)
        shift = gp_Vec2d(whole(previousEnd->X() - start.X(), uPeriod),
                         whole(previousEnd->Y() - start.Y(), vPeriod));
      previousEnd = end.Translated(shift);
      for (int i = 0; i <= 8; ++i) {
        const gp_Pnt2d at = image->Value(range.GetLow() + range.GetLength() * i / 8).Translated(shift);
        u0 = std::min(u0, at.X()), u1 = std::max(u1, at.X());
        v0 = std::min(v0, at.Y()), v1 = std::max(v1, at.Y());
      }
      edges.push_back(edge);
      shifts.push_back(shift);
    }
    const gp_Pnt2d centre((u0 + u1) / 2, (v0 + v1) / 2);
    // A loop whose p-curves already join is left on the turns they lie on.
    const bool joined = std::all_of(shifts.begin(), shifts.end(),
                                    [](const gp_Vec2d& shift) { return shift.X() == 0 && shift.Y() == 0; });
    if (joined) return centre;
    gp_Vec2d common(0, 0);
    if (outerCentre) {
      common = gp_Vec2d(nearest(outerCentre->X() - centre.X(), uPeriod),
                        nearest(outerCentre->Y() - centre.Y(), vPeriod));
    } else {
      const QRVSurLimits limits = surface->GetLimits();
      const auto into = [&](double t, double low, double high, double period) {
        if (period <= 0 || (t >= low - 1e-9 && t <= high + 1e-9)) return 0.0;
        return nearest((low + high) / 2 - t, period);
      };
      common = gp_Vec2d(into(centre.X(), limits.GetLow().GetParamU(), limits.GetHigh().GetParamU(), uPeriod),
                        into(centre.Y(), limits.GetLow().GetParamV(), limits.GetHigh().GetParamV(), vPeriod));
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const gp_Vec2d shift = shifts[i] + common;
      if (shift.X() != 0 || shift.Y() != 0) _turns[edges[i]] = shift;
    }
    return centre.Translated(common);
  }

  // The p-curve of the edge on the face being made, on the turn its loop puts it on.
  Handle(Geom2d_Curve) OnLoopTurn(const QRVEdge& edge, const QRVPCurve& pcurve) const {
    const auto moved = _turns.find(&edge);
    if (moved == _turns.end()) return pcurve.Kernel().curve2d;
    return Handle(Geom2d_Curve)::DownCast(pcurve.Kernel().curve2d->Translated(moved->second));
  }

  void AddPCurves(const QRVLoop& loop, const QRVFace& face, const TopoDS_Face& faceShape) {
    QRVSurface& surface = *face.GetSurface();
    for (int position = 1; position <= loop.GetCellCount(); ++position) {
      const QRVEdge* edge = loop.GetEdge(position);
      const TopoDS_Edge shape = Edge(*edge);
      QRVPCurve* pcurve = edge->GetPCurve(surface);
      if (!pcurve) CannotMake(*edge);
      const QRVCrvLimits range = edge->GetParamRange();
      _builder.UpdateEdge(shape, OnLoopTurn(*edge, *pcurve), faceShape, kTolerance);
      _twins.KnowPCurve(shape, surface.Kernel().surface);
      _builder.Range(shape, faceShape, range.GetLow(), range.GetHigh());
      CoverSurfaceGap(shape, *edge, *pcurve, surface);
    }
  }

  // An edge may stand off a face it bounds by up to the resolution, as where a cut that passes within
  // the resolution of a vertex was snapped to it: the twin's tolerance then covers the largest distance
  // between its curve and its image on the surface, sampled as the kernel's check samples it, and its
  // vertices' tolerances cover the edge's.
  void CoverSurfaceGap(const TopoDS_Edge& shape, const QRVEdge& edge, const QRVPCurve& pcurve,
                       const QRVSurface& surface) {
    const Handle(Geom_Curve)& curve = edge.GetEdgeCurve()->GetCurve()->Kernel().curve;
    const Handle(Geom2d_Curve)& image = pcurve.Kernel().curve2d;
    const Handle(Geom_Surface)& carrier = surface.Kernel().surface;
    if (curve.IsNull() || image.IsNull() || carrier.IsNull()) return;
    constexpr int kSamples = 22;
    const QRVCrvLimits range = edge.GetParamRange();
    const double low = range.GetLow(), step = (range.GetHigh() - low) / kSamples;
    double gap = 0;
    for (int i = 0; i <= kSamples; ++i) {
      const double t = low + i * step;
      const gp_Pnt2d uv = image->Value(t);
      gap = std::max(gap, curve->Value(t).Distance(carrier->Value(uv.X(), uv.Y())));
    }
    const double tolerance = gap * 1.05;
    if (tolerance <= BRep_Tool::Tolerance(shape)) return;
    _builder.UpdateEdge(shape, tolerance);
    for (TopoDS_Iterator vertex(shape); vertex.More(); vertex.Next())
      if (tolerance > BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Value())))
        _builder.UpdateVertex(TopoDS::Vertex(vertex.Value()), tolerance);
  }

  void CoverGap(const TopoDS_Vertex& vertex, const QRVMathPoint& end) {
    const double gap = BRep_Tool::Pnt(vertex).Distance(ToKernel(end));
    if (gap > BRep_Tool::Tolerance(vertex)) _builder.UpdateVertex(vertex, gap * 1.01);
  }

  Twins& _twins;
  BRep_Builder _builder;
  // The whole periods by which the edges of the face being made are moved in (u, v).
  std::unordered_map<const QRVEdge*, gp_Vec2d> _turns;
};

// A solid for a body of one volume, a shell or wire for one domain, else a compound of the domains.
TopoDS_Shape BodyTwin(const QRVBody& body) {
  TwinMaker maker(TwinsOf(*body.GetFactory()));
  if (body.GetDomainCount() == 1) {
    const QRVDomain* domain = body.GetDomain(1);
    if (dynamic_cast<const QRVLump*>(domain) && domain->GetCellCount() == 1)
      return maker.Cell(*domain->GetCell(1));
    return maker.Domain(*domain);
  }
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (QRVDomain* domain : body.GetDomains()) builder.Add(compound, maker.Domain(*domain));
  return compound;
}
}  // namespace

namespace QRVKernelBridge {
TopoDS_Shape TwinOf(const QRVCell& cell) {
  return QRV_KERNEL(TwinMaker(TwinsOf(*cell.GetFactory())).Cell(cell));
}

TopoDS_Shape TwinOf(const QRVDomain& domain) {
  return QRV_KERNEL(TwinMaker(TwinsOf(*domain.GetFactory())).Domain(domain));
}

TopoDS_Shape TwinOf(const QRVBody& body) { return QRV_KERNEL(BodyTwin(body)); }

QRVGeometry* FindTwin(const QRVGeoFactory& factory, const TopoDS_Shape& shape) {
  if (shape.IsNull()) return nullptr;
  const Twins& twins = TwinsOf(factory);
  const auto found = twins.owners.find(shape.TShape().get());
  return found == twins.owners.end() || found->second->IsNull() ? nullptr : found->second;
}

std::shared_ptr<const BRepTopAdaptor_FClass2d> ClassifierOf(const QRVFace& face, double tolerance) {
  const TopoDS_Face twin = TopoDS::Face(TwinOf(face));
  std::vector<Twins::Classifier>& made = TwinsOf(*face.GetFactory()).classifiers[&face];
  for (const Twins::Classifier& entry : made)
    if (entry.tolerance == tolerance && entry.twin.IsEqual(twin)) return entry.made;
  auto classifier = std::make_shared<const BRepTopAdaptor_FClass2d>(twin, tolerance);
  made.push_back({twin, tolerance, classifier});
  return classifier;
}

std::shared_ptr<const QRVFaceClassifier> FaceClassifierOf(const QRVFace& face) {
  const TopoDS_Shape twin = TwinOf(face);
  Twins::FaceClassifier& entry = TwinsOf(*face.GetFactory()).faceClassifiers[&face];
  if (!entry.made || !entry.twin.IsEqual(twin))
    entry = {twin, std::make_shared<const QRVFaceClassifier>(face)};
  return entry.made;
}

void AddBoxOf(const QRVFace& face, double& x0, double& y0, double& z0, double& x1, double& y1, double& z1,
              bool& empty) {
  const TopoDS_Shape twin = TwinOf(face);
  Twins::FaceBox& entry = TwinsOf(*face.GetFactory()).faceBoxes[&face];
  if (entry.twin.IsNull() || !entry.twin.IsEqual(twin)) {
    Bnd_Box box;
    QRV_KERNEL((BRepBndLib::AddOptimal(twin, box, false, false), 0));
    entry = {twin, box};
  }
  empty = entry.box.IsVoid();
  if (!empty) entry.box.Get(x0, y0, z0, x1, y1, z1);
}

QRVSurParam OwnParamOf(const QRVFace& face, double resolution, const std::function<QRVSurParam()>& find) {
  const TopoDS_Shape twin = TwinOf(face);
  auto& ownParams = TwinsOf(*face.GetFactory()).ownParams;
  if (const auto known = ownParams.find(&face);
      known != ownParams.end() && known->second.twin.IsEqual(twin) && known->second.resolution == resolution)
    return known->second.param;
  // The search makes the face's classifier, which may make twins: the entry is taken only once it is done.
  const QRVSurParam param = find();
  ownParams[&face] = {twin, resolution, param};
  return param;
}

QRVCurve* CurveOf(QRVGeoFactory& factory, const Handle(Geom_Curve) & curve, double first, double last) {
  Handle(Geom_Curve) basis = curve;
  while (const auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = trimmed->BasisCurve();
  Twins& twins = TwinsOf(factory);
  if (const auto known = twins.objects.find(basis.get()); known != twins.objects.end())
    return static_cast<QRVCurve*>(known->second);
  QRVCurve* object = Wrap(factory, basis, {first, last});
  twins.KnowHandle(basis.get(), *object);
  return object;
}

QRVSurface* SurfaceOf(QRVGeoFactory& factory, const Handle(Geom_Surface) & surface) {
  Twins& twins = TwinsOf(factory);
  if (const auto known = twins.objects.find(surface.get()); known != twins.objects.end())
    return static_cast<QRVSurface*>(known->second);
  return nullptr;
}

void KnowSurface(QRVSurface& surface) {
  TwinsOf(*surface.GetFactory()).KnowHandle(surface.Kernel().surface.get(), surface);
}
}  // namespace QRVKernelBridge
