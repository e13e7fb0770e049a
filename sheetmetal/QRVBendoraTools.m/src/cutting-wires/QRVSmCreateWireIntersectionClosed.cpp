// The closed corner wire: the two skins offset across the thickness meet along it.
#include "QRVError.h"
#include "QRVSmCreateWire.h"

namespace {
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

void QRVSmCreateWireIntersectionClosed::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWireIntersection::WriteInputValues(stream);
}

void QRVSmCreateWireIntersectionClosed::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWireIntersection::ReadInputValues(stream, version);
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateClosedIntersection(QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnBothSupport(QRVBody*& wire, QRVBody*& interWire) {
  wire = interWire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnBodySupport(QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

HRESULT QRVSmCreateWireIntersectionClosed::CreateWireOnInterBody(QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

extern "C" QRV_EXPORT QRVSmCreateWireIntersectionClosed* QRVLoadQRVSmCreateWireIntersectionClosed(
    QRVKBWStream& stream, void*, short version) {
  return QRVSmInternalTopoOperator::Load<QRVSmCreateWireIntersectionClosed>(
      stream, version, closedId, [](QRVGeoFactory* factory, QRVTopData& topData) {
        return new QRVSmCreateWireIntersectionClosed(factory, topData);
      });
}
