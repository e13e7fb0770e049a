// Saving and loading a factory. The record is one block:
//
//   "QRVG", the next tag, the object count;
//   each object in creation order: its type code, its tag, its flags and what makes it;
//   each object again: its references to other objects, by tag;
//   the lying-on links; the attributes with their links and holders; then the attributes' values,
//   each in a block of its own.
//
// Objects are made first and joined afterwards, because an edit may have given an object a reference
// to one made after it. Kernel geometry goes in the kernel's own binary form, which keeps every digit.
#include <BinTools_Curve2dSet.hxx>
#include <BinTools_CurveSet.hxx>
#include <BinTools_OStream.hxx>
#include <BinTools_SurfaceSet.hxx>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVGeoFactoryState.h"
#include "QRVKBWAttribute.h"
#include "QRVKernelBridge.h"
#include "QRVKernelBytesCheck.h"
#include "QRVVertex.h"
#include "QRVVolume.h"

namespace {
constexpr std::uint32_t kMagic = 0x47565251;  // "QRVG"
// Load takes this version alone, so a change in the layout of the record needs a new number, or
// older records would be read out of step.
constexpr short kVersion = 1;

// These bits are stored in the record, so a value once given has to keep its meaning.
enum Flags : std::uint16_t { kRemoved = 1, kFrozen = 2, kCompleted = 4 };

template <class Write>
std::string KernelBytes(Write write) {
  // The kernel writes to a buffer of its own and the bytes go into the record as one string. The
  // reader then gets back exactly this piece, whatever the kernel makes of it.
  std::ostringstream bytes(std::ios::binary);
  BinTools_OStream stream(bytes);
  write(stream);
  return bytes.str();
}

[[noreturn]] void Unreadable(const char* what) {
  // Leaves by throwing, so a caller of Load has to expect an exception as well as a failed
  // HRESULT. Objects restored up to that point stay in the factory, and a second Load into it is
  // turned away because it is no longer empty.
  QRVHandle<QRVSystemError> error = QRVMake<QRVSystemError>("QRVSystemError_ERR_1003", "QRVSystemError");
  error->SetNLSDiagnosticParams({QRVUnicodeString(what)});
  error->Throw(__FILE__, __LINE__);
  std::abort();  // Throw never returns
}

void WriteTag(QRVMathStream& stream, const QRVGeometry* object) {
  // Zero can stand for no object because TakeTag does not give it out and Restore refuses it.
  stream.WriteULong(object ? object->GetPersistentTag() : 0);
}

void WriteLimits(QRVMathStream& stream, const QRVCrvLimits& limits) {
  stream.WriteDouble(limits.GetLow());
  stream.WriteDouble(limits.GetHigh());
}

QRVCrvLimits ReadCrvLimits(QRVMathStream& stream) {
  double low, high;
  stream.ReadDouble(low);
  stream.ReadDouble(high);
  return {low, high};
}

void WriteLimits(QRVMathStream& stream, const QRVSurLimits& limits) {
  double values[4];
  limits.GetExtremities(values[0], values[1], values[2], values[3]);
  for (const double value : values) stream.WriteDouble(value);
}

QRVSurLimits ReadSurLimits(QRVMathStream& stream) {
  double values[4];
  for (double& value : values) stream.ReadDouble(value);
  return {values[0], values[1], values[2], values[3]};
}

void WritePoint(QRVMathStream& stream, const QRVMathPoint& point) {
  for (int i = 0; i < 3; ++i) stream.WriteDouble(point[i]);
}

QRVMathPoint ReadPoint(QRVMathStream& stream) {
  double xyz[3];
  for (double& value : xyz) stream.ReadDouble(value);
  return {xyz[0], xyz[1], xyz[2]};
}
}  // namespace

// Each writing method has a reading one that takes the same fields in the same order, and the
// fields carry no names or lengths of their own. A field added, dropped or moved on one side must
// change on the other too, or everything after it is read wrongly.
struct QRVGeoStreamer {
  QRVGeoFactory& factory;
  QRVKBWStream& stream;

  // --- saving

