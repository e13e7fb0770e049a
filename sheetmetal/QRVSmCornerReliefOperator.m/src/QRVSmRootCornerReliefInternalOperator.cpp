// The base of the corner-relief operators: the run, the support body, the intermediate bodies, the
// transformation modes and edges of their replay records, and the geometry of a corner that the relief
// operators of one corner share.
#include "QRVSmRootCornerReliefInternalOperator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "QRVHybIntersect.h"
#include "QRVKBWDebug.h"
#include "QRVSmBody.h"
#include "QRVSmFailure.h"
#include "QRVSmProfile.h"
#include "QRVSurface.h"
#include "QRVVertex.h"

namespace {

// Runs a corner-relief operation and supplies the corner geometry that such operations need. A run
// calls CreateShape and then CreateResult, and either publishes the result with its journal or
// records an error. Cells given as bends are paired through the support faces they share, directly
// or through a chain of faces, and those supports yield the plane in which square and circle wires
// are drawn. Bend axes are built at the closest ends of two edges and then intersected. Bodies
// registered on the way are removed at the next run or on destruction.
constexpr char supportBodyVariable[] = "Support Body";
constexpr char noAxisKey[] = "QRVBendoraInputError_ERR_0760";
constexpr char axesApartKey[] = "QRVBendoraInputError_ERR_0759";

// Keeps the order of the faces and drops nulls too, so GetBendingCells can take the first
// remaining entry without testing it.
QRVListPtrQRVCell Without(const QRVListPtrQRVFace& faces, const QRVListPtrQRVCell& excluded) {
  QRVListPtrQRVCell kept;
  for (QRVFace* face : faces)
    if (face && !excluded.Contains(face)) kept.Append(face);
  return kept;
}

// Both cells must be non-null; SortCellsByMinDistance skips nulls before it calls this. The square
// is enough, since the values are only compared.
double SquareDistance(const QRVCell* a, const QRVCell* b) {
  const QRVMathVector gap = a->GetOwnPoint() - b->GetOwnPoint();
  return gap * gap;
}

}  // namespace

QRVSmRootCornerReliefInternalOperator::QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData)
    : QRVSmInternalTopoOperator(factory, topData) {}

QRVSmRootCornerReliefInternalOperator::QRVSmRootCornerReliefInternalOperator(QRVGeoFactory* factory,
                                                                             QRVTopData& topData,
                                                                             QRVBody* supportBody)
    : QRVSmInternalTopoOperator(factory, topData), _supportBody(supportBody) {}

QRVSmRootCornerReliefInternalOperator::~QRVSmRootCornerReliefInternalOperator() {
  RemoveInternalBody();
  _internalBodies.RemoveAll();
}

// ---- Run.

int QRVSmRootCornerReliefInternalOperator::RunOperator() {
  // A repeated run must not inherit the bodies and invalid cells that the previous one left.
  RemoveInternalBody();
  RemoveInvalidCells();
  // Both steps write to this local journal, and it is merged into the operator's own only after
  // they succeed, so a failed run adds no partial history.
  std::unique_ptr<QRVKBWJournalList> journal = GetLocalJournal();
  QRVBody* shape = nullptr;
  QRVBody* result = nullptr;
  HRESULT status = QRVProtect([&] { return CreateShape(journal.get(), shape); }, QRV_HERE);
  if (SUCCEEDED(status))
    status = QRVProtect([&] { return CreateResult(journal.get(), shape, result); }, QRV_HERE);
  if (SUCCEEDED(status)) {
    SetResult(result);
    InsertJournal(GetJournal(), std::move(journal));
    return 1;
  }
  if (result) Remove(result);
  SetError(QRVError::QRVGetLastError(status).Get());
  return 0;
}

