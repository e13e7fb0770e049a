#include "QRVTopologyChecks.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_ElementarySurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>
#include <StepData_StepWriter.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XSAlgo.hxx>
#include <XSAlgo_AlgoContainer.hxx>
#include <XSControl_WorkSession.hxx>
#include <cmath>
#include <cstring>
#include <fstream>
#include <gp_Torus.hxx>
#include <gp_Vec.hxx>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "QRVBody.h"
#include "QRVBoundaryMesh.h"
#include "QRVDomain.h"
#include "QRVFace.h"
#include "QRVKernelBridge.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

bool QRVIsValidBody(const QRVBody& body) {
  return QRV_KERNEL(BRepCheck_Analyzer(QRVKernelBridge::TwinOf(body)).IsValid());
}

// The face's twin is FORWARD in its shell when its sign on its surface times its sign there is -1.
bool QRVIsValidFace(const QRVFace& face, short shellSign) {
  const TopAbs_Orientation inShell = face.GetSign() * shellSign < 0 ? TopAbs_FORWARD : TopAbs_REVERSED;
  return QRV_KERNEL(BRepCheck_Analyzer(QRVKernelBridge::TwinOf(face).Oriented(inShell)).IsValid());
}

double QRVBodyVolume(const QRVBody& body, double relativeError) {
  GProp_GProps properties;
  const TopoDS_Shape& twin = QRVKernelBridge::TwinOf(body);
  QRV_KERNEL((relativeError > 0 ? BRepGProp::VolumePropertiesGK(twin, properties, relativeError)
                                : (BRepGProp::VolumeProperties(twin, properties), 0.0)));
  return properties.Mass();
}

double QRVBodyArea(const QRVBody& body) {
  GProp_GProps properties;
  QRV_KERNEL((BRepGProp::SurfaceProperties(QRVKernelBridge::TwinOf(body), properties), 0));
  return properties.Mass();
}

namespace {

// The tight box of a torus over the rectangle of the face's parameters, as the kernel's optimal box takes
// it, found in closed form: along a direction e, with the torus's frame (X, Y, Z), major radius R and
// minor radius r, a point's coordinate is e.O + (R + r cos v)(a cos u + b sin u) + r c sin v, where a, b and
// c are e.X, e.Y and e.Z. It is stationary in u where tan u = b / a, whatever v, and then in v where
// tan v = c / (a cos u + b sin u); its extremes over the rectangle lie at those parameters or on its
// sides, so the points of each u among the sides and the stationary ones, with each v among the sides
// and the stationary ones of that u, hold them. The kernel's general search over the surface finds the
// same box in hundreds of evaluations a direction.
void AddTorusPatch(const BRepAdaptor_Surface& surface, double u0, double u1, double v0, double v1,
                   Bnd_Box& box) {
  const gp_Torus torus = surface.Torus();
  const gp_Ax3& frame = torus.Position();
  const double pi = M_PI;
  // The parameters t + k pi that lie in [low, high], besides the ends themselves.
  const auto within = [pi](double t, double low, double high, std::vector<double>& out) {
    for (double k = std::ceil((low - t) / pi); t + k * pi <= high; ++k) out.push_back(t + k * pi);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const gp_Dir e = axis == 0 ? gp::DX() : axis == 1 ? gp::DY() : gp::DZ();
    const double a = e.Dot(frame.XDirection()), b = e.Dot(frame.YDirection()), c = e.Dot(frame.Direction());
    std::vector<double> us{u0, u1};
    if (a != 0 || b != 0) within(std::atan2(b, a), u0, u1, us);
    for (const double u : us) {
      std::vector<double> vs{v0, v1};
      const double along = a * std::cos(u) + b * std::sin(u);
      if (along != 0 || c != 0) within(std::atan2(c, along), v0, v1, vs);
      for (const double v : vs) box.Add(surface.Value(u, v));
    }
  }
}

}  // namespace

