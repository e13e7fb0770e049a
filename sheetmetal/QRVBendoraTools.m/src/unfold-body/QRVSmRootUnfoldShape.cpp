// The shape unfold base: the run that splits the shape, lets the subclass unfold its shells, unfolds its
// wires, and registers the result on the bend's map; its record and dumps.
#include "QRVSmRootUnfoldShape.h"

#include <ostream>

#include "QRVKBWDebug.h"
#include "QRVMapOperator.h"
#include "QRVMapTopTools.h"
#include "QRVSmBody.h"
#include "QRVSmTransfoEdge.h"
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

// Each image of a transfo edge's edge lies on that edge's support, on the side of the transfo edge, or the
// other side where the unfolding reversed it.
HRESULT QRVSmRootUnfoldShape::GetLyingOnEdgesResult(QRVListPtrQRVSmLyingOnEdge& edges) {
  edges.RemoveAll();
  QRVKBWJournalList* journal = GetJournal();
  if (!journal) return E_FAIL;
  journal->Tass();
  for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
    if (!transfo || !transfo->GetEdge()) continue;
    QRVListPtrQRVGeometry images;
    journal->FindLasts(transfo->GetEdge(), images, 4);
    if (images.IsEmpty()) journal->FindLasts(transfo->GetEdge(), images, QRVKBWModificationsOnly);
    for (QRVGeometry* image : images) {
      auto* edge = dynamic_cast<QRVEdge*>(image);
      if (!edge || edge == transfo->GetEdge()) continue;
      const int side = _invertedEdges.Contains(edge) ? -transfo->GetSide() : transfo->GetSide();
      edges.Append(new QRVSmLyingOnEdge(edge, transfo->GetSupport(), side, transfo->GetShell()));
    }
  }
  return S_OK;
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

// Each edge of the wire that is a transfo edge's edge goes where that transfo edge's map takes it; the
// wire's domains are mapped one by one and gathered again. A map keeps every sense of its source on this
// host, so no edge comes out inverted.
HRESULT QRVSmRootUnfoldShape::UnFoldedWire(QRVBody* wire, QRVBody*& result,
                                           const unsigned char& checkLyingOn) {
  result = nullptr;
  if (!GetFactory() || !wire) return E_FAIL;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVListPtrQRVCell edges, supports;
        QRVListPtrQRVIMapTransformation maps;
        bool twoVertexEdges = false;
        const QRVListPtrQRVCell wireEdges = wire->GetAllCells(1);
        for (QRVSmRootTransfoEdge* transfo : _transfoEdges) {
          if (!transfo || !wireEdges.Contains(transfo->GetEdge())) continue;
          if (transfo->IsATypeOf(QRVSmTransfoEdge::GetClassName())) {
            edges.Append(transfo->GetEdge());
            supports.Append(transfo->GetSupport());
            maps.Append(transfo->GetTransformation());
          } else {
            twoVertexEdges = true;
          }
        }
        auto local = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
        QRVTopData localData(GetSoftwareConfiguration(), local.get());
        if (!edges.IsEmpty()) {
          QRVBody* mapped = nullptr;
          if (wire->GetDomainCount() < 2) {
            if (const HRESULT code = MapWire(wire, localData, edges, supports, maps, mapped); FAILED(code))
              return code;
          } else {
            QRVSmBody gathered(GetSoftwareConfiguration());
            for (QRVDomain* domain : wire->GetDomains()) {
              QRVBody* single = GetFactory()->CreateBody();
              single->AddDomain(*domain);
              AddGarbageBody(single, "Single Wire Body");
              QRVListPtrQRVCell someEdges, someSupports;
              QRVListPtrQRVIMapTransformation someMaps;
              for (QRVCell* edge : domain->GetCells())
                if (const int at = edges.Locate(edge)) {
                  someEdges.Append(edge);
                  someSupports.Append(supports[at]);
                  someMaps.Append(maps[at]);
                }
              QRVBody* piece = nullptr;
              if (const HRESULT code = MapWire(single, localData, someEdges, someSupports, someMaps, piece);
                  FAILED(code))
                return code;
              gathered.Append(piece);
              AddGarbageBody(piece, "Single Wire Result Body");
            }
            mapped = gathered.GetBody();
          }
          result = mapped;
          if (checkLyingOn) return QRV_NOT_YET("the unfolded wires of a shape laid again on the flat skin");
        }
        if (twoVertexEdges)
          return QRV_NOT_YET("the line edges of transfo edges that move their two vertices");
        if (QRVKBWJournalList* journal = GetJournal()) {
          local->Tass();
          InsertJournal(journal, std::move(local));
        }
        return result ? S_OK : E_FAIL;
      },
      QRV_HERE);
}