void QRVSmRootCornerReliefInternalOperator::RequireDefinitionOfInputAndOutputObjects() {
  // In copy mode the support is declared as consumed, otherwise as merely referred to. Inputs are
  // declared before the base is called, an order that the multi-corner operator keeps too when it
  // adds its wire bodies.
  AddInputObject(_supportBody, IsInputBodyCopyMode() ? Consumed : Referred);
  AddInputTransformations(_supportBody);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// ---- Dumps, values and replay.

void QRVSmRootCornerReliefInternalOperator::Dump(QRVKBWOutput& output) { QRVTopOperator::Dump(output); }

void QRVSmRootCornerReliefInternalOperator::DumpOutput(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::DumpOutput(output);
}

void QRVSmRootCornerReliefInternalOperator::GetAllValues(const QRVString& variable,
                                                         QRVListValQRVString& values,
                                                         QRVRawCollint& kinds) const {
  if (variable == QRVString(supportBodyVariable)) {
    GetAvailableSupportBodyDimension(kinds);
    AppendBodyValues(variable, _supportBody, values);
    return;
  }
  QRVSmInternalTopoOperator::GetAllValues(variable, values, kinds);
}

void QRVSmRootCornerReliefInternalOperator::GetValue(const QRVString& variable, QRVString& value) {
  if (variable == QRVString(supportBodyVariable)) {
    GetBodyValue(_supportBody, value);
    return;
  }
  QRVSmInternalTopoOperator::GetValue(variable, value);
}

void QRVSmRootCornerReliefInternalOperator::AppendVariables(QRVListValQRVString& variables) const {
  QRVSmInternalTopoOperator::AppendVariables(variables);
  // GetAllValues and GetValue must test for the same name that is listed here, or a listed
  // variable would fall through to the base.
  variables.Append(QRVString(supportBodyVariable));
}

void QRVSmRootCornerReliefInternalOperator::GetAvailableSupportBodyDimension(
    QRVRawCollint& dimensions) const {
  dimensions.RemoveAll();
  // The dimensions of faces and of volumes: the support may be a surface body or a solid one.
  dimensions.Append(2);
  dimensions.Append(3);
}

void QRVSmRootCornerReliefInternalOperator::WriteInputValues(QRVKBWStream& stream) {
  QRVSmInternalTopoOperator::WriteInputValues(stream);
  // The support follows the base's values, and derived operators write their own fields after it.
  // ReadInputValues relies on this order.
  StreamGeometry(stream, _supportBody);
}

// A tag of another kind than a body refuses the record.
void QRVSmRootCornerReliefInternalOperator::ReadInputValues(QRVKBWStream& stream, short version) {
  QRVSmInternalTopoOperator::ReadInputValues(stream, version);
  _supportBody = UnStreamObject<QRVBody>(stream);
  if (_supportBody) {
    QRVBodyPutName(_supportBody, "InputBody");
    QRVKBWDebug::PutColor(_supportBody, 10, 10, 10);
  }
}

void QRVSmRootCornerReliefInternalOperator::DumpTransfoMode(QRVKBWOutput& output, int mode) {
  if (mode == FoldToUnfold)
    output << "Map Mode : FoldToUnfold";
  else if (mode == UnfoldToFold)
    output << "Map Mode : UnfoldToFold ";
  else
    output << "Map Mode undefined ";
  output << "\n";
}

void QRVSmRootCornerReliefInternalOperator::DumpTransfoEdges(QRVKBWOutput& output,
                                                             const QRVListPtrQRVSmRootTransfoEdge& edges) {
  for (const QRVSmRootTransfoEdge* edge : edges)
    if (edge) edge->Dump(output);
}

void QRVSmRootCornerReliefInternalOperator::WriteTransfoModeValue(QRVKBWStream& stream, int mode) {
  // The stored numbers are fixed here, apart from the values of the enumeration, so that
  // reordering it leaves existing records readable. A mode that is neither of the two is stored as
  // -1.
  std::int16_t value = -1;
  if (mode == FoldToUnfold) value = 0;
  if (mode == UnfoldToFold) value = 1;
  stream.WriteShort(value, "");
}

void QRVSmRootCornerReliefInternalOperator::ReadTransfoModeValue(QRVKBWStream& stream,
                                                                 QRVMapTransformationMode& mode) {
  std::int16_t value = -1;
  stream.ReadShort(value, "");
  // Any number other than 0 and 1 leaves the caller's mode as it was, so the caller must give it a
  // value beforehand.
  if (value == 0) mode = FoldToUnfold;
  if (value == 1) mode = UnfoldToFold;
}

void QRVSmRootCornerReliefInternalOperator::StreamTransfoEdge(
    QRVKBWStream& stream, const QRVListPtrQRVSmRootTransfoEdge& edges) const {
  StreamTransfoEdges(stream, edges);
}

// ---- Intermediate bodies and edge lists.

void QRVSmRootCornerReliefInternalOperator::AppendBody(const QRVUnicodeString& name,
                                                       const QRVUnicodeString& suffix, QRVBody* body) {
  if (!body) return;
  QRVUnicodeString fullName = name;
  // The dot appears only with a suffix: "Wire" with suffix "1" becomes "Wire.1", and without one
  // the name stays "Wire".
  if (!suffix.IsEmpty()) fullName = name + QRVUnicodeString(".") + suffix;
  SetBodyName(body, fullName);
  // From here on RemoveInternalBody will remove the body from the factory, so a body that has to
  // outlive the operator must not be registered.
  _internalBodies.Append(body);
}

void QRVSmRootCornerReliefInternalOperator::RemoveInternalBody() {
  // A body may have been registered twice. Without this step the second removal would work on a
  // body that is already gone.
  _internalBodies.RemoveDuplicates();
  for (QRVBody* body : _internalBodies)
    if (body) Remove(body);
  _internalBodies.RemoveAll();
}

void QRVSmRootCornerReliefInternalOperator::RemoveReplayTransfoEdges(
    QRVListPtrQRVSmRootTransfoEdge& edges) const {
  // The operator deletes these edges only in replay mode. Otherwise both the list and its edges
  // are left alone for their owner.
  if (!IsReplayMode()) return;
  for (QRVSmRootTransfoEdge* edge : edges) delete edge;
  edges.RemoveAll();
}

void QRVSmRootCornerReliefInternalOperator::GetPersistentObjects(const QRVListPtrQRVSmRootTransfoEdge& edges,
                                                                 QRVListPtrQRVGeometry& objects) {
  objects.RemoveAll();
  for (const QRVSmRootTransfoEdge* edge : edges) {
    if (!edge) continue;
    QRVListPtrQRVGeometry ofEdge;
    edge->GetPersistentObjects(ofEdge);
    objects.Append(ofEdge);
  }
}

QRVDomain* QRVSmRootCornerReliefInternalOperator::GetOuterDomain(QRVCell* cell) {
  return QRVSmProfile::GetOuterDomain(cell);
}

// ---- Corner faces.

HRESULT QRVSmRootCornerReliefInternalOperator::GetBendingCells(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                               QRVListPtrQRVCell& bending,
                                                               QRVListPtrQRVCell& bounding,
                                                               QRVListPtrQRVCell& supports) const {
  // The three lists run in parallel: entry i says that bending[i] meets supports[i] along
  // bounding[i]. A bend appears once for each such meeting, so it can occur several times.
  bending.RemoveAll();
  bounding.RemoveAll();
  supports.RemoveAll();
  QRVSmBody sheet(body, GetSoftwareConfiguration());
  QRVListPtrQRVFace around;
  for (QRVCell* cell : cells) {
    if (!cell) continue;
    if (cell->GetDimension() == 2) {
      for (QRVCell* edge : cell->GetAllCells(1)) {
        sheet.GetBoundingSupportFaces(edge, around);
        // Neighbouring input cells are bends themselves and must not pass for the support of one
        // another.
        const QRVListPtrQRVCell kept = Without(around, cells);
        if (kept.IsEmpty()) continue;
        bending.Append(cell);
        bounding.Append(edge);
        // These lists count from 1. An edge of a bend face contributes at most one support, the
        // first face left over.
        supports.Append(kept[1]);
      }
    } else if (cell->GetDimension() == 1) {
      sheet.GetBoundingSupportFaces(cell, around);
      // A bend given as an edge has no face of its own: it is its own bounding edge, and the faces
      // on its sides are all recorded as supports.
      for (QRVCell* support : Without(around, cells)) {
        bending.Append(cell);
        bounding.Append(cell);
        supports.Append(support);
      }
    }
  }
  return bending.IsEmpty() ? E_FAIL : S_OK;
}

// Builds a record for each pair of bends that rests on a common support. The records are allocated
// here and belong to the caller, who deletes them as GetSupportPlane does.
HRESULT QRVSmRootCornerReliefInternalOperator::GetBendingSupportFaces(
    QRVBody* body, const QRVListPtrQRVCell& cells, QRVListPtrQRVSmCornerReliefFaces& records) const {
  records.RemoveAll();
  QRVListPtrQRVCell bending, bounding, supports;
  const HRESULT status = GetBendingCells(body, cells, bending, bounding, supports);
  if (FAILED(status)) return status;
  const int count = bending.Size();
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      // Only different bends with the same support face form a pair. Entries (A,S1), (A,S2),
      // (B,S1) give one record, A with B on S1: the first two share the bend, and the last two
      // differ in support.
      if (bending[i] == bending[j] || supports[i] != supports[j]) continue;
      QRVSmCornerReliefFaces* found = nullptr;
      for (QRVSmCornerReliefFaces* record : records)
        if (record->GetBendingFace1() == bending[i] && record->GetBendingFace2() == bending[j])
          found = record;
      // Entries of one cell stand together in input order, so for inputs without repeats a pair
      // comes up in one order only, and a further common support joins the record already made.
      if (found) {
        found->AddSupport(supports[i]);
      } else {
        QRVListPtrQRVCell support;
        support.Append(supports[i]);
        records.Append(new QRVSmCornerReliefFaces(bending[i], bending[j], support));
      }
    }
  }
  // When no two bends touch the same support, each pair of inputs is searched for a chain of faces
  // that joins them.
  if (records.IsEmpty()) {
    const int inputs = cells.Size();
    for (int i = 1; i <= inputs; ++i) {
      for (int j = i + 1; j <= inputs; ++j) {
        QRVListPtrQRVCell excluded, common;
        if (SUCCEEDED(GetCommonSupportFace(body, cells[i], cells[j], excluded, common)) && !common.IsEmpty())
          records.Append(new QRVSmCornerReliefFaces(cells[i], cells[j], common));
      }
    }
  }
  // This comes last, when the records have received all their supports.
  for (QRVSmCornerReliefFaces* record : records) record->InitEdges();
  return records.IsEmpty() ? E_FAIL : status;
}