QRVMathBox QRVBodyKernelBox(const QRVBody& body) {
  Bnd_Box box;
  QRV_KERNEL(([&] {
    // Tori are bounded in closed form; every other face by the kernel's optimal box.
    const TopoDS_Shape& twin = QRVKernelBridge::TwinOf(body);
    TopoDS_Compound others;
    BRep_Builder builder;
    builder.MakeCompound(others);
    bool any = false;
    for (TopExp_Explorer faces(twin, TopAbs_FACE); faces.More(); faces.Next()) {
      const TopoDS_Face& face = TopoDS::Face(faces.Current());
      const BRepAdaptor_Surface surface(face, false);
      if (surface.GetType() == GeomAbs_Torus) {
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        AddTorusPatch(surface, u0, u1, v0, v1, box);
      } else {
        builder.Add(others, face);
        any = true;
      }
    }
    if (any) BRepBndLib::AddOptimal(others, box, false, false);
    // A body without faces: its edges and vertices.
    if (box.IsVoid()) BRepBndLib::AddOptimal(twin, box, false, false);
    return 0;
  }()));
  QRVMathBox result;
  if (box.IsVoid()) return result;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return {{x0, y0, z0}, {x1, y1, z1}};
}

namespace {

// Keeps the kernel's messages off the standard streams while it lives: the writer reports its transfer
// statistics there, which would mix with a program's own output.
class QuietKernel {
 public:
  QuietKernel() : _printers(Message::DefaultMessenger()->Printers()) {
    Message::DefaultMessenger()->ChangePrinters().Clear();
  }
  QuietKernel(const QuietKernel&) = delete;
  QuietKernel& operator=(const QuietKernel&) = delete;
  ~QuietKernel() { Message::DefaultMessenger()->ChangePrinters() = _printers; }

 private:
  Message_SequenceOfPrinters _printers;
};

// The kernel's data exchange builds its translation tables, editors and default placements in statics
// on first use and never frees them. The leak check passes over what the kernel allocates while one of
// these lives; nothing of ours is allocated then.
class KernelStatics {
 public:
#if defined(__SANITIZE_ADDRESS__)
  KernelStatics() { __lsan_disable(); }
  ~KernelStatics() { __lsan_enable(); }
#else
  KernelStatics() {}
  ~KernelStatics() {}
#endif
  KernelStatics(const KernelStatics&) = delete;
  KernelStatics& operator=(const KernelStatics&) = delete;
};

// The mesher's parameters for a mesh within the deflection. Its triangulator is the one that sweeps the
// points once: the incremental one indexes the circumcircle of every triangle it ever makes and frees
// none until the face is done, so that a sheet face with 400 holes costs it 110 MB and two seconds, and
// the sweep 15 MB and a tenth of the time, for a triangulation of the same points. The faces are meshed
// one after another: the time goes to the few faces with many holes, and each worker meshing faces beside
// them kept its own heap of what it had freed, so that a view of the 400-hole tray peaked some 10 MB
// higher than on one thread, in no less time.
IMeshTools_Parameters MeshParameters(double deflection) {
  constexpr double kAngularDeflection = 0.5;
  IMeshTools_Parameters parameters;
  parameters.MeshAlgo = IMeshTools_MeshAlgoType_Delabella;
  parameters.Deflection = deflection;
  parameters.Angle = kAngularDeflection;
  parameters.Relative = false;
  parameters.InParallel = false;
  return parameters;
}

// The shape with the faces of each shell in the order of their count of edges, fewest first: the same
// faces, oriented alike, in the same shells and solids. The STEP writer makes each edge's entity on the
// first face it meets the edge on, and there it bounds that face's whole parameter domain, a cost in the
// face's count of edges: met first on a sheet face with 400 holes, each of its 1,600 edges would cost the
// whole face, and the file takes seconds; met first on the walls of the holes, each costs a few edges.
TopoDS_Shape WithSmallFacesFirst(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_SHELL) {
    std::vector<std::pair<int, TopoDS_Shape>> faces;
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next()) {
      TopTools_IndexedMapOfShape edges;
      TopExp::MapShapes(it.Value(), TopAbs_EDGE, edges);
      faces.emplace_back(edges.Extent(), it.Value());
    }
    std::stable_sort(faces.begin(), faces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TopoDS_Shell shell;
    BRep_Builder builder;
    builder.MakeShell(shell);
    for (const auto& [count, face] : faces) builder.Add(shell, face);
    shell.Closed(shape.Closed());
    shell.Orientation(shape.Orientation());
    shell.Location(shape.Location());
    return shell;
  }
  if (shape.ShapeType() != TopAbs_SOLID && shape.ShapeType() != TopAbs_COMPOUND &&
      shape.ShapeType() != TopAbs_COMPSOLID)
    return shape;
  TopoDS_Shape copy = shape.EmptyCopied();
  BRep_Builder builder;
  for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next())
    builder.Add(copy, WithSmallFacesFirst(it.Value()));
  copy.Closed(shape.Closed());
  return copy;
}

