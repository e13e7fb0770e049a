/*
 * Runs the shared part of the wire operators and gives their variants the tools to build, clean,
 * prolong and journal wire bodies. Resolve starts a run, RunOperator calls the variant's
 * CreateWire under error protection, and the finished body is then published as the result
 * together with its journal. The intersection helpers build a section first and write its orders
 * last, so that the orders name cells of the body that is handed out. Most helpers clear their
 * output before any check, so a caller finds null after an early failure. Temporary point and line
 * bodies live in the same factory as the results and are removed by the helper that made them.
 */
#include "QRVSmCreateWire.h"

#include <algorithm>
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalInfo.h"
#include "QRVSmBody.h"
#include "QRVSmLyingCell.h"
#include "QRVVertex.h"

QRVSmCreateWire::QRVSmCreateWire(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support)
    : QRVSmInternalTopoOperator(factory, topData), _support(support) {}

// The support is a plain pointer that this class never deletes; the factory's bodies outlive the
// operator.
QRVSmCreateWire::~QRVSmCreateWire() = default;

void QRVSmCreateWire::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_support, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The variant builds into a journal of its own, which joins the operator's only when the wire is made.
int QRVSmCreateWire::RunOperator() {
  // An error kept from an earlier run is cleared first, so GetError afterwards speaks of this run
  // only.
  FlushError();
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* wire = nullptr;
  const HRESULT made = QRVProtect([&] { return CreateWire(journal.get(), wire); }, QRV_HERE);
  // A variant may succeed and still give no wire. That also answers 0, but with no error set,
  // since there is no failure code to look up.
  if (FAILED(made) || !wire) {
    if (FAILED(made)) SetError(QRVError::QRVGetLastError(made).Get());
    return 0;
  }
  SetResult(wire);
  // Ownership passes to the operator's journal only here. Without such a journal, or after a
  // failed construction, the unique_ptr deletes the list and its orders with it.
  if (QRVKBWJournalList* own = GetJournal()) own->InsertJournal(journal.release());
  return 1;
}

HRESULT QRVSmCreateWire::Resolve(QRVBody** wire) {
  if (wire) *wire = nullptr;
  if (Run() != 1) return QRVError::GetReturn(2, GetError(), nullptr, QRV_HERE);
  if (wire) *wire = GetResult();
  return S_OK;
}

void QRVSmCreateWire::WriteInputValues(QRVKBWStream& stream) { StreamGeometry(stream, _support); }

void QRVSmCreateWire::ReadInputValues(QRVKBWStream& stream, short) {
  // The cast gives null for an object that is not a body, and the name and colour below are then
  // skipped. The support must be read first, as WriteInputValues writes it first.
  _support = dynamic_cast<QRVBody*>(UnStreamGeometry(stream));
  if (!_support) return;
  SetBodyName(_support, "SupportBody");
  QRVKBWDebug::PutColor(_support, 15, 15, 0);
}

void QRVSmCreateWire::Dump(QRVKBWOutput& output) {
  QRVSmInternalTopoOperator::Dump(output);
  output << "Support Body : " << (_support ? _support->GetPersistentTag() : 0u) << "\n";
}

QRVCell* QRVSmCreateWire::GetFaceSupport() const {
  if (!_support) return nullptr;
  const QRVList<QRVCell*> faces = _support->GetAllCells(2);
  // The list counts from 1, so faces[1] is its first entry. A support with two faces gives null,
  // as does one with none.
  return faces.Size() == 1 ? faces[1] : nullptr;
}

HRESULT QRVSmCreateWire::CreateBodyVertex(const QRVMathPoint& point, QRVBody*& body) {
  body = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  body = factory->CreateBody(1, "Unknown");
  QRVDomain* domain = body->CreateDomain(0);
  domain->AddCell(*body->CreateVertex(point));
  body->AddDomain(*domain);
  return S_OK;
}

bool QRVSmCreateWire::AreVerticesCloser(const QRVVertex* a, const QRVVertex* b) const {
  if (!a || !b || !GetFactory()) return false;
  // The comparison is strict: a distance equal to the resolution counts as apart. A null vertex
  // also answers false, which InsertOrderInJournal relies on when it gets no reference.
  return a->GetMathPoint().DistanceTo(b->GetMathPoint()) < GetFactory()->GetTolerance().GetResolution(0);
}

namespace {

template <class Step>
void ForEachWire(QRVBody& body, Step step) {
  // Domains that are not wires, such as shells or lone vertices, fail the cast and are passed
  // over.
  for (QRVDomain* domain : body.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) step(*wire);
}

void ReportExtremitiesCreated(QRVKBWJournalList& journal, const QRVWire& wire) {
  QRVVertex *start = nullptr, *end = nullptr;
  wire.GetExtremities(start, end);
  // A closed wire has no extremity of its own: its vertex 0 stands for both.
  if (!start) start = end = wire.GetVertex(0);
  journal.ReportCreation({}, start);
  // A closed wire has one vertex in both roles, and this test keeps it from being created twice in
  // the journal.
  if (end != start) journal.ReportCreation({}, end);
}
}  // namespace

