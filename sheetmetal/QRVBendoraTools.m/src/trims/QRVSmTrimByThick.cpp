/*
 * Wraps the trim operator for callers: a create function checks the arguments, builds the trim and
 * starts it through Initialized, and the caller then sets options, calls Run and reads the
 * results. The operator works on a journal of its own, which moves into the caller's journal only
 * once Run succeeds. The methods below Initialized forward to the operator and do nothing, or give
 * null or 0, while there is none. Options therefore belong between Initialized and Run.
 */
#include "QRVSmTrimByThick.h"

#include "QRVBendoraTools.h"
#include "QRVSmTrimByThickOperator.h"

namespace {

// Maps the public orientation onto the operator's own enum by name, so the two need not share
// numeric values. Whatever is neither positive nor negative becomes NoOrientation.
QRVSmTrimByThickOperator::ThickOrientation OperatorOrientation(QRVSmTrimByThickOrient orientation) {
  switch (orientation) {
    case QRVSmTrimByThickOrientPositive:
      return QRVSmTrimByThickOperator::Positive;
    case QRVSmTrimByThickOrientNegative:
      return QRVSmTrimByThickOperator::Negative;
    default:
      return QRVSmTrimByThickOperator::NoOrientation;
  }
}

}  // namespace

QRVSmTrimByThick::QRVSmTrimByThick() = default;

QRVSmTrimByThick::~QRVSmTrimByThick() = default;

// Can be called again on the same object: the previous operator goes, and with it the options and
// edges set on it. Only the body to trim is checked here, because the factory is read from it; the
// create functions check the other arguments.
HRESULT QRVSmTrimByThick::Initialized(const QRVTopData& topData, QRVBody* bodyToTrim, QRVBody* bodyToThick,
                                      const QRVSmTrimByThickOrient& orientation, QRVBody* support,
                                      const QRVRawCollint& shellOrientations,
                                      const QRVListPtrQRVShell& shells, double offset1, double offset2,
                                      unsigned char removeUselessEdges) {
  if (!bodyToTrim) return E_FAIL;
  QRVGeoFactory* factory = bodyToTrim->GetFactory();
  // Kept for Run, which inserts into it, so the caller's journal has to live until then.
  _callerJournal = topData.GetJournal();
  // The old operator was built on the old journal, so it has to go before the next line replaces
  // that journal.
  _operator.reset();
  _ownJournal = std::make_unique<QRVKBWJournalList>(topData.GetSoftwareConfiguration());
  QRVTopData local(topData.GetSoftwareConfiguration(), _ownJournal.get());
  const HRESULT status = QRVProtect(
      [&] {
        _operator = std::make_unique<QRVSmTrimByThickOperator>(factory, local, bodyToThick, bodyToTrim,
                                                               support, OperatorOrientation(orientation),
                                                               shells, shellOrientations, offset1, offset2);
        _operator->Initialized();
        _operator->SetRemoveUselessEdges(removeUselessEdges);
        return S_OK;
      },
      __FILE__, __LINE__);
  // Without this a half-prepared operator would stay and Run would start it. After a failure Run
  // returns 0 and the getters return null.
  if (FAILED(status)) _operator.reset();
  return status;
}

// Returns the operator's status, where 1 or more means success, or 0 when there is no operator.
// Below 1, the operator's error is thrown if it has one; without an error the caller only has the
// returned status to go by.
int QRVSmTrimByThick::Run() {
  QRVError::QRVCleanLastError();
  if (!_operator) return 0;
  const int status = _operator->Run();
  if (status >= 1) {
    // Release hands the journal over and leaves _ownJournal null, so a second Run inserts nothing
    // more. If the caller gave no journal, the entries stay with this object.
    if (_callerJournal && _ownJournal) _callerJournal->InsertJournal(_ownJournal.release());
    return status;
  }
  if (QRVError* error = _operator->GetError()) error->Throw(__FILE__, __LINE__);
  return status;
}

QRVBody* QRVSmTrimByThick::GetResult() const { return _operator ? _operator->GetResult() : nullptr; }
QRVError* QRVSmTrimByThick::GetError() const { return _operator ? _operator->GetError() : nullptr; }
QRVBody* QRVSmTrimByThick::GetBodyToThick() const {
  return _operator ? _operator->GetBodyToThick() : nullptr;
}

// Without an operator both lists keep what the caller had in them, so pass them empty.
void QRVSmTrimByThick::GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  if (_operator) _operator->GetTrickyCellsToThick(cells, codes);
}

void QRVSmTrimByThick::GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const {
  if (_operator) _operator->GetTrickyCellsToTrim(cells, codes);
}

// Unlike the tricky cell getters, this empties the list first, so no operator means an empty list
// and not stale faces.
void QRVSmTrimByThick::GetSimplifySupportFacesList(QRVListPtrQRVCell& faces) const {
  faces.RemoveAll();
  if (_operator) _operator->GetSimplifySupportFacesList(faces);
}