  void WriteMaking(const QRVGeometry& object) {
    // Writes what the constructor needs on loading. References written here must name objects made
    // earlier, because the loader looks them up at once; those that may point to later objects
    // belong in WriteJoins.
    stream.WriteULong(object.GetTypeCode());
    WriteTag(stream, &object);
    std::uint16_t flags = (object._removed ? kRemoved : 0) | (object._frozen ? kFrozen : 0);
    if (const auto body = dynamic_cast<const QRVBody*>(&object); body && body->IsCompleted())
      flags |= kCompleted;
    stream.WriteUShort(flags);
    // The order of these tests matters. A p-curve is a curve as well, but keeps its geometry in
    // curve2d, so it has to be caught before the general curve. In the same way points on surfaces
    // and on edge curves come before the general point, which then covers Cartesian and macro
    // points by their coordinates.
    if (const auto pcurve = dynamic_cast<const QRVPCurve*>(&object)) {
      stream.WriteString(KernelBytes(
          [&](BinTools_OStream& out) { BinTools_Curve2dSet::WriteCurve2d(pcurve->Kernel().curve2d, out); }));
      WriteLimits(stream, pcurve->GetLimits());
      WriteTag(stream, pcurve->GetSurface());
    } else if (const auto curve = dynamic_cast<const QRVCurve*>(&object)) {
      stream.WriteString(KernelBytes(
          [&](BinTools_OStream& out) { BinTools_CurveSet::WriteCurve(curve->Kernel().curve, out); }));
      WriteLimits(stream, curve->GetLimits());
    } else if (const auto surface = dynamic_cast<const QRVSurface*>(&object)) {
      stream.WriteString(KernelBytes(
          [&](BinTools_OStream& out) { BinTools_SurfaceSet::WriteSurface(surface->Kernel().surface, out); }));
      WriteLimits(stream, surface->_limits);
      WriteLimits(stream, surface->_creationLimits);
      stream.WriteDouble(surface->_offset);
      // The tag is written for every kind of surface, as 0 when there is no profile, so that
      // RestoreSurface can read one layout for all of them.
      const auto extrusion = dynamic_cast<const QRVExtrusion*>(surface);
      WriteTag(stream, extrusion ? extrusion->GetProfile() : nullptr);
    } else if (const auto edgeCurve = dynamic_cast<const QRVEdgeCurve*>(&object)) {
      WriteTag(stream, edgeCurve->GetCurve());
      stream.WriteDouble(edgeCurve->GetTolerance());
    } else if (const auto point = dynamic_cast<const QRVPointOnSurface*>(&object)) {
      WriteTag(stream, point->GetSurface());
      stream.WriteDouble(point->GetParam().GetParamU());
      stream.WriteDouble(point->GetParam().GetParamV());
    } else if (const auto point = dynamic_cast<const QRVPointOnEdgeCurve*>(&object)) {
      WriteTag(stream, point->GetEdgeCurve());
      stream.WriteDouble(point->GetParam());
    } else if (const auto point = dynamic_cast<const QRVPoint*>(&object)) {
      WritePoint(stream, point->GetMathPoint());
    } else if (const auto law = dynamic_cast<const QRVLaw*>(&object)) {
      WriteLaw(*law);
    } else if (const auto vertex = dynamic_cast<const QRVVertex*>(&object)) {
      // The constructor of a vertex needs its point, so it is written here and once more among the
      // joins, where loading compares the two.
      WriteTag(stream, vertex->GetPoint());
    }
  }

  // Whether it is sampled, then its value or its samples.
  void WriteLaw(const QRVLaw& law) {
    const auto sampled = dynamic_cast<const QRVSampledLaw*>(&law);
    stream.WriteBoolean(sampled != nullptr);
    // A constant law has the same value everywhere, so 0 serves as well as any other parameter.
    if (!sampled) return stream.WriteDouble(law.Evaluate(0));
    // Samples are written in pairs: parameters {0,1} with values {5,7} give the count 2, then 0,
    // 5, 1, 7.
    stream.WriteULong(static_cast<std::uint32_t>(sampled->_parameters.size()));
    for (std::size_t i = 0; i < sampled->_parameters.size(); ++i) {
      stream.WriteDouble(sampled->_parameters[i]);
      stream.WriteDouble(sampled->_values[i]);
    }
  }

