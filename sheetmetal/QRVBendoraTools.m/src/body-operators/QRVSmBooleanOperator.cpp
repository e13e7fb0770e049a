// The sheet-metal boolean: its inputs, the order of its run and its outputs. The stages are in
// QRVSmBooleanJunction.cpp (skins, junction, top/bottom) and QRVSmBooleanTrim.cpp (trim and reports).
#include "QRVSmBooleanOperator.h"

#include <algorithm>

#include "QRVBendoraTools.h"
#include "QRVMsgCatalog.h"
#include "QRVZLPBody.h"

namespace {

constexpr HRESULT failure = E_FAIL;
// What RunOperator answers when a stage fails: no result is kept.
constexpr int stageFailure = 1;

// Covered faces are kept once each because CreateExtract compares the size of the sheet list with
// the face count of the skin: one face passed twice would give 2 against 1 and fail the run.
void AppendWithoutDuplicates(QRVListPtrQRVCell& list, const QRVListPtrQRVCell& cells) {
  for (QRVCell* cell : cells)
    if (cell && !list.Contains(cell)) list.Append(cell);
}

}  // namespace

QRVSmBooleanOperator::QRVSmBooleanOperator(QRVGeoFactory* factory, QRVTopData* topData)
    : QRVTopOperator(factory, topData), _factory(factory) {
  QRVTopOperator::SetFreezeMode(QRVBodyFreezeOn);
  _configuration = topData ? topData->GetSoftwareConfiguration() : nullptr;
  _level = _configuration ? QRVBendoraTools::GetLevel(_configuration.Get()) : -1;
  SetOperatorId("QRVSmBooleanOperator");
}

QRVSmBooleanOperator::QRVSmBooleanOperator(QRVGeoFactory* factory)
    : QRVTopOperator(factory, nullptr), _factory(factory) {
  QRVTopOperator::SetFreezeMode(QRVBodyFreezeOn);
}

QRVSmBooleanOperator::~QRVSmBooleanOperator() {
  // The result outlives the operator, even when it is the trimmed body itself.
  QRVBody* result = GetResult();
  // Bodies made along the way are removed here, apart from one that is the result. The input
  // bodies are not in this list.
  for (QRVBody** body : {&SkinsBody, &UnionBody, &SheetSkin, &AddedSkin, &TrimmedBody, &RawIntersection,
                         &OpenWires, &JunctionWires, &JunctionTopology})
    if (*body != result) Remove(*body);
  // The top data points at the journal, so it goes first.
  _ownTopData.reset();
  _ownJournal.reset();
}

// A null sheet body is allowed and gives an operator with one input, which only types the body to
// add. The sheet must be added first, since ReadInputBodies tells the two apart by position. The
// caller receives a bare pointer from new.
QRVSmBooleanOperator* QRVCreateSmBooleanOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                 QRVBody* sheetBody, QRVBody* bodyToAdd) {
  if (!bodyToAdd) return nullptr;
  auto* op = new QRVSmBooleanOperator(factory, topData);
  if (sheetBody) op->AddInputBody(sheetBody);
  op->AddInputBody(bodyToAdd);
  return op;
}

// The offsets follow from the thickness and are not recorded, so ReadInput calls this after
// reading it. ManageTopBottomInversion exchanges them when the new body is turned.
void QRVSmBooleanOperator::SetThickness(const double& thickness) {
  Thickness = thickness;
  Offset1 = thickness;
  Offset2 = 0;
}

void QRVSmBooleanOperator::SetCoveredFaces(const QRVListPtrQRVCell& sheetFaces,
                                           const QRVListPtrQRVCell& toUnionFaces,
                                           const QRVListPtrQRVCell& lateralFaces) {
  AppendWithoutDuplicates(SheetMetalTopBottomCoveredFacesList, sheetFaces);
  AppendWithoutDuplicates(ToUnionTopBottomCoveredFacesList, toUnionFaces);
  AppendWithoutDuplicates(LatteralCoveredFacesList, lateralFaces);
}

void QRVSmBooleanOperator::SetTearFaces(const QRVListPtrQRVCell& faces) { TearFacesList.Append(faces); }

// Duplicates stay in: FinalTyping pairs tops and bottoms by position, and dropping an entry from
// one list would shift its later pairs.
void QRVSmBooleanOperator::SetTopBottomInformations(const QRVListPtrQRVCell& tops,
                                                    const QRVListPtrQRVCell& bottoms,
                                                    const QRVListPtrQRVCell& unlinkedTops,
                                                    const QRVListPtrQRVCell& unlinkedBottoms) {
  TopToAddList.Append(tops);
  BottomToAddList.Append(bottoms);
  NLTopToAddList.Append(unlinkedTops);
  NLBottomToAddList.Append(unlinkedBottoms);
}

void QRVSmBooleanOperator::AdoptRecordContext(QRVSoftwareConfiguration_var configuration,
                                              std::unique_ptr<QRVKBWJournalList> journal) {
  _recordConfiguration = std::move(configuration);
  _replayJournal = std::move(journal);
  SetJournal(_replayJournal.get());
}