HRESULT QRVSmCreateWire::InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire) {
  if (!journal || !wire) return E_FAIL;
  ForEachWire(*wire, [&](QRVWire& domain) {
    ReportExtremitiesCreated(*journal, domain);
    for (int i = 1; i <= domain.GetCellCount(); ++i) journal->ReportCreation({}, domain.GetEdge(i));
  });
  return S_OK;
}

HRESULT QRVSmCreateWire::InsertOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire, QRVVertex* reference,
                                              QRVKBWJournal::Type type,
                                              const QRVListPtrQRVGeometry& previous) {
  if (!journal || !wire) return E_FAIL;
  ForEachWire(*wire, [&](QRVWire& domain) {
    if (type == QRVKBWJournal::Creation) ReportExtremitiesCreated(*journal, domain);
    const int n = domain.GetCellCount();
    // Numbers grow from the end at the reference vertex; the start is tried first.
    const bool fromStart = AreVerticesCloser(domain.GetVertex(0), reference);
    // At most one flag is set. When neither end lies at the reference, the orders are still
    // written, but without numbers.
    const bool fromEnd = !fromStart && AreVerticesCloser(domain.GetVertex(n), reference);
    for (int i = 1; i <= n; ++i) {
      const QRVListPtrQRVGeometry edge{domain.GetEdge(i)};
      if (fromStart || fromEnd) {
        // With three edges and the reference at the end, edge 1 gets 3 - 1 + 1 = 3 and edge 3 gets
        // 1. Numbering restarts for each wire of the body.
        const QRVKBWJournalInfo number(fromStart ? i : n - i + 1);
        journal->Report(type, previous, edge, &number);
      } else {
        journal->Report(type, previous, edge);
      }
    }
  });
  return S_OK;
}

QRVSmCreateWirePoint::QRVSmCreateWirePoint(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support,
                                           const QRVMathPoint& start)
    : QRVSmCreateWire(factory, topData, support), _startPoint(start) {}

QRVSmCreateWirePointTangent::QRVSmCreateWirePointTangent(QRVGeoFactory* factory, QRVTopData& topData,
                                                         QRVBody* support, const QRVMathPoint& start,
                                                         const QRVMathVector& tangent)
    : QRVSmCreateWirePoint(factory, topData, support, start), _startTangent(tangent) {}

// An edge on a side face of the sheet is a bit of the section through the thickness, not on a skin.
HRESULT QRVSmCreateWire::RemoveSideEdges(QRVBody* volume, QRVBody* wire, QRVBody*& filtered) {
  filtered = nullptr;
  if (!volume || !wire) return E_FAIL;
  QRVListPtrQRVCell retained;
  bool dropped = false;
  for (QRVCell* edge : wire->GetAllCells(1)) {
    if (QRVSmLyingCell(volume, edge).IsLyingOnSide())
      dropped = true;
    else
      retained.Append(edge);
  }
  // When no edge was dropped, filtered stays null with S_OK, which tells the caller to keep the
  // wire it has.
  if (dropped)
    QRVSmBody(nullptr, GetSoftwareConfiguration()).CreateBody(GetFactory(), retained, {}, filtered);
  return S_OK;
}

HRESULT QRVSmCreateWire::CreateIntersectionWithCheckNoSide(QRVBody* volume, QRVBody* other,
                                                           const QRVTopData& topData, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  // The intersection runs on top data without a journal. Its own orders would otherwise name edges
  // that the side filter removes afterwards.
  const QRVTopData quiet(topData.GetSoftwareConfiguration(), nullptr);
  QRVBody* section = nullptr;
  const HRESULT code = QRVProtect(
      [&] {
        std::unique_ptr<QRVHybIntersect> intersect(QRVCreateTopIntersect(factory, &quiet, volume, other));
        intersect->Run();
        section = intersect->GetResult();
        return S_OK;
      },
      QRV_HERE);
  // The section decides here, not the code: bodies that do not meet can give S_OK with a null
  // wire, so callers must test both.
  if (section) {
    QRVBody* filtered = nullptr;
    RemoveSideEdges(volume, section, filtered);
    if (filtered) {
      // The unfiltered section goes only after its replacement has been built from its edges.
      factory->Remove(section);
      section = filtered;
    }
    InsertCreateOrderInJournal(topData.GetJournal(), section);
  }
  wire = section;
  return code;
}