  void WriteJoins(const QRVGeometry& object) {
    // Runs once all objects have been written, so that these references may point forwards as well
    // as back. Kinds without a branch here write nothing, and ReadJoins reads nothing for them.
    if (const auto surface = dynamic_cast<const QRVSurface*>(&object)) {
      WriteTag(stream, surface->GetReferenceSurface());
    } else if (const auto edgeCurve = dynamic_cast<const QRVEdgeCurve*>(&object)) {
      const QRVList<QRVCurve*> components = edgeCurve->GetComponents();
      // The list starts at 1 and its first component is the curve already written in the making,
      // so only the p-curves after it are counted. A curve with two p-curves writes 2, then
      // components 2 and 3.
      stream.WriteULong(static_cast<std::uint32_t>(components.Size() - 1));
      for (int i = 2; i <= components.Size(); ++i) WriteTag(stream, components[i]);
    } else if (const auto macro = dynamic_cast<const QRVMacroPoint*>(&object)) {
      WriteTags(macro->GetPoints());
    } else if (const auto vertex = dynamic_cast<const QRVVertex*>(&object)) {
      WriteTag(stream, vertex->GetPoint());
    } else if (const auto edge = dynamic_cast<const QRVEdge*>(&object)) {
      WriteTag(stream, edge->GetEdgeCurve());
      stream.WriteShort(edge->GetSign());
      // Both ends take the same room whether or not they have a vertex: a missing one is written
      // as tag 0, followed by its parameter all the same.
      for (const int side : {QRVEdge::Start, QRVEdge::End}) {
        WriteTag(stream, edge->GetVertex(side));
        stream.WriteDouble(edge->GetParam(side));
      }
    } else if (const auto face = dynamic_cast<const QRVFace*>(&object)) {
      WriteTag(stream, face->GetSurface());
      stream.WriteShort(face->GetSign());
      WriteTags(face->GetLoops());
    } else if (const auto volume = dynamic_cast<const QRVVolume*>(&object)) {
      WriteTags(volume->GetShells());
    } else if (const auto domain = dynamic_cast<const QRVDomain*>(&object)) {
      // Written for every domain, though loading gives it back to loops alone.
      stream.WriteLong(domain->GetLocation());
      stream.WriteULong(static_cast<std::uint32_t>(domain->GetCellCount()));
      for (int position = 1; position <= domain->GetCellCount(); ++position) {
        short sign;
        // GetCell also fills in the sign, so it must be called before the sign is written.
        WriteTag(stream, domain->GetCell(position, &sign));
        stream.WriteShort(sign);
      }
    } else if (const auto body = dynamic_cast<const QRVBody*>(&object)) {
      WriteTags(body->GetDomains());
    }
  }

  template <class T>
  void WriteTags(const QRVList<T*>& objects) {
    stream.WriteULong(static_cast<std::uint32_t>(objects.Size()));
    for (const T* object : objects) WriteTag(stream, object);
  }

  // --- loading

  QRVGeometry* Find(std::uint32_t tag) const {
    // No object is a valid answer for tag 0, while an unknown tag stops the load. During the
    // making pass only the objects restored so far can be found, so a reference to a later one
    // fails here too.
    if (tag == 0) return nullptr;
    QRVGeometry* found = factory.State().FindByTag(tag);
    if (!found) Unreadable("a tag that names no object");
    return found;
  }
  template <class T>
  T& Read() {
    // For references that must be there: tag 0 gives null, which fails the cast and stops the load
    // just as an object of another type does.
    std::uint32_t tag;
    stream.ReadULong(tag);
    auto* object = dynamic_cast<T*>(Find(tag));
    if (!object) Unreadable("a reference of the wrong kind");
    return *object;
  }
  template <class T>
  T* ReadOptional() {
    std::uint32_t tag;
    stream.ReadULong(tag);
    // Gives null for tag 0 and also for an object that is not a T, so the caller decides what a
    // missing reference means.
    return dynamic_cast<T*>(Find(tag));
  }
  template <class T>
  std::vector<T*> ReadTags() {
    std::uint32_t count;
    stream.ReadCount(count, sizeof(std::uint32_t));
    std::vector<T*> objects;
    for (std::uint32_t i = 0; i < count; ++i) objects.push_back(&Read<T>());
    return objects;
  }

