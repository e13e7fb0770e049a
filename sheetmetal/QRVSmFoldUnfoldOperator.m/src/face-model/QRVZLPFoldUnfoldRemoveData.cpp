// The remove data over its content record. Every remove data made here has its record; one without it
// refuses the face and gives none.
#include "QRVZLPFoldUnfoldRemoveData.h"

#include <memory>

namespace {
struct RemoveContent {
  virtual ~RemoveContent() = default;
  QRVFace* foldedRefFace = nullptr;  // not owned
};

class QRVZLPFoldUnfoldRemoveDataImpl : public QRVZLPFoldUnfoldRemoveData {
 public:
  explicit QRVZLPFoldUnfoldRemoveDataImpl(std::unique_ptr<RemoveContent> content)
      : _content(std::move(content)) {}

  HRESULT SetFoldedRefFace(QRVFace* face) override {
    if (!_content) return E_FAIL;
    _content->foldedRefFace = face;
    return S_OK;
  }
  QRVFace* GetFoldedRefFace() const override { return _content ? _content->foldedRefFace : nullptr; }
  QRVZLPFoldUnfoldRemoveData* Clone() const override {
    return _content ? new QRVZLPFoldUnfoldRemoveDataImpl(std::make_unique<RemoveContent>(*_content))
                    : nullptr;
  }

 private:
  std::unique_ptr<RemoveContent> _content;
};
}  // namespace

QRVZLPFoldUnfoldRemoveData::~QRVZLPFoldUnfoldRemoveData() = default;

QRVZLPFoldUnfoldRemoveData* QRVCreateQRVZLPFoldUnfoldRemoveData() {
  return new QRVZLPFoldUnfoldRemoveDataImpl(std::make_unique<RemoveContent>());
}
