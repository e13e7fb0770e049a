// The map operator: maps each cell of a body by its own maps, or by those given here, and joins the
// images again where they agree.
//
// A cell without a map has no image, and a cell under two maps has two, unless they coincide. Images of
// a shared vertex or edge are joined when they agree within the rip tolerance; otherwise the result
// tears there, without an error. The journal has one modification per face, edge and vertex in input
// order, and a subdivision into its two images for a torn cell. The result lies on nothing, and carries
// no attribute but the maps that made its faces.
//
// Run answers 0, or a negative code that GetDiagnostic also gives and that names the error. The library
// derives its own operators from this class and overrides RunOperator.
#pragma once

#include <memory>
#include <vector>

#include "QRVMapTransformation.h"
#include "QRVTopOperator.h"

class QRVVertex;
struct QRVMapOperatorState;

class QRV_EXPORT QRVMapOperator : public QRVTopOperator {
 public:
  QRVMapOperator(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* input);
  ~QRVMapOperator() override;

  void SetInputBody(QRVBody* input);
  QRVBody* GetInputBody() const;
  // 0 (FoldToUnfold) by default.
  void SetApplyMode(QRVMapTransformationMode mode);
  QRVMapTransformationMode GetApplyMode() const;
  // Maps that cell, or every cell of a body that shares cells with the input, by this map instead of
  // its attached ones; repeated calls add further maps.
  void SetObjectTransformation(QRVGeometry* object, QRVIMapTransformation* map);
  // Twice the resolution by default.
  void SetRipTolerance(double tolerance);
  double GetRipTolerance() const;
  // Tearing and orientation are always kept; these are accepted and change nothing.
  void SetRipBehavior(int) {}
  void KeepOrientation(int = 1) {}

  // What foreign maps that have none of their own use: the body the input lies on, the body the image
  // must lie on, and the greatest distance.
  void SetContainerOfSuportingCell(QRVBody* source, int flag = 0);
  QRVBody* GetContainerOfSuportingCell(int* flag = nullptr) const;
  void SetTargetOfPoseSur(QRVBody* target, int flag = 0);
  QRVBody* GetTargetOfPoseSur(int* flag = nullptr) const;
  void SetMaxDistance(double distance);
  double GetMaxDistance() const;

  // True when the result tore, also where an edge without a map left a gap.
  int IsRipped() const;
  // For each torn vertex of a wire, its image before the tear and the one after it.
  void GetRipLocation(QRVList<QRVVertex*>& before, QRVList<QRVVertex*>& after) const;
  HRESULT GetDiagnostic() const;

  // A direct run of a map attaches nothing to the images.
  void SetAttachImages(int attach);

  // The map operator's part of a replay record, for the operators derived from it: the mode, the input,
  // the source and the target with their flags, objects by persistent tag, and the distance. The maps
  // given for cells are not written. Reading finds the objects through the stream's container.
  void WriteMapInputs(QRVKBWStream& stream) const;
  void ReadMapInputs(QRVKBWStream& stream);

 protected:
  int RunOperator() override;
  // The code of a run, which GetDiagnostic gives; derived operators store theirs here.
  void SetDiagnostic(HRESULT code);
  // The maps of a cell for this run: those given here, else those attached.
  QRVList<QRVIMapTransformation*> MapsOf(const QRVCell& cell) const;

 private:
  std::unique_ptr<QRVMapOperatorState> _state;
};

// What a map object of a late type answers when its operator comes from a library: an extension that makes
// that operator for the object it extends.
class QRV_EXPORT QRVIMapOperator : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIMapOperator, QRVBaseUnknown)
 public:
  // A new operator in `op`, which the caller owns, set to the mode.
  virtual HRESULT CreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVMapOperator*& op,
                                    QRVMapTransformationMode mode) = 0;
};
QRV_HANDLE(QRVIMapOperator);

// The operator on the body; the caller owns it.
QRV_EXPORT std::unique_ptr<QRVMapOperator> QRVCreateMapOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                                QRVBody* body);
