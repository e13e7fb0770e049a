// A cut face whose rebuild of the shells the test gives, on a surface body of two shells (a grid of four
// squares of 10 at the origin and a skin 30 x 20 at x = 50) with a free wire, over a plate as the solid.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "../SheetFixture.h"
#include "QRVSmBody.h"
#include "QRVSmCuttingFace.h"
#include "QRVSmExtractTools.h"
#include "QRVSmVertexLyingOnInsideKinds.h"

class CutFaceProbe : public QRVSmCuttingFace {
 public:
  using Rebuild = std::function<HRESULT(CutFaceProbe&, const QRVListPtrQRVDomain&, QRVListPtrQRVDomain&,
                                        QRVListPtrQRVDomain&)>;
  using QRVSmCuttingFace::QRVSmCuttingFace;

  using QRVSmCuttingFace::AddModifForNewEdges;
  using QRVSmCuttingFace::AddModifOrderInJournal;
  using QRVSmCuttingFace::AppendLyingCells;
  using QRVSmCuttingFace::AppendNotLyingVertex;
  using QRVSmCuttingFace::AppendRemoveWires;
  using QRVSmCuttingFace::CheckVertexOnLyingEdges;
  using QRVSmCuttingFace::CreateClosedWireOnShape;
  using QRVSmCuttingFace::CreateClosedWires;
  using QRVSmCuttingFace::CreateCuttingWire;
  using QRVSmCuttingFace::CreateFace;
  using QRVSmCuttingFace::CreateFlatJointWireOnShape;
  using QRVSmCuttingFace::CreateFlatJointWires;
  using QRVSmCuttingFace::CreateOrderForNewWire;
  using QRVSmCuttingFace::CreateWireOnSplitFace;
  using QRVSmCuttingFace::ExplodeShellDomain;
  using QRVSmCuttingFace::ExtractEdgeFromList;
  using QRVSmCuttingFace::FindNewEdges;
  using QRVSmCuttingFace::FindReplaceCells;
  using QRVSmCuttingFace::GetCuttingJournal;
  using QRVSmCuttingFace::GetEdgesDomain;
  using QRVSmCuttingFace::GetEndWireVertex;
  using QRVSmCuttingFace::GetFacesInShell;
  using QRVSmCuttingFace::GetLyingEdgesToSplit;
  using QRVSmCuttingFace::GetNeighbourLyingEdges;
  using QRVSmCuttingFace::GetNewWiresBody;
  using QRVSmCuttingFace::GetStartVertices;
  using QRVSmCuttingFace::IsAssembleShape;
  using QRVSmCuttingFace::IsCellInFace;
  using QRVSmCuttingFace::RemoveDeletedOrderOnCell;
  using QRVSmCuttingFace::ReplaceFaceLoop;
  using QRVSmCuttingFace::SetNewWire;
  using QRVSmCuttingFace::SplitSurface;
  using QRVSmCuttingFace::UpdateList;

  QRVKBWJournalList* Journal() const { return GetJournal(); }
  // The values of the record, with one vertex entry of the type code and nothing after it.
  void WriteInputValuesWithCode(QRVKBWStream& stream, std::int16_t code) {
    QRVSmCuttingCellOperator::WriteInputValues(stream);
    stream.WriteULong(1);
    stream.WriteShort(code);
  }

  Rebuild rebuild;
  // The variant's answer on a vertex on the lying edges, given the images of those on the shell.
  std::function<HRESULT(const QRVListPtrQRVCell&)> allowed;

 protected:
  HRESULT AllowedVertexOnLyingEdges(QRVBody*, QRVEdge*, QRVKBWJournalList*,
                                    const QRVListPtrQRVCell& newLyingEdges) override {
    return allowed ? allowed(newLyingEdges) : S_OK;
  }
  HRESULT CreateNewShells(const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                          QRVListPtrQRVDomain& unchangedShells) override {
    return rebuild ? rebuild(*this, shells, newShells, unchangedShells) : E_FAIL;
  }
};

// The lists a cut face hands out, deleted with the test.
struct Owned {
  Owned(const QRVListPtrQRVSmLyingOnEdge& edges, const QRVListPtrQRVSmVertexLyingOnInside& vertices)
      : edges(edges), vertices(vertices) {}
  ~Owned() {
    for (QRVSmLyingOnEdge* edge : edges) delete edge;
    for (QRVSmVertexLyingOnInside* vertex : vertices) delete vertex;
  }
  QRVListPtrQRVSmLyingOnEdge edges;
  QRVListPtrQRVSmVertexLyingOnInside vertices;
};