  template <class Read>
  static auto FromKernelBytes(const std::string& bytes, Read read) {
    // The kernel reads from a stream over this string alone, so however much it takes, the
    // position in the record does not move.
    std::istringstream in(bytes, std::ios::binary);
    return QRV_KERNEL(read(in));
  }

  // Kernel geometry from its binary form, read into the member of a new holder. The kernel's reader
  // makes geometry from values that its writer then saves in a form no reader takes (a direction too
  // long to normalise becomes a null one), so the geometry must also come back from what it saves:
  // otherwise the next save would lose it.
  template <class Holder, class Member, class Fits, class Read, class Write>
  std::unique_ptr<Holder> ReadKernel(Member Holder::* member, Fits fits, Read read, Write write) {
    std::string bytes;
    stream.ReadString(bytes);
    // Checked before the kernel's reader sees the bytes, because that reader acts on the counts it
    // finds in them.
    if (!fits(bytes)) Unreadable("kernel geometry whose counts its bytes cannot hold");
    auto kernel = std::make_unique<Holder>();
    Member& geometry = kernel.get()->*member;
    FromKernelBytes(bytes, [&](std::istream& in) { return (read(in, geometry), 0); });
    // The kernel's reader gives no geometry, without failing, for a type it does not know.
    if (geometry.IsNull()) Unreadable("kernel geometry of no known type");
    // The copy read back is thrown away. What matters is that reading it does not fail; the
    // geometry handed on is the one from the first reading.
    const std::string saved = KernelBytes([&](BinTools_OStream& out) { write(geometry, out); });
    Member again;
    FromKernelBytes(saved, [&](std::istream& in) { return (read(in, again), 0); });
    return kernel;
  }
  std::unique_ptr<QRVKernelCurve> ReadCurve() {
    return ReadKernel(
        &QRVKernelCurve::curve, [](std::string_view bytes) { return QRVKernelCurveBytesFit(bytes, 3); },
        BinTools_CurveSet::ReadCurve, BinTools_CurveSet::WriteCurve);
  }
  std::unique_ptr<QRVKernelCurve> ReadCurve2d() {
    return ReadKernel(
        &QRVKernelCurve::curve2d, [](std::string_view bytes) { return QRVKernelCurveBytesFit(bytes, 2); },
        BinTools_Curve2dSet::ReadCurve2d, BinTools_Curve2dSet::WriteCurve2d);
  }
  std::unique_ptr<QRVKernelSurface> ReadSurface() {
    return ReadKernel(&QRVKernelSurface::surface, QRVKernelSurfaceBytesFit, BinTools_SurfaceSet::ReadSurface,
                      BinTools_SurfaceSet::WriteSurface);
  }

  template <class T, class... Args>
  T* Restore(std::uint32_t tag, Args&&... args) {
    // Tag 0 names no object, and a tag given twice would send references to either object.
    if (tag == 0 || factory.State().FindByTag(tag)) Unreadable("a tag that is 0 or given twice");
    // Goes past Adopt, which would take a new tag and add the object to an open build record. The
    // object keeps its saved tag instead, so references by tag still hold, and Collect sees it as
    // made outside any record.
    T* object = new T(factory, std::forward<Args>(args)...);
    factory.State().Register(*object, tag);
    return object;
  }

  template <class T>
  QRVCurve* RestoreCurve(std::uint32_t tag) {
    // Read in a statement of its own, because the order in which the arguments of a call are
    // evaluated is not fixed and the kernel bytes come before the limits in the record.
    auto kernel = ReadCurve();
    return Restore<T>(tag, std::move(kernel), ReadCrvLimits(stream));
  }

  template <class T>
  QRVSurface* RestoreSurface(std::uint32_t tag) {
    auto kernel = ReadSurface();
    // Two declarators in one declaration are evaluated from left to right, so the current limits
    // are read before those of creation, as they were written.
    const QRVSurLimits limits = ReadSurLimits(stream), creation = ReadSurLimits(stream);
    double offset;
    stream.ReadDouble(offset);
    // Read for every kind of surface, since the tag is there for all of them; only an extrusion
    // uses it.
    QRVCurve* profile = ReadOptional<QRVCurve>();
    QRVSurface* surface;
    // Decided at compile time, because only the extrusion is constructed with a profile and the
    // other branch would not fit its constructor.
    if constexpr (std::is_same_v<T, QRVExtrusion>) {
      if (!profile) Unreadable("an extrusion without its profile");
      surface = Restore<T>(tag, std::move(kernel), limits, *profile);
    } else {
      surface = Restore<T>(tag, std::move(kernel), limits);
    }
    surface->_creationLimits = creation;
    surface->_offset = offset;
    return surface;
  }

