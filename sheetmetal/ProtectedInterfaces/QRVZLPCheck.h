// The consistency checks that other libraries run on this one: a check runs a series of elementary
// comparisons, writes a framed report, and keeps the cells it found wrong, doubtful or right and an exit
// number for its caller.
//
//   std::unique_ptr<QRVZLPCheckMathematics> check(QRVCreateQRVZLPCheckMathematics(configuration));
//   if (FAILED(check->Check())) report(check->GetMessage(), check->GetExitNumber());
#pragma once

#include "QRVCell.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRV_EXPORT QRVZLPCheck {
 public:
  QRVZLPCheck() = default;
  QRVZLPCheck(const QRVZLPCheck&) = delete;
  QRVZLPCheck& operator=(const QRVZLPCheck&) = delete;
  virtual ~QRVZLPCheck() = default;

  virtual HRESULT SetThickness(const double thickness) = 0;
  virtual HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) = 0;
  virtual HRESULT SetResolveMode(const unsigned char mode) = 0;
  virtual QRVSoftwareConfiguration* GetSoftwareConfiguration() const = 0;
  virtual double GetThickness() const = 0;
  virtual unsigned char GetResolveMode() const = 0;
  // Runs the comparisons: 0 when all hold, E_FAIL otherwise; the report and the lists are the last run's.
  virtual HRESULT Check() = 0;
  virtual QRVUnicodeString GetMessage() const = 0;
  // Each empties the output, then appends the cells.
  virtual HRESULT GetErrorCells(QRVListPtrQRVCell& cells) const = 0;
  virtual HRESULT GetWarningCells(QRVListPtrQRVCell& cells) const = 0;
  virtual HRESULT GetGoodCells(QRVListPtrQRVCell& cells) const = 0;
  // 0 after a run whose comparisons all hold.
  virtual int GetExitNumber() const = 0;
};

// The check that the library's tolerant math classes agree with the platform's math classes and answer
// their geometric tests rightly.
class QRV_EXPORT QRVZLPCheckMathematics : public QRVZLPCheck {};

// A new mathematics check on the configuration, which the caller deletes.
QRV_EXPORT QRVZLPCheckMathematics* QRVCreateQRVZLPCheckMathematics(QRVSoftwareConfiguration* configuration);
