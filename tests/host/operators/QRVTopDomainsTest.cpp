/*
 * Checks how loose cells are gathered into domains, and how a border, a tangent chain or a second
 * set of domains is drawn from a body. Several tests list the cells out of order and then look at
 * the number of domains, the order of the cells in them and their signs. Cells are compared by
 * pointer, since the results share the cells of their inputs. Positions in lists and domains count
 * from 1, but the vertices of a wire count from 0.
 */
#include <memory>

#include "OperatorFixtures.h"
#include "QRVDomain.h"
#include "QRVError.h"
#include "QRVTopDomains.h"
#include "QRVVolume.h"

using Domains = OperatorTest;

namespace {
// Each edge of the wire starts where the one before ends.
void ExpectChained(const QRVWire& wire) {
  // Starts at the second edge, so a wire of one edge passes without a check. The step from the
  // last edge back to the first is not looked at; closed wires are tested with IsClosed.
  for (int position = 2; position <= wire.GetCellCount(); ++position) {
    short before, after;
    QRVEdge* a = wire.GetEdge(position - 1, &before);
    QRVEdge* b = wire.GetEdge(position, &after);
    // An edge with a negative sign is run backwards, so it leaves at its Start and is entered at
    // its End. The vertices must be the same object, not merely at the same place.
    EXPECT_EQ(a->GetVertex(before > 0 ? QRVEdge::End : QRVEdge::Start),
              b->GetVertex(after > 0 ? QRVEdge::Start : QRVEdge::End));
  }
}
double Length(const QRVDomain& wire) {
  double length = 0;
  for (QRVCell* edge : wire.GetCells()) length += static_cast<QRVEdge*>(edge)->GetLength();
  return length;
}
}  // namespace

TEST_F(Domains, ThePlatesFacesFormOneShellOrientedByTheFirstListedFace) {
  QRVBody* plate = Plate();
  QRVShell* own = static_cast<QRVVolume*>(plate->GetAllCells(3)[1])->GetShells()[1];
  QRVListPtrQRVCell faces;
  // Listed backwards, so that the first listed face is not simply the first face of the plate's
  // own shell.
  for (int position = own->GetCellCount(); position >= 1; --position) faces.Append(own->GetCell(position));
  for (const short first : {1, -1}) {
    QRVBody* body = factory->CreateBody();
    QRVListPtrQRVDomain made;
    // One sign for the whole list: the faces after the first have none given and must get theirs
    // from their neighbours.
    const QRVList<short> signs{first};
    ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), body, faces, &signs, &made, &data), S_OK);
    ASSERT_EQ(made.Size(), 1);
    // The new domain is both added to the body and handed back in the list.
    EXPECT_EQ(body->GetDomain(1), made[1]);
    EXPECT_EQ(made[1]->GetCell(1), faces[1]);
    short given, mine;
    own->Locate(faces[1], &given);
    for (QRVCell* face : faces) {
      short expected, actual;
      own->Locate(face, &expected);
      made[1]->Locate(face, &actual);
      // The product expected * given is 1 when a face has the same sign as the first listed face
      // in the plate's shell, and -1 when it differs. With expected 1, given -1 and first 1 the
      // new sign must be -1. This compares the orientations without fixing what the plate's own
      // signs are.
      EXPECT_EQ(actual, expected * given * first);
    }
    made[1]->Locate(faces[1], &mine);
    EXPECT_EQ(mine, first);
    EXPECT_TRUE(static_cast<QRVShell*>(made[1])->IsClosed());
  }
  // Gathering cells into domains writes nothing to the journal, although the calls are given data.
  EXPECT_EQ(journal.GetEntryCount(), 0);
}

