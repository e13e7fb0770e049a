// The nesting operator: checks, the move into the sheet's plane, the criterion runs of the layout engine,
// the pattern of copies and their numbering by column and row.
#include "QRVZLPNestingOperator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "QRVDynBooleanType.h"
#include "QRVError.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalInfo.h"
#include "QRVKBWJournalList.h"
#include "QRVPrintSetup.h"
#include "QRVTopCheckers.h"
#include "QRVTopCopies.h"
#include "QRVVolume.h"

namespace {

// Fits copies of a flat part onto a sheet and builds one body of them. RunNesting checks the
// inputs and reads the fixed face's frame, moves the body into the XY plane, lets the layout
// engine place it under one or several criteria, and patterns the original body with the
// placements. Each step uses what the one before left in the members, with the results per
// criterion held in slots, so their order is fixed. Bodies made along the way are collected and
// removed from the factory by the destructor.
constexpr const char* Catalog = "QRVZLPNestingOperatorError";

// GetReturn turns the error into a code, from which RunOperator gets the error back with
// QRVGetLastError and throws it.
HRESULT InputError(const char* key, int line) {
  const QRVHandle<QRVZLPInputError> error = QRVMake<QRVZLPInputError>(key, Catalog);
  return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, line);
}
// A macro, so that __LINE__ is the line of the failed check and not one inside InputError.
#define QRV_NESTING_ERROR(key) InputError(key, __LINE__)

}  // namespace

QRVZLPNestingOperator::QRVZLPNestingOperator(QRVGeoFactory* factory, const QRVTopData& topData)
    : QRVZLPVirtualTopOperator(factory, const_cast<QRVTopData&>(topData)) {
  SetOperatorId("QRVZLPNestingOperator");
  Init();
}

QRVZLPNestingOperator::~QRVZLPNestingOperator() {
  QRVGeoFactory* factory = GetFactory();
  std::vector<QRVBody*> garbage;
  // AddGarbageBody does not look for duplicates, and a body must be removed from the factory just
  // once.
  for (QRVBody* body : _garbageBodies)
    if (body && std::find(garbage.begin(), garbage.end(), body) == garbage.end()) garbage.push_back(body);
  // The inner loop runs over a copy of the domain list, since RemoveDomain changes the list
  // itself. All shared domains are given back before the first body is removed.
  for (QRVBody* body : garbage) {
    // A body made of one domain of the moved body shares that domain: it gives it back first.
    if (body != _hBodyInXYPlane && _hBodyInXYPlane)
      for (QRVDomain* domain : QRVList<QRVDomain*>(body->GetDomains()))
        if (domain) body->RemoveDomain(*domain);
  }
  if (factory)
    for (QRVBody* body : garbage) factory->Remove(body);
  // Clean goes first: it reads _journalInfosOwnedByPattern, which Init sets back to 0, and would
  // otherwise delete infos that the pattern owns.
  Clean();
  Init();
}

void QRVZLPNestingOperator::Init() {
  _body = nullptr;
  _fixedCell = nullptr;
  _OrientationCstType = 1;
  _XDimension = _YDimension = 0;
  _Thickness = 0;
  _MinDistanceBetweenParts = 0;
  _MinDistanceFromBoundaries = _MinDistanceFromBoundariesY = 0;
  _NumberOfPartsInsidePattern = 0;
  _numberOfNestingParts = 0;
  _upsideDown = 0;
  _fixedFace = nullptr;
  // These directions serve when no fixed cell is given. Without a grain constraint, first becomes
  // Y ^ Z = X, so the part keeps its orientation on the way to the XY plane.
  _faceNormal = QRVMathDirection(0, 0, 1);
  _faceDirection = QRVMathDirection(0, 1, 0);
  _journalInfosOwnedByPattern = 0;
}

void QRVZLPNestingOperator::Clean() {
  if (!_journalInfosOwnedByPattern)
    for (QRVKBWJournalInfo* info : _journalInfos) delete info;
  _journalInfos.clear();
  CleanTopOutput();
}

// Called at the start of each run, because ComputeResultBody appends to these lists.
void QRVZLPNestingOperator::CleanTopOutput() {
  _infoKinds.clear();
  _infoFirstNumbers.clear();
  _infoSecondNumbers.clear();
  _finalTransformations.clear();
}

