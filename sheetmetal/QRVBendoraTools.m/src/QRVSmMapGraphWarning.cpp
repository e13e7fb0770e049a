#include "QRVSmMapGraphWarning.h"

#include "QRVError.h"
#include "QRVFrmEditor.h"
#include "QRVIPrtPart.h"
#include "QRVSmCachedEnvSwitch.h"

namespace {
unsigned char warned = 0;
QRVSmCachedEnvSwitch compatibility("JWDD_UNFOLD_COMPATIBILITY");
}  // namespace

unsigned char QRVSmMapGraphWarning::GetWarn() { return warned; }
void QRVSmMapGraphWarning::SetWarn() { warned = 1; }
void QRVSmMapGraphWarning::UnsetWarn() { warned = 0; }

unsigned char QRVSmMapGraphWarning::IsMapGraphWarnActive() { return compatibility.IsOn(); }

// Without an editor, or without a part on its active path, nothing is being edited that could warn.
unsigned char QRVSmMapGraphWarning::IsNecessaryToWarn() {
  QRVFrmEditor* editor = QRVFrmEditor::GetCurrentEditor();
  if (!editor) return 0;
  QRVPathElement path = editor->GetUIActiveObject();
  path.InitToLeafElement();
  void* found = nullptr;
  if (FAILED(path.SearchObject(QRVIPrtPart::ClassId(), &found))) return 0;
  QRVIPrtPart_var part;
  part.Adopt(static_cast<QRVIPrtPart*>(found));
  QRV_NOT_YET("the map graphs of the transformation features of the edited part's bodies");
  return 0;
}
