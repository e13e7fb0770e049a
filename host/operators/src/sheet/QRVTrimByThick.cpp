/*
 * Collects the declarations of a sheet trim in one settings object and runs the trim on it. The
 * setters only record; RunOperator hands the settings to the border join and, if that gives no
 * body, to the cutting run, so declarations must be in place before the operator runs. The getters
 * read the face mappings and the cells of a failed run back from the operator.
 */
#include "sheet/QRVTrimByThick.h"

#include "QRVSheetErrors.h"
#include "QRVTrimJoin.h"
#include "QRVTrimRun.h"

QRVTrimByThick::QRVTrimByThick(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* shape,
                               QRVBody* solid, QRVBody* skin, double offset1, double offset2)
    : QRVTopOperator(factory, topData), _settings(std::make_unique<QRVTrimSettings>()) {
  _settings->shape = shape;
  _settings->solid = solid;
  _settings->skin = skin;
  _settings->offsets[0] = offset1;
  _settings->offsets[1] = offset2;
  AddInputBody(solid);
  AddInputObject(shape, Referred);
  AddInputObject(skin, Referred);
}

QRVTrimByThick::~QRVTrimByThick() = default;

void QRVTrimByThick::SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, short side, short) {
  // The sign alone is kept, and zero counts as positive: -3 is stored as -1, while 0 and 5 are
  // stored as 1. A null edge is dropped.
  if (edge) _settings->splitting.push_back({edge, shell, static_cast<short>(side < 0 ? -1 : 1)});
}

void QRVTrimByThick::SetCoefOriForShellToThick(QRVShell* shell, short r) {
  if (shell) _settings->thickening.emplace_back(shell, static_cast<short>(r < 0 ? -1 : 1));
}

void QRVTrimByThick::SetCoefOriForShellSupport(QRVShell*, short) {}

void QRVTrimByThick::SetOffsetFaces(QRVFace* face, QRVFace* bottom, QRVFace* top) {
  if (face) _settings->offsetFaces.push_back({face, bottom, top});
}

void QRVTrimByThick::SetDisconnectingEdge(QRVEdge* edge, QRVShell* shell, QRVKBWJournal::Type leftType,
                                          const QRVKBWJournalInfo* leftInfo, QRVKBWJournal::Type rightType,
                                          const QRVKBWJournalInfo* rightInfo, short) {
  if (!edge) return;
  // Declaration order matters: the trim run identifies each disconnecting cut by its index in this
  // list.
  QRVTrimSettings::Disconnecting& declared = _settings->disconnecting.emplace_back();
  declared.edge = edge;
  declared.shell = shell;
  declared.types[0] = leftType;
  declared.types[1] = rightType;
  if (leftInfo) declared.infos[0] = leftInfo->Clone();
  if (rightInfo) declared.infos[1] = rightInfo->Clone();
}

void QRVTrimByThick::SetSimplifyAroundBorderLyingOn(short mode) { _settings->simplify = mode; }

void QRVTrimByThick::GetOffsetMappings(QRVFace* face, QRVListPtrQRVFace& bottoms,
                                       QRVListPtrQRVFace& tops) const {
  // Matches are appended to what the caller's lists already hold, and the search goes on past the
  // first match, so several mappings of one face add up.
  for (const QRVTrimSettings::Mapping& mapping : _settings->mappings)
    if (mapping.face == face) {
      for (QRVFace* bottom : mapping.bottoms) bottoms.Append(bottom);
      for (QRVFace* top : mapping.tops) tops.Append(top);
    }
}

void QRVTrimByThick::GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  cells.RemoveAll();
  codes.RemoveAll();
  // The two lists run in parallel: the code at a position belongs to the cell at that position.
  for (std::size_t index = 0; index < _settings->trickyCells.size(); ++index) {
    cells.Append(_settings->trickyCells[index]);
    codes.Append(_settings->trickyCodes[index]);
  }
}

void QRVTrimByThick::GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  cells.RemoveAll();
  codes.RemoveAll();
}

// A failure is always a QRVTopOpInError: callers of the trim never read the value of Run.
int QRVTrimByThick::RunOperator() {
  // Cells and result of an earlier run are dropped first, so a run that ends early or throws
  // leaves neither behind.
  _settings->trickyCells.clear();
  _settings->trickyCodes.clear();
  SetResult(nullptr);
  if (!_settings->shape || !_settings->solid || !GetFactory()) return 0;
  try {
    // Lumps that meet at borders of the shape's wires are joined, and that is the whole trim; without
    // such a junction the cuts run.
    std::vector<QRVTrimSettings::Splitting> others;
    QRVBody* result = QRVJoinAtBorders(*_settings, *GetFactory(), GetJournal(), others);
    if (!result) result = QRVTrimRun(*_settings, *GetFactory(), GetJournal()).Run();
    result->Completed(GetFreezeMode() == QRVBodyFreezeOn ? 1 : 0);
    SetResult(result);
  } catch (const QRVException& failure) {
    QRVError_var error = QRVSheetInputError(failure.Error());
    // The cells must be stored before the throw leaves the function; a caller that catches the
    // error can then still read them through GetTrickyCellsToThick.
    QRVSheetTrickyCells(*error, _settings->trickyCells, _settings->trickyCodes);
    error->Throw(nullptr, 0);
  }
  return 0;
}

QRVTrimByThick* QRVCreateTrimByThick(const QRVTopData* topData, QRVBody* shape, QRVBody* solid, QRVBody* skin,
                                     double offset1, double offset2) {
  // The check comes first because the factory is taken from the solid. The caller gets a null
  // pointer instead of an operator, and otherwise owns the new one.
  if (!shape || !solid || !skin) return nullptr;
  return new QRVTrimByThick(solid->GetFactory(), topData, shape, solid, skin, offset1, offset2);
}
