// A cutting edge of a skin shell along which the trim by thickness splits the sheet, with whether the
// sheet is smooth across it.
#pragma once

#include "QRVSmCuttingEdge.h"

// The sharp lying-on state; other values are invalid and kept as they are.
enum QRVSmSharpLyingOn : short {
  QRVSmSharpLyingOnG1 = 0,
  QRVSmSharpLyingOnNotG1 = 1,
  QRVSmSharpLyingOnUnknown = 2
};

class QRV_EXPORT QRVSmSplittingEdge : public QRVSmCuttingEdge {
 public:
  QRVSmSplittingEdge(QRVEdge* edge, const int& side, QRVShell* shell, const short& sharpLyingOn);
  QRVSmSplittingEdge();

  static QRVUnicodeString GetClassName();
  unsigned char IsATypeOf(const QRVUnicodeString& name) const override;
  ~QRVSmSplittingEdge() override;
  // The cutting edge's record, then the state as a short.
  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream, QRVGeoFactory* factory,
                   QRVSoftwareConfiguration* configuration) override;
  QRVSmCuttingEdge* Duplicate() const override;
  void Dump(QRVKBWOutput& output) const override;
  using QRVSmCuttingEdge::Dump;

  short GetSharpLyingOn() const { return _sharpLyingOn; }
  void SetSharpLyingOn(const short& state) { _sharpLyingOn = state; }

 private:
  short _sharpLyingOn = QRVSmSharpLyingOnG1;
};

QRV_LIST_PTR(QRVSmSplittingEdge);
