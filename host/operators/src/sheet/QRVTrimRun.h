// The trim by thickness as local surgery on the cell graph. Each step is one file:
//
//   QRVTrimClassify.cpp   what each edge of the shape becomes, by its carrier on the solid
//   QRVTrimFences.cpp     near, far and thickness cells of every cut, and the splits they make
//   QRVTrimFlood.cpp      the discarded side, spread from both sides of every fence
//   QRVTrimDisconnect.cpp the sides of the pieces along disconnecting edges
//   QRVTrimNewFaces.cpp   walls and the thickened shells, built on the fences' cells
//   QRVTrimSimplify.cpp   merges on request
//   QRVTrimSew.cpp        lumps of the kept and new faces, checked edge by edge
//   QRVTrimJournal.cpp    the journal, written from the table of replacements
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QRVCellSurgery.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalItem.h"
#include "QRVKBWJournalList.h"
#include "QRVThickShell.h"

class QRVShell;

// What the operator was told, and what it can tell after its run.
struct QRVTrimSettings {
  QRVBody* shape = nullptr;
  QRVBody* solid = nullptr;
  QRVBody* skin = nullptr;
  double offsets[2] = {0, 0};

  struct Splitting {
    QRVEdge* edge;
    QRVShell* shell;
    short side;
  };
  struct Disconnecting {
    QRVEdge* edge;
    QRVShell* shell;
    QRVKBWJournal::Type types[2];  // left, right
    std::unique_ptr<QRVKBWJournalInfo> infos[2];
  };
  struct OffsetFaces {
    QRVFace* face;
    QRVFace* bottom;
    QRVFace* top;
  };
  std::vector<Splitting> splitting;
  std::vector<Disconnecting> disconnecting;
  std::vector<std::pair<QRVShell*, short>> thickening;
  std::vector<OffsetFaces> offsetFaces;
  short simplify = 0;

  struct Mapping {
    QRVFace* face;
    std::vector<QRVFace*> bottoms, tops;
  };
  std::vector<Mapping> mappings;
  std::vector<QRVCell*> trickyCells;
  std::vector<int> trickyCodes;
};

// A cut along one edge of the shape, on one carrier.
struct QRVTrimCut {
  enum Role { Wall, Sewn, Disconnect };
  QRVEdge* shapeEdge;
  QRVCell* carrier;   // a near face, or an edge of the solid
  QRVFace* nearFace;  // the near face under the edge, whose N the cut takes
  QRVDomain* lump;
  short side;  // the side kept, by the shape edge's own direction
  Role role;
  bool border = false;  // the carrier is an edge between a near face and a side face
  int disconnection = -1;
};

// The near, far and thickness cells of a vertex of the shape.
struct QRVTrimVertex {
  QRVCell* carrier = nullptr;   // the lowest cell of the solid it lies on; null inside a face
  QRVFace* nearFace = nullptr;  // whose N carries it across
  QRVVertex* nearVertex = nullptr;
  QRVVertex* farVertex = nullptr;
  QRVCell* farCarrier = nullptr;  // the far edge or vertex of the solid it falls on; null inside a face
  QRVEdge* thickness = nullptr;
  bool fence = false;  // a wall or a sewn shell ends there
  // Coincident carriers of other lumps, with their far cells, for cuts joined across lumps.
  std::vector<std::pair<QRVCell*, QRVCell*>> coincident;
  // On a sharp edge between two near faces, as the inner skin of a bend of radius 0, the vertex has one
  // image for each of them: the other's record shares the near vertex and has its own near face, far
  // vertex and thickness edge. The arc between the two far vertices runs round the outer cylinder.
  QRVTrimVertex* crease = nullptr;
  QRVEdge* arc = nullptr;
  // On a border whose side face is not normal to the sheet, the image of the vertex is off the far skin:
  // the far vertex is where the cut's far curve meets the far face's border, at that parameter, and the
  // thickness edge runs along the wall's intersection with the side face.
  const QRVTrimCut* clippedBy = nullptr;
  double farParam = 0;
};

// Where a face of the result comes from, for the journal.
struct QRVTrimOrigin {
  enum Kind { Piece, Thickened, Wall, ShellSide, Merged, MergedSide };
  Kind kind = Piece;
  QRVFace* solidFace = nullptr;  // the face of the solid it replaces or belongs to
  QRVCell* shapeCell = nullptr;  // the shape's face or edge it comes from
  int info = 0;
  int disconnection = -1;  // the disconnection that decided its side, and that side (0 left, 1 right)
  int disconnectionSide = 0;
  std::vector<QRVGeometry*> parents = {};  // for merges: the shape's face and the solid's faces
};

