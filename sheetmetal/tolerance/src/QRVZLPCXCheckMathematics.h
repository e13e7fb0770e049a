// The mathematics check: the library's tolerant points, vectors and transformations against the
// platform's, and their geometric tests, at one and a half resolutions apart.
#pragma once

#include "QRVZLPCXCheck.h"

class QRV_EXPORT QRVZLPCXCheckMathematics : public QRVZLPCXCheck {
 public:
  using QRVZLPCXCheck::QRVZLPCXCheck;
  ~QRVZLPCXCheckMathematics() override;

 protected:
  // The point, vector and transformation checks, all three always run. 0 when they all succeed; else
  // the failure of the first that failed, and the exit number counts the comparisons made.
  HRESULT RunChecks() override;
  QRVUnicodeString GetCheckName() const override { return QRVUnicodeString("Mathematics"); }

  // Each adds one to the count before each of its comparisons.
  virtual HRESULT CheckMathPoint(int& count);
  virtual HRESULT CheckMathVector(int& count);
  virtual HRESULT CheckMathTransformation(int& count);

  // One result line: the label, then " OK" when the comparison holds, " KO  !!!!" when it does not.
  bool Compare(const char* label, bool holds, int& count);
  void Open(const char* name);
  void Close(const char* name);
};
