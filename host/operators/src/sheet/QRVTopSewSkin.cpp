// The sewing of a skin: the trim's steps 2, 5 and 7 with the skin's borders as the fences, on faces of
// any kind. The solid's faces are cut along the border edges, which are the skin's own; the side of each
// cut away from the skin's material is flooded; the kept pieces and the skin's faces make the lumps.
#include "sheet/QRVTopSewSkin.h"

#include <cmath>
#include <map>

#include "QRVCellSurgery.h"
#include "QRVGeoFactory.h"
#include "QRVLayDownRun.h"
#include "QRVSheetAssembly.h"
#include "QRVSheetErrors.h"
#include "QRVTopBooleanOperator.h"

struct QRVSewOrders {
  struct Order {
    QRVKBWJournal::Type type;
    QRVGeometry* from;
    QRVGeometry* to;
  };
  std::vector<Order> orders;

  void Write(QRVKBWJournalList& journal) const {
    for (const Order& order : orders) switch (order.type) {
        case QRVKBWJournal::Deletion:
          journal.ReportDeletion(order.from);
          break;
        case QRVKBWJournal::Keep:
          journal.ReportKeeping(order.from);
          break;
        default:
          journal.Report(order.type, order.from, order.to);
      }
  }
};

namespace {
// A piece of the solid whose direction from the border is normal to the material within this cosine runs
// on with the skin.
constexpr double kOnTheSkin = 1e-6;

struct Border {
  QRVEdge* edge;
  QRVFace* skinFace;
  short skinSign;  // of the skin face in its shell
  QRVFace* carrier = nullptr;
  QRVEdge* along = nullptr;  // the solid's edge that the border runs along, instead of a face
  QRVEdge* fence = nullptr;  // the edge of the result on which the border lies
};

class SewRun {
 public:
  SewRun(QRVGeoFactory& factory, QRVBody& solid, QRVBody& skin, int orientation)
      : _factory(factory),
        _solid(solid),
        _skin(skin),
        _orientation(orientation < 0    ? -1
                     : orientation == 1 ? 1
                                        : -1),
        _result(factory.CreateBody()),
        _surgery(*_result) {}

  QRVBody* Run(QRVSewOrders& orders) {
    ReadSolid();
    ReadSkin();
    MatchVertices();
    for (Border& border : _borders) Carry(border);
    for (Border& border : _borders) FenceAlong(border);
    std::vector<QRVSignedFace> pieces;
    std::map<const QRVFace*, QRVFace*> solidFaceOf;
    for (QRVDomain* lump : QRVLumpsOf(_solid)) {
      if (!_touched.count(lump)) continue;
      for (const auto [face, sign] : QRVFacesOfLump(*lump))
        for (QRVFace* piece : _surgery.Pieces(*face)) {
          pieces.push_back({piece, sign});
          solidFaceOf[piece] = face;
        }
    }
    const std::unordered_set<const QRVFace*> discarded = Flood(pieces);

    std::vector<QRVSignedFace> faces;
    std::vector<QRVDomain*> origin;
    std::map<const QRVFace*, bool> kept;
    for (const QRVSignedFace& piece : pieces) {
      QRVFace* solidFace = solidFaceOf.at(piece.face);
      kept.emplace(solidFace, false);
      if (discarded.count(piece.face)) continue;
      kept[solidFace] = true;
      faces.push_back(piece);
      origin.push_back(_lumpOf.at(solidFace));
      if (piece.face != solidFace)
        orders.orders.push_back({QRVKBWJournal::Modification, solidFace, piece.face});
    }
    for (const auto& [solidFace, any] : kept)
      if (!any) orders.orders.push_back({QRVKBWJournal::Deletion, const_cast<QRVFace*>(solidFace), nullptr});
    for (const auto [face, sign] : _skinFaces) {
      QRVFace* used = Rebuilt(*face);
      faces.push_back({used, static_cast<short>(sign * _orientation)});
      origin.push_back(nullptr);
      if (used == face)
        orders.orders.push_back({QRVKBWJournal::Keep, face, face});
      else
        orders.orders.push_back({QRVKBWJournal::Modification, face, used});
    }
    QRVCheckClosed(faces);
    QRVAssembleLumps(*_result, _solid, _touched, faces, origin);
    return _result;
  }