namespace {

using SearchedPairs = std::set<std::pair<const QRVCell*, const QRVCell*>>;
using SortByDistance = HRESULT (*)(QRVListPtrQRVCell&, QRVListPtrQRVCell&);

// One level of the search for the support faces that join two cells. Every pair of cells is searched
// once in the whole search: a pair met again either failed already or lies on the path being searched,
// since the first answer ends the search. Without that bound two cells that no chain of supports joins
// (the two skins of a sheet, two lumps) would make the search try every path of faces of both sides.
HRESULT SearchCommonSupport(QRVSmBody& sheet, QRVCell* first, QRVCell* second, QRVListPtrQRVCell& excluded,
                            QRVListPtrQRVCell& common, SearchedPairs& searched, SortByDistance sort) {
  common.RemoveAll();
  if (!first || !second || !searched.insert({first, second}).second) return E_FAIL;
  QRVListPtrQRVFace around;
  sheet.GetBoundingSupportFaces(first, around);
  QRVListPtrQRVCell s1 = Without(around, excluded);
  sheet.GetBoundingSupportFaces(second, around);
  QRVListPtrQRVCell s2 = Without(around, excluded);
  // The direct answers: one cell is itself a support of the other, or a face supports both. Only
  // without any of these does the search go a level deeper.
  if (s1.Contains(second)) common.Append(second);
  if (s2.Contains(first)) common.Append(first);
  for (QRVCell* face : s1)
    if (s2.Contains(face)) common.Append(face);
  if (common.IsEmpty()) {
    // Keeps the next level from stepping back onto the two cells it came from.
    excluded.Append(first);
    excluded.Append(second);
    // With the nearest pairs in front, the first answer found, which ends the search, tends to run
    // through faces close to the corner.
    sort(s1, s2);
    for (QRVCell* f1 : s1) {
      for (QRVCell* f2 : s2) {
        if (!common.IsEmpty()) break;
        // Each branch gets its own copy, so faces excluded along a failed path stay available to
        // its siblings. The set of searched pairs, by contrast, is shared by all levels.
        QRVListPtrQRVCell copy = excluded, answer;
        if (SUCCEEDED(SearchCommonSupport(sheet, f1, f2, copy, answer, searched, sort)) &&
            !answer.IsEmpty()) {
          common = answer;
          // The faces of the path are added on the way back. If A rests on P, B on Q, and R joins
          // P and Q, the inner level answers R and this one returns R, P, Q.
          common.Append(f1);
          common.Append(f2);
        }
      }
      if (!common.IsEmpty()) break;
    }
  }
  // Needed because a path face can already be in the answer: if P and Q touch directly, the inner
  // level returns both and the outer one appends them again.
  common.RemoveDuplicates();
  return common.IsEmpty() ? E_FAIL : S_OK;
}

}  // namespace

