// The chamfer builder's reading of its feature, its edge sets, its operator and its master shape.
#include "QRVSmChamfer.h"

#include "QRVBendoraInputError.h"
#include "QRVCell.h"
#include "QRVError.h"
#include "QRVIBuildTransaction.h"
#include "QRVKBWJournalList.h"
#include "QRVMfJournalToolsBox.h"
#include "QRVSelections.h"
#include "QRVSmChamferJournalData.h"
#include "QRVSmChamferOperator.h"
#include "QRVSmEdgeChamferOperator.h"
#include "QRVSmEdgeSetChamferOperator.h"
#include "QRVSmExtractTools.h"
#include "QRVSmFailure.h"
#include "QRVSmSoftwareModifications.h"
#include "QRVSoftwareConfiguration.h"

namespace {

// Sheet-metal levels.
constexpr short SelectionObjectsLevel = 79;
// From this sheet-metal level on, each gate below that tests it opens whatever the chamfer's own
// level is: a part with chamfer level 0 and sheet-metal level 332 uses edge sets.
constexpr short EdgeSetsLevel = 332;

// Levels of the chamfer's own modification.
constexpr short EdgeSetsChamferLevel = 1;
// Below this level, and below EdgeSetsLevel, GetThickOperator trims in 3D without looking at the
// strip's corners.
constexpr short SewingChamferLevel = 2;
constexpr short NoSkinJournalChamferLevel = 3;
constexpr short DomainMappingChamferLevel = 22;
constexpr short FaceTypeSideChamferLevel = 23;

// Any other type value makes RetrieveLengthes succeed without reading, so the lengths and angle
// keep what they held.
constexpr int TwoLengths = 0;
constexpr int LengthAndAngle = 1;
constexpr int OrdinaryEdges = 1;
constexpr int ThicknessEdges = 2;

// The sides are numbered as QRVIMfBRep::GetFaces takes them, which leaves 0 free to mean that no
// side was found.
constexpr int FirstSide = 1;
constexpr int SecondSide = 2;
int OtherSide(int side) { return side == FirstSide ? SecondSide : FirstSide; }

// A null cell, a cell that is no face, a face whose type cannot be read and one of type
// QRVSmNoFaceType all answer false.
bool IsSkinFace(QRVCell* cell) {
  auto* face = dynamic_cast<QRVFace*>(cell);
  QRVSmFaceType type = QRVSmNoFaceType;
  return face && SUCCEEDED(QRVSmExtractTools::GetFaceType(face, type)) && type != QRVSmNoFaceType;
}

}  // namespace

QRVSmChamfer::QRVSmChamfer(QRVIZLPBaseComponent* feature, QRVZLPVueDefinitions view)
    : QRVSmCornerChamfer(feature, view), _chamfer(feature) {}

// The sets go first, then the transaction is ended. Inside a destructor the virtual RestorMemory
// runs this class's version, even for an object of a derived class.
QRVSmChamfer::~QRVSmChamfer() {
  RestorMemory();
  EndBuildTransaction();
}

// The lent arrays hold plain pointers into the sets owned by the vectors below them, so an
// edge-set operator must be gone before this runs. Initialize and RetrieveInputAttributes both
// start here, which lets a builder be run again without adding to the sets of the run before.
void QRVSmChamfer::RestorMemory() {
  _lentEdgeSets.clear();
  _lentFaceSets.clear();
  _masterEdgeSets.clear();
  _masterReferenceFaces.clear();
  _slaveEdgeSets.clear();
  _slaveReferenceFaces.clear();
  _edgeSetCount = 0;
}

// CreateOperator tests the exact opposite of this condition to choose the operator without sets.
// The two must change together, or the operator would be given sets that RetrieveEdges never
// filled.
bool QRVSmChamfer::UsesEdgeSets() const {
  return _chamferLevel >= EdgeSetsChamferLevel || _level >= EdgeSetsLevel;
}

bool QRVSmChamfer::ChoosesReferenceSideByFaceType() const {
  return _chamferLevel >= FaceTypeSideChamferLevel || _level >= EdgeSetsLevel;
}

