// Finds a cell of one feature's body again in another feature's body by its generic-naming label: the
// same feature in the other view, a later feature or an earlier one. When the label alone does not
// decide, the candidates are narrowed by the domain of the cell's neighbours, by face type and by the
// folded/flat transformation of the cell.
#pragma once

#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVMapObject.h"
#include "QRVSmRetrieveFeatureCells.h"

class QRVIMapTransformation;
class QRVSmSameLabelCellsManager;

class QRV_EXPORT QRVSmRetrieveSameLabelCells : public QRVSmRetrieveFeatureCells {
 public:
  QRVSmRetrieveSameLabelCells() = default;
  QRVSmRetrieveSameLabelCells(const QRVISpecObject_var& from, const QRVISpecObject_var& to);
  QRVSmRetrieveSameLabelCells(const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                              QRVCell* initialCell);
  ~QRVSmRetrieveSameLabelCells() override = default;

  // The cell whose label the searches look for.
  void SetInitialCell(QRVCell* cell) { _initialCell = cell; }
  // The direction in which GetSameLabelCellWithTransfo carries the initial face.
  void SetTransformationMode(const QRVMapTransformationMode& mode) { _mode = mode; }

  // The cells of the target's body with the label of the initial cell; fails when there is none.
  HRESULT GetSameLabelCells(QRVListPtrQRVCell& cells);
  // The one cell with the label. Several leave the cell null and the candidates in the list, with 0.
  HRESULT GetSameLabelCell(QRVCell*& cell, QRVListPtrQRVCell& candidates);
  // The one cell, or else the domain of the target's body that holds the same-label cells of the initial
  // cell's neighbours in its domain.
  HRESULT GetSameLabelCellOrDomain(QRVCell*& cell, QRVDomain*& domain);
  // The one cell, or else the candidate onto which the initial face's own transformation carries it.
  HRESULT GetSameLabelCellWithTransfo(QRVCell*& cell);
  // A table of the cells with the same-label cells of each, resolved as far as the bodies allow; the
  // caller deletes it.
  QRVSmSameLabelCellsManager* CreateSameLabelManager(const QRVListPtrQRVCell& cells);
  // Appends, once each, the one same-label cell of each of the cells, or else its dual cells in the
  // manager's table.
  void AppendSameLabelCells(const QRVListPtrQRVCell& cells, QRVListPtrQRVCell& mapped);

 protected:
  HRESULT GetSameLabelCellsFromView(const QRVISpecObject_var& from, const QRVISpecObject_var& to,
                                    QRVCell* cell, QRVListPtrQRVCell& cells);
  // The first domain of the body whose cells of the cell's dimension hold it.
  static HRESULT GetCellDomain(QRVBody* body, QRVCell* cell, QRVDomain*& domain, QRVListPtrQRVCell& cells);
  // The transformation of the face, with a reference for the caller, from the feature's father.
  static HRESULT GetTransfo(const QRVISpecObject_var& feature, QRVCell* cell,
                            QRVIMapTransformation*& transformation);
  QRVCell* GetTransfoCell(QRVCell* cell, QRVBody* candidates);
  static HRESULT CreateBodyToFlat(QRVCell* cell, QRVGeoFactory* factory, const QRVTopData& topData,
                                  QRVBody*& body);
  static QRVCell* GetProjectSupport(QRVBody* laid, QRVBody* candidates, QRVGeoFactory* factory,
                                    const QRVTopData& topData);

 private:
  // The body of a feature, null when it has none.
  static QRVBody* GetBody(const QRVISpecObject_var& feature);
  // The domain of the initial cell in the first body, and the target's domain for its neighbours.
  HRESULT GetNeighboursDomain(QRVDomain*& domain);

  QRVISpecObject_var _from;
  QRVISpecObject_var _to;
  QRVCell* _initialCell = nullptr;
  QRVMapTransformationMode _mode = FoldToUnfold;
};