void QRVZLPNestingOperator::SetBody(const QRVBody* body) { _body = const_cast<QRVBody*>(body); }
void QRVZLPNestingOperator::SetBodyGrainDirection(const QRVMathDirection& direction) {
  _BodyGrainDirection = direction;
}
void QRVZLPNestingOperator::SetBodyFixedCell(const QRVCell* cell) { _fixedCell = const_cast<QRVCell*>(cell); }
void QRVZLPNestingOperator::SetOrientationCstType(QRVZLPNestingOrientationCstType type) {
  _OrientationCstType = type;
}
void QRVZLPNestingOperator::SetUpsideDown(unsigned char allowed) { _upsideDown = allowed; }
void QRVZLPNestingOperator::SetSheetAxisSystem(const QRVMathAxis& axis) { _SheetMathAxis = axis; }
void QRVZLPNestingOperator::SetSheetDimensions(double x, double y) {
  _XDimension = x;
  _YDimension = y;
}
void QRVZLPNestingOperator::SetThickness(double thickness) { _Thickness = thickness; }
void QRVZLPNestingOperator::SetSheetGrainDirection(const QRVMathDirection& direction) {
  _SheetGrainDirection = direction;
}
void QRVZLPNestingOperator::SetMinDistanceBetweenParts(double distance) {
  _MinDistanceBetweenParts = distance;
}
void QRVZLPNestingOperator::SetMinDistanceFromBoundaries(double xMargin, double yMargin) {
  _MinDistanceFromBoundaries = xMargin;
  _MinDistanceFromBoundariesY = yMargin;
}
void QRVZLPNestingOperator::SetNumberOfPartsInsidePattern(int count) { _NumberOfPartsInsidePattern = count; }
// The point is kept only with the flag set; without it the numbering uses the model's origin.
void QRVZLPNestingOperator::SetPointToComputeJournalInfos(unsigned char flag, const QRVMathPoint& point) {
  _journalPointFlag = flag;
  if (flag) _journalPoint = point;
}
// The unsigned cast turns negative values into large ones: 0 to 4 are taken, and anything else
// leaves the criterion as it was.
void QRVZLPNestingOperator::SetCriterion(QRVZLPNestingCriterion criterion) {
  if (static_cast<unsigned int>(criterion) < 5) _Criterion = criterion;
}
void QRVZLPNestingOperator::SetPreviewCriteria(unsigned char preview) { _previewCriteria = preview; }

HRESULT QRVZLPNestingOperator::GetNumberOfNestingParts(int& count) {
  count = _numberOfNestingParts;
  return S_OK;
}

// The four lists are parallel, one entry for each copy; after a preview run they are empty.
HRESULT QRVZLPNestingOperator::GetTransformations(std::vector<QRVMathTransformation>& transformations,
                                                  std::vector<int>& kinds, std::vector<int>& firstNumbers,
                                                  std::vector<int>& secondNumbers) {
  transformations = _finalTransformations;
  kinds = _infoKinds;
  firstNumbers = _infoFirstNumbers;
  secondNumbers = _infoSecondNumbers;
  return S_OK;
}

HRESULT QRVZLPNestingOperator::GetPreviewCriteriaResults(std::vector<int>& criteria,
                                                         std::vector<QRVBody*>& bodies,
                                                         std::vector<int>& counts,
                                                         std::vector<HRESULT>& codes) {
  criteria.clear();
  bodies.clear();
  counts.clear();
  codes.clear();
  for (int slot = 0; slot < _NumberOfCriteria; ++slot) {
    criteria.push_back(_criterionValues[slot]);
    bodies.push_back(_criterionBodies[slot]);
    counts.push_back(_criterionCounts[slot]);
    codes.push_back(_criterionCodes[slot]);
  }
  return S_OK;
}

bool QRVZLPNestingOperator::IsATypeOf(const QRVString& type) const { return type == "QRVZLPNestingOperator"; }

