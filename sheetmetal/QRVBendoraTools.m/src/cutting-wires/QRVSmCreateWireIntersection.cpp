// The corner wires of two skins: what they are given, the skin on which each is made and its journal,
// and the offsets of the skins across the sheet.
#include <memory>

#include "QRVError.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmCreateWire.h"
#include "QRVSmExtractTools.h"
#include "sheet/QRVThickenOp.h"

// Chooses by compute mode which skins get a corner wire, leaves the making of each wire to the
// CreateWireOn methods that the variants supply, and then enters the result in the journal. The
// same inputs are declared, streamed, read back and dumped here, so the write and read methods
// must stay in step. The remaining methods are the geometry that variants draw on: the skin's
// normal at the corner, the sheet's normal there, and a skin carried to the other side of the
// sheet.
QRVSmCreateWireIntersection::QRVSmCreateWireIntersection(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmCreateWire(factory, topData) {}

QRVSmCreateWireIntersection::QRVSmCreateWireIntersection(QRVGeoFactory* factory, QRVTopData& topData,
                                                         QRVBody* volume, QRVBody* support, QRVBody* inter,
                                                         QRVVertex* startVertex, QRVEdge* edge,
                                                         QRVEdge* interEdge, const double& thickness)
    : QRVSmCreateWire(factory, topData, support),
      _interBody(inter),
      _startVertex(startVertex),
      _edge(edge),
      _interEdge(interEdge),
      _thickness(thickness),
      _volumeBody(volume) {}

// The wire on the support takes the place of the support face; the one on the inter skin is new, its edges
// numbered from the start vertex.
HRESULT QRVSmCreateWireIntersection::CreateWire(QRVKBWJournalList* journal, QRVBody*& wire) {
  wire = nullptr;
  // Cleared on each run, since DumpOutput prints this body whenever it is set and would otherwise
  // show the one of an earlier run.
  _interResult = nullptr;
  HRESULT code = E_FAIL;
  switch (_computeMode) {
    case BothMode:
      code = CreateWireOnBothSupport(wire, _interResult);
      // A success code without a wire enters nothing in the journal and is still returned as it
      // is, so the caller has to test the wire as well as the code.
      if (SUCCEEDED(code) && wire) {
        InsertModifOrderInJournalFromSupport(journal, wire, GetFaceSupport(), _startVertex);
        InsertCreateOrderInJournalForWire(journal, _interResult, _startVertex);
      }
      break;
    case SupportMode:
      code = CreateWireOnBodySupport(wire);
      if (SUCCEEDED(code) && wire)
        InsertModifOrderInJournalFromSupport(journal, wire, GetFaceSupport(), _startVertex);
      break;
    case InterMode:
      code = CreateWireOnInterBody(wire);
      // Here the inter skin's wire is the main result; _interResult stays null and DumpOutput adds
      // nothing for it.
      if (SUCCEEDED(code) && wire) InsertCreateOrderInJournalForWire(journal, wire, _startVertex);
      break;
  }
  return code;
}

void QRVSmCreateWireIntersection::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_interBody, Referred);
  AddInputObject(_volumeBody, Referred);
  // The vertex is declared on its own only when the inter body does not already bring it in.
  if (_startVertex && !(_interBody && _interBody->Contains(_startVertex)))
    AddInputObject(_startVertex, Referred);
  QRVSmCreateWire::RequireDefinitionOfInputAndOutputObjects();
}

// The order of the fields is the format: ReadInputValues takes them back in the same order, and a
// variant adds its own after these.
void QRVSmCreateWireIntersection::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWire::WriteInputValues(stream);
  StreamGeometry(stream, _interBody);
  StreamGeometry(stream, _startVertex);
  StreamGeometry(stream, _edge);
  StreamGeometry(stream, _interEdge);
  stream.WriteDouble(_thickness);
  StreamGeometry(stream, _volumeBody);
  // The reader always reads the mode, so it is always written.
  stream.WriteShort(static_cast<std::int16_t>(_computeMode));
}