// Sets are numbered from 1 while the vector starts at 0: with three sets, 1 to 3 read entries 0 to
// 2, and 0 or 4 gives null. When the base's edge list is used the vector is empty and each number
// gives null.
const QRVListPtrQRVFace* QRVSmChamfer::GetMasterReferenceFaces(int set) const {
  return set >= 1 && set <= static_cast<int>(_masterReferenceFaces.size())
             ? _masterReferenceFaces[set - 1].get()
             : nullptr;
}
const QRVListPtrQRVEdge* QRVSmChamfer::GetSlaveEdges(int set) const {
  return set >= 1 && set <= static_cast<int>(_slaveEdgeSets.size()) ? _slaveEdgeSets[set - 1].get() : nullptr;
}
const QRVListPtrQRVFace* QRVSmChamfer::GetSlaveReferenceFaces(int set) const {
  return set >= 1 && set <= static_cast<int>(_slaveReferenceFaces.size())
             ? _slaveReferenceFaces[set - 1].get()
             : nullptr;
}

// The transaction is begun only once the base has initialized, since a failed start has nothing to
// share between the views.
HRESULT QRVSmChamfer::Initialize() {
  RestorMemory();
  const HRESULT code = QRVSmCornerChamfer::Initialize();
  if (SUCCEEDED(code)) InitializeBuildTransaction();
  return code;
}

QRVIBuildTransaction_var QRVSmChamfer::BuildTransaction() const {
  return QRVIBuildTransaction_var(_featureSpec ? _featureSpec : QRVISpecObject_var(_chamfer));
}

// Only the master begins the transaction: the slave reads what the master left there. A feature
// without the transaction interface is no error, and the build then goes on without a shared
// journal.
HRESULT QRVSmChamfer::InitializeBuildTransaction() {
  if (_slave) return S_OK;
  if (const QRVIBuildTransaction_var transaction = BuildTransaction()) transaction->BeginTransaction();
  return S_OK;
}

// A new configuration receives the chamfer's modification before the level is read back, so the
// level read is the one just added. Without a configuration _chamferLevel keeps its value, 0 at
// construction, and only the sheet-metal level can open the gates.
HRESULT QRVSmChamfer::RetrieveConfig() {
  const HRESULT code = QRVSmCornerChamfer::RetrieveConfig();
  if (FAILED(code) || !_configuration) return code;
  if (_newConfiguration) _configuration->AddModification(QRVSmModifChamfer1);
  _chamferLevel = _configuration->GetModificationLevel(QRVSmModifChamfer1);
  return code;
}

// The order matters. The type decides which values RetrieveLengthes reads, the edge mode found by
// RetrieveType decides how RetrieveEdges fills the sets, and the reverse flag must be known before
// the reference faces are chosen.
HRESULT QRVSmChamfer::RetrieveInputAttributes() {
  RestorMemory();
  if (_chamfer) {
    const HRESULT code = RetrieveReverse();
    if (FAILED(code)) return code;
  }
  HRESULT code = RetrieveType();
  if (SUCCEEDED(code)) code = RetrieveLengthes();
  if (SUCCEEDED(code)) code = RetrieveEdges();
  return code;
}

// _chamfer must be set: RetrieveInputAttributes tests it before calling.
HRESULT QRVSmChamfer::RetrieveReverse() { return _chamfer->GetReverse(_reverse); }

HRESULT QRVSmChamfer::RetrieveType() {
  if (!_chamfer) return S_OK;
  const HRESULT type = _chamfer->GetType(_chamferType);
  if (FAILED(type)) return type;
  // Concave thickness edges mixed with other edges make no chamfer; an edge that can no longer be found
  // says so itself.
  if (const HRESULT mode = _chamfer->GetEdgeMode(_edgeMode); FAILED(mode))
    return QRVSmNamed(mode, "QRVBendoraInputError_ERR_0304", QRV_HERE);
  return _chamfer->GetPropagation(_propagation);
}