void QRVZLPNestingOperator::RequireDefinitionOfInputAndOutputObjects() {
  AddInputObject(_body, Referred);
  QRVZLPVirtualTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void QRVZLPNestingOperator::AddNameToBody(QRVBody* body, const QRVString& name) {
  if (body && !name.IsEmpty()) QRVBodyPutName(body, name.Std().c_str());
}

void QRVZLPNestingOperator::AddGarbageBody(QRVBody* body, const QRVString& name) {
  if (!body) return;
  AddNameToBody(body, name);
  _garbageBodies.Append(body);
}

void QRVZLPNestingOperator::AddGarbageBody(const QRVListPtrQRVBody& bodies, const QRVString& name) {
  for (QRVBody* body : bodies) AddGarbageBody(body, name);
}

int QRVZLPNestingOperator::RunOperator() {
  CleanTopOutput();
  const HRESULT code = RunNesting();
  if (code >= 0) return 0;
  QRVError_var error = QRVError::QRVGetLastError(code);
  if (!error) error = QRVMake<QRVZLPInputError>("QRVZLPNestingOperatorError_ERR_0001", Catalog);
  error->Throw(__FILE__, __LINE__);
  return -1;
}

HRESULT QRVZLPNestingOperator::RunNesting() {
  HRESULT code = CheckInputs();
  if (code >= 0) code = TransformInXYPlane();
  if (code >= 0) code = ComputeNesting();
  if (code >= 0) code = ComputeResultBody();
  return code < 0 ? code : S_OK;
}

// Besides checking, it fills the fixed face's point, normal and direction, from which
// TransformInXYPlane builds its frame. A missing fixed cell is no error; the directions from Init
// serve then.
HRESULT QRVZLPNestingOperator::CheckInputs() {
  if (!_body) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0002");
  if (_body->GetDomainCount() == 0) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0013");
  if (_fixedCell) {
    if (!_body->Contains(_fixedCell)) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0004");
    auto* face = dynamic_cast<QRVFace*>(_fixedCell);
    if (!face) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0008");
    _fixedFace = face;
    std::unique_ptr<QRVFaceAnalyzer> analyzer(QRVCreateFaceAnalyzer(GetFactory(), GetTopData(), face));
    if (!analyzer || analyzer->IsPlanar(_facePoint, _faceNormal, _faceDirection) != 0)
      return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0009");
    // The normal points out of the material, as the face lies in its shell.
    for (QRVDomain* domain : _body->GetDomains()) {
      auto* lump = dynamic_cast<QRVLump*>(domain);
      if (!lump || lump->GetCellCount() == 0) continue;
      auto* volume = dynamic_cast<QRVVolume*>(lump->GetCell(1));
      if (!volume || volume->GetShells().IsEmpty()) continue;
      QRVShell* shell = volume->GetShells()[1];
      // The sign tells how the shell uses the face, and -1 turns the normal. The first lump whose
      // first shell holds the face decides, and the search ends there.
      short sign = 0;
      if (!shell || !shell->Locate(face, &sign)) continue;
      if (sign == -1) _faceNormal = QRVMathDirection(-_faceNormal);
      break;
    }
  }
  if (_OrientationCstType == GrainDirectionCst) {
    // The cross product is parallel to the normal when the grain lies in the face's plane. With
    // face direction (0,1,0) and normal (0,0,1), the grain (1,0,0) gives (0,0,1) and passes, while
    // (1,0,1) gives (-1,0,1) and is refused. The sheet's grain is held to the sheet's plane in the
    // same way.
    if (!(_BodyGrainDirection ^ _faceDirection).IsParallel(_faceNormal))
      return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0010");
    if (!(_SheetGrainDirection ^ _SheetMathAxis.GetSecondDirection())
             .IsParallel(_SheetMathAxis.GetThirdDirection()))
      return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0011");
  }
  const double resolution = GetResolution();
  // Zero and negative sizes are caught here as well; a size equal to the resolution passes.
  if (resolution > _XDimension) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0005");
  if (resolution > _YDimension) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0006");
  if (resolution > _Thickness) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0007");
  return S_OK;
}

HRESULT QRVZLPNestingOperator::TransformInXYPlane() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return E_FAIL;
  const QRVMathVector normal = _faceNormal;
  QRVMathVector first, second;
  if (_OrientationCstType == GrainDirectionCst) {
    first = _BodyGrainDirection;
    second = normal ^ first;
  } else {
    second = _faceDirection;
    first = second ^ normal;
  }
  const QRVMathAxis faceFrame(_facePoint, first, second, normal);
  QRVMathAxis sheetFrame = _SheetMathAxis;
  if (_OrientationCstType == GrainDirectionCst) {
    const QRVMathVector third = _SheetMathAxis.GetThirdDirection();
    // With the sheet's axes along the world's and its grain on (0,1,0), the second direction is
    // (0,0,1) ^ (0,1,0) = (-1,0,0); a part with its grain along X is turned a quarter, so that the
    // grain runs along Y.
    sheetFrame =
        QRVMathAxis(_SheetMathAxis.GetOrigin(), _SheetGrainDirection, third ^ _SheetGrainDirection, third);
  }
  QRVMathTransformation worldToFace, sheetToWorld, worldToSheet;
  worldToFace.SetFromAxisToOIJK(faceFrame);
  sheetToWorld.SetFromOIJKToAxis(sheetFrame);
  worldToSheet.SetFromAxisToOIJK(_SheetMathAxis);
  // The product applies from right to left: world to the face's frame, that frame laid onto the
  // sheet's, then into sheet coordinates. Without a grain constraint the last two cancel, since
  // both use _SheetMathAxis.
  _transfoInXYPlane = worldToSheet * sheetToWorld * worldToFace;
  _transfoToSheet.SetFromOIJKToAxis(_SheetMathAxis);

  QRVTopData topData(GetSoftwareConfiguration(), nullptr);
  return QRVProtect(
      [&]() -> HRESULT {
        std::unique_ptr<QRVZLPTransfoManager> manager(
            QRVCreateQRVZLPTransfoManager(factory, &topData, 90, _transfoInXYPlane));
        if (!manager) return E_FAIL;
        manager->Add(_body);
        QRVError_var error = manager->Run();
        if (error) return QRVError::GetReturn(2, error.Get(), nullptr, __FILE__, __LINE__);
        _hBodyInXYPlane = manager->GetResult();
        if (!_hBodyInXYPlane) return E_FAIL;
        // The moved body has to live on after this step, as the engine reads it or bodies that
        // share its domains.
        AddGarbageBody(_hBodyInXYPlane, "INTERNAL: _hBodyInXYPlane");
        return S_OK;
      },
      __FILE__, __LINE__);
}

