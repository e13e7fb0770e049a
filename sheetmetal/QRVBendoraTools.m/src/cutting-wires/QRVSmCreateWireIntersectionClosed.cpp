// The closed corner wire: the two skins offset across the thickness meet along it.
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVSmCreateWire.h"
#include "QRVVertex.h"

namespace {
// Makes the corner wire by carrying both skins across the sheet, intersecting them, lengthening
// the section and projecting it back onto the skins. CreateClosedIntersection does all but the
// projection, and the three CreateWireOn methods, reached through the base's CreateWire, differ
// only in the skins they project onto. Bodies made on the way belong to the method that made or
// received them and are removed there, so only projected wires go out.
constexpr char closedId[] = "QRVSmCreateWireIntersectionClosed";
}  // namespace

QRVSmCreateWireIntersectionClosed::QRVSmCreateWireIntersectionClosed(QRVGeoFactory* factory,
                                                                     QRVTopData& topData)
    : QRVSmCreateWireIntersection(factory, topData) {
  SetOperatorId(closedId);
}

QRVSmCreateWireIntersectionClosed::QRVSmCreateWireIntersectionClosed(
    QRVGeoFactory* factory, QRVTopData& topData, QRVBody* volume, QRVBody* support, QRVBody* inter,
    QRVVertex* startVertex, QRVEdge* edge, QRVEdge* interEdge, const QRVListPtrQRVCell& supportFaces,
    const QRVListPtrQRVCell& interSupportFaces, const double& thickness)
    : QRVSmCreateWireIntersection(factory, topData, volume, support, inter, startVertex, edge, interEdge,
                                  thickness),
      _supportFaces(supportFaces),
      _interSupportFaces(interSupportFaces) {
  SetOperatorId(closedId);
}

QRVSmCreateWireIntersectionClosed::~QRVSmCreateWireIntersectionClosed() {
  _supportFaces.RemoveAll();
  _interSupportFaces.RemoveAll();
}

// The two face lists follow the base's fields, and ReadInputValues reads them in this same order.
void QRVSmCreateWireIntersectionClosed::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWireIntersection::WriteInputValues(stream);
  Stream(stream, _supportFaces);
  Stream(stream, _interSupportFaces);
}

void QRVSmCreateWireIntersectionClosed::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWireIntersection::ReadInputValues(stream, version);
  UnStream(stream, _supportFaces);
  UnStream(stream, _interSupportFaces);
}

namespace {

double Diagonal(QRVBody* body) { return body->GetBoundingBox().GetDiagonal(); }

// The extremity of the body's wires farthest from the point; the first wins on ties, a wire's start
// before its end.
QRVVertex* FarthestExtremity(QRVBody& wire, const QRVMathPoint& from) {
  QRVVertex* farthest = nullptr;
  // Squared distances suffice for comparing: extremities 3 and 5 away give 9 and 25, and the
  // second wins. As the test is strict and starts from 0, a wire whose ends both lie on the point
  // yields null.
  double best = 0;
  for (QRVDomain* domain : wire.GetDomains()) {
    auto* path = dynamic_cast<QRVWire*>(domain);
    if (!path) continue;
    // Vertices are numbered from 0, one more than the edges: a wire of three edges ends at vertex
    // 3.
    for (QRVVertex* end : {path->GetVertex(0), path->GetVertex(path->GetCellCount())}) {
      if (!end) continue;
      const QRVMathVector away = end->GetMathPoint() - from;
      if (const double squared = away * away; squared > best) best = squared, farthest = end;
    }
  }
  return farthest;
}

}  // namespace

