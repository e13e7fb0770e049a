/*
 * Takes a body apart at the groups, edges or vertices it is given, or at the rips of a support.
 * RunOperator checks and sorts the input, lets QRVDisassembly do the parting into a fresh body,
 * and then commits the journal and sets the result. The envelope class only creates the letter
 * that does this work.
 */
#include "QRVZLPTopDisassemble.h"

#include "QRVDisassembly.h"
#include "QRVEdge.h"
#include "QRVSplitSupport.h"
#include "QRVVertex.h"

l_QRVZLPTopDisassemble::l_QRVZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData& topData,
                                               QRVZLPTopOperator* envelope, QRVBody* body)
    : l_QRVZLPTopOperator(factory, topData, envelope), _body(body) {
  AddInputBody(body);
}

// Groups first, then the cells given, then the rips of the support.
int l_QRVZLPTopDisassemble::RunOperator() {
  if (!_body || !GetFactory()) QRV_SPLIT_FAIL(MissingInput);
  std::vector<const QRVEdge*> edges;
  std::vector<const QRVVertex*> vertices;
  for (const QRVCell* cell : _cells) {
    if (!cell) continue;
    // Checked for every cell, even when groups are given and the cells go unused. It comes before
    // the result body is created, so refused input makes none.
    if (!_body->Contains(cell) || cell->GetDimension() > 1) QRV_SPLIT_FAIL(NotPartable);
    if (cell->GetDimension() == 1) edges.push_back(static_cast<const QRVEdge*>(cell));
    if (cell->GetDimension() == 0) vertices.push_back(static_cast<const QRVVertex*>(cell));
  }
  const QRVJournalWriter journal(GetJournal());
  QRVBody* result = GetFactory()->CreateBody();
  QRVDisassembly disassembly{*_body, _support, journal, *result};
  bool parted = false;
  if (!_groups.empty()) {
    std::vector<QRVDisassembly::Group> groups;
    for (const Group& group : _groups) {
      QRVDisassembly::Group& own = groups.emplace_back();
      for (QRVDomain* wire : group.wires)
        if (wire && wire->GetTypeCode() == QRVTypeCode::Wire)
          own.wires.push_back(static_cast<QRVWire*>(wire));
      for (QRVCell* face : group.faces) own.faces.push_back(face);
    }
    // The first case that applies is the only one run: with groups the cells are ignored, and with
    // an edge among the cells the vertices are.
    parted = disassembly.PartGroups(groups);
  } else if (!edges.empty()) {
    parted = disassembly.PartShells(edges);
  } else if (!vertices.empty() || (_support && _cells.IsEmpty())) {
    parted = disassembly.PartWires(_cells.IsEmpty() ? disassembly.VerticesOnRips() : vertices);
  } else {
    // Nothing to part at, for example a cell list of nulls only, so the result gets the input's
    // own domains.
    for (QRVDomain* domain : _body->GetDomains()) result->AddDomain(*domain);
  }
  if (!parted)
    for (QRVCell* cell : result->GetAllCells()) journal.Kept(cell);
  journal.Commit();
  SetResult(result);
  return 0;
}

QRVZLPTopDisassemble::QRVZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body) {
  SetLetter(std::make_unique<l_QRVZLPTopDisassemble>(factory, topData, this, body));
}

QRVZLPTopDisassemble* QRVCreateZLPTopDisassemble(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body) {
  QRVTopData none;
  return new QRVZLPTopDisassemble(factory, topData ? *topData : none, body);
}
