// The part-design hole: a hole drilled from a support face at the point that its positioning sketch
// places, along an axis that starts on the support face and points into the material, down to a bottom
// limit. Its type gives its half section:
//   0 simple, 1 tapered, 2 counterbored, 3 countersunk, 4 counterdrilled,
// each with its own interface for the dimensions it adds. Every dimension is a knowledge parameter of
// the hole, with its tolerances (QRVIParmTolerance). Its profile ("HoleProfile", kind 1) is a sketch of
// the half section in a plane through the axis, which follows the parameters at each refresh; the bore
// curve of that sketch is named "1" for the types 0 and 1 and "98" for the others (QRVIMfGeometryAccess).
//
// Lengths are read in millimetres and angles in degrees unless said otherwise.
#pragma once

#include "QRVBehaviours.h"
#include "QRVDatums.h"
#include "QRVICkeParm.h"
#include "QRVIContainer.h"
#include "QRVMathAxis.h"
#include "QRVNaming.h"

class QRVBody;
class QRVGeometry;

// Types of a part-design hole.
enum QRVPrtHoleType {
  QRVPrtHoleSimple = 0,
  QRVPrtHoleTapered = 1,
  QRVPrtHoleCounterbored = 2,
  QRVPrtHoleCountersunk = 3,
  QRVPrtHoleCounterdrilled = 4
};

// The standard that a hole or a thread was taken from: its name.
class QRV_EXPORT QRVIPrtStandardObject : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtStandardObject, QRVBaseUnknown)
 public:
  virtual QRVString GetStandardText() = 0;
  virtual void SetStandardText(const char* text) = 0;
};
QRV_HANDLE(QRVIPrtStandardObject);

// What a hole is: its type, its axis, its diameter, its bottom limit and its thread data.
class QRV_EXPORT QRVINewHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVINewHole, QRVBaseUnknown)
 public:
  // The type (QRVPrtHoleType). Setting it creates the kind's parameters when they are missing and
  // redraws the profile.
  virtual int GetHoleType() = 0;
  virtual void SetHoleType(int type) = 0;
  // 0: the dimensions start on the support face; 1: they start at the bottom of the counter part.
  virtual int GetAnchorType() = 0;
  virtual void SetAnchorType(int anchor) = 0;
  // 0 a flat bottom, 1 a drilled (V) bottom whose angle is the limit's (QRVIHoleLimit).
  virtual int GetBottomType() = 0;
  virtual void SetBottomType(int bottom) = 0;
  // 1 when threaded, 0 otherwise.
  virtual int GetThreadIndicator() = 0;
  virtual void SetThreadIndicator(int threaded) = 0;
  // The origin, on the support face, and the unit direction into the material, in the part's frame.
  virtual HRESULT GetOrigin(QRVMathPoint& origin, QRVMathDirection& direction) = 0;
  // The thread diameter parameter when the hole is threaded, else null.
  virtual QRVICkeParm_var GetThreadParameter() = 0;
  // The bottom limit: a feature that answers QRVIPrtLimit, QRVIPrismLimit and QRVIHoleLimit.
  virtual QRVISpecObject_var GetBottomLimit() = 0;
  // The diameter, in millimetres.
  virtual double GetDiameter() = 0;
  virtual QRVICkeParm_var GetDiameterParm() = 0;
  // The profile that the hole would cut without the sketch of its half section: the hole's
  // "HoleProfile" sketch.
  virtual QRVISpecObject_var GetProfile() = 0;
  // The thread's first and second lengths as the thread checks compare them: the hole diameter and the
  // thread diameter (0.0 when not threaded).
  virtual void GetThreadLengths(double& first, double& second) = 0;
  // The thread depth, compared with the hole's depth (QRVIHoleLimit::GetLimitValue).
  virtual double GetLimitLength() = 0;
  // How a limit by element is kept: 0 turned into an offset when the hole can measure it, 2 kept as
  // it is, with the depth read from the drilled depth.
  virtual int GetHoleKind() = 0;
  virtual void SetHoleKind(int kind) = 0;
  // How the thread depth is given: 0 by its own parameter, 1 down to the hole's depth, 2 through the
  // whole hole; with 1 or 2 the thread follow-up sets it from the hole.
  virtual int GetThreadDepthMode() = 0;
  virtual void SetThreadDepthMode(int mode) = 0;
  virtual QRVICkeParm_var GetThreadDiameterParm() = 0;
  virtual QRVICkeParm_var GetThreadPitchParm() = 0;
  // 0 right-handed, 1 left-handed.
  virtual int GetThreadSide() = 0;
  virtual void SetThreadSide(int side) = 0;
  virtual QRVICkeParm_var GetThreadDepthParm() = 0;
};
QRV_HANDLE(QRVINewHole);