HRESULT QRVSmCreateWire::CreateIntersectionWithCreateOrder(QRVBody* a, QRVBody* b, QRVTopData& topData,
                                                           QRVBody*& wire) {
  wire = nullptr;
  const HRESULT code = CreateIntersection(a, b, topData, &wire);
  if (FAILED(code)) return code;
  if (wire) InsertCreateOrderInJournal(topData.GetJournal(), wire);
  return code;
}

HRESULT QRVSmCreateWire::CreateCellBody(QRVCell* cell, QRVBody*& body) const {
  body = nullptr;
  QRVSmBody tool(nullptr, GetSoftwareConfiguration());
  tool.Append(cell);
  body = tool.GetBody();
  return body ? S_OK : E_FAIL;
}

HRESULT QRVSmCreateWire::CreateLineFromVertices(QRVTopData& topData, QRVVertex* a, QRVVertex* b,
                                                QRVBody*& line) const {
  line = nullptr;
  QRVBody *from = nullptr, *to = nullptr;
  CreateCellBody(a, from);
  CreateCellBody(b, to);
  // The results of both CreateCellBody calls are judged here by their bodies. If just one was
  // made, no line is drawn, but that body is still removed below.
  const HRESULT code = from && to ? CreateLine(from, to, topData, &line) : E_FAIL;
  if (GetFactory()) {
    if (from) GetFactory()->Remove(from);
    if (to) GetFactory()->Remove(to);
  }
  return code;
}

HRESULT QRVSmCreateWire::GetWiresExtremities(QRVBody* wire, QRVListValQRVMathPoint& points) const {
  points.RemoveAll();
  if (!wire) return E_FAIL;
  ForEachWire(*wire, [&](QRVWire& domain) {
    // Vertices count from 0 and edges from 1, so a wire of four edges ends at vertex 4. Points are
    // not compared, so one shared by two wires appears twice.
    for (QRVVertex* end : {domain.GetVertex(0), domain.GetVertex(domain.GetCellCount())})
      if (end) points.Append(end->GetMathPoint());
  });
  return S_OK;
}

// A wire that starts at the vertex is prolonged against its start tangent, one that ends there along its
// end tangent; the start is tried first, so a closed wire goes on against its start.
HRESULT QRVSmCreateWire::ExtrapolWire(QRVBody* wire, QRVTopData& topData, QRVVertex* vertex, double length,
                                      QRVBody*& result) const {
  result = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory || !wire || !vertex) return E_FAIL;
  QRVMathVector direction(1, 0, 0);
  QRVListPtrQRVDomain untouched;
  ForEachWire(*wire, [&](QRVWire& domain) {
    const int n = domain.GetCellCount();
    QRVMathVector startTangent, endTangent;
    GetInternalTangent(domain.GetEdge(1), domain.GetVertex(0), startTangent);
    GetExternalTangent(domain.GetEdge(n), domain.GetVertex(n), endTangent);
    // Identity is tested here, not distance: the vertex must be the wire's own cell, and another
    // vertex at the same point does not match.
    if (domain.GetVertex(0) == vertex)
      direction = -1 * startTangent;
    else if (domain.GetVertex(n) == vertex)
      direction = endTangent;
    else
      untouched.Append(&domain);
  });
  // Only the sense of the tangent is kept; a start tangent of (2, 0, 0) becomes (-1, 0, 0), and
  // the length is given separately.
  direction = QRVMathDirection(direction);

  QRVBody* point = nullptr;
  if (FAILED(CreateCellBody(vertex, point))) return E_FAIL;
  QRVBody* line = nullptr;
  CreateLine(point, direction, length, topData, &line);
  HRESULT code = E_FAIL;
  if (line) {
    code = AssembleBodies({wire, line}, topData, &result);
    // The assembly keeps wires it does not join; any it leaves out is carried over as it was.
    if (result)
      for (QRVDomain* domain : untouched)
        if (!result->Contains(domain->GetCell(1))) result->AddDomain(*domain, 3);
    // The line and the point are removed only after the assembly has used them, and also when it
    // failed.
    factory->Remove(line);
  }
  factory->Remove(point);
  return code;
}

HRESULT QRVSmCreateWire::InsertCreateOrderInJournalForWire(QRVKBWJournalList* journal, QRVBody* wire,
                                                           QRVVertex* reference) {
  return InsertOrderInJournal(journal, wire, reference, QRVKBWJournal::Creation, {});
}

HRESULT QRVSmCreateWire::InsertModifOrderInJournalFromSupport(QRVKBWJournalList* journal, QRVBody* wire,
                                                              QRVCell* face, QRVVertex* reference) {
  // Without a face the list stays empty, and the modification orders are written with no previous
  // object.
  QRVListPtrQRVGeometry previous;
  if (face) previous.Append(face);
  return InsertOrderInJournal(journal, wire, reference, QRVKBWJournal::Modification, previous);
}
