// Sheets for the tests of the sheet-body tools: a plate made as a host command would make one, by
// extruding a rectangular skin, the reading back of a saved factory, the qualified plate that the cutting
// operators work on, and what the cutting-wire operator resolves.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "QRVBody.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathBox.h"
#include "QRVSmCuttingWireOperator.h"
#include "QRVSmErrorData.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVSurface.h"
#include "QRVTopMakers.h"
#include "QRVTopMeasures.h"
#include "QRVTopPrism.h"
#include "QRVVertex.h"
#include "SheetFixtures.h"

class SheetTest : public ::testing::Test {
 protected:
  QRVGeoFactory_var factory = QRVMake<QRVGeoFactory>();
  QRVTopData quiet{nullptr, nullptr};

  template <class Operator>
  static QRVBody* Run(Operator* made) {
    std::unique_ptr<Operator> op(made);
    EXPECT_EQ(op->Run(), 0);
    return op->GetResult();
  }

  // The skin 0 <= x <= length, 0 <= y <= width on z = 0, with the oriented normal +z.
  QRVBody* Skin(double length, double width) {
    const QRVSurLimits limits(0, length, 0, width);
    return Run(QRVCreateTopSkin(factory.Get(), &quiet, factory->CreatePlane(QRVMathPlane()), &limits));
  }
  // That skin extruded by the thickness along +z: its bottom face is z = 0 and its top face z = t.
  QRVBody* Plate(double length, double width, double thickness) {
    return Run(QRVCreateTopPrism(factory.Get(), &quiet, Skin(length, width), {0, 0, 1}, 0, thickness));
  }
  // The vertex of the body within the distance of the point, or null.
  static QRVVertex* VertexAt(const QRVBody& body, const QRVMathPoint& point, double within = 1e-9) {
    for (QRVCell* vertex : body.GetAllCells(0))
      if (static_cast<QRVVertex*>(vertex)->GetMathPoint().DistanceTo(point) < within)
        return static_cast<QRVVertex*>(vertex);
    return nullptr;
  }
  static std::vector<QRVWire*> WiresOf(const QRVBody& body) {
    std::vector<QRVWire*> wires;
    for (QRVDomain* domain : body.GetDomains())
      if (auto* wire = dynamic_cast<QRVWire*>(domain)) wires.push_back(wire);
    return wires;
  }
  // A body of one vertex at the point, made directly.
  QRVBody_var Point(const QRVMathPoint& at) {
    QRVBody* body = factory->CreateBody();
    QRVDomain* domain = body->CreateDomain(0);
    domain->AddCell(*body->CreateVertex(at));
    body->AddDomain(*domain);
    return body;
  }
  // The length of the body's edges.
  double Length(QRVBody* body) {
    const std::unique_ptr<QRVDynMassProperties3D> mass(
        QRVDynCreateMassProperties3D(factory.Get(), &quiet, body));
    mass->Run();
    return mass->GetLength();
  }

  // A skin of columns x rows squares of the size on z = 0, sharing their edges and vertices, each with
  // the oriented normal +z, as one shell.
  QRVBody* Grid(int columns, int rows, double size) {
    auto breaks = [size](int count) {
      std::vector<double> at;
      for (int i = 0; i <= count; ++i) at.push_back(i * size);
      return at;
    };
    return Panels(breaks(columns), breaks(rows));
  }