class QRVTrimRun {
  struct EdgeImages;

 public:
  QRVTrimRun(QRVTrimSettings& settings, QRVGeoFactory& factory, QRVKBWJournalList* journal);
  ~QRVTrimRun();
  QRVBody* Run();

 private:
  // Reading the inputs.
  void ReadSolid();
  void CheckOffsets();
  // Step 1.
  void Classify();
  void ClassifyShellEdges();
  void ClassifyWireEdges();
  void AddCut(QRVEdge& edge, QRVCell& carrier, short side, QRVTrimCut::Role role, QRVShell* shell,
              int disconnection);
  QRVCell* ChooseCarrier(QRVEdge& edge, QRVShell* shell, short side, QRVTrimCut::Role role) const;
  bool OverlapsTheSheet(QRVEdge& edge, QRVCell& carrier) const;
  void JoinCoincidentCuts();
  // Steps 2 to 4.
  void MakeFences();
  QRVTrimVertex& NearOf(QRVVertex& vertex, const QRVTrimCut& cut);
  QRVTrimVertex& CreaseOf(QRVTrimVertex& record, const QRVTrimCut& cut);
  void MakeCreaseArcs();
  void MakeNearEdge(const QRVTrimCut& cut);
  void MakeFarCells(const QRVTrimCut& cut);
  QRVVertex* FarVertexOf(QRVVertex& vertex, const QRVTrimCut& cut);
  // Across an arc of the shape whose far image shrinks to a point, the far vertex already made for the
  // arc's other end at the same place; null when there is none.
  QRVVertex* CollapsedTwin(const QRVVertex& vertex, const QRVMathPoint& image) const;
  // A far edge already made between the two far vertices along the same curve; null when none.
  QRVEdge* SharedFarEdge(const QRVEdge& shapeEdge, const QRVVertex* start, const QRVVertex* end) const;
  QRVCell* FarCellAt(QRVCell& carrier, const QRVMathPoint& image, const QRVVertex* nearVertex);
  // Whether the shape only touches its carrier edge at the vertex, from inside the near face, where the
  // image of the vertex lies beyond the resolution of every far cell.
  bool TouchesOnlyInside(const QRVVertex& vertex, QRVCell& carrier, const QRVTrimCut& cut);
  QRVFace* FarFaceOf(QRVFace& nearFace);
  QRVEdge* FarEdgeAlong(const QRVTrimCut& cut, QRVVertex& start, QRVVertex& end);
  void PlaceFarEdge(EdgeImages& images, QRVFace& nearFace, QRVFace& farFace);
  QRVVertex* FarVertexInside(QRVFace& nearFace, const QRVMathPoint& point, const QRVMathPoint& image);
  bool ImageOfNearBorder(const QRVFace& nearFace, const QRVMathPoint& point,
                         const QRVMathPoint& farPoint) const;
  bool CarriesOnto(const QRVFace& nearFace, const QRVEdge& edge, const QRVMathPoint& point,
                   const QRVMathPoint& farPoint) const;
  bool FarSkinParted(const QRVFace& farFace);
  // Whether the far face meets another face of the far skin along an edge that is no image of the near
  // face's border.
  bool FarSkinPartedFrom(const QRVFace& nearFace, const QRVFace& farFace);
  QRVEdge* ThicknessOf(QRVTrimVertex& vertex);
  void ClipAtFarBorder(QRVTrimVertex& record, const QRVVertex& vertex, const QRVTrimCut& cut);
  QRVSurface& WallOf(const QRVTrimCut& cut);
  void SplitSolidFaces();
  // Step 5.
  void Flood();
  void MarkDisconnections();
  // Step 6.
  void BuildWalls();
  void BuildSectors();
  void BuildShells();
  // The faces of the result in their order: kept pieces, then new faces.
  void CollectKept();
  // Step 8.
  void Simplify();
  void MergeGroups(const std::vector<std::vector<QRVFace*>>& groups, bool skin);
  // Step 7.
  QRVBody* Sew();
  bool AnalysedSound(const QRVDomain& lump) const;
  std::vector<const QRVLoop*> LoopsMadeOrChanged(const QRVFace& face) const;
  // The journal.
  void Report(const QRVBody& result);
  void RecordOffsetMappings();

