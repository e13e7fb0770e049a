// The base of the checks: the values a check is run with, its report, the cells it found wrong, doubtful
// or right, its exit number, and the framed report of a run.
#pragma once

#include "QRVCell.h"
#include "QRVGeometry.h"
#include "QRVSoftwareConfiguration.h"
#include "QRVString.h"

class QRV_EXPORT QRVZLPCXCheck {
 public:
  explicit QRVZLPCXCheck(QRVSoftwareConfiguration* configuration) : _configuration(configuration) {}
  QRVZLPCXCheck(const QRVZLPCXCheck&) = delete;
  QRVZLPCXCheck& operator=(const QRVZLPCXCheck&) = delete;
  virtual ~QRVZLPCXCheck();

  HRESULT SetThickness(const double thickness) {
    _thickness = thickness;
    return 0;
  }
  HRESULT SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) {
    _configuration = configuration;
    return 0;
  }
  HRESULT SetResolveMode(const unsigned char mode) {
    _resolveMode = mode;
    return 0;
  }
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return _configuration; }
  double GetThickness() const { return _thickness; }
  unsigned char GetResolveMode() const { return _resolveMode; }
  int GetExitNumber() const { return _exitNumber; }

  // Empties the report and the lists, then frames the report of RunChecks between the check's name lines
  // and limit lines; answers the code of RunChecks.
  HRESULT Check();
  QRVUnicodeString GetMessage() const { return _message; }
  HRESULT GetErrorCells(QRVListPtrQRVCell& cells) const;
  HRESULT GetWarningCells(QRVListPtrQRVCell& cells) const;
  HRESULT GetGoodCells(QRVListPtrQRVCell& cells) const;

 protected:
  virtual HRESULT RunChecks() = 0;
  virtual QRVUnicodeString GetCheckName() const = 0;

  HRESULT SetExitNumber(int number) {
    _exitNumber = number;
    return 0;
  }
  HRESULT AddErrorCell(QRVCell* cell);
  HRESULT AddErrorCells(const QRVListPtrQRVCell& cells);
  HRESULT AddWarningCell(QRVCell* cell);
  HRESULT AddWarningCells(const QRVListPtrQRVCell& cells);
  HRESULT AddGoodCell(QRVCell* cell);
  HRESULT AddGoodCells(const QRVListPtrQRVCell& cells);

  // Each text added forms one line of the report; an empty text adds nothing.
  void AddMessage(const QRVUnicodeString& text);
  void AddLimitLine();
  // "Check is OK" for a code of 0 or more, "Check is KO !!!!" for a failure.
  void AddResultMessage(HRESULT code);
  static QRVUnicodeString GetErrorString() { return QRVUnicodeString(" !!!!"); }
  // The length resolution of the sheet-metal tolerance made without factory.
  static double GetResolution();
  // Null for a null object, or when the platform raises an error while answering.
  static QRVGeoFactory* GetFactory(QRVGeometry* object);
  // The edges that the cells of the first list share with those of the second, each once.
  static HRESULT GetCommonEdges(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second,
                                QRVListPtrQRVCell& edges);
  static HRESULT GetCommonEdges(QRVCell* cell, const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& edges);

 private:
  QRVSoftwareConfiguration* _configuration = nullptr;
  double _thickness = 0.0;
  unsigned char _resolveMode = 0;
  QRVUnicodeString _message;
  QRVListPtrQRVCell _errorCells;
  QRVListPtrQRVCell _warningCells;
  QRVListPtrQRVCell _goodCells;
  int _exitNumber = 0;
};
