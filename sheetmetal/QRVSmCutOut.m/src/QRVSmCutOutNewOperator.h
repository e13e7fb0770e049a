// The shape of a cut-out: what a profile removes from one skin of the sheet, as a shell body.
//
// The profile is a body of wires, drawn in a sketch or taken from a curve. When both limits are offsets
// of 0 from the profile, or when the profile is in context, the profile is laid down on the skin;
// otherwise it is extruded between its two limits and the extrusion is intersected with the skin. An
// open profile with a thickness is first closed by the thick profile operator.
//
// Make it with QRVSmCreateCutOutNewOperator, set its inputs, run it (Run answers 0 on success, 1 on
// failure; the code is then in GetLastError), read the result, the side reference, the extruded body
// and the flags, delete it.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVList.h"
#include "QRVMathVector.h"
#include "QRVSmCutOutLimitInputs.h"
#include "QRVSmCutOutRecordedOperator.h"
#include "QRVTopLimits.h"

class QRVExtKBWReplay;
class QRVKBWOutput;
class QRVKBWStream;
class QRVSmSaveNKBW;
class QRVSmThickProfileOperator;
class QRVSurface;
namespace QRVSmCutOut {
struct Workshop;
}

class QRV_EXPORT QRVSmCutOutNewOperator : public QRVSmCutOutRecordedOperator,
                                          protected QRVSmCutOutLimitInputs {
 public:
  QRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVBody* profile);
  ~QRVSmCutOutNewOperator() override;

  // which: QrvStartLimit or QrvEndLimit; any other value is ignored.
  void SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset, const QRVListPtrQRVCell& cells,
                QRVBody* body, QRVTopPropagationType propagation);
  void SetLimit(QRVTopLimit which, QRVTopLimitType type, double offset, QRVGeometry* geometry, QRVBody* body,
                QRVTopPropagationType propagation);
  void SetProfileData(bool isSketch, QRVSurface* support);
  void SetSecondExtractSkin(QRVBody* skin) { _SecondExtractSkin = skin; }
  void SetSplitContext(bool split) { _SplitContext = split; }
  void SetSplitTolerance(double tolerance);
  void SetThickProfileData(bool thick, bool middle, double thickness1, double thickness2);
  // 1: the profile already lies on the skin and is never extruded.
  void SetInContextType(int type) { _InContextType = type; }
  void SetDirection(const QRVMathDirection& direction) { _Direction = direction; }

  QRVBody_var GetRelimitedBody() const { return _RelimitedBody; }
  // The middle of the profile's first edge, and the direction to the side that the cut-out removes.
  void GetSideReference(QRVMathPoint& point, QRVMathDirection& direction) const;
  bool ShapeIsInAConfusionArea() const { return _ConfusionArea; }
  bool ResultingBodyIsAnEllipse() const { return _ResultIsEllipse; }
  short GetCheckConfusionForSplit() const { return _CheckConfusionForSplit; }
  // The extrusion of the profile, when the limits made one that the caller may use; else null.
  QRVBody* GetExtrudeBody() const;

  // The operator that thickens an open profile; derived operators may give another one.
  virtual HRESULT GetThickProfileOperator(QRVSmThickProfileOperator*& op, QRVTopData* topData);
  // Runs the thick profile operator; on success the body is the closed profile.
  HRESULT CreateThickProfileBody(QRVBody*& body, bool flag);

  // Whether the ends of the open wires of the shape lie on the free border of the support (null: the
  // skin): S_OK, or "QRVSmCutOutError_ERR_0200" for an end on nothing and "QRVSmCutOutError_ERR_0310" for
  // one inside a face or on an inner edge.
  HRESULT IsValidCuttingVertices(QRVBody* support) const;

  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short streamVersion, const QRVListPtrQRVGeometry& consumed,
                       const QRVListPtrQRVGeometry& referred) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
  int IsValidUseCase() override { return 1; }

 protected:
  // For a derived operator whose record has a stream version of its own.
  QRVSmCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* skin, QRVBody* profile,
                         short streamVersion);
  int RunOperator() override;

  bool IsPosed() const;
  // The fields of the replay record that the advanced operator's record shares.
  void WriteLimitFields(QRVKBWStream& stream) const;
  void ReadLimitFields(QRVKBWStream& stream);
  void WriteThickProfileFields(QRVKBWStream& stream) const;
  void ReadThickProfileFields(QRVKBWStream& stream);
  HRESULT ComputeShape();
  HRESULT ScanProfile();
  HRESULT ThickenProfile();
  // Both limits at an offset from the profile, or one of them before the first release level counts.
  bool HasExplicitLimits() const;
  // The factory, configuration and working journal that the shared steps run with.
  QRVSmCutOut::Workshop Steps() const;
  short CutOutModificationLevel(int which) const;

  // Laying the profile down on the skin.
  HRESULT ProfileBodyPoseSurExtractBody();
  HRESULT PoseClosedProfileInSketchOnShell();
  HRESULT PoseOpenProfileOrPWYCurveOnShell();
  HRESULT MultiContoursManagement();
  HRESULT OrientContour(QRVBody& alone, QRVDomain& contour, bool first);

  // Shells, fills, circles and ellipses; the bodies are new and the caller's.
  QRVBody* ExtractShell(QRVBody* body);
  QRVBody* RetrieveShellFromBody(QRVBody* body);
  QRVBody* FillProfile(QRVBody* profile);
  QRVBody* FillProfileFromSkecth(QRVBody* profile, bool duplicate);
  QRVBody* CreateCircleFrom(QRVMathPoint& centre, double& radius, QRVMathDirection& normal);
  QRVBody* CreateEllipseFrom(QRVMathPoint& point1, QRVMathPoint& point2, double& radius1, double& radius2,
                             QRVMathDirection& normal);
  HRESULT ComputeCenterAndMinorMaxAxisOfEllipse(const QRVDomain_var& domain, QRVMathPoint& centre,
                                                double& minorRadius, double& majorRadius,
                                                QRVMathDirection& normal);
  int AnalyseInputBody(QRVBody* profile) const;

  // Extrusion of the profile and its intersection with the skin.
  HRESULT ExtrudeProfileAndIntersectToComputeShape();
  HRESULT FillExtrudeExtractProfileAndIntersectToComputeShape();
  QRVBody* ExtrudeSkin(QRVBody* faces);
  QRVBody* IntersectionShellShell(QRVBody* shell);
  HRESULT SortOut(QRVBody*& kept);
  void IsItNecessaryToDisassemble(QRVBody_var& body);
  void FindTearingVerices(QRVBody_var& body, QRVListPtrQRVCell& vertices);
  double ExtrusionLength(bool rootForm) const;

  // The shape that splits the sheet.
  virtual HRESULT ComputeShapeForSplit();
  // For a cutting shell of cylinders only, each outline rebuilt from its intersections with both skins, so
  // that the cut goes through the whole thickness; null when that does not apply or fails.
  QRVBody* ComputeMaxIntersection(QRVBody* intersection, QRVBody* shell);

  // The side reference of each road.
  void ComputeSideArrowForOpenMonocontourAndPWYCurve();
  void ComputeSideArrowFromShell(QRVBody* shell);
  HRESULT ComputeSideArrowBetweenShellAndIntersectNew(QRVBody* shape);
  void ComputeSideArrowBetweenShellAndIntersect(QRVBody* shell, QRVBody* shape);

  // Orientation of the wires of the shape.
  void CheckValidityOfDomainOrientation(QRVBody* intersection, QRVBody* shell, QRVKBWJournalList* journal,
                                        QRVListPtrQRVDomain& toInvert);
  void CheckValidityAndInvertDomainOrientation(QRVBody* intersection, QRVBody* shell,
                                               QRVKBWJournalList* journal, QRVListPtrQRVDomain& toInvert);
  HRESULT GetDomainOrientation(int edgeIndex, const QRVListPtrQRVCell& parentFaces, QRVDomain* wire,
                               QRVBody* shell, int& orientation);
  void GetDomainToInvert(const QRVListPtrQRVDomain& multiFace, const QRVListPtrQRVDomain& singleFace,
                         QRVListPtrQRVDomain& toInvert);
  HRESULT InvertWire(QRVBody_var& body, QRVBody_var& copy);
  HRESULT ReOrientWires();

  // Journals of the shape.
  void SetJournal(QRVKBWJournalList* working);
  void SetThickProfileJournal(QRVKBWJournalList* working);
  void BuildJournal();
  std::unique_ptr<QRVKBWJournalList> RebuildJournal(const QRVKBWJournalList& read, bool withVertices) const;
  void FormatPosageJournalForBorderEdges(QRVTopData& topData, QRVBody* profile, QRVBody* posed,
                                         QRVBody* support);
  void CheckShapeForConfusion(QRVBody_var shape);

  std::unique_ptr<QRVKBWJournalList> _Journal;
  QRVBody* _ProfileBody;
  QRVBody* _SkinBody;
  QRVBody* _ExtrudeBody = nullptr;
  QRVBody* _IntersectionBody = nullptr;
  QRVBody* _SecondExtractSkin = nullptr;
  QRVBody_var _RelimitedBody;
  QRVMathDirection _Direction{1, 0, 0};
  short _Level = -1;
  short _LevelFromR18 = 0;
  bool _ClosedProfile = true;
  bool _IntersectAllLimits = false;
  QRVListPtrQRVGeometry _ExtrudeSkinGeometries;
  int _InContextType = 0;
  bool _ThickProfile = false;
  bool _MiddleProfile = false;
  double _Thickness1 = 0.0;
  double _Thickness2 = 0.0;
  std::unique_ptr<QRVSmSaveNKBW> _DebugBodies;
  QRVMathPoint _SideReferencePoint{0, 0, 0};
  QRVMathDirection _SideReferenceDirection{1, 0, 0};
  QRVRawCollint _WireOrientations;
  bool _SplitContext = false;
  short _CheckConfusionForSplit = 0;
  double _SplitTolerance = 0.0;
  bool _ProfileIsSketch = false;
  QRVSurface* _SketchSupport = nullptr;
  QRVMathDirection _SkinNormal{1, 0, 0};
  double _Resolution = 0.0;
  bool _ConfusionArea = false;
  bool _ResultIsEllipse = false;
};

// Null only when the allocation fails.
QRV_EXPORT QRVSmCutOutNewOperator* QRVSmCreateCutOutNewOperator(QRVGeoFactory* factory, QRVTopData* topData,
                                                                QRVBody* skin, QRVBody* profile);
extern "C" {
// Without skin and profile, on a copy of the top data.
QRV_EXPORT QRVSmCutOutNewOperator* QRVCreateQRVSmCutOutNewOperator(QRVGeoFactory* factory,
                                                                   QRVTopData* topData);
QRV_EXPORT QRVSmCutOutNewOperator* QRVLoadQRVSmCutOutNewOperator(QRVKBWStream& stream, void*, short version);
}