class CutFaceBase : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = TypedPlate();
  QRVFace* support = FaceAt(*plate, {50, 25, 0});

  // The plate 100 x 50 x 2 whose bottom (z = 0) and top (z = 2) are typed as the sheet's skins.
  QRVBody* TypedPlate() {
    QRVBody* solid = MakeQualifiedPlate(*factory, 100, 50);
    QRVSmExtractTools::SetFaceType(FaceAt(*solid, {50, 25, 0}), QRVSmBottomFace);
    QRVSmExtractTools::SetFaceType(FaceAt(*solid, {50, 25, 2}), QRVSmTopFace);
    return solid;
  }

  struct Surface {
    QRVBody* body = nullptr;
    QRVDomain* grid = nullptr;
    QRVDomain* skin = nullptr;
    QRVDomain* freeWire = nullptr;
  };

  QRVBody* SkinOver(double x0, double x1, double y0, double y1) {
    const QRVSurLimits limits(x0, x1, y0, y1);
    return Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  }

  Surface TwoShells() {
    QRVSmBody made(configuration.Get());
    made.Append(Grid(2, 2, 10));
    made.Append(SkinOver(50, 80, 0, 20));
    made.Append(Polyline(*factory, {{0, 30, 0}, {10, 30, 0}}));
    Surface surface;
    surface.body = made.GetBody();
    surface.grid = surface.body->GetDomain(1);
    surface.skin = surface.body->GetDomain(2);
    surface.freeWire = surface.body->GetDomain(3);
    return surface;
  }

  // A wire of straight edges from the vertex of the body through the points, added to the body.
  QRVWire* AddWire(QRVBody& body, QRVVertex* from, const std::vector<QRVMathPoint>& through) {
    QRVWire* wire = body.CreateWire();
    for (const QRVMathPoint& to : through) {
      const QRVMathPoint p = from->GetMathPoint();
      QRVEdge* edge = body.CreateEdge();
      edge->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(p, to), {0, p.DistanceTo(to)}), 1);
      edge->SetVertex(QRVEdge::Start, *from, 0);
      QRVVertex* next = body.CreateVertex(to);
      edge->SetVertex(QRVEdge::End, *next, p.DistanceTo(to));
      wire->AddCell(*edge, 1);
      from = next;
    }
    body.AddDomain(*wire);
    return wire;
  }

  // Keeps the first shell; the second is split across at x and its part towards x = 50 replaces it, with
  // the split's orders in the cutting journal.
  CutFaceProbe::Rebuild SplitSecondShellAt(double x) {
    return [this, x](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                     QRVListPtrQRVDomain& unchanged) -> HRESULT {
      unchanged.Append(shells[1]);
      QRVSmBody alone(configuration.Get());
      alone.Append(shells[2]);
      QRVBody* cutter = Polyline(*factory, {{x, -5, 0}, {x, 25, 0}});
      auto local = std::make_unique<QRVKBWJournalList>(configuration.Get());
      QRVTopData splitData(configuration.Get(), local.get());
      QRVBody* split = nullptr;
      const HRESULT code = self.SplitSurface(splitData, alone.GetBody(), cutter,
                                             EdgeBetween(*alone.GetBody(), {50, 0, 0}, {50, 20, 0}), split);
      if (!split) return FAILED(code) ? code : E_FAIL;
      self.GetCuttingJournal()->InsertJournal(local.release());
      for (QRVDomain* domain : split->GetDomains()) newShells.Append(domain);
      return S_OK;
    };
  }

  // Keeps the first shell and makes the second anew, every cell of it a new one.
  CutFaceProbe::Rebuild CopySecondShell() {
    return [this](CutFaceProbe& self, const QRVListPtrQRVDomain& shells, QRVListPtrQRVDomain& newShells,
                  QRVListPtrQRVDomain& unchanged) -> HRESULT {
      unchanged.Append(shells[1]);
      QRVBody* again = SkinOver(50, 80, 0, 20);
      self.AddModifOrderInJournal(self.GetCuttingJournal(), shells[2]->GetCell(1), again->GetAllCells(2));
      newShells.Append(again->GetDomain(1));
      return S_OK;
    };
  }

  double Area(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetArea();
  }
};
