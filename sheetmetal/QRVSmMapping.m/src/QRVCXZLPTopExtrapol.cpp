// The closing of the gaps of a curve body on a support: the pairs of wire ends that do not both lie on
// the free border of the support are joined on a copy of the input, the wires are rebuilt over all the
// edges, and the rebuilt wires are laid back onto the support when the closing edges were drawn in space.
#include "QRVCXZLPTopExtrapol.h"

#include "QRVDomain.h"
#include "QRVEdge.h"
#include "QRVError.h"
#include "QRVGeoFactory.h"
#include "QRVSmOwnedBody.h"
#include "QRVSmartBodyDuplicator.h"
#include "QRVTopDomains.h"
#include "QRVVertex.h"

namespace {

constexpr const char* Catalogue = "QRVZLPMapping";
constexpr const char* MissingObject = "QRVZLPMapping_ERR_0001";

constexpr short Undetermined = QRVDomain::Undetermined;

// The faces of the support that an edge bounds there.
int FaceCount(const QRVCell& edge, const QRVBody& support) { return edge.GetCellsAboveCount(&support); }

}  // namespace

QRVCXZLPTopExtrapol::QRVCXZLPTopExtrapol(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* input,
                                         QRVBody* support)
    : QRVZLPTopExtrapol(factory, topData), _input(input), _support(support) {
  SetOperatorId("QRVZLPTopExtrapol");
  if (!topData) return;
  _configuration = topData->GetSoftwareConfiguration();
  if (_configuration) _ownJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
}

QRVCXZLPTopExtrapol::~QRVCXZLPTopExtrapol() = default;

QRVZLPTopExtrapol* QRVCreateZLPTopExtrapol(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* input,
                                           QRVBody* support) {
  auto* op = new QRVCXZLPTopExtrapol(factory, topData, input, support);
  op->AddInputBody(input);
  return op;
}

void QRVCXZLPTopExtrapol::Fail(int line) const {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(Catalogue, MissingObject, __FILE__, line));
  error->QRVError::Throw(__FILE__, line);
}

short QRVCXZLPTopExtrapol::Level() const {
  return QRVZLPSoftwareModification().GetLevel(_configuration.Get());
}

void QRVCXZLPTopExtrapol::AddVertexPair(QRVVertex* start, QRVVertex* end) {
  if (!_pairTable || !start || !end || _pairs.Contains(end)) return;
  if (!start->BelongsTo(_input) || !end->BelongsTo(_input)) return;
  _pairs.Insert(start, end);
}

QRVCell* QRVCXZLPTopExtrapol::NextClosingEdge(QRVCell* previous) {
  if (!_closingEdges) Fail(__LINE__);
  return _closingEdges->Next(previous);
}

std::vector<QRVCXZLPTopExtrapol::Pair> QRVCXZLPTopExtrapol::RecordedPairs() {
  std::vector<Pair> pairs;
  void* end = nullptr;
  for (void* start = _pairs.Next(nullptr, &end); start; start = _pairs.Next(start, &end))
    pairs.push_back({static_cast<QRVVertex*>(start), static_cast<QRVVertex*>(end)});
  return pairs;
}

// A vertex lies on the free border when a support edge it lies on bounds one face. At a support vertex
// each edge there is counted; from the level on, an inner edge met before a border edge clears the flag.
bool QRVCXZLPTopExtrapol::IsOnFreeBorder(const QRVVertex& vertex, short level) const {
  bool border = false;
  for (QRVCell* carrier : vertex.GetCarriers(_support)) {
    if (carrier->GetDimension() == 1) {
      if (FaceCount(*carrier, *_support) == 1) return true;
    } else if (carrier->GetDimension() == 0) {
      for (const QRVCellAbove& above : carrier->GetCellsAbove(_support)) {
        const int faces = FaceCount(*above.cell, *_support);
        if (faces == 1) {
          border = true;
        } else if (faces > 1 && level >= InnerEdgeClearsBorderLevel) {
          border = false;
          break;
        }
      }
    }
  }
  return border;
}