void QRVSmCreateWireIntersection::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWire::ReadInputValues(stream, version);
  _interBody = UnStreamObject<QRVBody>(stream);
  if (_interBody) {
    SetBodyName(_interBody, "InterBody");
    QRVKBWDebug::PutColor(_interBody, 5, 5, 0);
  }
  _startVertex = UnStreamObject<QRVVertex>(stream);
  _edge = UnStreamObject<QRVEdge>(stream);
  _interEdge = UnStreamObject<QRVEdge>(stream);
  stream.ReadDouble(_thickness);
  _volumeBody = UnStreamObject<QRVBody>(stream);
  if (_volumeBody) SetBodyName(_volumeBody, "VolumeBody");
  std::int16_t mode = BothMode;
  stream.ReadShort(mode);
  // A stored number that is neither SupportMode nor InterMode is taken as BothMode, so the switch
  // in CreateWire, which has no default, meets a mode it knows.
  _computeMode = mode == SupportMode || mode == InterMode ? static_cast<ComputeMode>(mode) : BothMode;
}

void QRVSmCreateWireIntersection::Dump(QRVKBWOutput& output) {
  QRVSmCreateWire::Dump(output);
  // A null object is printed as tag 0.
  const auto tag = [](const QRVGeometry* object) { return object ? object->GetPersistentTag() : 0u; };
  output << "Inter Body : " << tag(_interBody) << "\n";
  output << "Start Vertex : " << tag(_startVertex) << "\n";
  output << "Edge : " << tag(_edge) << "\n";
  output << "Inter Edge : " << tag(_interEdge) << "\n";
  output << "Thickness : " << _thickness << "\n";
  output << "Volume Body : " << tag(_volumeBody) << "\n";
  switch (_computeMode) {
    case BothMode:
      output << "Both Mode " << "\n";
      break;
    case SupportMode:
      output << "Support Mode" << "\n";
      break;
    case InterMode:
      output << "Inter Mode " << "\n";
      break;
  }
}

void QRVSmCreateWireIntersection::DumpOutput(QRVKBWOutput& output) {
  QRVSmCreateWire::DumpOutput(output);
  if (!_interResult) return;
  SetBodyName(_interResult, "Result Inter Body");
  QRVKBWDebug::PutColor(_interResult, 0, 5, 5);
  output << "Result Inter Body" << " : " << _interResult->GetPersistentTag() << "\n";
}

// Succeeds only for an edge with exactly one face of the body around it, that is, one on the
// skin's border. An edge between two faces counts 2 and fails with a null face, because either
// face could give the normal.
HRESULT QRVSmCreateWireIntersection::GetFaceEdge(QRVBody* body, QRVEdge* edge, QRVFace*& face) const {
  face = nullptr;
  if (!body || !edge) return E_FAIL;
  QRVListPtrQRVCell above;
  QRVSmBody(body, GetSoftwareConfiguration()).GetBoundingCell(edge, above);
  QRVFace* found = nullptr;
  int count = 0;
  for (QRVCell* cell : above)
    if (auto* candidate = dynamic_cast<QRVFace*>(cell)) found = candidate, ++count;
  if (count != 1) return E_FAIL;
  face = found;
  return S_OK;
}

// The normal is written only on the success path. CreateClosedIntersection relies on this: after a
// failure its vector still holds the value it was set to.
HRESULT QRVSmCreateWireIntersection::GetShellNormal(QRVBody* body, QRVVertex* vertex, QRVFace* face,
                                                    QRVMathVector& normal) const {
  if (!vertex || !face || !face->GetSurface()) return E_FAIL;
  QRVSmBody tool(body, GetSoftwareConfiguration());
  QRVSurParam param;
  const HRESULT found =
      tool.GetParam(GetFactory(), vertex->GetMathPoint(), face->GetSurface(), face->GetLimits(), param);
  if (FAILED(found)) return found;
  short orientation = 1;
  tool.GetCellOrientation(face, orientation);
  normal = face->GetOwnNormal(param);
  // The face may be used reversed in the body; flipping its own normal then makes the result
  // follow the body's side rather than the face's.
  if (orientation == -1) normal = -1 * normal;
  return S_OK;
}

