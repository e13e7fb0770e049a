/*
 * Provides the common frame for operators that build a wire, optionally on a support body. Resolve
 * starts the run, RunOperator calls the variant's CreateWire, and the wire becomes the result only
 * when that call succeeds and delivers one. The other methods are building blocks for variants:
 * they intersect bodies, drop edges on side faces of the sheet, and report edges and end vertices
 * to a journal. Journal entries are therefore written in a separate step after the geometry is
 * final.
 */
#include "QRVSmCreateWire.h"

#include <algorithm>
#include <memory>

#include "QRVEdge.h"
#include "QRVFace.h"
#include "QRVHybIntersect.h"
#include "QRVKBWDebug.h"
#include "QRVKBWJournalInfo.h"
#include "QRVSmExtractTools.h"
#include "QRVVertex.h"

QRVSmCreateWire::QRVSmCreateWire(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* support)
    : QRVSmInternalTopoOperator(factory, topData), _support(support) {}

QRVSmCreateWire::~QRVSmCreateWire() = default;

void QRVSmCreateWire::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_support, Referred);
  QRVSmInternalTopoOperator::RequireDefinitionOfInputAndOutputObjects();
}

// The variant builds into a journal of its own, which joins the operator's only when the wire is made.
int QRVSmCreateWire::RunOperator() {
  FlushError();
  auto journal = std::make_unique<QRVKBWJournalList>(GetSoftwareConfiguration());
  QRVBody* wire = nullptr;
  const HRESULT made = QRVProtect([&] { return CreateWire(journal.get(), wire); }, QRV_HERE);
  // A variant may return S_OK without a wire. That also counts as failure, but no error is set,
  // because there is no failing code to look one up for.
  if (FAILED(made) || !wire) {
    if (FAILED(made)) SetError(QRVError::QRVGetLastError(made).Get());
    return 0;
  }
  SetResult(wire);
  // Ownership passes to the operator's journal here. Without one, release is not called and the
  // temporary journal is destroyed with its pointer.
  if (QRVKBWJournalList* own = GetJournal()) own->InsertJournal(journal.release());
  return 1;
}

HRESULT QRVSmCreateWire::Resolve(QRVBody** wire) {
  if (wire) *wire = nullptr;
  // Only 1, the value RunOperator returns after setting the wire, counts as success. The output
  // was cleared before, so it stays null on failure.
  if (Run() != 1) return QRVError::GetReturn(2, GetError(), nullptr, QRV_HERE);
  if (wire) *wire = GetResult();
  return S_OK;
}

void QRVSmCreateWire::WriteInputValues(QRVKBWStream& stream) { StreamGeometry(stream, _support); }