// The signs spread outwards from the first face given a sign, wherever it stands in the list: across
// the plate from its third listed face, and from its last.
TEST_F(Domains, TheShellIsOrientedByTheFirstFaceGivenASign) {
  QRVBody* plate = Plate();
  QRVShell* own = static_cast<QRVVolume*>(plate->GetAllCells(3)[1])->GetShells()[1];
  QRVListPtrQRVCell faces;
  for (int position = 1; position <= own->GetCellCount(); ++position) faces.Append(own->GetCell(position));
  for (const int reference : {3, faces.Size()})
    for (const short first : {1, -1}) {
      QRVList<short> signs;
      // A 0 stands for no sign given. With reference 3 and first -1 the list begins 0, 0, -1 and
      // goes on with zeros.
      for (int position = 1; position <= faces.Size(); ++position)
        signs.Append(position == reference ? first : 0);
      QRVBody* body = factory->CreateBody();
      QRVListPtrQRVDomain made;
      ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), body, faces, &signs, &made, &data), S_OK);
      ASSERT_EQ(made.Size(), 1);
      short given;
      // The reference face takes the place that the first listed face has in the test before, so
      // the same product of signs applies.
      own->Locate(faces[reference], &given);
      for (QRVCell* face : faces) {
        short expected, actual;
        own->Locate(face, &expected);
        made[1]->Locate(face, &actual);
        EXPECT_EQ(actual, expected * given * first) << "from face " << reference;
      }
      EXPECT_TRUE(static_cast<QRVShell*>(made[1])->IsClosed());
    }
}

TEST_F(Domains, MixedCellsGiveDomainsInTheOrderOfTheirFirstCells) {
  QRVBody* sheet = Sheet();
  QRVBody* line = Polyline({{0, -10, 0}, {10, -10, 0}, {20, -10, 0}});
  QRVBody* point = Point({5, 5, 5});
  // The two edges of the line are listed first and last, with a vertex and a face between them.
  // They must still end up in one wire, and that wire comes first because its earliest cell is
  // first in the list.
  QRVListPtrQRVCell cells{line->GetAllCells(1)[2], point->GetAllCells(0)[1], sheet->GetAllCells(2)[1],
                          line->GetAllCells(1)[1]};
  QRVBody* body = factory->CreateBody();
  // Both the signs and the list of made domains may be null; the domains are then read from the
  // body.
  ASSERT_EQ(QRVCreateTopCreateDomains(factory.Get(), body, cells, nullptr, nullptr, &data), S_OK);
  ASSERT_EQ(body->GetDomainCount(), 3);
  EXPECT_EQ(body->GetDomain(1)->GetDimension(), 1);
  EXPECT_EQ(body->GetDomain(2)->GetDimension(), 0);
  EXPECT_EQ(body->GetDomain(3)->GetDimension(), 2);
  auto* wire = static_cast<QRVWire*>(body->GetDomain(1));
  ASSERT_EQ(wire->GetCellCount(), 2);
  ExpectChained(*wire);
  // Open: ordered from one end to the other, the first listed edge with the sign 1.
  short sign;
  wire->Locate(cells[1], &sign);
  EXPECT_EQ(sign, 1);

  // An empty list of cells is no error: the call succeeds and adds no domain.
  QRVBody* empty = factory->CreateBody();
  EXPECT_EQ(QRVCreateTopCreateDomains(factory.Get(), empty, {}, nullptr, nullptr, &data), S_OK);
  EXPECT_EQ(empty->GetDomainCount(), 0);
}