HRESULT QRVZLPNestingOperator::ComputeNesting() {
  _criterionValues[0] = _Criterion;
  for (int slot = 0; slot < _NumberOfCriteria; ++slot)
    _criterionCounts[slot] = 0, _criterionCodes[slot] = S_OK;
  _numberOfCriteriaRun = 1;
  // A single criterion runs in slot 0. Automatic and preview runs overwrite the slots with the
  // criteria from 1 up, one each.
  if (_Criterion == Automatic || _previewCriteria) {
    _numberOfCriteriaRun = _NumberOfCriteria;
    for (int slot = 0; slot < _NumberOfCriteria; ++slot) _criterionValues[slot] = slot + 1;
  }

  // The parts: the moved body, or one body per domain of it.
  QRVListPtrQRVBody parts;
  // Separate domains become bodies of their own, so that the engine can place each by itself.
  // These bodies share their domains with the moved body, which is why the destructor has to
  // detach them.
  if (_hBodyInXYPlane && _hBodyInXYPlane->GetDomainCount() == 1) {
    parts.Append(_hBodyInXYPlane);
  } else if (_hBodyInXYPlane) {
    int i = 0;
    for (QRVDomain* domain : _hBodyInXYPlane->GetDomains()) {
      ++i;
      QRVBody* domainBody = GetFactory()->CreateBody(0);
      domainBody->AddDomain(*domain);
      domainBody->Completed(0);
      AddGarbageBody(domainBody, QRVString(("INTERNAL: hDomBody" + std::to_string(i)).c_str()));
      parts.Append(domainBody);
    }
  }

  // One engine runs every criterion: the parts, the sheet and the gap stay, and so does the outline that
  // the engine reads from the parts once.
  std::unique_ptr<QRVIPGMPrintSetup> engine;
  std::unique_ptr<QRVPrintSetupOrientationConstraint> constraint;
  // Called inside each run's QRVProtect block, so that a failure to create the engine ends up as
  // the code of that slot; the next slot then tries again. The constraint is held outside because
  // the engine gets a bare pointer to it.
  const auto prepare = [&]() -> bool {
    if (engine) return true;
    std::unique_ptr<QRVIPGMPrintSetup> made(QRVPGMCreatePrintSetup(GetFactory(), GetSoftwareConfiguration()));
    if (!made) return false;
    constraint = std::make_unique<QRVPrintSetupOrientationConstraint>();
    // Under a grain constraint the list holds a half turn alone, which keeps the grain on its
    // line.
    const std::vector<double> halfTurn{QRVPI};
    constraint->SetRotationList(QRVMath3x3Matrix(),
                                _OrientationCstType == GrainDirectionCst ? &halfTurn : nullptr, _upsideDown);
    made->SetParts(parts, -1, 0, constraint.get());
    // A 1000 by 500 sheet with margins 10 and 5 gives a box from (10, 5) to (990, 495): each
    // margin counts on both sides.
    made->SetSheetBox(QRVMathBox(QRVMathPoint(_MinDistanceFromBoundaries, _MinDistanceFromBoundariesY, 0),
                                 QRVMathPoint(_XDimension - _MinDistanceFromBoundaries,
                                              _YDimension - _MinDistanceFromBoundariesY, _Thickness)));
    made->SetMinimalGap(_MinDistanceBetweenParts);
    made->SetMode(4);
    engine = std::move(made);
    return true;
  };
  for (int slot = 0; slot < _numberOfCriteriaRun; ++slot) {
    const HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          if (!prepare()) return E_FAIL;
          engine->Initialize();
          if (_NumberOfPartsInsidePattern > 1)
            engine->SetNumberOfPartsInsidePattern(_NumberOfPartsInsidePattern);
          // A criterion the engine does not know runs as its first, as on a new engine.
          engine->SetCriterion(static_cast<short>(_criterionValues[slot]));
          if (engine->Run() != 0) return QRV_NESTING_ERROR("QRVZLPNestingOperatorError_ERR_0012");
          std::vector<QRVMathTransformation>& placements = _criterionPlacements[slot];
          placements.clear();
          if (_NumberOfPartsInsidePattern > 1) {
            std::vector<QRVMathTransformation> inside, groups;
            engine->GetPatternPlacements(inside, groups);
            // The inner placement is applied first, then that of its group: 3 parts inside and 4
            // groups give 12 placements.
            for (const QRVMathTransformation& a : inside)
              for (const QRVMathTransformation& b : groups) placements.push_back(b * a);
          } else {
            engine->GetPlacements(placements);
          }
          _criterionCounts[slot] = engine->GetNumberOfPlacedParts();
          return S_OK;
        },
        __FILE__, __LINE__);
    // A failed criterion does not stop the others; in an automatic run its count of 0 keeps it
    // from winning over one that placed something.
    _criterionCodes[slot] = code;
    if (code < 0) _criterionCounts[slot] = 0;
  }

  _numberOfNestingParts = 0;
  _selectedCriterion = 0;
  // The comparison is strict, so a tie goes to the earlier slot: counts 7, 9, 9 select slot 1.
  if (_Criterion == Automatic) {
    for (int slot = 0; slot < _numberOfCriteriaRun; ++slot)
      if (_criterionCodes[slot] >= 0 && _criterionCounts[slot] > _criterionCounts[_selectedCriterion])
        _selectedCriterion = slot;
  } else if (_previewCriteria) {
    for (int slot = 0; slot < _numberOfCriteriaRun; ++slot)
      if (_criterionValues[slot] == _Criterion && _criterionCodes[slot] >= 0) _selectedCriterion = slot;
  }
  _numberOfNestingParts = _criterionCounts[_selectedCriterion];
  // Placing no parts is an error only if some criterion failed, and the first failure is returned.
  // Runs that succeed without placing a part end in S_OK.
  if (_numberOfNestingParts == 0)
    for (int slot = 0; slot < _numberOfCriteriaRun; ++slot)
      if (_criterionCodes[slot] < 0) return _criterionCodes[slot];
  return S_OK;
}

