// The free-form shell unfolder.
#include "QRVShellUnfoldState.h"

QRVTopShellUnfold* QRVCreateTopFrFShellUnfold(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* body,
                                              QRVShell* shell) {
  return new QRVTopShellUnfold(factory, topData, body, shell, nullptr, 0, true);
}