HRESULT QRVSmChamfer::RetrieveLengthes() {
  if (!_chamfer) return S_OK;
  if (_chamferType == TwoLengths) return _chamfer->GetLengths(_firstLength, _secondLength);
  if (_chamferType == LengthAndAngle) return _chamfer->GetLengthAndAngle(_firstLength, _angle);
  return S_OK;
}

// The list is emptied first, so a builder without a chamfer answers success with no edges.
HRESULT QRVSmChamfer::GetListOfEdges(QRVListValQRVISpecObject_var& edges) {
  edges.RemoveAll();
  return _chamfer ? _chamfer->GetEdges(edges) : S_OK;
}

// Each selected edge is one edge set: the edges it designates in the definition view, with the faces
// of its reference side.
HRESULT QRVSmChamfer::RetrieveEdges() {
  // Here the base fills the single list _edges and no set is made. The count is still kept,
  // because BuildShape uses it to tell a missing shape from an empty selection.
  if (_edgeMode == ThicknessEdges || !UsesEdgeSets()) {
    const HRESULT code = QRVSmCornerChamfer::RetrieveEdges();
    if (FAILED(code)) return code;
    _edgeSetCount = _edges.Size();
    return RetrieveSlaveEdges();
  }

  _edges.RemoveAll();
  QRVListValQRVISpecObject_var specifications;
  // A preview works on the one edge being previewed, or on none, and does not read the feature's
  // own list.
  if (!_preview) {
    const HRESULT listed = GetListOfEdges(specifications);
    if (FAILED(listed)) return listed;
  } else if (_previewEdge) {
    specifications.Append(_previewEdge);
  }

  _edgeSetCount = specifications.Size();
  // Both vectors get their full size before any edge is read, so a null specification leaves an
  // empty pair at its place instead of shifting the next ones. With three specifications and the
  // second null, set 3 is still at index 2, and the sizes match _edgeSetCount as CreateOperator
  // requires.
  for (int i = 0; i < _edgeSetCount; ++i) {
    _masterEdgeSets.push_back(std::make_unique<QRVListPtrQRVEdge>());
    _masterReferenceFaces.push_back(std::make_unique<QRVListPtrQRVFace>());
  }
  int set = 0;
  for (const QRVISpecObject_var& specification : specifications) {
    ++set;
    if (!specification) continue;
    const QRVIMfBRep_var selection = specification;
    // Unlike a null specification, one that gives no boundary selection stops the whole retrieval.
    if (!selection) return E_FAIL;
    HRESULT code = RetrieveEdgeSet(*selection, *_masterEdgeSets[set - 1]);
    if (SUCCEEDED(code)) code = RetrieveReferenceFaces(*selection, *_masterReferenceFaces[set - 1]);
    if (FAILED(code)) return code;
  }
  return RetrieveSlaveEdges();
}

HRESULT QRVSmChamfer::RetrieveEdgeSet(QRVIMfBRep& selection, QRVListPtrQRVEdge& edges) const {
  QRVListPtrQRVCell cells;
  const HRESULT asked = QRVProtect(
      [&] {
        cells = selection.GetCells(_definitionViewInput.Get());
        return S_OK;
      },
      __FILE__, __LINE__);
  if (FAILED(asked)) return asked;
  // One cell that is no edge fails the set; the edges appended before it stay in the list until
  // RestorMemory.
  for (QRVCell* cell : cells) {
    auto* edge = dynamic_cast<QRVEdge*>(cell);
    if (!edge) return E_FAIL;
    edges.Append(edge);
  }
  return S_OK;
}

// The reference side is the one whose faces are skin faces (the later one when both are), reverse taking
// the other; parts stored before that keep the first side, or the second when reversed.
HRESULT QRVSmChamfer::RetrieveReferenceFaces(QRVIMfBRep& selection, QRVListPtrQRVFace& faces) const {
  QRVBaseUnknown* context = _definitionViewInput.Get();
  int side = _reverse ? SecondSide : FirstSide;
  // Only the face at index 1 of each side is tested. If side 1 alone is skin, the candidate is 1
  // and reverse gives side 2; if both are, the candidate is 2 and reverse gives side 1. With no
  // skin on either side, the choice made from reverse alone stands.
  if (ChoosesReferenceSideByFaceType()) {
    int candidate = 0;
    for (int which : {FirstSide, SecondSide}) {
      const QRVListPtrQRVCell onSide = selection.GetFaces(which, context);
      if (!onSide.IsEmpty() && IsSkinFace(onSide[1])) candidate = which;
    }
    if (candidate) side = _reverse ? OtherSide(candidate) : candidate;
  }
  const QRVListPtrQRVCell onSide = selection.GetFaces(side, context);
  if (onSide.IsEmpty()) return E_FAIL;
  for (QRVCell* cell : onSide) {
    auto* face = dynamic_cast<QRVFace*>(cell);
    if (!face) return E_FAIL;
    faces.Append(face);
  }
  return S_OK;
}