HRESULT QRVSmRootUnfoldShape::MapWire(QRVBody* wire, QRVTopData& topData, const QRVListPtrQRVCell& edges,
                                      const QRVListPtrQRVCell& supports,
                                      const QRVListPtrQRVIMapTransformation& maps, QRVBody*& result) {
  result = nullptr;
  if (supports.Size() != edges.Size() || maps.Size() != edges.Size()) return E_FAIL;
  auto cleanJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData cleanData(GetSoftwareConfiguration(), cleanJournal.get());
  QRVBody* cleaned = nullptr;
  if (const HRESULT code = Cleaner(wire, cleanData, &cleaned); FAILED(code) || !cleaned)
    return FAILED(code) ? code : E_FAIL;
  AddGarbageBody(cleaned, "Clean Body");
  auto mapJournal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVTopData mapData(GetSoftwareConfiguration(), mapJournal.get());
  std::unique_ptr<QRVMapOperator> mapper = QRVCreateMapOperator(GetFactory(), &mapData, cleaned);
  if (!mapper) return E_FAIL;
  for (int i = 1; i <= edges.Size(); ++i) {
    QRVCell* image = nullptr;
    FindNewCell(cleanJournal.get(), QRVTypeCode::Edge, edges[i], image);
    if (!image) image = cleaned->Contains(edges[i]) ? edges[i] : nullptr;
    QRVIMapTransformation* map = supports[i] == _supportFace ? _supportTransformation.Get() : maps[i];
    if (map && map->IsKindOf(7)) return QRV_NOT_YET("the unfold of a wire edge by a foreign map");
    if (image && map) mapper->SetObjectTransformation(image, map);
  }
  if (mapper->Run() != 0) return mapper->GetDiagnostic();
  result = mapper->GetResult();
  if (result && topData.GetJournal()) {
    QRVListPtrQRVCell cells;
    QRVListPtrQRVDomain domains;
    QRVSmBody(wire, GetSoftwareConfiguration()).GetCellsForReport(cells, domains);
    for (QRVCell* cell : cells) {
      QRVCell* cleanedCell = nullptr;
      QRVListPtrQRVGeometry lasts;
      cleanJournal->FindLasts(cell, lasts, QRVKBWAllOrders);
      cleanedCell = lasts.IsEmpty() ? cell : dynamic_cast<QRVCell*>(lasts[1]);
      QRVListPtrQRVGeometry images;
      if (cleanedCell) mapJournal->FindLasts(cleanedCell, images, QRVKBWAllOrders);
      QRVListPtrQRVCell made;
      for (QRVGeometry* image : images)
        if (auto* imageCell = dynamic_cast<QRVCell*>(image); imageCell && imageCell != cleanedCell)
          made.Append(imageCell);
      if (made.IsEmpty()) continue;
      QRVListPtrQRVCell old;
      old.Append(cell);
      Report(topData.GetJournal(), QRVKBWJournal::Modification, old, made);
    }
  }
  return result ? S_OK : E_FAIL;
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
  AddInputTransformations(_folded);
  if (_supportTransformation) QRVMapTopTools::AddToOperator(*this, _supportTransformation);
  if (_transformation) QRVMapTopTools::AddToOperator(*this, _transformation);
  AddTransfoEdgesInputObjects(_transfoEdges);
  // The supports that neither body holds are inputs of their own, each once.
  QRVListPtrQRVCell declared;
  for (QRVSmRootTransfoEdge* edge : _transfoEdges) {
    QRVCell* support = edge ? edge->GetSupport() : nullptr;
    if (!support || declared.Contains(support)) continue;
    const bool single = edge->IsATypeOf(QRVSmTransfoEdge::GetClassName());
    if ((_folded && _folded->Contains(support)) && (!single || (_skin && _skin->Contains(support)))) continue;
    declared.Append(support);
    AddInputObject(support, Referred);
  }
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