 private:
  void ReadSolid() {
    for (QRVDomain* lump : QRVLumpsOf(_solid))
      for (const auto [face, sign] : QRVFacesOfLump(*lump)) _lumpOf[face] = lump;
  }

  // The border of each shell: the edges its faces run through once.
  void ReadSkin() {
    for (QRVDomain* domain : _skin.GetDomains()) {
      auto* shell = dynamic_cast<QRVShell*>(domain);
      if (!shell) continue;
      std::map<const QRVEdge*, int> uses;
      for (int position = 1; position <= shell->GetCellCount(); ++position) {
        short sign;
        auto* face = static_cast<QRVFace*>(shell->GetCell(position, &sign));
        _skinFaces.push_back({face, sign});
        for (QRVLoop* loop : face->GetLoops())
          for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) ++uses[half.edge];
      }
      for (int position = 1; position <= shell->GetCellCount(); ++position) {
        short sign;
        auto* face = static_cast<QRVFace*>(shell->GetCell(position, &sign));
        for (QRVLoop* loop : face->GetLoops())
          for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop))
            if (uses[half.edge] == 1) _borders.push_back({half.edge, face, sign});
      }
    }
  }

  // The carriers of a cell on the solid: its links, or where lay-down finds it.
  std::vector<QRVCell*> CarriersOf(QRVCell& cell) {
    QRVList<QRVCell*> linked = cell.GetCarriers(&_solid);
    if (!linked.IsEmpty()) return {linked.begin(), linked.end()};
    QRVBody* alone = _factory.CreateBody();
    QRVDomain* holder = alone->CreateDomain(cell.GetDimension());
    holder->AddCell(cell);
    alone->AddDomain(*holder);
    // The solid stays as it is while the skin is sewn: what lay-down reads of it is read once.
    const double resolution = _factory.GetTolerance().GetResolution();
    if (!_solidRead) _solidRead = QRVLayDownRun::Read(_solid, {}, resolution);
    QRVLayDownRun layDown(_factory, _solidRead, resolution, 2, nullptr);
    QRVBody* laid = layDown.Run(*alone);
    if (!laid || !layDown.WhollyLaid()) return {};
    const QRVList<QRVCell*> cells = laid->GetAllCells(cell.GetDimension());
    if (cells.Size() != 1) return {};
    const QRVList<QRVCell*> carriers = cells[1]->GetCarriers(&_solid);
    return {carriers.begin(), carriers.end()};
  }

  // A vertex of the skin that lies on a vertex of the solid is that vertex in the result; the skin's
  // edges that end there are made again on their own curves, ending at the solid's vertex.
  void MatchVertices() {
    for (const Border& border : _borders)
      for (QRVVertex* vertex :
           {border.edge->GetVertex(QRVEdge::Start), border.edge->GetVertex(QRVEdge::End)}) {
        if (_sameVertex.count(vertex)) continue;
        QRVVertex* same = nullptr;
        for (QRVCell* carrier : CarriersOf(*vertex))
          if (carrier->GetDimension() == 0) same = static_cast<QRVVertex*>(carrier);
        _sameVertex[vertex] = same;
      }
  }
  QRVVertex& VertexOf(QRVVertex& vertex) const {
    const auto found = _sameVertex.find(&vertex);
    return found != _sameVertex.end() && found->second ? *found->second : vertex;
  }
  // The skin's edge as the result holds it.
  QRVEdge& EdgeOf(QRVEdge& edge) {
    if (const auto known = _rebuiltEdges.find(&edge); known != _rebuiltEdges.end()) return *known->second;
    QRVVertex &start = *edge.GetVertex(QRVEdge::Start), &end = *edge.GetVertex(QRVEdge::End);
    QRVEdge* made = &edge;
    if (&VertexOf(start) != &start || &VertexOf(end) != &end)
      made = QRVNewEdge(*_result, *edge.GetEdgeCurve(), edge.GetSign(), VertexOf(start),
                        edge.GetParam(QRVEdge::Start), VertexOf(end), edge.GetParam(QRVEdge::End));
    return *(_rebuiltEdges[&edge] = made);
  }

  // The border edge cuts the face it lies on, or runs along an edge of the solid; its vertices split the
  // solid's edges they lie on.
  void Carry(Border& border) {
    for (QRVCell* carrier : CarriersOf(*border.edge)) {
      if (carrier->GetDimension() == 2) border.carrier = static_cast<QRVFace*>(carrier);
      if (carrier->GetDimension() == 1 && !border.along) border.along = static_cast<QRVEdge*>(carrier);
    }
    if (border.carrier) {
      border.along = nullptr;
      border.fence = &EdgeOf(*border.edge);
      _surgery.AddInteriorEdge(*border.carrier, *border.fence);
      _touched.insert(_lumpOf.at(border.carrier));
      _fences.insert(border.fence);
    } else if (border.along) {
      for (const QRVCellAbove& above : border.along->GetCellsAbove(&_solid))
        _touched.insert(_lumpOf.at(static_cast<QRVFace*>(above.cell)));
    } else {
      QRV_SHEET_FAIL(QRVSheetKey::SewBorderOff, border.edge);
    }
    for (int side : {QRVEdge::Start, QRVEdge::End}) {
      QRVVertex& vertex = *border.edge->GetVertex(side);
      if (&VertexOf(vertex) != &vertex) continue;
      for (QRVCell* carrier : CarriersOf(vertex))
        if (carrier->GetDimension() == 1) _surgery.SplitEdge(static_cast<QRVEdge&>(*carrier), vertex);
    }
  }

  // A border along an edge of the solid lies on the piece of that edge between its ends, once every split
  // is known.
  void FenceAlong(Border& border) {
    if (!border.along) return;
    QRVVertex &start = VertexOf(*border.edge->GetVertex(QRVEdge::Start)),
              &end = VertexOf(*border.edge->GetVertex(QRVEdge::End));
    border.fence = _surgery.PieceBetween(*border.along, start, end);
    if (!border.fence) QRV_SHEET_FAIL(QRVSheetKey::SewBorderOff, border.edge);
    _fences.insert(border.fence);
    _alongPieces[border.edge] = border.fence;
  }

  // The skin's face as the result holds it: itself, or a new face on its surface whose loops run through
  // the solid's cells where the skin's coincide with them.
  QRVFace* Rebuilt(QRVFace& face) {
    bool changed = false;
    std::vector<QRVHalfEdgeLoop> loops;
    for (QRVLoop* loop : face.GetLoops()) {
      QRVHalfEdgeLoop& halves = loops.emplace_back();
      for (const QRVHalfEdge& half : QRVHalfEdgesOf(*loop)) {
        if (const auto along = _alongPieces.find(half.edge); along != _alongPieces.end()) {
          // The piece runs with the skin's edge when it starts where that edge starts.
          const bool with =
              along->second->GetVertex(QRVEdge::Start) == &VertexOf(*half.edge->GetVertex(QRVEdge::Start));
          halves.push_back({along->second, static_cast<short>(with ? half.sign : -half.sign)});
          changed = true;
          continue;
        }
        QRVEdge& edge = EdgeOf(*half.edge);
        changed = changed || &edge != half.edge;
        halves.push_back({&edge, half.sign});
      }
    }
    return changed ? QRVNewFace(*_result, *face.GetSurface(), face.GetSign(), loops) : &face;
  }

  // The material lies where the skin's N points: each border keeps the piece on that side. A piece that
  // runs on with the skin's face, as under a strip that lies on it, is the one the skin replaces.
  std::unordered_set<const QRVFace*> Flood(const std::vector<QRVSignedFace>& pieces) {
    const QRVEdgeUses uses(pieces);
    std::vector<QRVFloodSeed> seeds;
    std::unordered_map<const QRVFace*, QRVCell*> kept;
    for (const Border& border : _borders) {
      const QRVMathVector material =
          _orientation * QRVOrientedNormal(*border.skinFace, border.skinSign, QRVMidPoint(*border.edge));
      const QRVMathDirection skinward =
          QRVInwards(*border.skinFace, QRVHalfEdgeIn(*border.skinFace, *border.edge));
      for (const QRVEdgeUses::Use& use : uses.Of(border.fence)) {
        const QRVMathDirection inwards = QRVInwards(*use.face, {border.fence, use.loopSign});
        const bool onTheSkin = std::abs(inwards * material) <= kOnTheSkin;
        const bool keep = onTheSkin ? inwards * skinward < 0 : inwards * material > 0;
        keep ? (void)kept.emplace(use.face, border.edge) : seeds.push_back({use.face, border.edge});
      }
    }
    return QRVFlood(uses, _fences, seeds, kept);
  }

  QRVGeoFactory& _factory;
  QRVBody& _solid;
  std::shared_ptr<const QRVLayDownSupport> _solidRead;
  QRVBody& _skin;
  short _orientation;
  QRVBody* _result;
  QRVCellSurgery _surgery;
  std::map<const QRVFace*, QRVDomain*> _lumpOf;
  std::vector<QRVSignedFace> _skinFaces;
  std::vector<Border> _borders;
  std::unordered_set<QRVDomain*> _touched;
  std::unordered_set<const QRVEdge*> _fences;
  std::map<const QRVVertex*, QRVVertex*> _sameVertex;
  std::map<const QRVEdge*, QRVEdge*> _rebuiltEdges;
  std::map<const QRVEdge*, QRVEdge*> _alongPieces;
};
}  // namespace

