/*
 * Stores a sketch's positioning mode as a plain integer, 0 until set; setting it accepts any value
 * and moves no geometry.
 */
#include "QRVDictionary.h"
#include "QRVISketchPositioning.h"

namespace {

class QRVSketchPositioningImpl : public virtual QRVISketchPositioning {
  QRV_CLASS(QRVSketchPositioningImpl, QRVBaseUnknown)
 public:
  int GetPositioning() override { return _mode; }
  HRESULT SetPositioning(int mode) override {
    _mode = mode;
    return S_OK;
  }

 private:
  int _mode = 0;
};

}  // namespace

QRV_BOA(QRVISketchPositioning, QRVSketchPositioningImpl, "PRTSketch");