void QRVSmCreateWire::ReadInputValues(QRVKBWStream& stream, short) {
  // The cast gives null both for a null object and for one that is not a body; the operator then
  // has no support.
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
  // With several faces the choice would be ambiguous, so the answer is null, just as for a support
  // without faces.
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

// A null vertex or a missing factory gives false. InsertOrderInJournal relies on this: a null
// reference matches neither end and the edges are reported without numbers.
bool QRVSmCreateWire::AreVerticesCloser(const QRVVertex* a, const QRVVertex* b) const {
  if (!a || !b || !GetFactory()) return false;
  return a->GetMathPoint().DistanceTo(b->GetMathPoint()) < GetFactory()->GetTolerance().GetResolution(0);
}

namespace {
// Whether every face of the solid on which the edge lies is a side face of the sheet.
bool LiesOnSideFace(const QRVEdge& edge, const QRVBody& solid) {
  // An edge with no carrying face in the solid stays false and is kept in the wire.
  bool onSide = false;
  for (QRVCell* carrier : edge.GetCarriers(&solid))
    if (auto* face = dynamic_cast<QRVFace*>(carrier)) {
      QRVSmFaceType type = QRVSmNoFaceType;
      QRVSmExtractTools::GetFaceType(face, type);
      // One typed face is enough to keep the edge. An edge between a side face and a typed face
      // stays, while one whose faces are all without a type is dropped.
      if (type != QRVSmNoFaceType) return false;
      onSide = true;
    }
  return onSide;
}

// The wire less its edges on side faces of the solid, as a new body; null when none lies there.
QRVBody* WithoutSideEdges(QRVGeoFactory& factory, QRVBody& wire, const QRVBody& solid) {
  const QRVList<QRVCell*> edges = wire.GetAllCells(1);
  const bool anyOnSide = std::ranges::any_of(
      edges, [&](QRVCell* edge) { return LiesOnSideFace(static_cast<const QRVEdge&>(*edge), solid); });
  // Null tells the caller to go on with the original wire, and no body is created for it.
  if (!anyOnSide) return nullptr;
  QRVBody* kept = factory.CreateBody(1, "Unknown");
  for (QRVDomain* domain : wire.GetDomains()) {
    auto* edges = dynamic_cast<QRVWire*>(domain);
    if (!edges) continue;
    QRVWire* part = nullptr;
    for (int i = 1; i <= edges->GetCellCount(); ++i) {
      short sign = 1;
      QRVEdge* edge = edges->GetEdge(i, &sign);
      if (LiesOnSideFace(*edge, solid)) {
        // Dropping an edge ends the current wire, so the next kept edge opens a new one. Of five
        // edges with the third on a side face, 1 and 2 form one wire and 4 and 5 another. If all
        // edges are dropped, the new body has no domain but is not null.
        part = nullptr;
        continue;
      }
      if (!part) {
        part = kept->CreateWire();
        kept->AddDomain(*part);
      }
      // The sign read from the source wire goes along, so the edge keeps its orientation.
      part->AddCell(*edge, sign);
    }
  }
  return kept;
}

template <class Step>
void ForEachWire(QRVBody& body, Step step) {
  for (QRVDomain* domain : body.GetDomains())
    if (auto* wire = dynamic_cast<QRVWire*>(domain)) step(*wire);
}

void ReportExtremitiesCreated(QRVKBWJournalList& journal, const QRVWire& wire) {
  QRVVertex *start = nullptr, *end = nullptr;
  wire.GetExtremities(start, end);
  // A closed wire has no extremity of its own: its vertex 0 stands for both.
  if (!start) start = end = wire.GetVertex(0);
  journal.ReportCreation({}, start);
  // A closed wire has the same vertex at both ends, and it must be reported only once.
  if (end != start) journal.ReportCreation({}, end);
}
}  // namespace

HRESULT QRVSmCreateWire::InsertCreateOrderInJournal(QRVKBWJournalList* journal, QRVBody* wire) {
  if (!journal || !wire) return E_FAIL;
  // Domains that are not wires are passed over. In each wire the end vertices are reported before
  // the edges.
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
    // Other types report edges only; the vertices are entered just when the wire is new.
    if (type == QRVKBWJournal::Creation) ReportExtremitiesCreated(*journal, domain);
    const int n = domain.GetCellCount();
    // Numbers grow from the end at the reference vertex; the start is tried first.
    const bool fromStart = AreVerticesCloser(domain.GetVertex(0), reference);
    // On a closed wire both ends can match the reference, and the start then wins, so numbers
    // follow the wire's own direction.
    const bool fromEnd = !fromStart && AreVerticesCloser(domain.GetVertex(n), reference);
    for (int i = 1; i <= n; ++i) {
      const QRVListPtrQRVGeometry edge{domain.GetEdge(i)};
      if (fromStart || fromEnd) {
        // In a wire of four edges with the reference at the far end, edge 4 gets number 1 and edge
        // 1 gets number 4.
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

// S_OK with a null filtered body means that no edge had to go, so callers must keep using their
// own wire in that case.
HRESULT QRVSmCreateWire::RemoveSideEdges(QRVBody* volume, QRVBody* wire, QRVBody*& filtered) {
  filtered = nullptr;
  if (!volume || !wire || !GetFactory()) return E_FAIL;
  filtered = WithoutSideEdges(*GetFactory(), *wire, *volume);
  return S_OK;
}

HRESULT QRVSmCreateWire::CreateIntersectionWithCheckNoSide(QRVBody* volume, QRVBody* other,
                                                           const QRVTopData& topData, QRVBody*& wire) {
  wire = nullptr;
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  // The intersection runs without a journal, so its own entries do not appear; the caller's
  // journal receives only the creations reported below.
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
  if (section) {
    QRVBody* filtered = nullptr;
    RemoveSideEdges(volume, section, filtered);
    if (filtered) {
      // The unfiltered section is taken out of the factory, as its replacement is now the body
      // that is handed back.
      factory->Remove(section);
      section = filtered;
    }
    // Must follow the filtering, or edges that were dropped would be reported as created. The
    // return value is ignored, so a null journal just means that nothing is recorded.
    InsertCreateOrderInJournal(topData.GetJournal(), section);
  }
  wire = section;
  // The code tells only how the intersection ran. Wire can be null with S_OK when the operator
  // gave no result, so both need testing.
  return code;
}
