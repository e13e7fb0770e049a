// Fillets: the round that joins two supports. A ribbon describes one fillet and the fillet operator runs
// the ribbons it is given.
//
// An edge ribbon rounds edges of a solid, and the result is the filleted solid: trimmed faces are one-to-one
// modifications and fillet faces creations.
//
// A face-face ribbon joins two skins that need not share an edge, and the result is the ribbon (with the
// trimmed supports in segmentation mode 0). With side 1 the centre is on the side of that support's oriented
// normal; the ribbon's normal points to the centre, so that it continues both supports. Two planes, or a
// plane or cylinder and a cylinder parallel to it, give an exact cylinder; the spine form, with fillet tool
// 1, gives the cone about the axis body that is tangent to both planes (a cylinder when the axis is
// parallel to them).
//
// The splitting elements of a support are the result's contact edges, each with the side of the edge, by its
// own direction, on which the ribbon lies. Each ribbon face and lateral edge is created from the support
// faces; a contact edge from the faces of its support that hold it, with the support's number as info.
#pragma once

#include <vector>

#include "QRVBody.h"
#include "QRVDomain.h"
#include "QRVDynOperator.h"
#include "QRVFace.h"
#include "QRVMathVector.h"
#include "QRVSurface.h"
#include "QRVTopOpInError.h"

class QRVSoftwareConfiguration;

// How a fillet treats a support: trimmed (0), kept with the contact edges lying on it (1), or kept without
// links (2).
using QRVDynSegmentationMode = int;
enum QRVDynSegmentation : int { QRVDynTrim = 0, QRVDynNoTrimWithTrace = 1, QRVDynNoTrim = 2 };

// The radius of a fillet. A cell and ratios would vary it along the ribbon; this host fillets with constant
// radii.
class QRV_EXPORT QRVDynFilletRadius {
 public:
  explicit QRVDynFilletRadius(double value, QRVCell* cell = nullptr, const QRVList<double>* ratios = nullptr);
  double GetValue() const { return _value; }
  QRVCell* GetCell() const { return _cell; }

 private:
  double _value;
  QRVCell* _cell;
};
QRV_LIST_PTR(QRVDynFilletRadius);

// The fill of a reconfigured corner. The host's ribbons meet no such corner, so the function is only kept.
using QRVDynFillFunction = int (*)();
QRV_EXPORT int QRVDynC1SingleFaceFilling();
QRV_EXPORT QRVDynFillFunction QRVGetFreeFormFillFunction();

// The shell that cuts an end of a ribbon: P ends a contact edge, A points across the ribbon, B is the
// support's normal, and the side is non-zero when A x B points away from the ribbon. It answers the shell,
// and may answer a face, a parameter and a direction.
using QRVCreateEndingShellFunction = HRESULT (*)(QRVSoftwareConfiguration* configuration, void* context,
                                                 const QRVMathPoint& P, const QRVMathVector& A,
                                                 const QRVMathVector& B, int end, unsigned char side,
                                                 const QRVBody* reference, QRVBody* target, QRVShell*& shell,
                                                 QRVFace*& face, QRVSurParam& param,
                                                 QRVMathVector& direction);

class QRV_EXPORT QRVDynFilletRibbon {
 public:
  // The ends of a ribbon: 1 at the start of its contact edges, 2 at their end; 0 names both.
  enum End { BothEnds = 0, FirstEnd = 1, SecondEnd = 2 };
  // Relimitation: run to the longer support (0) or stop square at the shorter (1).
  enum Relimitation { ToLonger = 0, ToShorter = 1 };
  // Shape of an end run to the longer support: square (0), a line of the developed ribbon between the
  // ends of the two contact edges (1), or a curve tangent to both borders (2).
  enum MaxOption { Square = 0, Linear = 1, Curved = 2 };

  virtual ~QRVDynFilletRibbon() = default;
  QRVDynFilletRibbon(const QRVDynFilletRibbon&) = delete;
  QRVDynFilletRibbon& operator=(const QRVDynFilletRibbon&) = delete;

  // The support is 1 or 2.
  void SetSegmentationMode(QRVDynSegmentationMode mode, int support);
  QRVDynSegmentationMode GetSegmentationMode(int support) const;
  void SetRelimitationMode(int mode, int end = BothEnds);
  int GetRelimitationMode(int end) const;
  void SetMaxOption(int option, int end = BothEnds);
  int GetMaxOption(int end) const;
  // Options that shape ends this host never meets; they are kept.
  void SetMinOption(int option, const QRVListPtrQRVFace* faces = nullptr);
  void SetNotchRelimitationMode(int mode) { _notch = mode; }
  void SetPreserveExtremitiesForSheetMetal() { _preserveExtremities = true; }
  void SetReconfigFillFunction(QRVDynFillFunction function, int flag);
  void SetFaceFaceInitMode(int mode) { _initMode = mode; }
  // The shell that cuts an end whose relimitation mode is 1.
  void SetQRVCreateEndingShell(QRVCreateEndingShellFunction function, void* context = nullptr);
  QRVCreateEndingShellFunction GetEndingShell(void** context = nullptr) const;