void QRVSmBooleanOperator::RequireDefinitionOfInputAndOutputObjects() {
  // The inputs were declared when the operator was made; a rebuilt one has them from its record.
  QRVTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// A body of its own, which outlives the operator that removes its junction bodies.
QRVBody* QRVSmBooleanOperator::GetIntersection() const {
  // When lumps of the sheet were turned over, the wires from before the turning are preferred to
  // those found again on the new skins. Without a junction the answer is null.
  QRVBody* junction = JunctionTopology ? JunctionTopology : JunctionWires;
  if (!junction || !_factory) return nullptr;
  QRVZLPBody wrapper(_configuration.Get());
  for (QRVDomain* domain : junction->GetDomains()) wrapper.AddDomain(domain);
  QRVBody* body = wrapper.GetInternalTopology(1);
  if (body) body->Completed();
  return body;
}

HRESULT QRVSmBooleanOperator::GetWarnings(std::vector<std::string>& warnings) const {
  warnings.insert(warnings.end(), _warnings.begin(), _warnings.end());
  return S_OK;
}

void QRVSmBooleanOperator::AddWarning(const char* key) {
  _warnings.push_back(QRVMsgCatalog::BuildMessage("QRVSmBooleanOperator", key).Std());
}

void QRVSmBooleanOperator::ReadInputBodies() {
  const QRVListPtrQRVBody bodies = GetInputBodies();
  // Two inputs are the sheet, then the body to add; a single one is the body to add, with no
  // sheet. Any other count leaves both null.
  SheetMetalBody = bodies.Size() == 2 ? bodies[1] : nullptr;
  BodyToUnion = bodies.Size() >= 1 && bodies.Size() <= 2 ? bodies[bodies.Size()] : nullptr;
}

QRVBody* QRVSmBooleanOperator::NewBody() const { return _factory ? _factory->CreateBody() : nullptr; }

// The pointer is cleared through the reference, so a later call on it, such as the destructor's,
// does nothing.
void QRVSmBooleanOperator::Remove(QRVBody*& body) {
  if (body && _factory) _factory->Remove(body, 1);
  body = nullptr;
}

int QRVSmBooleanOperator::RunOperator() {
  SetResult(nullptr);
  const QRVListPtrQRVBody bodies = GetInputBodies();
  // Unusable inputs answer E_FAIL, while a stage that fails later answers stageFailure.
  if (bodies.Size() < 1 || bodies.Size() > 2) return failure;
  ReadInputBodies();
  if (!BodyToUnion || !_factory) return failure;

  _ownJournal = std::make_unique<QRVKBWJournalList>(_configuration.Get());
  _ownTopData = std::make_unique<QRVTopData>(_configuration.Get(), _ownJournal.get());
  _mapFactory = QRVCreateMapContainer(_factory.Get(), _configuration.Get());
  if (!_mapFactory) return failure;

  if (!SheetMetalBody) {
    // A single body is only typed: its domains, with the faces of the four lists given their sides. A
    // typing that fails leaves untyped faces, which callers cannot tell from a result: no result then.
    QRVBody* result = NewBody();
    for (QRVDomain* domain : BodyToUnion->GetDomains()) result->AddDomain(*domain);
    result->Completed();
    // An empty list of lumps goes straight to FinalTyping, which reaches the faces through the
    // four lists rather than through this body.
    if (FAILED(ManageTopBottomInversion({}))) {
      Remove(result);
      return stageFailure;
    }
    SetResult(result);
  } else {
    if (FAILED(CreateExtract())) return stageFailure;
    if (FAILED(CreateIntersection())) return stageFailure;
    // The neighbours join the skins only after CreateIntersection, whose border tests need the
    // skins without them.
    if (!SheetMetalTopBottomCoveredFacesList.IsEmpty() && FAILED(ExtendExtractToNeighbours()))
      return stageFailure;
    if (FAILED(TrimByThick())) {
      // A result left by the failed trim is removed here, unless it is TrimmedBody, which the
      // destructor removes.
      if (QRVBody* result = GetResult(); result && result != TrimmedBody) Remove(result);
      SetResult(nullptr);
      return stageFailure;
    }
  }

  if (QRVKBWJournalList* journal = GetJournal()) {
    // release() gives the journal up to the caller's one, so the destructor will not delete it,
    // and the top data must stop pointing at it.
    journal->InsertJournal(_ownJournal.release());
    _ownTopData->SetJournal(nullptr);
  }
  return 0;
}

void QRVSmBooleanOperator::AttachMaps(QRVCell* from, QRVCell* to) const {
  // A missing container or cell, or a failed lookup, leaves the image without maps and does not
  // stop the turning.
  if (!_mapFactory || !from || !to) return;
  QRVListPtrQRVIMapTransformation maps;
  if (FAILED(_mapFactory->GetMapObjects(from, maps))) return;
  for (QRVIMapTransformation* map : maps)
    if (map) map->Attach(to);
}