  // A skin on z = 0 of the panels between the x and y breaks, sharing edges and vertices, each with the
  // oriented normal +z, as one shell. Edges run towards greater (x, y).
  QRVBody* Panels(const std::vector<double>& xs, const std::vector<double>& ys) {
    QRVBody* body = factory->CreateBody();
    AddPanels(*body, xs, ys);
    return body;
  }
  // The same panels as a shell of their own in the body, with cells of their own.
  void AddPanels(QRVBody& target, const std::vector<double>& xs, const std::vector<double>& ys) {
    QRVBody* body = &target;
    std::map<std::pair<int, int>, QRVVertex*> corners;
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (std::size_t j = 0; j < ys.size(); ++j) corners[{i, j}] = body->CreateVertex({xs[i], ys[j], 0});
    std::map<std::pair<QRVVertex*, QRVVertex*>, QRVEdge*> edges;
    auto edge = [&](QRVVertex* from, QRVVertex* to) -> std::pair<QRVEdge*, short> {
      const QRVMathPoint a = from->GetMathPoint(), b = to->GetMathPoint();
      const bool forward = std::pair{a.GetX(), a.GetY()} < std::pair{b.GetX(), b.GetY()};
      QRVVertex *start = forward ? from : to, *end = forward ? to : from;
      QRVEdge*& made = edges[{start, end}];
      if (!made) {
        const QRVMathPoint p = start->GetMathPoint(), q = end->GetMathPoint();
        made = body->CreateEdge();
        made->SetEdgeCurve(*factory->CreateEdgeCurve(*factory->CreateLine(p, q), {0, p.DistanceTo(q)}), 1);
        made->SetVertex(QRVEdge::Start, *start, 0);
        made->SetVertex(QRVEdge::End, *end, p.DistanceTo(q));
      }
      return {made, static_cast<short>(forward ? 1 : -1)};
    };
    QRVShell* shell = body->CreateShell();
    for (int i = 0; i + 1 < static_cast<int>(xs.size()); ++i)
      for (int j = 0; j + 1 < static_cast<int>(ys.size()); ++j) {
        QRVVertex* round[] = {corners[{i, j}], corners[{i + 1, j}], corners[{i + 1, j + 1}],
                              corners[{i, j + 1}]};
        QRVLoop* loop = body->CreateLoop();
        for (int k = 0; k < 4; ++k) {
          const auto [side, sign] = edge(round[k], round[(k + 1) % 4]);
          loop->AddCell(*side, sign);
        }
        QRVFace* face = body->CreateFace();
        face->SetSurface(*factory->CreatePlane(QRVMathPlane(round[0]->GetMathPoint(), QRVMathK)), 1);
        face->AddLoop(*loop);
        shell->AddCell(*face, 1);
      }
    body->AddDomain(*shell);
  }

  // The face of the body whose box is nearest the point.
  static QRVFace* FaceAt(const QRVBody& body, const QRVMathPoint& point) {
    QRVFace* nearest = nullptr;
    double best = QRVMathInfinite;
    for (QRVCell* cell : body.GetAllCells(2)) {
      const double distance = cell->GetBoundingBox().DistanceTo(QRVMathBox(point, point));
      if (distance < best) best = distance, nearest = static_cast<QRVFace*>(cell);
    }
    return nearest;
  }

  // The factory saved and read back into a new one.
  QRVGeoFactory_var Reloaded() const {
    QRVKBWStream stream;
    EXPECT_EQ(factory->Save(stream), S_OK);
    QRVGeoFactory_var loaded = QRVMake<QRVGeoFactory>();
    QRVKBWStream reader(stream.GetBytes());
    EXPECT_EQ(loaded->Load(reader), S_OK);
    return loaded;
  }
  // The object of the same tag in another factory.
  template <class T>
  static T* Same(const QRVGeoFactory_var& other, const QRVGeometry* object) {
    return dynamic_cast<T*>(other->FindObjectFromTag(object->GetPersistentTag()));
  }
};

// Operators that write to a journal of their own, under a configuration of their own, on the plate
// 100 x 50 x 2 whose bottom and top faces carry their qualities.
class QualifiedPlateTest : public SheetTest {
 protected:
  QRVSoftwareConfiguration_var configuration = QRVMake<QRVSoftwareConfiguration>();
  QRVKBWJournalList journal{configuration.Get()};
  QRVTopData topData{configuration.Get(), &journal};
  QRVBody* plate = MakeQualifiedPlate(*factory, 100, 50);
  QRVFace* bottom = FaceAt(*plate, {50, 25, 0});
};

// What the cutting-wire operator resolves: its status and body, and the cutting edges and warnings it
// hands over, owned here.
struct CuttingOutcome {
  HRESULT status;
  QRVBody_var body;
  std::vector<std::unique_ptr<QRVSmCuttingEdge>> edges;
  std::vector<std::unique_ptr<QRVSmErrorData>> warnings;
};

inline CuttingOutcome Resolved(QRVSmCuttingWireOperator& op) {
  CuttingOutcome outcome;
  QRVListPtrQRVSmCuttingEdge edges;
  outcome.status = op.Resolve(outcome.body, edges);
  for (QRVSmCuttingEdge* edge : edges) outcome.edges.emplace_back(edge);
  QRVListPtrQRVSmErrorData warnings;
  op.GetWarning(warnings);
  for (QRVSmErrorData* warning : warnings) outcome.warnings.emplace_back(warning);
  return outcome;
}

// A run that failed hands over no body, no edge and no warning, and its error is the last one, of the key.
inline void ExpectFailedSaying(const CuttingOutcome& outcome, const char* key) {
  ASSERT_TRUE(FAILED(outcome.status));
  EXPECT_FALSE(outcome.body);
  EXPECT_TRUE(outcome.edges.empty());
  EXPECT_TRUE(outcome.warnings.empty());
  const QRVError_var error = QRVError::QRVGetLastError(outcome.status);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->GetMsgKey(), key);
}