  const QRVListPtrQRVDynFilletRadius& GetRadii() const { return _radii; }

 protected:
  explicit QRVDynFilletRibbon(const QRVListPtrQRVDynFilletRadius& radii) : _radii(radii) {}

 private:
  QRVListPtrQRVDynFilletRadius _radii;
  QRVDynSegmentationMode _segmentation[2] = {QRVDynNoTrimWithTrace, QRVDynNoTrimWithTrace};
  int _relimitation[2] = {ToShorter, ToShorter};
  int _maxOption[2] = {Square, Square};
  int _notch = 1;
  bool _preserveExtremities = false;
  int _initMode = 0;
  QRVCreateEndingShellFunction _endingShell = nullptr;
  void* _endingContext = nullptr;
};

// Edges of a solid rounded with the first radius. Propagation 1 adds the edges tangent to them.
class QRV_EXPORT QRVDynEdgeFilletRibbon : public QRVDynFilletRibbon {
 public:
  QRVDynEdgeFilletRibbon(const QRVListPtrQRVCell& edges, const QRVListPtrQRVDynFilletRadius& radii,
                         int propagation = 1, const QRVListPtrQRVCell& others = {}, int crossing = 0);
  const QRVListPtrQRVCell& GetEdges() const { return _edges; }
  int GetPropagation() const { return _propagation; }

 private:
  QRVListPtrQRVCell _edges;
  int _propagation;
};

// A fillet between two skins, each given by a body, its shell, the side of the centre and its faces.
class QRV_EXPORT QRVDynFaceFaceFilletRibbon : public QRVDynFilletRibbon {
 public:
  struct Support {
    QRVBody* body = nullptr;
    QRVDomain* shell = nullptr;
    short side = 1;
    QRVListPtrQRVFace faces;
  };

  QRVDynFaceFaceFilletRibbon(QRVBody* body1, QRVDomain* shell1, short side1, const QRVListPtrQRVFace& faces1,
                             QRVBody* body2, QRVDomain* shell2, short side2, const QRVListPtrQRVFace& faces2,
                             const QRVListPtrQRVDynFilletRadius& radii);
  // The spine form: the spine wire, the kind of spine (2: a wire on a support), both supports and the axis
  // of the fillet, with fillet tool 1.
  QRVDynFaceFaceFilletRibbon(QRVBody* spineBody, QRVDomain* spine, short spineKind, QRVBody* body1,
                             QRVDomain* shell1, short side1, const QRVListPtrQRVFace& faces1, QRVBody* body2,
                             QRVDomain* shell2, short side2, const QRVListPtrQRVFace& faces2, QRVBody* axis,
                             const QRVListPtrQRVCell* edges = nullptr);

  // 0 joins the supports with a circular section, 1 with the cone about the axis body.
  void SetFilletTool(int tool) { _tool = tool; }
  int GetFilletTool() const { return _tool; }

  const Support& GetSupport(int support) const { return _supports[support == 2]; }
  QRVDomain* GetSpine() const { return _spine; }
  QRVBody* GetAxis() const { return _axis; }

 private:
  Support _supports[2];
  QRVDomain* _spine = nullptr;
  QRVBody* _axis = nullptr;
  int _tool = 0;
};

// Runs the ribbons appended to it (not owned), in order, into one result body.
class QRV_EXPORT QRVDynFillet : public QRVDynOperator {
 public:
  QRVDynFillet(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body);
  void Append(QRVDynFilletRibbon* ribbon);

  // The contact edges on a support (1 or 2) and the side of each on which the ribbon lies.
  void GetSplittingElements(int support, QRVListPtrQRVGeometry& edges, QRVRawCollint& sides) const;
  // Null, or the warning of the last run: the diagnosis "TopOpInSupportRelimitationNotAsExpected_6116"
  // when a shell given to cut an end did not cut it, and the end stayed square.
  QRVTopOpInError* GetWarning() const { return _warning.Get(); }

 protected:
  int RunOperator() override;

 private:
  QRVBody* _body;
  std::vector<QRVDynFilletRibbon*> _ribbons;
  struct Splitting {
    QRVListPtrQRVGeometry edges;
    QRVRawCollint sides;
  } _splitting[2];
  QRVTopOpInError_var _warning;
};

QRV_EXPORT QRVDynFillet* QRVCreateDynFillet(QRVGeoFactory* factory, const QRVTopData* topData, QRVBody* body);