TEST_F(Domains, AClosedWireStartsAtItsFirstListedEdgeAndFollowsAGivenSign) {
  QRVBody* sheet = Sheet();
  const auto edges = sheet->GetAllCells(1);
  // Shuffled so that neighbours in the list need not be neighbours on the sheet; the wire has to
  // find its own order.
  QRVListPtrQRVCell cells{edges[3], edges[1], edges[4], edges[2]};
  const QRVList<short> signs{2, -1};
  QRVBody* body = factory->CreateBody();
  QRVCreateTopCreateDomains(factory.Get(), body, cells, &signs, nullptr, &data);
  ASSERT_EQ(body->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(body->GetDomain(1));
  EXPECT_TRUE(wire->IsClosed());
  EXPECT_EQ(wire->GetCell(1), edges[3]);
  ExpectChained(*wire);
  short sign;
  // The edge with the given -1 is the second in the list, not the one the wire starts at. Its sign
  // therefore decides the direction of the whole wire, while the start stays at edges[3].
  wire->Locate(edges[1], &sign);
  EXPECT_EQ(sign, -1);
}

TEST_F(Domains, AWireEndsWhereThreeEdgesMeet) {
  QRVBody* line = Polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  QRVVertex* middle = static_cast<QRVWire*>(line->GetDomain(1))->GetVertex(1);
  auto* far = static_cast<QRVVertex*>(Point({10, 10, 0})->GetAllCells(0)[1]);
  // The branch is built on the polyline's own middle vertex. A new vertex at the same point would
  // not join the three edges.
  QRVBody* branch = QRVIBasicBodyFactory(factory.Get(), &quiet).CreateLine(middle, far);
  QRVListPtrQRVCell cells = line->GetAllCells(1);
  cells.Append(branch->GetAllCells(1)[1]);
  QRVBody* body = factory->CreateBody();
  QRVCreateTopCreateDomains(factory.Get(), body, cells, nullptr, nullptr, &data);
  // At the middle vertex there is no single way on, so the three edges give three domains, even
  // the two that lie in one line.
  EXPECT_EQ(body->GetDomainCount(), 3);
}

TEST_F(Domains, TheBorderOfTheSheetRunsWithTheSheetOnItsLeft) {
  QRVBody* sheet = Sheet();
  QRVBody* border = Run(QRVCreateTopBoundary(factory.Get(), &data, sheet));
  ASSERT_EQ(border->GetDomainCount(), 1);
  auto* wire = static_cast<QRVWire*>(border->GetDomain(1));
  EXPECT_TRUE(wire->IsClosed());
  // The whole outline of the 100 by 60 sheet: 2 * (100 + 60) = 320.
  EXPECT_DOUBLE_EQ(Length(*wire), 320);
  ExpectChained(*wire);
  for (int position = 1; position <= wire->GetCellCount(); ++position) {
    short sign;
    QRVEdge* edge = wire->GetEdge(position, &sign);
    EXPECT_TRUE(sheet->Contains(edge));
    // The normal +z crossed with the direction of travel points to the left. On the edge y = 0 run
    // towards +x it points to +y, and the vector from the edge to the sheet's middle (50, 30) has
    // y = 30, so the product is positive. Without the sign, an edge run backwards would give the
    // wrong side.
    const QRVMathVector left =
        QRVMathVector(0, 0, 1) ^ (sign * edge->GetTangent(edge->GetParamRange().GetLow()));
    EXPECT_GT(left * (QRVMathPoint(50, 30, 0) - edge->GetOwnPoint()), 0);
  }
  // The plate's shell is closed and has no border, which gives a null result and not an empty
  // body.
  EXPECT_EQ(Run(QRVCreateTopBoundary(factory.Get(), &data, Plate())), nullptr);
}

TEST_F(Domains, TheBorderThroughAnEdgeAndOfTwoFacesAcrossTheirCommonEdge) {
  QRVBody* plate = Plate();
  QRVShell* own = static_cast<QRVVolume*>(plate->GetAllCells(3)[1])->GetShells()[1];
  QRVBody* pair = factory->CreateBody();
  QRVCreateTopCreateDomains(factory.Get(), pair, {own->GetCell(1), own->GetCell(own->GetCellCount())},
                            nullptr, nullptr, &quiet);
  QRVBody* border = Run(QRVCreateTopBoundary(factory.Get(), &quiet, pair));
  ASSERT_EQ(border->GetDomainCount(), 1);
  // Two faces of four edges with one edge in common: 4 + 4 - 2 = 6. The common edge lies inside
  // the pair and is left out.
  EXPECT_EQ(border->GetDomain(1)->GetCellCount(), 6);
  ExpectChained(*static_cast<QRVWire*>(border->GetDomain(1)));

  QRVBody* two = factory->CreateBody();
  QRVBody* first = Sheet();
  // A second sheet of 10 by 10, far from the first, so that the body has two separate borders.
  QRVBody* second = Skin(factory->CreatePlane(QRVMathPlane()), {200, 210, 0, 10});
  two->AddDomain(*first->GetDomain(1));
  two->AddDomain(*second->GetDomain(1));
  QRVCell* edge = second->GetAllCells(1)[1];
  // Giving an edge limits the result to the border that runs through it: the small sheet's, with a
  // length of 4 * 10 = 40.
  QRVBody* one = Run(QRVCreateTopBoundary(factory.Get(), &quiet, two, nullptr, edge));
  ASSERT_EQ(one->GetDomainCount(), 1);
  EXPECT_TRUE(one->GetDomain(1)->Contains(edge));
  EXPECT_DOUBLE_EQ(Length(*one->GetDomain(1)), 40);
}

TEST_F(Domains, ATangentChainStopsAtCorners) {
  QRVBody* sheet = Sheet();
  QRVEdge* edge = static_cast<QRVEdge*>(sheet->GetAllCells(1)[2]);
  QRVBody* chain = Run(QRVCreateTopEdgePropagation(factory.Get(), &data, sheet, edge));
  ASSERT_EQ(chain->GetDomainCount(), 1);
  // The sheet's edges meet at right angles, so the chain holds nothing but the edge it started
  // from.
  EXPECT_EQ(chain->GetDomain(1)->GetCells(), QRVListPtrQRVCell({edge}));

  QRVBody* tube = Skin(factory->CreateCylinder(QRVMathAxis(), 5, 0, 10), {0, 2 * QRVPI, 0, 10});
  for (QRVCell* cell : tube->GetAllCells(1)) {
    auto* arc = static_cast<QRVEdge*>(cell);
    // The tube may also have edges along its length; only a circular one has a ring to follow.
    if (!arc->GetEdgeCurve()->GetCurve()->IsATypeOf(QRVTypeCode::Circle)) continue;
    QRVBody* ring = Run(QRVCreateTopEdgePropagation(factory.Get(), &data, tube, arc));
    // The ring of the tube's end is made of two arcs that meet smoothly, so the chain picks up the
    // second one and closes.
    ASSERT_EQ(ring->GetDomain(1)->GetCellCount(), 2);
    EXPECT_TRUE(static_cast<QRVWire*>(ring->GetDomain(1))->IsClosed());
    break;
  }
  QRVBody* plate = Plate();
  // An edge of the closed plate is not on a border, and the propagation gives null.
  EXPECT_EQ(Run(QRVCreateTopEdgePropagation(factory.Get(), &data, plate,
                                            static_cast<QRVEdge*>(plate->GetAllCells(1)[1]))),
            nullptr);
}

TEST_F(Domains, DuplicatedDomainsHoldTheSameCells) {
  QRVBody* sheet = Sheet();
  // The last argument picks the dimension of the domains to duplicate. The sheet's one domain is a
  // shell, so 2 gives a new shell over the same cells and 1 gives a body without domains.
  QRVBody* body = QRVCreateTopToolsDuplicateDomains(factory.Get(), &data, sheet, 2);
  ASSERT_EQ(body->GetDomainCount(), 1);
  EXPECT_NE(body->GetDomain(1), sheet->GetDomain(1));
  EXPECT_EQ(body->GetAllCells(-1), sheet->GetAllCells(-1));
  EXPECT_EQ(QRVCreateTopToolsDuplicateDomains(factory.Get(), &data, sheet, 1)->GetDomainCount(), 0);
}