QRVTopSewSkin::QRVTopSewSkin(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid, QRVBody* skin)
    : QRVTopOperator(factory, topData),
      _solid(solid),
      _skin(skin),
      _orders(std::make_unique<QRVSewOrders>()) {
  AddInputBody(solid);
  AddInputObject(skin, Referred);
}

QRVTopSewSkin::~QRVTopSewSkin() = default;

int QRVTopSewSkin::RunOperator() {
  SetResult(nullptr);
  _orders->orders.clear();
  if (!_solid || !_skin || !GetFactory()) return 0;
  QRVBody* result = SewRun(*GetFactory(), *_solid, *_skin, _orientation).Run(*_orders);
  result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
  SetResult(result);
  return 0;
}

QRVBody* QRVTopSewSkin::GetResult(QRVKBWJournalList* journal) {
  if (journal) _orders->Write(*journal);
  return GetResult();
}

QRVTopSewSkin* QRVCreateSewSkin(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid,
                                QRVBody* skin) {
  if (!factory || !solid || !skin) return nullptr;
  return new QRVTopSewSkin(factory, topData, solid, skin);
}

QRVDynTrimSew::QRVDynTrimSew(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid)
    : QRVTopOperator(factory, topData), _solid(solid) {
  AddInputBody(solid);
}