// A hole of part design, drawn from the sketch that positions it, with its limits and its upkeep.
class QRV_EXPORT QRVIPrtHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtHole, QRVBaseUnknown)
 public:
  // The sketch of the hole's position, or null.
  virtual QRVISpecObject_var GetSketch() = 0;
  // True when the depth comes from a limiting element or the body (any limit but a length), false for
  // a blind hole, whose depth is its limit's value.
  virtual bool GetLimitFlag() = 0;
  // The end limit, where drilling starts: the support face. Topological type (QRVIPrtLimit numbering),
  // propagation and the support face's geometry.
  virtual HRESULT GetEndLimit(int& topologicalType, int& propagation, QRVGeometry*& geometry) = 0;
  // Its part-design limit mode and the limiting feature (the support selection).
  virtual HRESULT GetEndLimitMode(int& mode, QRVBaseUnknown_var& limitingFeature) = 0;
  // An offset waiting to be applied to a limit by element: the flag (0 none) and its value.
  virtual void GetPendingOffset(int& flag, double& offset) = 0;
  virtual void SetPendingOffset(int flag, double offset = 0.0) = 0;
  // The offset from the support face at which a limit of that mode ends, for the hole kind: for a
  // limit up to a plane crossed by the axis, the distance along the axis plus the limit's offset.
  // E_FAIL when it cannot be measured.
  virtual HRESULT ComputeLimitOffset(int mode, int holeKind, double& offset) = 0;
  // 1: the profile is the "HoleProfile" sketch.
  virtual int GetProfileKind() = 0;
  // Redraws the profile and the positioning sketch from the parameters.
  virtual void Refresh() = 0;
  // Sets the thread depth from the hole's depth by the thread-depth mode (QRVINewHole).
  virtual void UpdateThreadDepth() = 0;
  // Gives back the values of the pending offset and the derived values that a failed drilling left.
  virtual void RestoreDefaultValues() = 0;
  // The standard the hole was taken from, or null.
  virtual QRVBaseUnknown_var GetStandard() = 0;
  virtual void SetStandard(QRVBaseUnknown* standard) = 0;
};
QRV_HANDLE(QRVIPrtHole);

// The bottom limit of a hole, beside its QRVIPrtLimit and QRVIPrismLimit.
class QRV_EXPORT QRVIHoleLimit : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIHoleLimit, QRVBaseUnknown)
 public:
  // 0 for a blind limit (a length), 1 for a limit whose depth is measured.
  virtual int GetLimitKind() = 0;
  // The hole's depth in millimetres: the length of a blind hole, the measured depth otherwise.
  virtual double GetLimitValue() = 0;
  // The angle of a drilled bottom (degrees, 118 at first).
  virtual QRVICkeParm_var GetBottomAngleParm() = 0;
};
QRV_HANDLE(QRVIHoleLimit);

// The dimensions of each type. A value reads the parameter in millimetres or degrees.
class QRV_EXPORT QRVITaperedHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVITaperedHole, QRVBaseUnknown)
 public:
  // The full taper angle; negative when the hole narrows into the material.
  virtual QRVICkeParm_var GetTaperAngleParm() = 0;
  virtual double GetTaperAngle() = 0;
};
QRV_HANDLE(QRVITaperedHole);

class QRV_EXPORT QRVICounterBoredHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICounterBoredHole, QRVBaseUnknown)
 public:
  virtual QRVICkeParm_var GetCounterDiameterParm() = 0;
  virtual double GetCounterDiameter() = 0;
  virtual QRVICkeParm_var GetCounterDepthParm() = 0;
  virtual double GetCounterDepth() = 0;
};
QRV_HANDLE(QRVICounterBoredHole);

class QRV_EXPORT QRVICounterSunkHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICounterSunkHole, QRVBaseUnknown)
 public:
  // The full angle of the cone.
  virtual QRVICkeParm_var GetSinkAngleParm() = 0;
  virtual double GetSinkAngle() = 0;
  // The depth of the cone, (counter diameter - diameter) / 2 / tan(angle / 2).
  virtual QRVICkeParm_var GetSinkDepthParm() = 0;
  virtual double GetSinkDepth() = 0;
  // 0: the sink is given by its diameter and angle, 1: by its depth and angle.
  virtual int GetSinkMode() = 0;
  virtual void SetSinkMode(int mode) = 0;
  virtual double GetSinkDiameter() = 0;
  virtual QRVICkeParm_var GetSinkDiameterParm() = 0;
};
QRV_HANDLE(QRVICounterSunkHole);

class QRV_EXPORT QRVICounterDrilledHole : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVICounterDrilledHole, QRVBaseUnknown)
 public:
  virtual QRVICkeParm_var GetCounterDiameterParm() = 0;
  virtual double GetCounterDiameter() = 0;
  // The full angle of the cone under the counterbore.
  virtual QRVICkeParm_var GetCounterAngleParm() = 0;
  virtual double GetCounterAngle() = 0;
  virtual QRVICkeParm_var GetCounterDepthParm() = 0;
  virtual double GetCounterDepth() = 0;
};
QRV_HANDLE(QRVICounterDrilledHole);