// Ends that already meet within the resolution, as the two sides of a wire parted at a vertex do, leave
// no gap: there is nothing to draw between them.
std::vector<QRVCXZLPTopExtrapol::Pair> QRVCXZLPTopExtrapol::PairsToClose() {
  const short level = Level();
  const double resolution = GetFactory() ? GetFactory()->GetTolerance().GetResolution() : 0;
  std::vector<Pair> toClose;
  for (const Pair& pair : RecordedPairs()) {
    if (pair.start->GetMathPoint().DistanceTo(pair.end->GetMathPoint()) <= resolution) continue;
    if (!IsOnFreeBorder(*pair.start, level) || !IsOnFreeBorder(*pair.end, level)) toClose.push_back(pair);
  }
  return toClose;
}

int QRVCXZLPTopExtrapol::RunOperator() {
  if (!_configuration || !_ownJournal) Fail(__LINE__);
  if (!_input || !_support) Fail(__LINE__);
  if (!_pairTable || !_closingEdges) Fail(__LINE__);
  QRVGeoFactory* factory = GetFactory();
  if (!factory) Fail(__LINE__);
  if (_input->GetHighestDimension() != 1) return 1;

  const short level = Level();
  const std::vector<Pair> toClose = PairsToClose();
  if (toClose.empty()) {
    SetResult(_input);
    _inputKept = 1;
    return 0;
  }

  Run run(_configuration.Get());
  run.copy = QRVSmOwnedBody::Create(*factory, QRVSmRemoval::Alone);
  // Every cell is copied, with its own point and edge curve, so that closing edges can be attached to
  // the copied ends without touching the input.
  for (QRVCell* vertex : _input->GetAllCells(0)) vertex->SetDuplicationMark(_input);
  run.duplicator.reset(QRVCreateSmartBodyDuplicator(run.copy.Get(), _input, &run.topData));
  if (!run.duplicator) Fail(__LINE__);
  run.duplicator->AddInitialBody(_input);
  run.duplicator->SetFreezeMode(QRVBodyFreezeOff);
  run.duplicator->SetFullDuplication(1);
  run.duplicator->SetDuplicateLyingOn(1);
  run.duplicator->Run();
  _input->ClearDuplicationMarks();

  for (QRVDomain* domain : _input->GetDomains())
    for (int position = 1; position <= domain->GetCellCount(); ++position) {
      short sign = Undetermined;
      QRVCell* cell = domain->GetCell(position, &sign);
      QRVCell* image = run.duplicator->GetImage(cell);
      _cells.Append(image);
      _orientations.Append(sign);
      if (image != cell) _ownJournal->Report(QRVKBWJournal::Modification, cell, image);
    }

  for (const Pair& pair : toClose) {
    auto* S = static_cast<QRVVertex*>(run.duplicator->GetImage(pair.start));
    auto* E = static_cast<QRVVertex*>(run.duplicator->GetImage(pair.end));
    if (!S || !E) continue;
    QRVEdge* edge = BuildClosingEdge(run, S, E, pair, level);
    if (!edge) return 1;
    _closingEdges->Insert(edge);
    QRVListPtrQRVGeometry ends;
    ends.Append(pair.start);
    ends.Append(pair.end);
    _ownJournal->ReportDeletion(ends);
  }
  run.duplicator.reset();

  QRVBody* M = factory->CreateBody();
  if (!M) Fail(__LINE__);
  try {
    QRVCreateTopCreateDomains(factory, M, _cells, &_orientations, nullptr, &run.topData);
  } catch (const QRVException& caught) {
    caught.Error()->Throw(__FILE__, __LINE__);
  }

  SetResult(_generalConstruction && M && _support ? LayBack(M, level) : M);

  _ownJournal->Tass();
  if (QRVKBWJournalList* callers = GetJournal()) callers->InsertJournal(_ownJournal.release());
  return 0;
}

QRVEdge* QRVCXZLPTopExtrapol::BuildClosingEdge(Run& run, QRVVertex* S, QRVVertex* E, const Pair& pair,
                                               short level) {
  if (!run.copy || !S || !E || !_configuration) Fail(__LINE__);
  return level < DrawnInSpaceLevel ? BuildInFace(run, S, E, pair, level)
                                   : BuildGeneral(run, S, E, pair, level);
}
