// The mathematics check of other libraries, and its factory.
#include "QRVZLPCheckMathematicsImpl.h"

#include "QRVZLPCXCheckMathematics.h"

// The check held in _check is a unique_ptr, so it is deleted together with this object.
QRVZLPCheckMathematicsImpl::~QRVZLPCheckMathematicsImpl() = default;

HRESULT QRVZLPCheckMathematicsImpl::SetThickness(const double thickness) {
  // Without a check the thickness is dropped and the caller gets E_FAIL; with one, the check's own
  // result goes back unchanged.
  return _check ? _check->SetThickness(thickness) : E_FAIL;
}

HRESULT QRVZLPCheckMathematicsImpl::SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) {
  return _check ? _check->SetSoftwareConfiguration(configuration) : E_FAIL;
}

HRESULT QRVZLPCheckMathematicsImpl::SetResolveMode(const unsigned char mode) {
  return _check ? _check->SetResolveMode(mode) : E_FAIL;
}

QRVSoftwareConfiguration* QRVZLPCheckMathematicsImpl::GetSoftwareConfiguration() const {
  return _check ? _check->GetSoftwareConfiguration() : nullptr;
}

// 0.0 also stands for a missing check, so a caller cannot tell the two apart from this value.
double QRVZLPCheckMathematicsImpl::GetThickness() const { return _check ? _check->GetThickness() : 0.0; }

unsigned char QRVZLPCheckMathematicsImpl::GetResolveMode() const {
  return _check ? _check->GetResolveMode() : 0;
}

HRESULT QRVZLPCheckMathematicsImpl::Check() { return _check ? _check->Check() : E_FAIL; }

QRVUnicodeString QRVZLPCheckMathematicsImpl::GetMessage() const {
  return _check ? _check->GetMessage() : QRVUnicodeString();
}

HRESULT QRVZLPCheckMathematicsImpl::GetErrorCells(QRVListPtrQRVCell& cells) const {
  // Emptied before the check is tested, so that without a check the caller gets E_FAIL with an
  // empty list and not the cells of an earlier call.
  cells.RemoveAll();
  return _check ? _check->GetErrorCells(cells) : E_FAIL;
}

HRESULT QRVZLPCheckMathematicsImpl::GetWarningCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  return _check ? _check->GetWarningCells(cells) : E_FAIL;
}

HRESULT QRVZLPCheckMathematicsImpl::GetGoodCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  return _check ? _check->GetGoodCells(cells) : E_FAIL;
}

int QRVZLPCheckMathematicsImpl::GetExitNumber() const { return _check ? _check->GetExitNumber() : 0; }

// The caller owns the returned object. The configuration goes straight to the concrete check,
// which the wrapper then owns.
QRVZLPCheckMathematics* QRVCreateQRVZLPCheckMathematics(QRVSoftwareConfiguration* configuration) {
  return new QRVZLPCheckMathematicsImpl(std::make_unique<QRVZLPCXCheckMathematics>(configuration));
}