// The standard of a thread (on a threaded hole and on a thread).
class QRV_EXPORT QRVIPrtThreadStandard : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtThreadStandard, QRVBaseUnknown)
 public:
  // The key of the thread in its standard ("M10"), "None" at first.
  virtual QRVString GetThreadKey() = 0;
  virtual void SetThreadKey(const char* key) = 0;
  virtual QRVString GetThreadDescription() = 0;
  virtual void SetThreadDescription(const char* description) = 0;
  // 0 or more: shown in drawings; -1 at first.
  virtual int GetDisplayMode() = 0;
  virtual void SetDisplayMode(int mode) = 0;
};
QRV_HANDLE(QRVIPrtThreadStandard);

// A profile of part design seen as numbered elements, for configurations before the hole's
// relimitation (ModifHoleRelimit below 101).
class QRV_EXPORT QRVIPrtProfile : public virtual QRVBaseUnknown {
  QRV_INTERFACE(QRVIPrtProfile, QRVBaseUnknown)
 public:
  virtual int GetElementCount() = 0;
  // From 1; null outside.
  virtual QRVISpecObject_var GetElement(int index) = 0;
  // The body of the element at the index, null when it has none.
  virtual QRVBody* GetBody(int index) = 0;
};
QRV_HANDLE(QRVIPrtProfile);

// A new bottom limit of a hole, of a length in millimetres: a limit feature that also answers
// QRVIHoleLimit, with its bottom angle parameter. Null without a part container.
QRV_EXPORT QRVISpecObject_var QRVPrtCreateHoleLimit(const QRVIContainer_var& container, double length);

// Makes part-design holes. The overloads place the hole at a point of a support face (a face selection
// or a plane) or at distances from two references (lines or edges), and then make its positioning
// sketch, its profile, its parameters and its bottom limit. Those without a flag create the feature and
// insert it in the part's history (CreateAndInsertHole); with the flag false it is only instantiated
// (InstanciateHole), with true inserted as well. A hole that cannot be made is null.
class QRV_EXPORT QRVPrtFHole {
 public:
  QRVPrtFHole();
  virtual ~QRVPrtFHole();
  QRVPrtFHole(const QRVPrtFHole&) = delete;
  QRVPrtFHole& operator=(const QRVPrtFHole&) = delete;

  // The context of the creation: 0 plain, 1 from a user command (only stored).
  void InitializeContext(int context);
  int GetContext() const { return _context; }

  QRVISpecObject_var CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                const QRVMathPoint& point);
  QRVISpecObject_var CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                const QRVMathPoint& point, bool insert);
  QRVISpecObject_var CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                QRVBaseUnknown* reference1, double distance1, QRVBaseUnknown* reference2,
                                double distance2);
  QRVISpecObject_var CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                QRVBaseUnknown* reference1, double distance1, QRVBaseUnknown* reference2,
                                double distance2, bool insert);
  // At a point feature on the support.
  QRVISpecObject_var CreateHole(const QRVIContainer_var& container, QRVBaseUnknown* support,
                                QRVBaseUnknown* pointFeature, bool insert);

  // The creation's callbacks: make the feature in the container (null when it cannot), and make it and
  // insert it in the history. The defaults make nothing.
  virtual QRVISpecObject_var InstanciateHole(QRVISpecObject_var& feature, QRVIContainer_var container);
  virtual QRVISpecObject_var CreateAndInsertHole(QRVISpecObject_var& feature, QRVIContainer_var container);

 private:
  QRVISpecObject_var Make(const QRVIContainer_var& container, QRVBaseUnknown* support,
                          const QRVMathPoint* point, QRVBaseUnknown* reference1, double distance1,
                          QRVBaseUnknown* reference2, double distance2, QRVBaseUnknown* pointFeature,
                          bool insert);
  int _context = 0;
};

// Gives a made hole its part-design children, parameters and attributes, for a feature that the
// callbacks instantiated: type simple, diameter 10, blind of depth 10, no thread, positioning sketch on
// the support at the point. Used by QRVPrtFHole; E_FAIL when the support gives no face or plane at the
// point.
QRV_EXPORT HRESULT QRVPrtInitializeHole(const QRVISpecObject_var& hole, QRVBaseUnknown* support,
                                        const QRVMathPoint& point);

// The part-design upgrade of a stored hole: renews its thread and standard attributes at open and, for
// the full upgrade, its configuration.
class QRV_EXPORT QRVPrtUpgradeHoleAdapter : public QRVMmUpgradeAdapter {
  QRV_CLASS(QRVPrtUpgradeHoleAdapter, QRVMmUpgradeAdapter)
 public:
  HRESULT Upgrade(const QRVUpgradeContext* context) override;
  // Gives a hole stored without them its thread data, its standard and its profile kind.
  virtual void UpgradeAtOpen(const QRVUpgradeContext* context);
};