// The search adds both cells to the caller's excluded list when they have no direct support in
// common, so each pair should start with a fresh list.
HRESULT QRVSmRootCornerReliefInternalOperator::GetCommonSupportFace(QRVBody* body, QRVCell* first,
                                                                    QRVCell* second,
                                                                    QRVListPtrQRVCell& excluded,
                                                                    QRVListPtrQRVCell& common) const {
  QRVSmBody sheet(body, GetSoftwareConfiguration());
  SearchedPairs searched;
  return SearchCommonSupport(sheet, first, second, excluded, common, searched, &SortCellsByMinDistance);
}

// Pairs the lists greedily: each cell of a, in order, takes the nearest cell of b still free.
// Afterwards the partners stand at equal positions, nearest pair first, with unpaired cells behind
// them and nulls dropped. If a1 takes b2 at square distance 4 and a2 takes b1 at 1, the lists
// become a2, a1 and b1, b2.
HRESULT QRVSmRootCornerReliefInternalOperator::SortCellsByMinDistance(QRVListPtrQRVCell& a,
                                                                      QRVListPtrQRVCell& b) {
  struct Pair {
    QRVCell* a;
    QRVCell* b;
    double distance;
  };
  std::vector<Pair> pairs;
  QRVListPtrQRVCell unpairedA, pairedB;
  for (QRVCell* cellA : a) {
    if (!cellA) continue;
    QRVCell* best = nullptr;
    double bestDistance = 0;
    for (QRVCell* cellB : b) {
      // A cell of b already taken is out of reach even for a later cell of a that lies closer to
      // it.
      if (!cellB || pairedB.Contains(cellB)) continue;
      const double distance = SquareDistance(cellA, cellB);
      if (!best || distance < bestDistance) {
        best = cellB;
        bestDistance = distance;
      }
    }
    if (best) {
      pairs.push_back({cellA, best, bestDistance});
      pairedB.Append(best);
    } else {
      unpairedA.Append(cellA);
    }
  }
  QRVListPtrQRVCell unpairedB;
  if (b.Size() > static_cast<int>(pairs.size()))
    for (QRVCell* cellB : b)
      if (cellB && !pairedB.Contains(cellB)) unpairedB.Append(cellB);
  // Stable: the earliest pair wins ties.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& x, const Pair& y) { return x.distance < y.distance; });
  // The inputs are also the outputs, so they may be emptied only now that every cell to keep has
  // been copied.
  a.RemoveAll();
  b.RemoveAll();
  for (const Pair& pair : pairs) {
    a.Append(pair.a);
    b.Append(pair.b);
  }
  a.Append(unpairedA);
  b.Append(unpairedB);
  return S_OK;
}

// ---- Support plane.

HRESULT QRVSmRootCornerReliefInternalOperator::GetShellOrientedPlane(QRVBody* body,
                                                                     const QRVListPtrQRVCell& faces,
                                                                     QRVMathPlane& plane) const {
  for (QRVCell* cell : faces) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) continue;
    short surfaceSign = 1;
    QRVSurface* surface = face->GetSurface(&surfaceSign);
    auto* planar = dynamic_cast<QRVPlane*>(surface);
    // A surface that is not a plane itself may still refer to one, which then serves.
    if (!planar && surface) planar = dynamic_cast<QRVPlane*>(surface->GetReferenceSurface());
    if (!planar) continue;
    const QRVMathPlane found = planar->GetMathPlane();
    plane = found;
    // The orientation of the face in the shell that holds it, which a volume keeps below its lumps.
    QRVSmBody sheet(body, GetSoftwareConfiguration());
    short inShell = QRVDomain::Undetermined;
    sheet.GetCellOrientation(face, inShell);
    // The sign of the surface and the orientation in the shell can each reverse the normal, and
    // two reversals cancel: -1 times 1 flips, -1 times -1 does not. Negating the second direction
    // turns the normal round while the origin and the first direction stay. The first planar face
    // of the list decides.
    if (inShell * surfaceSign < 0)
      plane = QRVMathPlane(found.GetOrigin(), found.GetFirstDirection(), -1.0 * found.GetSecondDirection());
    return S_OK;
  }
  return E_FAIL;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetSupportPlane(QRVBody* body, const QRVListPtrQRVCell& cells,
                                                               QRVMathPlane& plane) const {
  QRVListPtrQRVSmCornerReliefFaces records;
  HRESULT status = GetBendingSupportFaces(body, cells, records);
  QRVListPtrQRVCell supports, ofRecord;
  for (QRVSmCornerReliefFaces* record : records) {
    record->GetSupportFaces(ofRecord);
    supports.Append(ofRecord);
  }
  // A failure skips the plane but not the loop below, which has to delete the records in either
  // case.
  if (SUCCEEDED(status)) status = GetShellOrientedPlane(body, supports, plane);
  for (QRVSmCornerReliefFaces* record : records) delete record;
  return status;
}