// The caller owns the operator returned and must test it for null. The second value is the angle
// for a length and an angle, otherwise the second length.
QRVSmCornerChamferOperator* QRVSmChamfer::CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) {
  const double secondValue = _chamferType == LengthAndAngle ? _angle : _secondLength;
  QRVSmChamferOperator* chamferOperator = nullptr;
  if (_edgeMode == ThicknessEdges) {
    chamferOperator =
        new QRVSmChamferOperator(_factory.Get(), topData, _skinBody.Get(), &edges, _builtViewInputBody.Get(),
                                 _chamferType, _firstLength, secondValue, _reverse);
    if (_level >= SelectionObjectsLevel) {
      QRVListValQRVISpecObject_var selections;
      if (_preview) {
        if (_previewEdge) selections.Append(_previewEdge);
      } else {
        GetListOfEdges(selections);
      }
      chamferOperator->SetSelectionObjects(selections);
    }
  } else if (_chamferLevel < EdgeSetsChamferLevel && _level < EdgeSetsLevel) {
    chamferOperator = new QRVSmEdgeChamferOperator(_factory.Get(), topData, _builtViewInputBody.Get(), edges,
                                                   _chamferType, _firstLength, secondValue, _reverse);
  } else {
    // The reference side of each set is chosen already: reverse does not go to the operator.
    const auto& edgeSets = _slave ? _slaveEdgeSets : _masterEdgeSets;
    // The operator receives plain pointers, so the sets stay owned here and must outlive it. A
    // count that differs from _edgeSetCount gives no operator, as the arrays are passed with that
    // one count for both.
    const auto& faceSets = _slave ? _slaveReferenceFaces : _masterReferenceFaces;
    _lentEdgeSets.clear();
    _lentFaceSets.clear();
    for (const auto& set : edgeSets) _lentEdgeSets.push_back(set.get());
    for (const auto& set : faceSets) _lentFaceSets.push_back(set.get());
    if (static_cast<int>(_lentEdgeSets.size()) != _edgeSetCount ||
        static_cast<int>(_lentFaceSets.size()) != _edgeSetCount)
      return nullptr;
    chamferOperator = new QRVSmEdgeSetChamferOperator(
        _factory.Get(), topData, _builtViewInputBody.Get(), _edgeSetCount, _lentEdgeSets.data(),
        _lentFaceSets.data(), _chamferType, _firstLength, secondValue);
  }
  chamferOperator->SetModificationLevel(_chamferLevel);
  chamferOperator->SetPropagation(_propagation);
  // Only the master outside a preview is told, since its strip is the one the slave will map.
  if (!_slave && !_preview && IsSlaveShapeWithMapping()) chamferOperator->SetSlaveShapeWithMapping(1);
  return chamferOperator;
}

