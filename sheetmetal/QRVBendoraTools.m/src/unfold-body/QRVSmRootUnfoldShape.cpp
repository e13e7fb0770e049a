// The shape unfold base: the run that splits the shape, lets the subclass unfold its shells, unfolds its
// wires, and registers the result on the bend's map; its record and dumps.
#include "QRVSmRootUnfoldShape.h"

#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVMapTopTools.h"
#include "QRVTopDomains.h"

QRVSmRootUnfoldShape::QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmRootUnfoldShape::QRVSmRootUnfoldShape(QRVGeoFactory* factory, QRVTopData& topData,
                                           QRVIMapTransformation* transformation, QRVBody* shape,
                                           QRVBody* folded, QRVBody* skin,
                                           const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                           QRVFace* supportFace, QRVIMapTransformation* supportTransformation,
                                           const unsigned char& removeSimilarEdges)
    : QRVSmInternalTopoOperator(factory, topData),
      _shape(shape),
      _folded(folded),
      _skin(skin),
      _supportFace(supportFace),
      _supportTransformation(supportTransformation),
      _transformation(transformation),
      _removeSimilarEdges(removeSimilarEdges) {
  _transfoEdges.Append(transfoEdges);
}

QRVSmRootUnfoldShape::~QRVSmRootUnfoldShape() {
  if (_ownsTransfoEdges)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
  _shape = _folded = _skin = nullptr;
  _supportFace = nullptr;
  _transfoEdges.RemoveAll();
  _newEdges.RemoveAll();
  _invertedEdges.RemoveAll();
}

void QRVSmRootUnfoldShape::SetValues(QRVIMapTransformation* transformation, QRVBody* shape, QRVBody* folded,
                                     QRVBody* skin, const QRVListPtrQRVSmRootTransfoEdge& transfoEdges,
                                     QRVFace* supportFace, QRVIMapTransformation* supportTransformation) {
  _transformation = transformation;
  _shape = shape;
  _folded = folded;
  _skin = skin;
  _transfoEdges.Append(transfoEdges);
  _supportFace = supportFace;
  _supportTransformation = supportTransformation;
}

void QRVSmRootUnfoldShape::GetTransfoEdges(QRVListPtrQRVSmRootTransfoEdge& edges) const {
  edges = _transfoEdges;
}

HRESULT QRVSmRootUnfoldShape::GetLyingOnEdgesResult(QRVListPtrQRVSmLyingOnEdge& edges) {
  edges.RemoveAll();
  return QRV_NOT_YET("the lying-on edges of an unfolded shape on its flat skin");
}

int QRVSmRootUnfoldShape::RunOperator() {
  return RunInFrame(
      [&](QRVBody*& result) -> HRESULT {
        _newEdges.RemoveAll();
        _invertedEdges.RemoveAll();
        QRVBody* skinPart = nullptr;
        QRVBody* wirePart = nullptr;
        if (FAILED(DisjointShape(skinPart, wirePart))) return E_FAIL;
        AddGarbageBody(skinPart, "Skiny Body");
        AddGarbageBody(wirePart, "Wire Body");

        QRVBody* unfolded = nullptr;
        UnFoldedShape(skinPart, unfolded);
        if (wirePart) {
          QRVBody* wires = nullptr;
          const HRESULT wireCode = UnFoldedWire(wirePart, wires, 1);
          AddGarbageBody(wires, "Wire Resul Body");
          // A wire step that the library cannot run yet must not pass for one that found nothing: the
          // unfolded shape would lose its wires with success.
          if (wireCode == E_NOTIMPL) return wireCode;
        }
        if (QRVKBWJournalList* journal = GetJournal()) journal->Tass();
        const HRESULT report = ReportShapeTransfo(unfolded);
        if (FAILED(report)) return report;
        result = unfolded;
        return S_OK;
      },
      QRV_HERE);
}

HRESULT QRVSmRootUnfoldShape::DisjointShape(QRVBody*& skinPart, QRVBody*& wirePart) {
  skinPart = wirePart = nullptr;
  if (!_shape || !GetFactory()) return E_FAIL;
  bool shells = false, wires = false;
  for (QRVDomain* domain : _shape->GetDomains()) {
    shells = shells || dynamic_cast<QRVShell*>(domain);
    wires = wires || dynamic_cast<QRVWire*>(domain);
  }
  QRVTopData topData = *GetTopData();
  if (shells) skinPart = QRVCreateTopToolsDuplicateDomains(GetFactory(), &topData, _shape, 2);
  if (wires) wirePart = QRVCreateTopToolsDuplicateDomains(GetFactory(), &topData, _shape, 1);
  return skinPart ? S_OK : E_FAIL;
}