namespace {

// The volume's top and bottom faces around the edge, or the fall-back faces when it has none.
QRVListPtrQRVFace FacesAround(QRVSmBody& volume, QRVEdge* edge, const QRVListPtrQRVCell& fallBack) {
  QRVListPtrQRVFace faces;
  if (edge) volume.GetBoundingSupportFaces(edge, faces);
  if (faces.IsEmpty())
    for (QRVCell* cell : fallBack)
      if (auto* face = dynamic_cast<QRVFace*>(cell)) faces.Append(face);
  return faces;
}

}  // namespace

// The corner face is the first one found around both edges, and its normal at the vertex is the
// result. With no common face the corner stays null and GetShellNormal fails.
HRESULT QRVSmCreateWireIntersection::GetNormalVolume(QRVBody* volume, QRVVertex* vertex, QRVEdge* edge,
                                                     const QRVListPtrQRVCell& edgeFaces, QRVEdge* interEdge,
                                                     const QRVListPtrQRVCell& interEdgeFaces,
                                                     QRVMathVector& normal) const {
  if (!vertex) return E_FAIL;
  QRVSmBody tool(volume, GetSoftwareConfiguration());
  const QRVListPtrQRVFace around = FacesAround(tool, edge, edgeFaces);
  const QRVListPtrQRVFace aroundInter = FacesAround(tool, interEdge, interEdgeFaces);
  QRVFace* corner = nullptr;
  for (QRVFace* face : around)
    if (aroundInter.Locate(face)) {
      corner = face;
      break;
    }
  return GetShellNormal(volume, vertex, corner, normal);
}

// The skin's own orientation decides the sign, so that the skin always moves toward the direction.
HRESULT QRVSmCreateWireIntersection::CreateOffsetBody(QRVBody* body, QRVVertex* vertex, QRVEdge* edge,
                                                      const QRVMathVector& direction, QRVBody*& offset) {
  offset = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVFace* face = nullptr;
        if (const HRESULT code = GetFaceEdge(body, edge, face); FAILED(code)) return code;
        QRVMathVector normal;
        if (const HRESULT code = GetShellNormal(body, vertex, face, normal); FAILED(code)) return code;
        // With a thickness of 2 and a skin normal of (0,0,1), the direction (0,0,1) gives +2 and
        // (0,0,-1) gives -2. A direction square to the normal has a product of 0 and also gives
        // -2.
        const double value = normal * direction > 0 ? _thickness : -_thickness;
        // The offset gets a journal of its own, so its orders stay out of the operator's. Journal
        // and data are declared before the thickening operator, which receives the data's address,
        // and are therefore destroyed after it.
        auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        const QRVTopData local(GetSoftwareConfiguration(), journal.get());
        std::unique_ptr<QRVThick> thick(new QRVThick(&local, body));
        thick->SetDefaultOffsetValue(value);
        thick->Run();
        // The offset body is handed to the caller, who removes it from the factory once it has
        // served.
        offset = thick->GetResult();
        return offset ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

// Builds the opposite skin from faces that already exist, each linked to a face of the inter body,
// so no offset is computed. Faces without a linked one are passed over, and it fails only when
// none is found or no body results.
HRESULT QRVSmCreateWireIntersection::CreateOtherSideInterBody(QRVBody*& body) const {
  body = nullptr;
  if (!_interBody) return E_FAIL;
  QRVListPtrQRVCell linked;
  // Cells of dimension 2 are faces, which is what the static cast below depends on.
  for (QRVCell* cell : _interBody->GetAllCells(2)) {
    QRVFace* other = nullptr;
    if (SUCCEEDED(QRVSmExtractTools::GetLinkedFace(static_cast<QRVFace*>(cell), other)) && other)
      linked.Append(other);
  }
  if (linked.IsEmpty()) return E_FAIL;
  QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), linked, {}, body);
  // The code of CreateBody is not kept: the body, set to null at the start, tells whether it
  // worked.
  return body ? S_OK : E_FAIL;
}