// Edges are written by their 3D curves alone, without a curve in the parameters of each face they bound:
// a reader makes those from the surface, and writing them is a third of the writer's time and more than
// half of the file.
void WriteEdgesByTheirCurves() { Interface_Static::SetIVal("write.surfacecurve.mode", 0); }

// Whether two wires of the face pass through one vertex.
bool WiresShareAVertex(const TopoDS_Face& face) {
  std::unordered_map<const TopoDS_TShape*, int> wireOf;
  int wire = 0;
  for (TopoDS_Iterator wires(face); wires.More(); wires.Next(), ++wire)
    for (TopExp_Explorer vertices(wires.Value(), TopAbs_VERTEX); vertices.More(); vertices.Next())
      if (const auto [known, added] = wireOf.emplace(vertices.Current().TShape().get(), wire);
          !added && known->second != wire)
        return true;
  return false;
}

// Whether the kernel's preparation of a shape for the STEP writer would leave it as it is. It splits a
// vertex that two wires of a face share, which the format does not allow, and turns a surface on a
// left-handed frame to a right-handed one, the only kind the format places; so a shape whose faces lie
// unplaced on planes, cylinders, cones, spheres and tori of right-handed frames, none with two wires
// through one vertex, is ready. Any other is left to the preparation.
bool ReadyToWrite(const TopoDS_Shape& shape) {
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face& face = TopoDS::Face(faces.Current());
    TopLoc_Location location;
    const Handle(Geom_ElementarySurface) surface =
        Handle(Geom_ElementarySurface)::DownCast(BRep_Tool::Surface(face, location));
    if (surface.IsNull() || !location.IsIdentity() || !surface->Position().Direct()) return false;
    if (WiresShareAVertex(face)) return false;
  }
  return true;
}

// The kernel's algorithms for the data exchange, with the preparation of a shape for a file passed over
// for a shape that is ready: it loads its resources, maps every face's ancestors and rebuilds the shape
// for nothing, a tenth of writing a sheet's file.
class Preparation : public XSAlgo_AlgoContainer {
 public:
  TopoDS_Shape ProcessShape(const TopoDS_Shape& shape, const Standard_Real precision,
                            const Standard_Real maxTolerance, const Standard_CString resources,
                            const Standard_CString sequence, Handle(Standard_Transient) & info,
                            const Message_ProgressRange& progress,
                            const Standard_Boolean nonManifold) const override {
    if (sequence && std::strncmp(sequence, "write.", 6) == 0 && ReadyToWrite(shape)) return shape;
    return XSAlgo_AlgoContainer::ProcessShape(shape, precision, maxTolerance, resources, sequence, info,
                                              progress, nonManifold);
  }
};

// Once in a run, after the data exchange has set up its own algorithms.
void UsePreparation() {
  static std::once_flag once;
  std::call_once(once, [] {
    XSAlgo::Init();
    XSAlgo::SetAlgoContainer(new Preparation());
  });
}

// The writer set up beside the build, which the first file written in the run takes: making one puts
// together its session and the schema's selections, a fifth of writing a small part's file.
std::optional<STEPControl_Writer>& PreparedWriter() {
  static std::optional<STEPControl_Writer> writer;
  return writer;
}

}  // namespace

void QRVPrepareStepWriter() {
  const KernelStatics statics;
  QRV_KERNEL(([] {
    STEPControl_Controller::Init();
    UsePreparation();
    WriteEdgesByTheirCurves();
    PreparedWriter().emplace();
    return 0;
  }()));
}

