// The corner wires of two skins: what they are given, the skin on which each is made and its journal.
#include "QRVError.h"
#include "QRVSmCreateWire.h"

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

HRESULT QRVSmCreateWireIntersection::CreateWire(QRVKBWJournalList*, QRVBody*& wire) {
  wire = nullptr;
  return QRV_NOT_YET("the closed intersection wire");
}

void QRVSmCreateWireIntersection::RequireDefinitionOfInputAndOutputObjects() {
  QRVSmCreateWire::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmCreateWireIntersection::WriteInputValues(QRVKBWStream& stream) {
  QRVSmCreateWire::WriteInputValues(stream);
}

void QRVSmCreateWireIntersection::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmCreateWire::ReadInputValues(stream, version);
}

void QRVSmCreateWireIntersection::Dump(QRVKBWOutput& output) { QRVSmCreateWire::Dump(output); }

void QRVSmCreateWireIntersection::DumpOutput(QRVKBWOutput& output) { QRVSmCreateWire::DumpOutput(output); }

HRESULT QRVSmCreateWireIntersection::GetFaceEdge(QRVBody*, QRVEdge*, QRVFace*& face) const {
  face = nullptr;
  return QRV_NOT_YET("the face of a corner edge");
}

HRESULT QRVSmCreateWireIntersection::GetShellNormal(QRVBody*, QRVVertex*, QRVFace*, QRVMathVector&) const {
  return QRV_NOT_YET("the normal of a skin at a corner");
}

HRESULT QRVSmCreateWireIntersection::GetNormalVolume(QRVBody*, QRVVertex*, QRVEdge*, const QRVListPtrQRVCell&,
                                                     QRVEdge*, const QRVListPtrQRVCell&,
                                                     QRVMathVector&) const {
  return QRV_NOT_YET("the normal of the sheet at a corner");
}

HRESULT QRVSmCreateWireIntersection::CreateOffsetBody(QRVBody*, QRVVertex*, QRVEdge*, const QRVMathVector&,
                                                      QRVBody*& offset) {
  offset = nullptr;
  return QRV_NOT_YET("the offset of a skin across the thickness");
}

HRESULT QRVSmCreateWireIntersection::CreateOtherSideInterBody(QRVBody*& body) const {
  body = nullptr;
  return QRV_NOT_YET("the other side of the inter skin");
}