  QRVGeometry* ReadMaking() {
    std::uint32_t type, tag;
    std::uint16_t flags;
    stream.ReadULong(type);
    stream.ReadULong(tag);
    stream.ReadUShort(flags);
    // Make reads the rest of the making, whose length depends on the type, and registers the
    // object. The flags stand before that part in the record, so they are kept until there is an
    // object to set them on.
    QRVGeometry* object = Make(type, tag);
    object->_removed = flags & kRemoved;
    object->_frozen = flags & kFrozen;
    if (flags & kCompleted) {
      auto* body = dynamic_cast<QRVBody*>(object);
      if (!body) Unreadable("a completion flag on an object that is no body");
      body->Completed(0);
    }
    return object;
  }

  QRVGeometry* Make(std::uint32_t type, std::uint32_t tag) {
    namespace T = QRVTypeCode;
    switch (type) {
      case T::Line:
        return RestoreCurve<QRVLine>(tag);
      case T::Circle:
        return RestoreCurve<QRVCircle>(tag);
      case T::Ellipse:
        return RestoreCurve<QRVEllipse>(tag);
      case T::SplineCurve:
        return RestoreCurve<QRVSplineCurve>(tag);
      case T::PCurve: {
        auto kernel = ReadCurve2d();
        const QRVCrvLimits limits = ReadCrvLimits(stream);
        // The limits are already in a local, so the surface's tag is the next thing in the record.
        // The surface has to exist by now, as the p-curve is constructed on it.
        return Restore<QRVPCurve>(tag, std::move(kernel), limits, Read<QRVSurface>());
      }
      case T::Plane:
        return RestoreSurface<QRVPlane>(tag);
      case T::Cylinder:
        return RestoreSurface<QRVCylinder>(tag);
      case T::Cone:
        return RestoreSurface<QRVCone>(tag);
      case T::Torus:
        return RestoreSurface<QRVTorus>(tag);
      case T::Extrusion:
        return RestoreSurface<QRVExtrusion>(tag);
      case T::SplineSurface:
        // Spheres from CreateSphere come back this way as well. The kernel's bytes name their own
        // surface type, so the kernel surface is a sphere again.
        return RestoreSurface<QRVSplineSurface>(tag);
      case T::OffsetSurface:
        return RestoreSurface<QRVOffsetSurface>(tag);
      case T::EdgeCurve: {
        QRVCurve& curve = Read<QRVCurve>();
        double tolerance;
        stream.ReadDouble(tolerance);
        return Restore<QRVEdgeCurve>(tag, curve, tolerance);
      }
      case T::PointOnSurface: {
        QRVSurface& surface = Read<QRVSurface>();
        double u, v;
        stream.ReadDouble(u);
        stream.ReadDouble(v);
        return Restore<QRVPointOnSurface>(tag, surface, QRVSurParam(u, v));
      }
      case T::PointOnEdgeCurve: {
        QRVEdgeCurve& curve = Read<QRVEdgeCurve>();
        double t;
        stream.ReadDouble(t);
        return Restore<QRVPointOnEdgeCurve>(tag, curve, QRVCrvParam(t));
      }
      case T::CartesianPoint:
        return Restore<QRVCartesianPoint>(tag, ReadPoint(stream));
      case T::MacroPoint:
        return Restore<QRVMacroPoint>(tag, ReadPoint(stream));
      case T::Law:
        // Leaves the switch for MakeLaw, which has to read on before it knows which class to make.
        break;
      case T::Vertex:
        return Restore<QRVVertex>(tag, Read<QRVMacroPoint>());
      case T::Edge:
        // Edges, faces, volumes, domains and bodies start empty, and nothing but type, tag and
        // flags was written for them. ReadJoins fills them in.
        return Restore<QRVEdge>(tag);
      case T::Face:
        return Restore<QRVFace>(tag);
      case T::Volume:
        return Restore<QRVVolume>(tag);
      case T::VertexDomain:
        return Restore<QRVVertexDomain>(tag);
      case T::Loop:
        return Restore<QRVLoop>(tag);
      case T::Wire:
        return Restore<QRVWire>(tag);
      case T::Shell:
        return Restore<QRVShell>(tag);
      case T::Lump:
        return Restore<QRVLump>(tag);
      case T::Body:
        return Restore<QRVBody>(tag);
      default:
        break;
    }
    return MakeLaw(type, tag);
  }