// Edge modes other than 1 keep the trim by thickness. For ordinary edges the answer depends on the
// strip in _shapeBody, so this must be asked after BuildShape; without a strip there is nothing to
// trim or sew.
HRESULT QRVSmChamfer::GetThickOperator(QRVSmThickOperatorType& kind) const {
  kind = QRVSmThickOperatorTrimByThick;
  if (_edgeMode != OrdinaryEdges) return S_OK;
  if (_chamferLevel < SewingChamferLevel && _level < EdgeSetsLevel) {
    kind = QRVSmThickOperatorTrimBy3D;
    return S_OK;
  }
  if (!_shapeBody) {
    kind = QRVSmThickOperatorNone;
    return S_OK;
  }
  // A strip whose free corner touches nothing of the sheet cannot be trimmed into it: it is sewn on.
  kind = QRVSmThickOperatorTrimBy3D;
  for (QRVCell* cell : _shapeBody->GetAllCells(0)) {
    auto* vertex = dynamic_cast<QRVVertex*>(cell);
    if (!vertex) continue;
    // A corner is free when fewer than three cells of the strip meet above it and no cell of the
    // built view's input carries it. One such corner is enough to have the whole strip sewn.
    if (vertex->GetCellsAboveCount(_shapeBody.Get()) < 3 &&
        (!_builtViewInputBody || vertex->GetCarriers(_builtViewInputBody.Get()).IsEmpty())) {
      kind = QRVSmThickOperatorSewSkin;
      break;
    }
  }
  return S_OK;
}

HRESULT QRVSmChamfer::IsExtractSkinJournalNeeded(unsigned char& needed) {
  needed = _chamferLevel < NoSkinJournalChamferLevel && _level < EdgeSetsLevel ? 1 : 0;
  return S_OK;
}

HRESULT QRVSmChamfer::IsRemoveExtractSkinJournalNeeded(unsigned char& needed) {
  needed = 0;
  return S_OK;
}

HRESULT QRVSmChamfer::IsMapDomainByDomain(unsigned char& byDomain) {
  byDomain = _chamferLevel < DomainMappingChamferLevel && _level < EdgeSetsLevel ? 0 : 1;
  return S_OK;
}

HRESULT QRVSmChamfer::BuildShape() {
  if (_edgeMode == ThicknessEdges) return QRVSmCornerChamfer::BuildShape();

  // The strip left by an earlier build is removed before the new one is made, so the test for a
  // missing shape below sees only this build's result.
  RemoveBody(_shapeBody);
  HRESULT code = _slave ? BuildSlaveEdgeShape() : BuildMasterEdgeShape();

  if (FAILED(code)) {
    RemoveBody(_shapeBody);
    delete _shapeJournal;
    _shapeJournal = nullptr;
  } else if (!_shapeBody && _edgeSetCount != 0) {
    code = E_FAIL;
  }
  // An error already recorded is kept, as it says more; the general chamfer error is given only
  // when there is none.
  if (FAILED(code) && !QRVError::QRVGetLastError(code))
    code = QRVBendoraInputFailure("QRVBendoraInputError_ERR_0301", __FILE__, __LINE__);
  return code;
}

HRESULT QRVSmChamfer::BuildMasterEdgeShape() {
  QRVTopData topData{_configuration, _shapeJournal};
  const std::unique_ptr<QRVSmCornerChamferOperator> chamferOperator(CreateOperator(&topData, _edges));
  if (!chamferOperator) return S_OK;
  // Starts as a failure, so a run cut short before it returns leaves a non-zero value and no
  // result is taken.
  int run = 1;
  const HRESULT code = QRVProtect(
      [&] {
        run = chamferOperator->Run();
        return S_OK;
      },
      __FILE__, __LINE__);
  if (run == 0) {
    _shapeBody = chamferOperator->GetResult();
    if (_shapeBody) {
      SetJournal();
      KeepJournalForSlave();
    }
  }
  return code;
}

// The slave makes the new cells of its strip descend from the master's through this journal.
void QRVSmChamfer::KeepJournalForSlave() {
  // The journal is kept from this sheet-metal level on and never for a preview. Without a
  // transaction it is simply not kept, which is no failure of the master.
  constexpr short SlaveJournalLevel = 368;
  if (_preview || _level < SlaveJournalLevel || !_shapeJournal) return;
  const QRVIBuildTransaction_var transaction = BuildTransaction();
  if (!transaction) return;
  auto data = std::make_unique<QRVSmChamferJournalData>();
  if (FAILED(data->SetJournal(_shapeJournal))) return;
  // The transaction takes the data over under this name; until release, a failed SetJournal lets
  // the unique_ptr delete it.
  transaction->AddData(data.release(), QRVSmChamferJournalData::Name);
}