HRESULT QRVZLPNestingOperator::ComputeResultBody() {
  QRVGeoFactory* factory = GetFactory();
  if (!factory) return S_OK;
  // A single criterion has run in slot 0, an automatic run puts out the best slot, and a preview
  // builds a body for each slot.
  std::vector<int> slots;
  if (_previewCriteria)
    for (int slot = 0; slot < _numberOfCriteriaRun; ++slot) slots.push_back(slot);
  else
    slots.push_back(_Criterion != Automatic ? 0 : _selectedCriterion);

  for (int slot : slots) {
    std::vector<QRVMathTransformation> copies;
    // The placements were found for the part moved into the XY plane, but the pattern copies the
    // original body: each copy is moved to the plane, placed there and taken to the sheet in
    // space.
    for (const QRVMathTransformation& placement : _criterionPlacements[slot])
      copies.push_back(_transfoToSheet * placement * _transfoInXYPlane);
    if (!_previewCriteria) {
      _finalTransformations.insert(_finalTransformations.end(), copies.begin(), copies.end());
      const HRESULT code = ComputeJournalInfos();
      if (code < 0) return code;
    }
    // The pattern writes to a local journal, which joins the operator's journal only once there is
    // a result.
    std::unique_ptr<QRVKBWJournalList> local = _previewCriteria ? nullptr : GetLocalJournal();
    QRVTopData topData(GetSoftwareConfiguration(), local.get());
    const HRESULT code = QRVProtect(
        [&]() -> HRESULT {
          std::vector<QRVKBWJournalInfo*> infos;
          if (!_previewCriteria) {
            // From here on the infos count as the pattern's, and Clean must not delete them.
            _journalInfosOwnedByPattern = 1;
            infos = _journalInfos;
          }
          std::unique_ptr<QRVTopPattern> pattern(
              QRVCreateTopPattern(factory, &topData, QRVDynNoBoolean, _body, nullptr, _body, copies, infos));
          if (!pattern) return E_FAIL;
          if (_previewCriteria) pattern->SetFreezeMode(QRVBodyFreezeOff);
          pattern->ReportFollowedCellsOnly();
          pattern->Run();
          QRVBody* result = pattern->GetResult();
          if (result) {
            _criterionBodies[slot] = result;
            if (slot == _selectedCriterion) {
              AddNameToBody(result, "OUTPUT : hResultBody");
              SetResult(result);
            }
            if (!_previewCriteria) InsertJournal(GetJournal(), std::move(local));
          }
          return S_OK;
        },
        __FILE__, __LINE__);
    if (code < 0) return code;
  }
  return S_OK;
}