  // Laws have one type code; the first value tells a sampled law (its count) from a constant one.
  QRVGeometry* MakeLaw(std::uint32_t type, std::uint32_t tag) {
    // Every type code that the switch does not know ends up here as well and is refused.
    if (type != QRVTypeCode::Law) Unreadable("an object of an unknown type");
    bool sampled;
    stream.ReadBoolean(sampled);
    if (!sampled) {
      double value;
      stream.ReadDouble(value);
      return Restore<QRVConstantLaw>(tag, value);
    }
    std::uint32_t count;
    stream.ReadCount(count, 2 * sizeof(double));
    // Both lists are sized first, since the record holds the samples in pairs and not one list
    // after the other.
    std::vector<double> parameters(count), values(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      stream.ReadDouble(parameters[i]);
      stream.ReadDouble(values[i]);
    }
    return Restore<QRVSampledLaw>(tag, std::move(parameters), std::move(values));
  }

  void ReadJoins(QRVGeometry& object) {
    // The branches test the kinds in the order of WriteJoins, so an object takes the same branch
    // on loading as on saving.
    if (auto* surface = dynamic_cast<QRVSurface*>(&object)) {
      surface->_reference = ReadOptional<QRVSurface>();
    } else if (auto* edgeCurve = dynamic_cast<QRVEdgeCurve*>(&object)) {
      // The curve at the head of the components was set by the constructor, so adding the p-curves
      // in their saved order gives the same positions as before.
      for (QRVPCurve* pcurve : ReadTags<QRVPCurve>()) edgeCurve->AddPCurve(*pcurve);
    } else if (auto* macro = dynamic_cast<QRVMacroPoint*>(&object)) {
      for (QRVPoint* point : ReadTags<QRVPoint>()) macro->AddPoint(*point);
    } else if (auto* vertex = dynamic_cast<QRVVertex*>(&object)) {
      // A vertex keeps the point it is made on, and is saved with it twice; two points would save a
      // vertex on a point made after it, which no load can make.
      if (&Read<QRVMacroPoint>() != vertex->GetPoint()) Unreadable("a vertex on two points");
    } else if (auto* edge = dynamic_cast<QRVEdge*>(&object)) {
      QRVEdgeCurve* curve = ReadOptional<QRVEdgeCurve>();
      short sign;
      // The sign is read even when there is no curve, because it was written either way. The same
      // holds for the parameters of the ends below and the sign of a face.
      stream.ReadShort(sign);
      if (curve) edge->SetEdgeCurve(*curve, sign);
      for (const int side : {QRVEdge::Start, QRVEdge::End}) {
        QRVVertex* vertex = ReadOptional<QRVVertex>();
        double param;
        stream.ReadDouble(param);
        if (vertex) edge->SetVertex(side, *vertex, param);
      }
    } else if (auto* face = dynamic_cast<QRVFace*>(&object)) {
      QRVSurface* surface = ReadOptional<QRVSurface>();
      short sign;
      stream.ReadShort(sign);
      if (surface) face->SetSurface(*surface, sign);
      for (QRVLoop* loop : ReadTags<QRVLoop>()) face->AddLoop(*loop);
    } else if (auto* volume = dynamic_cast<QRVVolume*>(&object)) {
      for (QRVShell* shell : ReadTags<QRVShell>()) volume->AddShell(*shell);
    } else if (auto* domain = dynamic_cast<QRVDomain*>(&object)) {
      std::int32_t location;
      stream.ReadLong(location);
      // The number has been taken from the stream for any domain, and only a loop has a use for
      // it.
      if (auto* loop = dynamic_cast<QRVLoop*>(domain)) loop->SetLocation(location);
      std::uint32_t count;
      stream.ReadCount(count, sizeof(std::uint32_t) + sizeof(std::int16_t));
      for (std::uint32_t i = 0; i < count; ++i) {
        QRVCell& cell = Read<QRVCell>();
        short sign;
        stream.ReadShort(sign);
        // Cells are added in the order of their saved positions, each with its sign.
        domain->AddCell(cell, sign);
      }
    } else if (auto* body = dynamic_cast<QRVBody*>(&object)) {
      for (QRVDomain* domain : ReadTags<QRVDomain>()) body->AddDomain(*domain);
    }
  }
};