HRESULT QRVSmRootUnfoldShape::UnFoldedWire(QRVBody* wire, QRVBody*& result, const unsigned char&) {
  result = nullptr;
  if (!GetFactory() || !wire) return E_FAIL;
  return QRV_NOT_YET("the unfold of a shape's wires by the maps of their transfo edges");
}

HRESULT QRVSmRootUnfoldShape::ReportShapeTransfo(QRVBody* result) {
  if (!_transformation || !result) return E_FAIL;
  for (QRVCell* face : result->GetAllCells(2)) _transformation->Attach(face);
  return S_OK;
}

void QRVSmRootUnfoldShape::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Shape Body : " << std::endl;
  DumpGeometry(output, _shape, 1);
  output << "Body FD : " << std::endl;
  DumpGeometry(output, _folded, 1);
  output << "Skin  Body : " << std::endl;
  DumpGeometry(output, _skin, 1);
  DumpTransfoEdges(output, _transfoEdges);
  output << "Support Face : " << std::endl;
  DumpGeometry(output, _supportFace, 1);
  if (_supportTransformation)
    output << "Transfo Support : " << _supportTransformation->GetPersistentTag() << std::endl;
  if (_transformation) output << "Transfo  : " << _transformation->GetPersistentTag() << std::endl;
  output << (_removeSimilarEdges ? "RemoveSimilarEdges is TRUE : " : "RemoveSimilarEdges is FALSE : ")
         << std::endl;
}

void QRVSmRootUnfoldShape::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
  QRVListPtrQRVSmLyingOnEdge edges;
  if (SUCCEEDED(GetLyingOnEdgesResult(edges))) DumpLyingOnEdges(output, edges);
  DeleteLyingOnEdgesList(edges);
}

void QRVSmRootUnfoldShape::RequireDefinitionOfInputAndOutputObjects() {
  AddInputBody(_shape);
  AddInputObject(_folded, Referred);
  AddInputObject(_skin, Referred);
  AddTransfoEdgesInputObjects(_transfoEdges);
  if (_supportTransformation) QRVMapTopTools::AddToOperator(*this, _supportTransformation);
  if (_transformation) QRVMapTopTools::AddToOperator(*this, _transformation);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVSmRootUnfoldShape::WriteInputValues(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteInputValues(stream);
  StreamGeometry(stream, _shape);
  StreamGeometry(stream, _folded);
  StreamGeometry(stream, _skin);
  StreamTransfoEdges(stream, _transfoEdges);
  StreamGeometry(stream, _supportFace);
  stream.WriteBoolean(_supportTransformation != nullptr);
  if (_supportTransformation) QRVMapTopTools::Stream(stream, _supportTransformation);
  QRVMapTopTools::Stream(stream, _transformation);
  stream.WriteBoolean(_removeSimilarEdges != 0);
}

void QRVSmRootUnfoldShape::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmInternalTopoOperator::ReadInputValues(stream, version);
  _shape = UnStreamObject<QRVBody>(stream);
  _folded = UnStreamObject<QRVBody>(stream);
  _skin = UnStreamObject<QRVBody>(stream);
  if (IsReplayMode()) {
    SetBodyName(_shape, "ShapeBody");
    QRVKBWDebug::PutColor(_shape, 15, 15, 0);
    SetBodyName(_folded, "BodyFD");
    QRVKBWDebug::PutColor(_folded, 0, 10, 10);
    SetBodyName(_skin, "SkinBody");
    QRVKBWDebug::PutColor(_skin, 0, 0, 10);
  }
  if (_ownsTransfoEdges)
    for (QRVSmRootTransfoEdge* edge : _transfoEdges) delete edge;
  UnStreamTransfoEdges(stream, _transfoEdges);
  _ownsTransfoEdges = true;
  _supportFace = UnStreamObject<QRVFace>(stream);
  const QRVIMapFactory_var maps = CreateMapFactory();
  unsigned char withSupport = 0;
  stream.ReadBoolean(withSupport);
  _supportTransformation = withSupport ? QRVMapTopTools::Unstream(stream, maps) : nullptr;
  _transformation = QRVMapTopTools::Unstream(stream, maps);
  stream.ReadBoolean(_removeSimilarEdges);
}
