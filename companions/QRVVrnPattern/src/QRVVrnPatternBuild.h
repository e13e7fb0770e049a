// The builds of the rectangular, circular and user patterns and of the mirror, in both views. Each build
// copies the repeated feature's shape once per instance, every copy created from the item's shape cell with
// the instance's name as its info, and applies the copies to its input in the way that the item's
// QRVISmFeatureToPattern describes: laid on the sheet and cut by trim by thickness, or cut by the trim by
// 3D with the transformations of its faces attached. Walls of their own (a flange's skin) are merged onto
// the sheet and thickened into it by the trim by thickness, and once both views hold them their faces take
// the types, links and maps of the item's faces. The view in which the pattern was created moves the
// copies by the pattern's own instances; the other view by the slave transformations that the fold/unfold
// map induces at the item and at each instance.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVGeoFactory.h"
#include "QRVISmFeatureToPattern.h"
#include "QRVISpecObject.h"
#include "QRVMathTransformation.h"
#include "QRVString.h"
#include "QRVZLPBaseBuild.h"

// The extensions that the builds answer on, folded and flat.
inline constexpr const char* QRVVrnRectPatternExtensions[2] = {"QRVZLP_RectPattern_ExtFD",
                                                               "QRVZLP_RectPattern_ExtFP"};
inline constexpr const char* QRVVrnCircPatternExtensions[2] = {"QRVZLP_CircPattern_ExtFD",
                                                               "QRVZLP_CircPattern_ExtFP"};
inline constexpr const char* QRVVrnUserPatternExtensions[2] = {"QRVZLP_UserPattern_ExtFD",
                                                               "QRVZLP_UserPattern_ExtFP"};
inline constexpr const char* QRVVrnMirrorExtensions[2] = {"QRVZLP_Mirror_ExtFD", "QRVZLP_Mirror_ExtFP"};

// One instance of a pattern in one view: its name and the motion that carries the item onto it.
struct QRVVrnPatternInstance {
  QRVString name;
  QRVMathTransformation motion;
};

// The instances of the pattern in the given view: the pattern's own in its creation view, the slave
// transformations in the other one. E_FAIL, with the list left empty, when they cannot be had.
QRV_EXPORT HRESULT QRVVrnPatternInstances(const QRVISpecObject_var& pattern, const char* view,
                                          std::vector<QRVVrnPatternInstance>& instances);

// The copies of the item's shape body, one per instance and each in its own domains, in one new body of
// the factory: each cell is created from its source with the instance's name as info, in the journal.
// Null when there is no instance or the copy fails.
QRV_EXPORT QRVBody* QRVVrnCopyShape(const QRVGeoFactory_var& factory, QRVTopData& topData, QRVBody* shape,
                                    const std::vector<QRVVrnPatternInstance>& instances);

class QRV_EXPORT QRVVrnPatternBuild : public QRVZLPBaseBuild {
  QRV_CLASS(QRVVrnPatternBuild, QRVZLPBaseBuild)
 public:
  // The creation view's build and the other one's do the same with their own instances.
  HRESULT BuildMasterShape() override;
  HRESULT BuildSlaveShape() override;
  HRESULT BuildMasterResult() override;
  HRESULT BuildSlaveResult() override;
  // The result of this view and its report.
  HRESULT BuildResult() override;

 protected:
  // The item's shape copied once per instance of this view.
  virtual HRESULT BuildViewShape();
  // The copies applied to the input as the item says.
  virtual HRESULT BuildViewResult();
  // The whole input copied once per instance, without item (build types 3 and 4).
  HRESULT BuildWholeBodyShape();
  // The instances of a whole-body copy in the view: the pattern's own motions in its creation view, carried
  // through the sheet's reference placement in the other.
  HRESULT WholeBodyInstances(const char* view, std::vector<QRVVrnPatternInstance>& instances) const;
  // The types, links and maps of the input's faces given to their copies in both views; the result is
  // this view's.
  HRESULT CarryWholeBodyMaps(QRVBody* result);
  // From the folded view to the flat one, on the sheet's first face with a rigid map; else the identity.
  QRVMathTransformation ReferencePlacement() const;
  // The input with the copies of the whole body beside it, one lump each.
  HRESULT BuildWholeBodyResult(QRVBody* input, QRVBody* copies, QRVBody_var& result);
  // A join's outcome taken: its journal kept and its body given back, or its leftovers cleared.
  HRESULT SettleJoin(HRESULT code, QRVBody* joined, std::unique_ptr<QRVKBWJournalList> joinJournal,
                     bool withFaces, QRVBody_var& result);
  // Contours laid on the sheet and cut across its thickness, or walls merged onto it and thickened.
  HRESULT TrimByThickness(QRVBody* input, QRVBody* copies, QRVBody_var& result);
  // Sewn into the sheet by the trim by 3D, the transformations of the copies' faces attached first.
  HRESULT TrimBy3D(QRVBody* input, QRVBody* copies, unsigned char duplicate, QRVBody_var& result);

  // Each copied skin sewn onto the sheet's faces under its edges, one domain at a time.
  HRESULT SewSkin(QRVBody* input, QRVBody* copies, QRVBody_var& result);

  // Walls copied whole (a flange's skin) merged onto the sheet's skin and thickened into the sheet; the
  // merged walls and the result are given back.
  HRESULT SewWalls(QRVBody* input, QRVBody* copies, QRVBody* skin, QRVListPtrQRVShell& shells,
                   QRVRawCollint& orientations, double first, double second, QRVTopData& topData,
                   QRVBody*& merged, QRVBody*& trimmed);
  // The types, links and maps of the item's faces given to the faces of every copy, in both views; the
  // result is this view's.
  HRESULT CarryItemMaps(QRVBody* result);
  // Warns, when the item says so, that the copies left the sheet in several pieces.
  void WarnOfSeparation(QRVBody* input, QRVBody* result) const;
  // The side of the sheet that the item's shape lies on: 1 the bottom, -1 the top.
  int SkinSide() const;
  // Positive when the closed wire turns counter-clockwise about the normal of the skin under it.
  static double TurnsAboutSkin(QRVDomain& wire, QRVBody& skin);

  const char* View() const;
  QRVZLPVueDefinitions ViewDefinition() const;
  bool IsCreationView() const;
  QRVISpecObject_var Item() const;
  QRVISpecObject_var Storage(const QRVISpecObject_var& feature, const char* view, int role) const;

  QRVSmThickOperatorType _operatorType = QRVSmThickOperatorNone;
  unsigned char _duplicate = 0;
  unsigned char _carriesMaps = 0;
  unsigned char _removeUselessEdges = 0;
  bool _sewnWalls = false;
  bool _wholeBody = false;
};