namespace {
// The attributes a load makes, each with a reference of the load's until it ends, so that one that the
// record gives no holder, and all of them when the load fails, go with it.
struct LoadedAttributes {
  std::vector<QRVKBWAttribute*> made;  // in the order of the record, null for an unknown class
  QRVKBWAttribute* Keep(QRVKBWAttribute* attribute) {
    if (attribute) attribute->AddRef();
    // A null is kept too, so that the entries stay in step with the blocks of values, which have
    // no other link to their attribute than their order.
    made.push_back(attribute);
    return attribute;
  }
  ~LoadedAttributes() {
    for (QRVKBWAttribute* attribute : made)
      if (attribute) attribute->Release();
  }
};

// Every streamable attribute once, in the order of the objects that hold it.
std::vector<QRVKBWStreamAttribute*> StreamableAttributes(const std::vector<QRVGeometry*>& objects) {
  std::vector<QRVKBWStreamAttribute*> attributes;
  std::unordered_set<const QRVKBWAttribute*> seen;
  // The call names the base class so that a body gives only its own attributes and not those of
  // its cells. IsStreamable is what allows the static cast, so it has to be asked first.
  for (const QRVGeometry* object : objects)
    for (QRVKBWAttribute* attribute : object->QRVGeometry::GetAttributes())
      if (attribute->IsStreamable() && seen.insert(attribute).second)
        attributes.push_back(static_cast<QRVKBWStreamAttribute*>(attribute));
  return attributes;
}
}  // namespace

HRESULT QRVGeoFactory::Save(QRVKBWStream& stream) const {
  // The streamer serves loading as well and so wants a factory it can change; the writing methods
  // only read from it.
  QRVGeoStreamer streamer{const_cast<QRVGeoFactory&>(*this), stream};
  const std::vector<QRVGeometry*>& objects = _state->objects;
  QRVStreamPosition position;
  short version;
  stream.OpenWriteStreamHeader(position, version, kVersion);
  stream.WriteULong(kMagic);
  // Saved so that new objects after a load do not get the tags of objects that have since gone,
  // which something outside may still remember.
  stream.WriteULong(_state->nextTag);
  stream.WriteULong(static_cast<std::uint32_t>(objects.size()));
  for (const QRVGeometry* object : objects) streamer.WriteMaking(*object);
  for (const QRVGeometry* object : objects) streamer.WriteJoins(*object);

  // Cells without carriers are left out, so this part costs nothing for most models that have no
  // such links. It follows the joins because a carrier may be any cell, made earlier or later.
  std::vector<const QRVCell*> lying;
  for (const QRVGeometry* object : objects)
    if (const auto cell = dynamic_cast<const QRVCell*>(object); cell && cell->HasCarriers())
      lying.push_back(cell);
  stream.WriteULong(static_cast<std::uint32_t>(lying.size()));
  for (const QRVCell* cell : lying) {
    WriteTag(stream, cell);
    streamer.WriteTags(cell->GetAllCarriers());
  }

  const std::vector<QRVKBWStreamAttribute*> attributes = StreamableAttributes(objects);
  stream.WriteULong(static_cast<std::uint32_t>(attributes.size()));
  for (const QRVKBWStreamAttribute* attribute : attributes) {
    // Type name and domain together are what Load uses to find the class again.
    stream.WriteString(attribute->GetKBWAttrId().GetTypeName());
    stream.WriteString(attribute->GetKBWAttrId().GetDomain());
    streamer.WriteTags(attribute->GetLinks());
    // Holders are found by going through all the objects for each attribute, so the time grows
    // with the product of the two. The call names the base class here too, otherwise a body would
    // be saved as a holder of the attributes of its cells.
    QRVList<QRVGeometry*> holders;
    for (QRVGeometry* object : objects)
      if (object->QRVGeometry::GetAttributes().Contains(const_cast<QRVKBWStreamAttribute*>(attribute)))
        holders.Append(object);
    streamer.WriteTags(holders);
  }
  // Values come after all links and holders, so that an attribute reads its own with the objects
  // already joined to it. The block round each lets Load pass over one whose class it cannot make.
  for (const QRVKBWStreamAttribute* attribute : attributes) {
    QRVStreamPosition block;
    short blockVersion;
    stream.OpenWriteStreamHeader(block, blockVersion);
    const HRESULT written = attribute->Stream(stream);
    stream.CloseWriteStreamHeader(block, blockVersion);
    if (FAILED(written)) return written;
  }
  stream.CloseWriteStreamHeader(position, version);
  return S_OK;
}