// ---- Square and circle wires.

HRESULT QRVSmRootCornerReliefInternalOperator::GetPlaneAxis(const QRVListValQRVMathLine& lines,
                                                            QRVMathVector& a, QRVMathVector& b) const {
  const int count = lines.Size();
  if (count < 2) return E_FAIL;
  // Two lines leave no choice and are taken in the given order; their angle is not examined here.
  if (count == 2) {
    a = lines[1].GetDirection();
    b = lines[2].GetDirection();
    return S_OK;
  }
  // The absolute cosine of two unit directions never exceeds 1, so starting at 2 lets the first
  // pair in. The smallest cosine is the pair closest to a right angle: for directions at 0, 30 and
  // 80 degrees the values are 0.87, 0.17 and 0.64, so 0 and 80 are chosen.
  double best = 2;
  for (int i = 1; i <= count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      const QRVMathVector u = lines[i].GetDirection(), v = lines[j].GetDirection();
      const double cosine = std::abs(u * v);
      if (cosine < best) {
        best = cosine;
        a = u;
        b = v;
      }
    }
  }
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetSquarePoints(const QRVMathPoint& center,
                                                               const QRVMathVector& a, const QRVMathVector& b,
                                                               double length, QRVMathPoint& p1,
                                                               QRVMathPoint& p2, QRVMathPoint& p3,
                                                               QRVMathPoint& p4) const {
  const double c = a * b;
  // The square root of 1 - c is a divisor below, so directions that nearly coincide are turned
  // down. Written in this negated form, the test also fails for a value that is not a number.
  if (!(1 - c > GetResolution())) return E_FAIL;
  const double s = std::sqrt(1 - c), t = std::sqrt(1 + c);
  // With unit a and b, u + w is a + b, and u - w is a - b rescaled to the same length. The
  // diagonals are thus equal and perpendicular, and the four points form a square at any angle
  // that gets here.
  const double alpha = (t + s) / (2 * s), beta = (s - t) / (2 * s);
  const QRVMathVector u = alpha * a + beta * b;
  const QRVMathVector w = beta * a + alpha * b;
  const double h = length / 2;
  // Half diagonals. For perpendicular a and b, c is 0, alpha is 1 and beta is 0, so u is a and w
  // is b. Length 10 then puts p1 at -5a - 5b from the centre, p2 at 5a - 5b, p3 at 5a + 5b and p4
  // at -5a + 5b.
  const QRVMathVector d1 = h * (u + w);
  const QRVMathVector d2 = h * (u - w);
  p1 = center - d1;
  p2 = center + d2;
  p3 = center + d1;
  p4 = center - d2;
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::CreateSquare(QRVTopData& topData, double length,
                                                            const QRVMathPlane& plane,
                                                            const QRVListValQRVMathLine& lines,
                                                            QRVBody*& wire) const {
  wire = nullptr;
  return QRVProtect(
      [&]() -> HRESULT {
        QRVGeoFactory* factory = GetFactory();
        if (!factory) return E_FAIL;
        QRVMathVector a, b;
        HRESULT status = GetPlaneAxis(lines, a, b);
        if (FAILED(status)) return status;
        const QRVMathVector u = plane.GetFirstDirection(), v = plane.GetSecondDirection();
        const double resolution = GetResolution();
        // Makes a run along the plane's first direction u, so that the corners do not depend on
        // the sense of the lines. An opposed a is reversed; an a perpendicular to u changes places
        // with b. With u = (1,0,0), a = (0,1,0) and b = (-1,0,0), b is turned to (1,0,0) and
        // swapped, leaving a = (1,0,0) and b = (0,1,0).
        if (a * u > resolution) {
        } else if (a * u < -resolution) {
          a = -1.0 * a;
        } else {
          if (b * u <= 0) b = -1.0 * b;
          std::swap(a, b);
        }
        if (b * v < 0) b = -1.0 * b;
        QRVMathPoint p[4];
        status = GetSquarePoints(plane.GetOrigin(), a, b, length, p[0], p[1], p[2], p[3]);
        if (FAILED(status)) return status;
        QRVCurve* sides[4] = {};
        for (int side = 0; side < 4; ++side) {
          // The modulo closes the contour: the last side runs from p[3] back to p[0].
          sides[side] = factory->CreateLine(p[side], p[(side + 1) % 4]);
          if (!sides[side]) return E_FAIL;
        }
        QRVBody* made = nullptr;
        status = CreateWire(4, sides, 1, topData, &made);
        wire = made;
        // A success status without a body becomes a failure, so S_OK comes with a wire.
        // CreateCircle keeps the same rule.
        return made ? status : E_FAIL;
      },
      QRV_HERE);
}

HRESULT QRVSmRootCornerReliefInternalOperator::CreateCircle(QRVTopData& topData, double radius,
                                                            const QRVMathPlane& plane, QRVBody*& wire) const {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  QRVCurve* circle = factory->CreateCircle(plane, radius);
  if (!circle) return E_FAIL;
  QRVBody* made = nullptr;
  const HRESULT status = CreateWire(1, &circle, 1, topData, &made);
  wire = made;
  return made ? status : E_FAIL;
}

// ---- Bend axes and where they meet.

HRESULT QRVSmRootCornerReliefInternalOperator::GetEdgesCloserVertices(QRVCell* edge1, QRVCell* edge2,
                                                                      QRVVertex*& vertex1,
                                                                      QRVVertex*& vertex2,
                                                                      double& distance) const {
  vertex1 = vertex2 = nullptr;
  auto* e1 = dynamic_cast<QRVEdge*>(edge1);
  auto* e2 = dynamic_cast<QRVEdge*>(edge2);
  if (!e1 || !e2) return E_FAIL;
  QRVVertex *start1 = nullptr, *end1 = nullptr, *start2 = nullptr, *end2 = nullptr;
  e1->GetVertices(start1, end1);
  e2->GetVertices(start2, end2);
  if (!start1 || !end1 || !start2 || !end2) return E_FAIL;
  // A shared vertex is returned in both outputs as the same pointer. GetAxisIntersection
  // recognises the corner by exactly that equality, not by the distance of 0.
  for (QRVVertex* shared : {start1, end1}) {
    if (shared == start2 || shared == end2) {
      vertex1 = vertex2 = shared;
      distance = 0;
      return S_OK;
    }
  }
  const QRVVertex* firsts[4] = {start1, start1, end1, end1};
  const QRVVertex* seconds[4] = {start2, end2, start2, end2};
  int best = 0;
  double bestDistance = 0;
  // Measures the four combinations of ends; on a tie the earlier one stays.
  for (int pair = 0; pair < 4; ++pair) {
    const double d = (firsts[pair]->GetMathPoint() - seconds[pair]->GetMathPoint()).Norm();
    if (pair == 0 || d < bestDistance) {
      best = pair;
      bestDistance = d;
    }
  }
  vertex1 = const_cast<QRVVertex*>(firsts[best]);
  vertex2 = const_cast<QRVVertex*>(seconds[best]);
  distance = bestDistance;
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetIntersectionPoint(QRVSurface* surface, QRVCell* edgeCell,
                                                                    QRVCell* faceCell, QRVMathPoint& point,
                                                                    unsigned char& onEdge,
                                                                    double& distance) const {
  auto* edge = dynamic_cast<QRVEdge*>(edgeCell);
  auto* face = dynamic_cast<QRVFace*>(faceCell);
  if (!edge || !face || !surface) return E_FAIL;
  onEdge = 0;
  distance = 0;
  // The edge's own curve, which runs along its curve on the face, between the edge's parameters.
  QRVEdgeCurve* edgeCurve = edge->GetEdgeCurve();
  QRVCurve* curve = edgeCurve ? edgeCurve->GetCurve() : nullptr;
  // The curve on the face is only asked for as proof that the edge belongs to the face. The
  // intersection itself uses the curve in space.
  if (!curve || !edge->GetPCurve(*face)) return E_FAIL;
  const QRVCrvLimits range = edge->GetParamRange();
  // The limits are changed on the curve object itself, so they are remembered here and put back
  // after the intersection, including when it throws a QRVException.
  const QRVCrvLimits saved = curve->GetLimits();
  HRESULT status = E_FAIL;
  try {
    const QRVCrvParam& start = range.GetLow();
    const QRVCrvParam& end = range.GetHigh();
    const QRVCrvLimits bounds = curve->GetMaxLimits();
    QRVCrvParam low, high;
    // Widens the search beyond both ends of the edge, to ratios -1 and 2 of its range, and then
    // clamps it to what the curve allows. A surface that just misses the edge is thus still met on
    // its extension.
    low.SetParam(-1.0, start, end);
    high.SetParam(2.0, start, end);
    low.SetParamValue(std::max(low.GetParamValue(), bounds.GetLow().GetParamValue()));
    high.SetParamValue(std::min(high.GetParamValue(), bounds.GetHigh().GetParamValue()));
    curve->SetLimits(QRVCrvLimits(low, high));
    const std::vector<QRVCurveSurfacePoint> found = QRVIntersectCurveSurface(*curve, *surface);
    // Exactly one crossing counts. None gives no point, and several would leave the choice open,
    // so both end in failure.
    if (found.size() == 1) {
      point = found.front().point;
      const double at = found.front().onCurve.GetParamValue();
      // The ends belong to the edge. For a crossing outside them, the distance is measured to the
      // end on that side, which lets the caller prefer crossings that barely leave their edge.
      if (at >= start.GetParamValue() && at <= end.GetParamValue())
        onEdge = 1;
      else
        distance = (point - curve->Eval(at < start.GetParamValue() ? start : end)).Norm();
      status = S_OK;
    }
  } catch (const QRVException&) {
    status = E_FAIL;
  }
  curve->SetLimits(saved);
  return status;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetLoopIntersectionPoint(
    QRVCell* face, QRVDomain* domain, QRVSurface* plane, int first, int last, const QRVMathPoint& vertexPoint,
    QRVMathPoint& best, double& bestSquareDistance, unsigned char& onEdge, double& bestEdgeDistance) const {
  auto* loop = dynamic_cast<QRVEdgeDomain*>(domain);
  if (!loop) return E_FAIL;
  const double resolution = GetResolution();
  bool found = false;
  // The best values and onEdge come in from the caller and are carried from one call to the next.
  // A crossing on a real edge stops the loop, and it also stops a following call before its first
  // edge.
  for (int position = first; position <= last && !onEdge; ++position) {
    QRVEdge* edge = loop->GetEdge(position);
    QRVMathPoint point;
    unsigned char lies = 0;
    double edgeDistance = 0;
    if (FAILED(GetIntersectionPoint(plane, edge, face, point, lies, edgeDistance))) continue;
    onEdge = lies;
    // A crossing on an extension must lie closer to its edge than the one kept so far; a crossing
    // on the edge itself skips this test.
    if (!lies && !(edgeDistance < bestEdgeDistance)) continue;
    const QRVMathVector gap = point - vertexPoint;
    const double squareDistance = gap * gap;
    // A crossing at the starting vertex says nothing about the opposite side of the bend. The flag
    // is cleared so that the loop goes on to the next edges.
    if (squareDistance <= resolution * resolution) {
      onEdge = 0;
      continue;
    }
    // Among the remaining crossings the one farther from the vertex wins. The caller starts the
    // square distance at -1, so the first one gets in.
    if (squareDistance > bestSquareDistance) {
      best = point;
      bestSquareDistance = squareDistance;
      bestEdgeDistance = edgeDistance;
      found = true;
    }
  }
  return found ? S_OK : E_FAIL;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetCloserVertex(QRVDomain* domain, int k,
                                                               const QRVMathPoint& point,
                                                               const QRVMathVector& direction,
                                                               QRVMathPoint& closest) const {
  auto* loop = dynamic_cast<QRVEdgeDomain*>(domain);
  if (!loop) return E_FAIL;
  const int count = loop->GetCellCount();
  const double resolution = GetResolution();
  bool found = false;
  double bestT = 0;
  // Neither vertex of edge k is a candidate, nor, when k is the last edge, the start of the first.
  const QRVEdge* skipped = loop->GetEdge(k);
  for (int position = 1; position <= count; ++position) {
    // Edge k runs from the vertex at position k to the one at k + 1, and both already lie on the
    // edge from which the opposite side is sought.
    if (position == k || position == k + 1) continue;
    // The first vertex of an edge in loop direction ends the edge before it.
    const QRVVertex* vertex = loop->GetVertex(position - 1);
    if (!vertex) continue;
    if (skipped &&
        (vertex == skipped->GetVertex(QRVEdge::Start) || vertex == skipped->GetVertex(QRVEdge::End)))
      continue;
    const QRVMathPoint x = vertex->GetMathPoint();
    // For a unit direction, t is the signed distance from x to the plane through the point and
    // square to the direction.
    const double t = direction * (point - x);
    // If t accounts for the whole distance, x lies on the line through the point, and its
    // projection would be the point itself, with no width across the bend.
    if (std::abs(std::abs(t) - (point - x).Norm()) <= resolution) continue;
    // The vertex nearest the plane wins and is projected onto it. With the point at the origin,
    // direction (1,0,0) and x = (3,4,0), t is -3 and the projection is (0,4,0).
    if (!found || std::abs(t) < std::abs(bestT)) {
      found = true;
      bestT = t;
      closest = x + t * direction;
    }
  }
  return found ? S_OK : E_FAIL;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetFaceAxis(QRVCell* cell, QRVCell* edgeCell, QRVCell* vertex,
                                                           QRVMathPoint& axisPoint,
                                                           QRVMathVector& axisDirection) const {
  auto fail = [] { return QRVSmFailure(noAxisKey, QRV_HERE); };
  auto* edge = dynamic_cast<QRVEdge*>(edgeCell);
  if (!edge || !vertex) return fail();
  QRVMathPoint p;
  QRVMathVector d;
  if (vertex == edge->GetVertex(QRVEdge::Start)) {
    // The tangent is reversed at the start, so that at either end the direction leads out of the
    // edge through the chosen vertex.
    d = -1.0 * QRVMathVector(edge->GetTangent(edge->GetParam(QRVEdge::Start)));
    p = edge->GetPointAt(QRVEdge::Start);
  } else if (vertex == edge->GetVertex(QRVEdge::End)) {
    d = edge->GetTangent(edge->GetParam(QRVEdge::End));
    p = edge->GetPointAt(QRVEdge::End);
  } else {
    return fail();
  }
  // A bend given as an edge has no width, so the tangent line at the vertex is already its axis.
  if (!cell || cell->GetDimension() != 2) {
    axisPoint = p;
    axisDirection = d;
    return S_OK;
  }
  QRVGeoFactory* factory = GetFactory();
  auto* loop = dynamic_cast<QRVEdgeDomain*>(GetOuterDomain(cell));
  // Positions in the loop count from 1, which leaves 0 free to mean that the edge is not in the
  // outer loop.
  const int k = loop ? loop->Locate(edge) : 0;
  if (!factory || !k) return fail();
  // A temporary plane through the vertex, square to the bend edge. Where it cuts the rest of the
  // loop lies the other side of the bend.
  QRVPlane* plane = factory->CreatePlane(QRVMathPlane(p, d));
  if (!plane) return fail();
  const int count = loop->GetCellCount();
  QRVMathPoint best;
  double bestSquareDistance = -1;
  double bestEdgeDistance = std::numeric_limits<double>::max();
  unsigned char onEdge = 0;
  // The edges before and after k are searched in turn, leaving out k itself. An on-edge crossing
  // in the first part makes the second call report failure without looking, so only a failure of
  // both means that no crossing was found.
  const bool before = SUCCEEDED(GetLoopIntersectionPoint(cell, loop, plane, 1, k - 1, p, best,
                                                         bestSquareDistance, onEdge, bestEdgeDistance));
  const bool after = SUCCEEDED(GetLoopIntersectionPoint(cell, loop, plane, k + 1, count, p, best,
                                                        bestSquareDistance, onEdge, bestEdgeDistance));
  HRESULT status = S_OK;
  // The fallback when the plane meets no usable edge: a vertex of the loop is projected onto the
  // plane.
  if (!before && !after) status = GetCloserVertex(loop, k, p, d, best);
  // Removed ahead of the status test, so that the temporary plane does not stay in the factory
  // after a failure.
  factory->Remove(plane);
  if (FAILED(status)) return fail();
  // The axis passes midway between the vertex and the opposite point: (0,0,0) and (0,4,0) give
  // (0,2,0).
  axisPoint = QRVMathPoint(0.5 * (p.GetX() + best.GetX()), 0.5 * (p.GetY() + best.GetY()),
                           0.5 * (p.GetZ() + best.GetZ()));
  axisDirection = d;
  return S_OK;
}

HRESULT QRVSmRootCornerReliefInternalOperator::GetAxisIntersection(
    QRVCell* face1, const QRVListPtrQRVCell& edges1, QRVCell* face2, const QRVListPtrQRVCell& edges2,
    QRVMathPoint& point, QRVMathLine& axis1, QRVMathLine& axis2) {
  if (edges1.IsEmpty()) return E_FAIL;
  QRVCell *edge1 = nullptr, *edge2 = nullptr;
  QRVVertex *vertex1 = nullptr, *vertex2 = nullptr;
  double best = 0;
  bool found = false, shared = false;
  for (QRVCell* e1 : edges1) {
    for (QRVCell* e2 : edges2) {
      QRVVertex *v1 = nullptr, *v2 = nullptr;
      double distance = 0;
      if (FAILED(GetEdgesCloserVertices(e1, e2, v1, v2, distance))) continue;
      // A pair that shares a vertex is the corner's pair and ends the search.
      shared = v1 == v2;
      if (!found || distance < best || shared) {
        found = true;
        best = distance;
        edge1 = e1, edge2 = e2, vertex1 = v1, vertex2 = v2;
      }
      if (shared) break;
    }
    if (shared) break;
  }
  // An empty edges2 ends here as well, as does a set of pairs in which no two cells are edges with
  // vertices.
  if (!found) return E_FAIL;
  QRVMathPoint p1, p2;
  QRVMathVector d1, d2;
  HRESULT status = GetFaceAxis(face1, edge1, vertex1, p1, d1);
  if (FAILED(status)) {
    // The face whose axis failed is reported, so the error can be traced to one of the two bends.
    AppendInvalidCell(face1);
    return status;
  }
  status = GetFaceAxis(face2, edge2, vertex2, p2, d2);
  if (FAILED(status)) {
    AppendInvalidCell(face2);
    return status;
  }
  // Unit directions are needed for the product below to be a cosine. Both axes are set before the
  // parallel test, so they are filled in even when that test fails.
  d1 = QRVMathDirection(d1);
  d2 = QRVMathDirection(d2);
  axis1 = QRVMathLine(p1, d1);
  axis2 = QRVMathLine(p2, d2);
  const double resolution = GetResolution();
  const double cosine = d1 * d2;
  // The double product lies in the plane of both directions and is perpendicular to d1. Its
  // product with d2 equals the squared cosine minus 1, which shrinks to 0 as the axes become
  // parallel.
  const QRVMathVector w = d1 ^ (d1 ^ d2);
  const double along = w * d2;
  // Rounding can push the squared cosine slightly above 1, and the max keeps the root defined.
  // Nearly parallel axes have no usable crossing, and since neither is to blame alone, both faces
  // are reported.
  if (!(std::sqrt(std::max(0.0, 1 - cosine * cosine)) > resolution) || std::abs(along) <= resolution) {
    AppendInvalidCell(face1);
    AppendInvalidCell(face2);
    return QRVSmFailure(axesApartKey, QRV_HERE);
  }
  // Finds the point on axis 2 with no offset from axis 1 along w: the crossing, or for axes that
  // pass each other, the point of axis 2 nearest to axis 1. With p1 = (0,0,0), d1 = (1,0,0), p2 =
  // (3,-2,0) and d2 = (0,1,0), w is (0,-1,0), along is -1, tau is 2 and the point is (3,0,0).
  const double tau = ((p1 - p2) * w) / along;
  point = p2 + tau * d2;
  return S_OK;
}