// Makes one info for each copy, in the order of the transformations. Kind 2 carries column and
// row; kind 1, used when the numbering is incomplete, carries the running number from 1 in both
// lists.
HRESULT QRVZLPNestingOperator::ComputeJournalInfos() {
  std::vector<int> columns, rows;
  ComputeNumInfos(columns, rows);
  const std::size_t count = _finalTransformations.size();
  for (std::size_t i = 0; i < count; ++i) {
    const int number = int(i) + 1;
    if (columns.size() >= count && rows.size() >= count) {
      _journalInfos.push_back(new QRVReportMergeInfo(
          QRVReportMergeInfo::MergeInfo(QRVKBWJournalInfo(columns[i]), QRVKBWJournalInfo(rows[i]))));
      _infoKinds.push_back(2);
      _infoFirstNumbers.push_back(columns[i]);
      _infoSecondNumbers.push_back(rows[i]);
    } else {
      _journalInfos.push_back(new QRVKBWJournalInfo(number));
      _infoKinds.push_back(1);
      _infoFirstNumbers.push_back(number);
      _infoSecondNumbers.push_back(number);
    }
  }
  return S_OK;
}

// Follows one reference point through each copy's transformation and reads it in the sheet's axes:
// X gives the column, Y the row.
HRESULT QRVZLPNestingOperator::ComputeNumInfos(std::vector<int>& columns, std::vector<int>& rows) {
  const QRVMathPoint reference = _journalPointFlag ? _journalPoint : QRVMathPoint(0, 0, 0);
  QRVMathTransformation worldToSheet;
  worldToSheet.SetFromAxisToOIJK(_SheetMathAxis);
  std::vector<QRVMathPoint> images;
  for (const QRVMathTransformation& transformation : _finalTransformations)
    images.push_back(worldToSheet * (transformation * reference));
  ComputeNumInfos(images, 1, columns);
  ComputeNumInfos(images, 2, rows);
  return S_OK;
}

// Numbers the distinct coordinates from 1 in rising order. With a resolution of 0.001, the values
// 210, 10, 110 and 10.0004 leave 210, 10 and 110, sorted to 10, 110, 210, and the numbers are 3,
// 1, 2, 1. No points give an empty list.
HRESULT QRVZLPNestingOperator::ComputeNumInfos(const std::vector<QRVMathPoint>& points, int axis,
                                               std::vector<int>& numbers) {
  numbers.clear();
  const double resolution = GetResolution();
  const auto coordinate = [axis](const QRVMathPoint& p) { return axis == 2 ? p.GetY() : p.GetX(); };
  std::vector<double> values;
  for (const QRVMathPoint& p : points) {
    const double v = coordinate(p);
    // A value within the resolution of one already kept is dropped. The search below uses the same
    // test, so it finds a match for each finite coordinate and does not reach end().
    if (std::none_of(values.begin(), values.end(), [&](double w) { return std::abs(v - w) < resolution; }))
      values.push_back(v);
  }
  std::sort(values.begin(), values.end());
  for (const QRVMathPoint& p : points) {
    const double v = coordinate(p);
    const auto found =
        std::find_if(values.begin(), values.end(), [&](double w) { return std::abs(v - w) < resolution; });
    numbers.push_back(int(found - values.begin()) + 1);
  }
  return S_OK;
}
