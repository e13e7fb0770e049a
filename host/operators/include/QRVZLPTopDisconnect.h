// The sheet-metal disconnection, an envelope around its letter: a shell or a wire imprinted by the cutter
// as QRVCreateTopDisconnectShell and QRVCreateTopDisconnectWire do. Run hands back the error of a failure.
#pragma once

#include <memory>

#include "QRVZLPTopOperator.h"

class QRVDisconnection;

class QRV_EXPORT l_QRVZLPTopDisconnect : public l_QRVZLPTopOperator {
 public:
  l_QRVZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData& topData, QRVZLPTopOperator* envelope,
                        QRVBody* body, QRVBody* cutter);
  ~l_QRVZLPTopDisconnect() override;

  // The first result cell that a cell of either input leads to, or null.
  QRVCell* GetImage(const QRVCell* cell) const;
  // The images of all the cells of a body, in their order, each once.
  void GetImages(const QRVBody* body, QRVListPtrQRVCell& images) const;

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  QRVBody* _cutter;
  std::unique_ptr<QRVDisconnection> _disconnection;
};

class QRV_EXPORT QRVZLPTopDisconnect : public QRVZLPTopOperator {
 public:
  QRVZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData& topData, QRVBody* body, QRVBody* cutter);
  // Accepted and ignored.
  void SetMode(short) {}
  QRVCell* GetImage(const QRVCell* cell) const { return Letter().GetImage(cell); }
  void GetImages(const QRVBody* body, QRVListPtrQRVCell& images) const { Letter().GetImages(body, images); }

 private:
  const l_QRVZLPTopDisconnect& Letter() const {
    return static_cast<const l_QRVZLPTopDisconnect&>(*GetLetterObject());
  }
};

QRV_EXPORT QRVZLPTopDisconnect* QRVCreateZLPTopDisconnect(QRVGeoFactory* factory, QRVTopData* topData,
                                                          QRVBody* body, QRVBody* cutter);
