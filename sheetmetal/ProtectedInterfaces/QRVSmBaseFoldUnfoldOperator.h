// What every public fold/unfold operator answers: the preview mode, the thick sheet and its thickness,
// the run and its result. The operators never throw: Run answers 0 on success and a failure code that
// carries the error otherwise.
#pragma once

#include "QRVBody.h"
#include "QRVTypes.h"

class QRV_EXPORT QRVSmBaseFoldUnfoldOperator {
 public:
  virtual ~QRVSmBaseFoldUnfoldOperator() = default;

  virtual void SetPreviewMode(const unsigned char& preview) = 0;
  virtual unsigned char GetPreviewMode() const = 0;
  virtual void SetMasterVolumeBody(QRVBody* body) = 0;
  virtual void SetThickness(const double& thickness) = 0;
  virtual QRVBody* GetMasterVolumeBody() const = 0;
  virtual double GetThickness() const = 0;
  virtual HRESULT Run() = 0;
  // The result of the last run, in the factory; null before a successful run.
  virtual QRVBody* GetResult() const = 0;

 protected:
  QRVSmBaseFoldUnfoldOperator() = default;
  QRVSmBaseFoldUnfoldOperator(const QRVSmBaseFoldUnfoldOperator&) = default;
  QRVSmBaseFoldUnfoldOperator& operator=(const QRVSmBaseFoldUnfoldOperator&) = default;
};