HRESULT QRVGeoFactory::Load(QRVKBWStream& stream) {
  // Saved tags could clash with those of objects already here, so only an empty factory can load.
  // The stream has not been touched at this point.
  if (!_state->objects.empty()) return E_FAIL;
  QRVGeoStreamer streamer{*this, stream};
  QRVStreamPosition position;
  short version;
  stream.OpenReadStreamHeader(position, version, kVersion);
  std::uint32_t magic, nextTag, count;
  stream.ReadULong(magic);
  if (magic != kMagic || version != kVersion) Unreadable("its mark or version");
  stream.ReadULong(nextTag);
  stream.ReadULong(count);
  std::vector<QRVGeometry*> objects;
  // Every object must exist before the first join is read, since joins may name objects made
  // later.
  for (std::uint32_t i = 0; i < count; ++i) objects.push_back(streamer.ReadMaking());
  for (QRVGeometry* object : objects) streamer.ReadJoins(*object);
  // Restore registers objects without drawing on the counter, so it is set from the record. Should
  // the number already be in use, TakeTag steps over it.
  _state->nextTag = nextTag;

  std::uint32_t lying;
  stream.ReadCount(lying, 2 * sizeof(std::uint32_t));
  for (std::uint32_t i = 0; i < lying; ++i) {
    QRVCell& cell = streamer.Read<QRVCell>();
    for (QRVCell* carrier : streamer.ReadTags<QRVCell>()) cell.AddCarrier(*carrier);
  }

  std::uint32_t attributeCount;
  stream.ReadCount(attributeCount, 3 * sizeof(std::uint32_t));
  // Its destructor gives back the load's own references on return and on a throw alike; an
  // attribute that was put on a holder lives on through that holder.
  LoadedAttributes attributes;
  for (std::uint32_t i = 0; i < attributeCount; ++i) {
    std::string typeName, domain;
    stream.ReadString(typeName);
    stream.ReadString(domain);
    const QRVKBWAttrId* id = QRVKBWAttrId::Find(typeName.c_str(), domain.c_str());
    // Links and holders are read below even when the class is unknown and this is null, to reach
    // the next attribute in the record.
    QRVKBWAttribute* attribute = attributes.Keep(id ? id->Create() : nullptr);
    const auto links = streamer.ReadTags<QRVGeometry>();
    const auto holders = streamer.ReadTags<QRVGeometry>();
    if (auto* streamable = dynamic_cast<QRVKBWStreamAttribute*>(attribute))
      for (QRVGeometry* link : links) streamable->AddLink(link);
    for (QRVGeometry* holder : holders)
      if (attribute) holder->PutAttribute(attribute);
  }
  QRVStreamContainer* previous = stream.GetAssociatedContainer();
  // While the attributes read their values, the stream names this factory as the container their
  // objects belong to. The one set by the caller is put back afterwards.
  stream.SetAssociatedContainer(this);
  for (QRVKBWAttribute* attribute : attributes.made) {
    QRVStreamPosition block;
    short blockVersion;
    stream.OpenReadStreamHeader(block, blockVersion);
    // For an unknown class nothing is read between opening and closing the block.
    if (attribute && FAILED(attribute->UnStream(stream))) Unreadable("values that an attribute cannot hold");
    stream.CloseReadStreamHeader(block, blockVersion);
  }
  stream.SetAssociatedContainer(previous);
  stream.CloseReadStreamHeader(position, version);
  return S_OK;
}
