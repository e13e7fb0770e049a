// An envelope around a sheet-metal operator. The envelope owns its letter, which does the work; its Run
// hands back the error the letter threw, and null when the letter succeeded.
#pragma once

#include <memory>

#include "QRVError.h"
#include "QRVZLPVirtualTopOperator.h"

// The letter: the operator itself, which knows its envelope.
class QRV_EXPORT l_QRVZLPTopOperator : public QRVZLPVirtualTopOperator {
 public:
  l_QRVZLPTopOperator(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope)
      : QRVZLPVirtualTopOperator(factory, topData, envelope) {}
};

class QRV_EXPORT QRVZLPTopOperator {
 public:
  QRVZLPTopOperator(const QRVZLPTopOperator&) = delete;
  QRVZLPTopOperator& operator=(const QRVZLPTopOperator&) = delete;
  virtual ~QRVZLPTopOperator();

  // Runs the letter. Errors of the error family come back here; anything else passes through.
  virtual QRVError_var Run();
  QRVBody* GetResult() const { return _letter ? _letter->GetResult() : nullptr; }
  l_QRVZLPTopOperator* GetLetterObject() const { return _letter.get(); }

 protected:
  QRVZLPTopOperator() = default;
  // Subclasses make their letter on this envelope and hand it over.
  void SetLetter(std::unique_ptr<l_QRVZLPTopOperator> letter) { _letter = std::move(letter); }

 private:
  std::unique_ptr<l_QRVZLPTopOperator> _letter;
};