HRESULT QRVWriteStep(const QRVBody& body, const std::string& path) {
  const QuietKernel quiet;
  const TopoDS_Shape twin = QRV_KERNEL(WithSmallFacesFirst(QRVKernelBridge::TwinOf(body)));
  std::optional<STEPControl_Writer> writer;
  IFSelect_ReturnStatus transferred = IFSelect_RetVoid;
  {
    const KernelStatics statics;
    if (PreparedWriter()) {
      writer.swap(PreparedWriter());
    } else {
      writer.emplace();
      UsePreparation();
      WriteEdgesByTheirCurves();
    }
    transferred = QRV_KERNEL(writer->Transfer(twin, STEPControl_AsIs, false));
  }
  if (transferred != IFSelect_RetDone) return E_FAIL;
  return QRV_KERNEL(([&] {
    const Handle(StepData_StepModel) model = writer->Model();
    const Handle(StepData_Protocol) protocol = Handle(StepData_Protocol)::DownCast(writer->WS()->Protocol());
    if (model.IsNull() || protocol.IsNull()) return false;
    StepData_StepWriter text(model);
    text.SendModel(protocol);
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    return file && text.Print(file) && bool(file.flush());
  }()))
             ? S_OK
             : E_FAIL;
}

HRESULT QRVReadStep(const std::string& path, QRVStepContent& content) {
  const QuietKernel quiet;
  content = {};
  TopoDS_Shape shape;
  {
    const KernelStatics statics;
    STEPControl_Reader reader;
    if (QRV_KERNEL(reader.ReadFile(path.c_str())) != IFSelect_RetDone) return E_FAIL;
    if (QRV_KERNEL(reader.TransferRoots()) == 0) return E_FAIL;
    shape = QRV_KERNEL(reader.OneShape());
  }
  if (shape.IsNull()) return E_FAIL;
  QRV_KERNEL(([&] {
    for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) ++content.solids;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    content.faces = faces.Extent();
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    content.volume = properties.Mass();
    content.valid = BRepCheck_Analyzer(shape).IsValid();
    return 0;
  }()));
  return S_OK;
}

namespace {

// A copy of a face for the mesher to store its mesh on: new faces, wires and edges over the same surfaces,
// curves, curves on surfaces and vertices, edges shared between faces copied once and shared alike.
// The mesher keeps the twin's topology bare this way at a fraction of the cost of the general copy, which
// rebuilds every shape through its table of modifications.
class MeshCopy {
 public:
  TopoDS_Shape Of(const TopoDS_Shape& face) { return Copied(face); }

 private:
  // The shape over a new copy of its own, its children copied the same way, each with the placement and
  // orientation it had in its parent; vertices are shared, the mesher changes none.
  TopoDS_Shape Copied(const TopoDS_Shape& shape) {
    if (shape.ShapeType() == TopAbs_VERTEX) return shape;
    if (shape.ShapeType() == TopAbs_EDGE) {
      TopoDS_Shape bare = shape;
      bare.Location(TopLoc_Location());
      bare.Orientation(TopAbs_FORWARD);
      if (const TopoDS_Shape* known = _edges.Seek(bare)) return Placed(*known, shape);
    }
    TopoDS_Shape copy = shape.EmptyCopied();
    copy.Location(TopLoc_Location());
    copy.Orientation(TopAbs_FORWARD);
    BRep_Builder builder;
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next()) builder.Add(copy, Copied(it.Value()));
    copy.Closed(shape.Closed());
    if (shape.ShapeType() == TopAbs_EDGE) {
      TopoDS_Shape bare = shape;
      bare.Location(TopLoc_Location());
      bare.Orientation(TopAbs_FORWARD);
      _edges.Bind(bare, copy);
    }
    return Placed(copy, shape);
  }

  static TopoDS_Shape Placed(const TopoDS_Shape& copy, const TopoDS_Shape& as) {
    TopoDS_Shape placed = copy;
    placed.Location(as.Location());
    placed.Orientation(as.Orientation());
    return placed;
  }

  TopTools_DataMapOfShapeShape _edges;
};

}  // namespace