  // Geometry of the near side.
  QRVMathDirection KeptDirection(const QRVTrimCut& cut, const QRVMathPoint& point) const;
  short SignOf(const QRVFace& solidFace) const;
  bool IsNear(const QRVFace* face) const { return _near.count(face) != 0; }
  QRVDomain* LumpOf(const QRVCell& cell) const;
  // The faces of the solid around a cell, across vertices and edges.
  std::vector<QRVFace*> FacesAround(const QRVCell& cell) const;

  QRVTrimSettings& _settings;
  QRVGeoFactory& _factory;
  QRVKBWJournalList* _journal;
  QRVBody* _result;
  QRVCellSurgery _surgery;
  double _thickness = 0;  // the far offset, along N
  int _nearInfo = 1, _farInfo = 2;

  std::unordered_set<const QRVFace*> _near;
  std::unordered_map<const QRVFace*, QRVDomain*> _lumpOf;
  std::unordered_map<const QRVFace*, short> _shellSignOf;
  std::vector<QRVDomain*> _lumps;

  std::vector<QRVTrimCut> _cuts;
  std::deque<QRVTrimVertex> _vertexStore;
  // The records that NearOf made, by their place in the store, filed under the cell of a grid of the
  // resolution that holds their near vertex: a vertex within the resolution is in one of 27 cells.
  struct GridCell {
    long long x, y, z;
    bool operator==(const GridCell&) const = default;
  };
  struct GridCellHash {
    std::size_t operator()(const GridCell& c) const {
      return std::hash<long long>()(c.x) ^ (std::hash<long long>()(c.y) * 31) ^
             (std::hash<long long>()(c.z) * 1000003);
    }
  };
  std::unordered_map<GridCell, std::vector<std::size_t>, GridCellHash> _nearGrid;
  GridCell GridCellOf(const QRVMathPoint& point) const;
  // Vertices of joined edges: the second edge's vertex, and the first edge's that stands for it.
  std::vector<std::pair<QRVVertex*, QRVVertex*>> _joinedVertices;
  std::map<const QRVVertex*, QRVTrimVertex*> _vertices;
  struct EdgeImages {
    QRVEdge* nearEdge = nullptr;
    QRVEdge* farEdge = nullptr;  // null when the image shrank to a point
    bool collapsed = false;
    bool walled = false;
    QRVSurface* wall = nullptr;  // the wall's surface, once needed
    // The far edge's pieces from the near edge's start, where it crosses edges of the far skin that the
    // near skin lacks; empty when it crosses none.
    std::vector<QRVEdge*> farPieces;
    std::span<QRVEdge* const> FarEdges() const {
      if (!farPieces.empty()) return farPieces;
      return farEdge ? std::span<QRVEdge* const>(&farEdge, 1) : std::span<QRVEdge* const>();
    }
  };
  std::map<const QRVEdge*, EdgeImages> _edges;
  // The shape edges by the ends their far edge was given, to find a far edge between two far vertices.
  std::unordered_map<const QRVVertex*, std::vector<const QRVEdge*>> _farEdgesAt;
  void NoteFarEdge(const QRVEdge& shapeEdge);
  std::unordered_map<const QRVFace*, QRVFace*> _farFaceOf;
  std::unordered_map<const QRVFace*, bool> _farSkinParted;
  std::map<std::pair<const QRVFace*, const QRVFace*>, bool> _farSkinPartedFrom;
  std::unordered_set<const QRVEdge*> _fences;
  std::unordered_set<QRVDomain*> _touchedLumps;

  // After the flood: the pieces of the solid's faces of touched lumps, and those discarded.
  std::vector<QRVSignedFace> _pieces;
  std::unordered_map<const QRVFace*, QRVFace*> _solidFaceOfPiece;
  std::unordered_set<const QRVFace*> _discarded;

  // The new faces, in the order they were made, with the lump they join.
  std::vector<QRVFace*> _newFaces;
  std::vector<std::unique_ptr<QRVThickShell>> _shells;
  std::unordered_map<const QRVFace*, QRVTrimOrigin> _origins;

  // The faces of the result, with their signs and the lump they come from (null for new faces).
  std::vector<QRVSignedFace> _kept;
  std::unordered_map<const QRVFace*, QRVDomain*> _keptLump;
};
