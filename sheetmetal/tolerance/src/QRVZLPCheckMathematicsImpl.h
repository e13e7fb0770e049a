// The mathematics check that other libraries get: it owns the check and forwards every operation to it.
#pragma once

#include <memory>

#include "QRVZLPCXCheck.h"
#include "QRVZLPCheck.h"

class QRV_EXPORT QRVZLPCheckMathematicsImpl : public QRVZLPCheckMathematics {
 public:
  // Without a check, the setters and Check fail, the getters answer nothing.
  explicit QRVZLPCheckMathematicsImpl(std::unique_ptr<QRVZLPCXCheck> check) : _check(std::move(check)) {}
  ~QRVZLPCheckMathematicsImpl() override;

  HRESULT SetThickness(const double thickness) override;
  HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) override;
  HRESULT SetResolveMode(const unsigned char mode) override;
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const override;
  double GetThickness() const override;
  unsigned char GetResolveMode() const override;
  HRESULT Check() override;
  QRVUnicodeString GetMessage() const override;
  HRESULT GetErrorCells(QRVListPtrQRVCell& cells) const override;
  HRESULT GetWarningCells(QRVListPtrQRVCell& cells) const override;
  HRESULT GetGoodCells(QRVListPtrQRVCell& cells) const override;
  int GetExitNumber() const override;

 private:
  std::unique_ptr<QRVZLPCXCheck> _check;
};