std::vector<std::array<QRVMathPoint, 3>> QRVBodyTriangles(const QRVBody& body, double deflection,
                                                          const QRVMathVector& seenAlong) {
  std::vector<std::array<QRVMathPoint, 3>> triangles;
  QRV_KERNEL(([&] {
    const TopoDS_Shape& whole = QRVKernelBridge::TwinOf(body);
    const gp_Vec sight(seenAlong.GetX(), seenAlong.GetY(), seenAlong.GetZ());
    // Faces of planes and cylinders are meshed from the points of their edges alone, which the lines
    // between them keep within the deflection, and so here, by cutting the region their loops bound: the
    // kernel's mesher spends a third of a millisecond on each, however small. A torus face that its loop
    // bounds by the rectangle of its parameters is meshed here too, as a grid. The faces that this cannot
    // mesh, and the other faces, go to the mesher; it stores the mesh on the faces it is made for, so it
    // makes it on a copy, and the twin stays bare. The copy shares the geometry, which meshing leaves as
    // it is.
    QRVEdgePolylines polylines(deflection);
    MeshCopy copies;
    // Each face in turn: its own triangles, or the copy that the mesher meshes.
    std::vector<std::pair<std::vector<std::array<gp_Pnt, 3>>, TopoDS_Face>> meshes;
    // The planes are meshed in a pass of their own, before the other ruled faces: the mesher holds the
    // data of every face and edge of a pass until it ends. Other faces get points inside them as well.
    TopoDS_Compound planes, ruled, curved;
    BRep_Builder builder;
    for (TopoDS_Compound* compound : {&planes, &ruled, &curved}) builder.MakeCompound(*compound);
    for (TopExp_Explorer faces(whole, TopAbs_FACE); faces.More(); faces.Next()) {
      const TopoDS_Face& face = TopoDS::Face(faces.Current());
      const BRepAdaptor_Surface surface(face, false);
      if (surface.GetType() == GeomAbs_Plane && sight.SquareMagnitude() > 0) {
        const gp_Ax3 frame = surface.Plane().Position();
        gp_Vec outwards = gp_Vec(frame.XDirection()) ^ gp_Vec(frame.YDirection());
        if (face.Orientation() == TopAbs_REVERSED) outwards.Reverse();
        if (outwards * sight >= 0) continue;
      }
      auto& [own, copy] = meshes.emplace_back();
      if (QRVBoundaryTriangles(face, polylines, own)) continue;
      copy = TopoDS::Face(copies.Of(face));
      const GeomAbs_SurfaceType type = surface.GetType();
      builder.Add(type == GeomAbs_Plane                              ? planes
                  : type == GeomAbs_Cylinder || type == GeomAbs_Cone ? ruled
                                                                     : curved,
                  copy);
    }
    // The model is a valid solid, whose wires do not cross: the healer's check of every pair of
    // segments of a face with 400 holes would take a third of the time.
    for (const auto& [faces, inside] :
         {std::pair{&planes, false}, std::pair{&ruled, false}, std::pair{&curved, true}}) {
      if (TopoDS_Iterator(*faces).More() == Standard_False) continue;
      BRepMesh_IncrementalMesh mesh;
      mesh.SetShape(*faces);
      mesh.ChangeParameters() = MeshParameters(deflection);
      mesh.ChangeParameters().InternalVerticesMode = inside;
      const Handle(BRepMesh_Context) context = new BRepMesh_Context(IMeshTools_MeshAlgoType_Delabella);
      context->SetModelHealer(nullptr);
      mesh.Perform(context);
    }
    const auto point = [](const gp_Pnt& at) { return QRVMathPoint(at.X(), at.Y(), at.Z()); };
    for (const auto& [own, face] : meshes) {
      for (const auto& [a, b, c] : own) triangles.push_back({point(a), point(b), point(c)});
      if (face.IsNull()) continue;
      TopLoc_Location location;
      const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
      if (triangulation.IsNull()) continue;
      const gp_Trsf placement = location.Transformation();
      for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        int a = 0, b = 0, c = 0;
        triangulation->Triangle(i).Get(a, b, c);
        if (face.Orientation() == TopAbs_REVERSED) std::swap(b, c);
        triangles.push_back({point(triangulation->Node(a).Transformed(placement)),
                             point(triangulation->Node(b).Transformed(placement)),
                             point(triangulation->Node(c).Transformed(placement))});
      }
    }
    return 0;
  }()));
  return triangles;
}
