/*
 * Caches an object's graphic representation and rebuilds it on demand. GiveRep returns the kept
 * one while it is up to date and otherwise calls BuildRep, which passes the work to the letter set
 * by SetLetter. A notification only marks the cache stale, so several changes in a row cost one
 * rebuild.
 */
#include "QRVGeomVisu.h"

#include "QRVBody.h"
#include "QRVDictionary.h"

QRVRep_var QRVMechGeomVisu::BuildRep() { return QRVMake<QRVRep>(); }

QRVMuiGeomVisuAbstract::QRVMuiGeomVisuAbstract(const QRVInterfaceId& visuId, const char* viewName)
    : _visuId(&visuId), _viewName(viewName) {}

QRVMuiGeomVisuAbstract::~QRVMuiGeomVisuAbstract() = default;

void QRVMuiGeomVisuAbstract::SetLetter(QRVMechGeomVisu* letter) {
  // Adopt takes over the caller's reference, so a letter fresh from new is passed in and not
  // released by the caller.
  _letter.Adopt(letter);
  if (letter) letter->SetObject(GetImpl());
}

QRVRep_var QRVMuiGeomVisuAbstract::BuildRep() { return _letter ? _letter->BuildRep() : QRVRep_var(); }

QRVRep_var QRVMuiGeomVisuAbstract::GiveRep() {
  if (!_rep || !_upToDate) {
    // If BuildRep gives null, the flag is still set, but the test on _rep makes the next call try
    // again.
    _rep = BuildRep();
    _upToDate = true;
  }
  return _rep;
}

QRVRep_var QRVMuiGeomVisuAbstract::GiveContextualRep(QRVBaseUnknown*) { return GiveRep(); }

void QRVMuiGeomVisuAbstract::ModifyRep(QRVBaseUnknown* notification) {
  _modifications.emplace_back(notification);
  _upToDate = false;
}

void QRVMuiGeomVisuAbstract::UnreferenceRep() {
  _rep = QRVRep_var();
  _upToDate = false;
}

QRVRep_var QRVMuiGeomVisuAbstract::BuildRepPath(QRVBaseUnknown*) { return GiveRep(); }
QRVRep_var QRVMuiGeomVisuAbstract::BuildHighlightLook(QRVBaseUnknown*) { return GiveRep(); }
QRVBaseUnknown_var QRVMuiGeomVisuAbstract::DecodeGraphic(QRVBaseUnknown*) { return QRVBaseUnknown_var(); }
// Returns what is kept without building, so it can be null or out of date.
QRVRep_var QRVMuiGeomVisuAbstract::GetRep() { return _rep; }
int QRVMuiGeomVisuAbstract::IsHighlightValid(QRVBaseUnknown*) { return 1; }

void QRVMuiGeomVisuAbstract::SetVisuRep(QRVRep* rep) {
  _rep = rep;
  // A representation set from outside counts as current; null makes the next GiveRep build one.
  _upToDate = rep != nullptr;
}

void QRVMuiGeomVisuAbstract::SetRepNotUpToDate() { _upToDate = false; }
int QRVMuiGeomVisuAbstract::IsRepUpToDate() { return _rep && _upToDate ? 1 : 0; }

namespace {

// Bodies are drawn too, and take texture notices from the visualisations of the features that hold them.
class QRVBodyGeomVisu : public QRVMuiGeomVisuAbstract {
  QRV_CLASS(QRVBodyGeomVisu, QRVBaseUnknown)
 public:
  QRVBodyGeomVisu() : QRVMuiGeomVisuAbstract(QRVI3DGeoVisu::ClassId(), "") { SetLetter(new QRVMechGeomVisu); }
};

}  // namespace

QRV_BOA(QRVI3DGeoVisu, QRVBodyGeomVisu, "QRVBody");
