// A shape builder of the view in which a corner is not defined, with the inputs of a view build of the
// part's last feature in place and the feature's own parts left out: it carries, and journals, what a
// test hands it as the master's shape.
#pragma once

#include <functional>

#include "QRVKBWJournalList.h"
#include "QRVSheetPart.h"
#include "QRVSmCornerChamfer.h"
#include "QRVSoftwareConfiguration.h"

class SlaveBuilder : public QRVSmCornerChamfer {
 public:
  SlaveBuilder(const SheetPart& part, QRVZLPVueDefinitions view, QRVSoftwareConfiguration* configuration)
      : QRVSmCornerChamfer(QRVIZLPBaseComponent_var(part.Last().Get()).Get(), view) {
    const bool flat = view == QRVZLPVueFlat;
    const char* built = flat ? QRVFlatView : QRVFoldedView;
    const char* other = flat ? QRVFoldedView : QRVFlatView;
    _featureSpec = part.Last();
    _factory = part.Folded()->GetFactory();
    _configuration = configuration;
    _level = 400;
    _slave = 1;
    _builtViewInput = QRVStorage(part.Last().Get(), built, "result");
    _otherViewInput = QRVStorage(part.Last().Get(), other, "result");
    _builtViewInputBody = part.Result(built);
    _otherViewInputBody = part.Result(other);
    _shapeJournal = new QRVKBWJournalList(configuration);
  }
  void SetSkin(QRVBody* skin) { _skinBody = skin; }
  void SetMasterShape(QRVBody* shape) { _otherViewShapeBody = shape; }
  // The master's shape as its view stores it, named there.
  void SetMasterShape(const QRVISpecObject_var& storage, QRVBody* shape) {
    _otherViewShape = storage;
    _otherViewShapeBody = shape;
  }
  void SetMasterInput(const QRVISpecObject_var& input) { _otherViewInput = input; }
  void SetLevels(short level, unsigned short cornerLevel) {
    _level = level;
    _cornerLevel = cornerLevel;
  }
  void MapDomainByDomain(bool byDomain) { _byDomain = byDomain; }
  // The definition view's edges that the feature treats.
  void SetEdges(const QRVListPtrQRVEdge& edges) { _edges = edges; }
  QRVKBWJournalList* ShapeJournal() const { return _shapeJournal; }

  using QRVSmCornerChamfer::BuildSlaveShape;
  using QRVSmCornerChamfer::BuildSlaveShapeFace;
  using QRVSmCornerChamfer::BuildSlaveShapeWire;
  using QRVSmCornerChamfer::ManageSlaveShapeFaceJournal;

  HRESULT RetrieveInputAttributes() override { return S_OK; }
  HRESULT GetListOfEdges(QRVListValQRVISpecObject_var&) override { return S_OK; }
  HRESULT GetThickOperator(QRVSmThickOperatorType& kind) const override {
    kind = QRVSmThickOperatorNone;
    return S_OK;
  }
  HRESULT IsExtractSkinJournalNeeded(unsigned char& needed) override {
    needed = 0;
    return S_OK;
  }
  HRESULT IsRemoveExtractSkinJournalNeeded(unsigned char& needed) override {
    needed = 0;
    return S_OK;
  }
  HRESULT IsMapDomainByDomain(unsigned char& byDomain) override {
    byDomain = _byDomain;
    return S_OK;
  }
  QRVSmCornerChamferOperator* CreateOperator(QRVTopData* topData, QRVListPtrQRVEdge& edges) override {
    return makeOperator ? makeOperator(topData, edges) : nullptr;
  }
  // The operator of the feature in this view; none by default.
  std::function<QRVSmCornerChamferOperator*(QRVTopData*, QRVListPtrQRVEdge&)> makeOperator;

 private:
  bool _byDomain = false;
};