// This and the setters below are silently dropped before Initialized has succeeded, since the
// value is kept in the operator and not here.
void QRVSmTrimByThick::SetReportTransformation(unsigned char report) {
  if (_operator) _operator->SetReportTransformation(report);
}
void QRVSmTrimByThick::NoTransformationReport() {
  if (_operator) _operator->SetShapeTransformationReport(0);
}
void QRVSmTrimByThick::SetShapeTransfoDettachement(unsigned char detach) {
  if (_operator) _operator->SetShapeTransfoDettachement(detach);
}
void QRVSmTrimByThick::NoShapeTransfoDettachement() {
  if (_operator) _operator->SetShapeTransfoDettachement(0);
}
void QRVSmTrimByThick::SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, short side,
                                               short sharpLyingOn) {
  if (_operator) _operator->SetSideForSplittingEdge(edge, shell, side, sharpLyingOn);
}
void QRVSmTrimByThick::SetDisconnectingEdge(QRVEdge* edge, QRVShell* shell, QRVKBWJournal::Type leftType,
                                            QRVKBWJournalInfo* leftInfo, QRVKBWJournal::Type rightType,
                                            QRVKBWJournalInfo* rightInfo, short deleteInfosAfterUse) {
  if (_operator)
    _operator->SetDisconnectingEdge(edge, shell, leftType, leftInfo, rightType, rightInfo,
                                    deleteInfosAfterUse);
}
void QRVSmTrimByThick::SetSpecSideSurface(QRVEdge* edge, QRVSurface* surface) {
  if (_operator) _operator->SetSpecSideSurface(edge, surface);
}
void QRVSmTrimByThick::SetSimplifyAroundBorderLyingOn(const QRVSmTrimByThickSimplifyMode& mode) {
  if (_operator) _operator->SetSimplifyAroundBorderLyingOn(mode);
}
void QRVSmTrimByThick::SetSimplifySupportFacesList(const QRVListPtrQRVCell& faces) {
  if (_operator) _operator->SetSimplifySupportFacesList(faces);
}

// Returns a trim that is initialized but not run, which the caller owns, or null when an argument
// is refused or the initialization fails.
QRVSmTrimByThick* QRVSmCreateTrimByThick(const QRVBody_var& bodyToTrim, QRVTopData* topData,
                                         QRVBody* bodyToThick, QRVSmTrimByThickOrient orientation,
                                         QRVBody* support, QRVRawCollint& shellOrientations,
                                         QRVListPtrQRVShell& shells, const double& offset1,
                                         const double& offset2, const unsigned char& removeUselessEdges) {
  // One zero is enough to refuse the whole list: orientations {1, 0} give null even though the
  // first shell has a usable value.
  if (shellOrientations.IsEmpty() || shellOrientations.Contains(0)) return nullptr;
  if (!topData || !bodyToThick || !bodyToTrim || !support || orientation == QRVSmTrimByThickOrientNone)
    return nullptr;
  const QRVTopData copy(*topData);
  auto trim = std::make_unique<QRVSmTrimByThick>();
  const HRESULT status = QRVProtect(
      [&] {
        return trim->Initialized(copy, bodyToTrim.Get(), bodyToThick, orientation, support, shellOrientations,
                                 shells, offset1, offset2, removeUselessEdges);
      },
      __FILE__, __LINE__);
  // The unique_ptr deletes the trim on this path, so a caller never receives one without an
  // operator.
  if (FAILED(status)) {
    QRVError::QRVGetLastError(status);
    return nullptr;
  }
  return trim.release();
}

// The same for a body taken from a feature and a single support shell. It reduces its arguments to
// one-element lists and leaves the rest to the other overload.
QRVSmTrimByThick* QRVSmCreateTrimByThick(const QRVISpecObject_var& feature, QRVTopData* topData,
                                         QRVBody* bodyToThick, QRVSmTrimByThickOrient orientation,
                                         QRVBody* support, QRVSmTrimByThickOrient shellOrientation,
                                         QRVShell* shell, const double& offset1, const double& offset2,
                                         const unsigned char& removeUselessEdges) {
  QRVBody_var bodyToTrim;
  // A null feature leaves bodyToTrim unset, and the test below turns that into a null return.
  if (feature) QRVBendoraTools::GetBodyFromSpec(feature, bodyToTrim);
  if (!topData || !bodyToThick || !bodyToTrim || !support || orientation == QRVSmTrimByThickOrientNone ||
      shellOrientation == QRVSmTrimByThickOrientNone)
    return nullptr;
  // The shell may be left out only if the choice is plain. A support with one domain that is a
  // shell supplies it, while two domains, or a single domain of another kind, give null. Domains
  // count from 1.
  if (!shell) {
    if (support->GetDomainCount() != 1) return nullptr;
    shell = dynamic_cast<QRVShell*>(support->GetDomain(1));
    if (!shell) return nullptr;
  }
  QRVListPtrQRVShell shells{shell};
  QRVRawCollint orientations{shellOrientation};
  return QRVSmCreateTrimByThick(bodyToTrim, topData, bodyToThick, orientation, support, orientations, shells,
                                offset1, offset2, removeUselessEdges);
}
