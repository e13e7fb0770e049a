#include "QRVFrmEditor.h"

namespace {
QRVFrmEditor_var& CurrentEditor() {
  static QRVFrmEditor_var editor;
  return editor;
}
}  // namespace

HRESULT QRVPathElement::SearchObject(const QRVInterfaceId& interfaceId, void** out) {
  if (out) *out = nullptr;
  for (; _position >= 1; --_position)
    if (QRVBaseUnknown* element = _elements[_position].Get();
        element && SUCCEEDED(element->QueryInterface(interfaceId, out))) {
      --_position;
      return S_OK;
    }
  return E_FAIL;
}

QRVFrmEditor* QRVFrmEditor::GetCurrentEditor() { return CurrentEditor().Get(); }

void QRVFrmEditor::SetCurrentEditor(QRVFrmEditor* editor) { CurrentEditor() = editor; }