// The two skins moved across the sheet meet where the walls close on each other. The intersection is
// carried on past its far end so that it crosses the whole of both skins.
HRESULT QRVSmCreateWireIntersectionClosed::CreateClosedIntersection(QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  QRVBody* volume = GetVolumeBody();
  if (!factory || !volume) return E_FAIL;

  // Without a corner face both skins move against the zero vector, that is by minus the thickness.
  QRVMathVector normal(0, 0, 0);
  // The returned code is left unread because a failure is no obstacle here: the normal then keeps
  // its zero value.
  GetNormalVolume(volume, GetStartVertex(), GetEdge(), _supportFaces, GetInterEdge(), _interSupportFaces,
                  normal);
  QRVBody *interOffset = nullptr, *supportOffset = nullptr;
  // An inter edge that belongs to the volume means the inter skin is the sheet's own, so its other
  // side is looked up through linked faces instead of being offset.
  HRESULT code = volume->Contains(GetInterEdge()) ? CreateOtherSideInterBody(interOffset)
                                                  : CreateOffsetBody(GetInterBody(), GetStartVertex(),
                                                                     GetInterEdge(), normal, interOffset);
  if (SUCCEEDED(code))
    code = CreateOffsetBody(GetSupport(), GetStartVertex(), GetEdge(), normal, supportOffset);

  QRVBody* section = nullptr;
  if (SUCCEEDED(code)) {
    // Without a journal the intermediate steps record nothing; CreateWire journals the final
    // wires.
    QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
    code = CreateIntersectionWithCreateOrder(interOffset, supportOffset, quiet, section);
    if (section) {
      double length = 1000.0;
      if (GetSupport()) length = Diagonal(GetSupport());
      // The larger diagonal is kept, as no straight run inside a skin's box exceeds it: 300 and
      // 450 give 450. The 1000 counts only without a support, and is then the least length used.
      if (GetInterBody() && Diagonal(GetInterBody()) > length) length = Diagonal(GetInterBody());
      QRVVertex* far =
          GetStartVertex() ? FarthestExtremity(*section, GetStartVertex()->GetMathPoint()) : nullptr;
      code = ExtrapolWire(section, quiet, far, length, wire);
    }
  }
  // Reached on success and failure alike. The lengthened wire is not in this list, since it passes
  // to the caller.
  for (QRVBody* body : {section, interOffset, supportOffset})
    if (body) factory->Remove(body);
  return code;
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) {
  wire = interWire = nullptr;
  QRVBody* closed = nullptr;
  HRESULT code = CreateClosedIntersection(closed);
  if (FAILED(code)) return code;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  code = CreateSmartProjection(closed, GetSupport(), quiet, &wire);
  if (SUCCEEDED(code) && wire) {
    code = CreateSmartProjection(closed, GetInterBody(), quiet, &interWire);
    // Both wires or neither: when the inter skin gets none, the support's wire is removed too, so
    // CreateWire never journals half a pair.
    if (FAILED(code) || !interWire) {
      GetFactory()->Remove(wire);
      wire = interWire = nullptr;
    }
  }
  if (closed) GetFactory()->Remove(closed);
  // The wire decides the outcome; a success code that came without one is turned into E_FAIL.
  return wire ? S_OK : FAILED(code) ? code : E_FAIL;
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnBodySupport(QRVBody*& wire) {
  return ProjectClosedIntersection(GetSupport(), wire);
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnInterBody(QRVBody*& wire) {
  return ProjectClosedIntersection(GetInterBody(), wire);
}

// The single-skin modes share this path and differ only in the skin passed in.
HRESULT QRVSmCreateWireIntersectionClosed::ProjectClosedIntersection(QRVBody* skin, QRVBody*& wire) {
  wire = nullptr;
  QRVBody* closed = nullptr;
  HRESULT code = CreateClosedIntersection(closed);
  if (FAILED(code)) return code;
  QRVTopData quiet(GetSoftwareConfiguration(), nullptr);
  code = CreateSmartProjection(closed, skin, quiet, &wire);
  if (closed) GetFactory()->Remove(closed);
  return wire ? S_OK : FAILED(code) ? code : E_FAIL;
}

// The exported name is QRVLoad followed by the operator's id, and C linkage keeps it unmangled;
// renaming either one alone would break that match.
extern "C" QRV_EXPORT QRVSmCreateWireIntersectionClosed* QRVLoadQRVSmCreateWireIntersectionClosed(
    QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWireIntersectionClosed>(
      stream, version, closedId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCreateWireIntersectionClosed(factory, topData);
      });
}
