// What a feature's build keeps between its two view builds: pairs of cells of its folded result, and
// pairs in the flat result. The flat build then writes its journal from them: every cell of the flat
// result is a modification of the folded cells that carry the same generic-naming label, so that the
// cells of both views keep related names.
#pragma once

#include "QRVCell.h"
#include "QRVISpecObject.h"
#include "QRVKBWJournalList.h"
#include "QRVSoftwareConfiguration.h"

class QRVBody;

class QRV_EXPORT QRVSmBuildDatasAdaptor : public virtual QRVBaseUnknown {
  QRV_CLASS(QRVSmBuildDatasAdaptor, QRVBaseUnknown)
 public:
  QRVSmBuildDatasAdaptor() = default;
  ~QRVSmBuildDatasAdaptor() override = default;

  // Position i of the first list is paired with position i of the second; the cells are not owned.
  virtual HRESULT SetResultFDCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second);
  virtual HRESULT GetResultFDCells(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) const;
  virtual HRESULT SetResultFPCells(const QRVListPtrQRVCell& first, const QRVListPtrQRVCell& second);
  virtual HRESULT GetResultFPCells(QRVListPtrQRVCell& first, QRVListPtrQRVCell& second) const;

  // Reports each flat output cell i as a modification of the second folded cells paired with the folded
  // cells that share the label of flat input cell i, and the second folded cells that no flat cell used
  // as deleted. E_FAIL, with nothing reported, without a journal or for lists of unequal lengths.
  // Otherwise the status of the last search through the faces around a flat cell that had no direct
  // match, and S_OK when every flat cell had one.
  virtual HRESULT BuildFPJournal(QRVKBWJournalList* journal, const QRVISpecObject_var& feature,
                                 const QRVListPtrQRVCell& flatInput,
                                 const QRVListPtrQRVCell& flatOutput) const;
  // The feature's output-result features in the folded and the flat view; each output is written only
  // when the feature gives one. E_FAIL for a null feature.
  virtual HRESULT GetResultOUTFDFPSpecs(const QRVISpecObject_var& feature, QRVISpecObject_var& folded,
                                        QRVISpecObject_var& flat) const;

 protected:
  QRVSoftwareConfiguration_var GetSoftwareConfiguration(const QRVISpecObject_var& feature) const;

 private:
  // The faces common to groups of the cells, found pass by pass over the cells that the previous pass
  // could not join.
  HRESULT GetSameLabelCells(QRVBody* body, const QRVListPtrQRVCell& cells,
                            QRVSoftwareConfiguration* configuration, QRVListPtrQRVCell& faces) const;
  // The common faces whose own neighbours, as far as the flat result names them, are exactly among the
  // cells.
  HRESULT GetSameLabelCellsMulti(QRVBody* body, const QRVListPtrQRVCell& cells,
                                 const QRVISpecObject_var& folded, const QRVISpecObject_var& flat,
                                 QRVSoftwareConfiguration* configuration, QRVListPtrQRVCell& faces) const;
  // The side faces around two or more of the cells (all around a single one) that the flat result does
  // not name.
  HRESULT GetAllCommonCells(QRVBody* body, const QRVListPtrQRVCell& cells, const QRVISpecObject_var& folded,
                            const QRVISpecObject_var& flat, QRVSoftwareConfiguration* configuration,
                            QRVListPtrQRVCell& faces) const;

  QRVListPtrQRVCell _foldedFirst, _foldedSecond;
  QRVListPtrQRVCell _flatFirst, _flatSecond;
};