void QRVDynTrimSew::SetSewData(const QRVListPtrQRVFace&, QRVBody* solid, QRVShell*, QRVBody* skin,
                               QRVShell* skinShell, int orientation) {
  if (solid) _solid = solid;
  _skin = skin;
  _skinShell = skinShell;
  _orientation = orientation;
}

// The part of the shell inside the solid is sewn; a border of that part that lies on no face of the
// solid shows the shell ending inside the material.
int QRVDynTrimSew::RunOperator() {
  SetResult(nullptr);
  if (!_solid || !_skin || !GetFactory()) return 0;
  QRVBody* shell = _skin;
  if (_skinShell) {
    shell = GetFactory()->CreateBody();
    shell->AddDomain(*_skinShell);
  }
  QRVTopData local(GetSoftwareConfiguration(), GetJournal());
  QRVBody* inside = QRVTopBooleanOperator(GetFactory(), &local).RelimitBody(_solid, shell, 1);
  if (!inside) return 0;
  QRVTopSewSkin sew(GetFactory(), &local, _solid, inside);
  sew.SetGlobalOrientation(_orientation);
  try {
    sew.Run();
  } catch (const QRVException& failure) {
    const char* key = failure.Error() ? failure.Error()->GetMsgKey() : "";
    if (std::string(key) == QRVSheetKey::SewBorderOff) QRV_SHEET_FAIL(QRVSheetKey::SewEndsInside, inside);
    throw;
  }
  SetResult(sew.GetResult(GetJournal()));
  return 0;
}

QRVDynTrimSew* QRVCreateDynTrimSew(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* solid) {
  if (!factory || !solid) return nullptr;
  return new QRVDynTrimSew(factory, topData, solid);
}
