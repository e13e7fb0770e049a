// The geometry factory: it makes, owns, tags and collects every body, cell, domain, point, curve,
// surface and law, and turns persistent tags back into objects.
//
// Removal destroys nothing: it only marks an object as no longer wanted. Memory is reclaimed by a
// collection, which runs only between updates, when no caller holds a raw pointer that it still uses.
#pragma once

#include <memory>
#include <vector>

#include "QRVCurve.h"
#include "QRVGeometry.h"
#include "QRVKBWStream.h"
#include "QRVLaw.h"
#include "QRVMathAxis.h"
#include "QRVMathPlane.h"
#include "QRVPoint.h"
#include "QRVSurface.h"
#include "QRVTolerance.h"

class QRVBody;
class QRVSoftwareConfiguration;
class QRVKBWJournalList;
struct QRVGeoFactoryState;

// Turns persistent tags back into objects, also for streams being read.
class QRV_EXPORT QRVIKBWContainer : public virtual QRVBaseUnknown, public QRVStreamContainer {
  QRV_INTERFACE(QRVIKBWContainer, QRVBaseUnknown)
 public:
  // The object of that tag, or null; 0, -1 and unknown tags give null.
  QRVGeometry* FindObjectFromTag(unsigned int tag, int mode = 1) const override = 0;
};

// What every operator is given: a software configuration and a journal, which may be null. It owns
// neither.
struct QRV_EXPORT QRVTopData {
  QRVTopData() = default;
  QRVTopData(QRVSoftwareConfiguration* configuration, QRVKBWJournalList* journal)
      : _configuration(configuration), _journal(journal) {}
  QRVSoftwareConfiguration* GetSoftwareConfiguration() const { return _configuration; }
  QRVKBWJournalList* GetJournal() const { return _journal; }
  void SetSoftwareConfiguration(QRVSoftwareConfiguration* configuration) { _configuration = configuration; }
  void SetJournal(QRVKBWJournalList* journal) { _journal = journal; }

 private:
  QRVSoftwareConfiguration* _configuration = nullptr;
  QRVKBWJournalList* _journal = nullptr;
};

// The objects made while a record is open, which a collection keeps alive as long as the record is
// held. The update engine opens one around each build; a feature holds the records of its latest build
// and of its last failed attempt, and the records its inputs had.
class QRV_EXPORT QRVBuildRecord {
 public:
  const std::vector<QRVGeometry*>& GetObjects() const { return _objects; }
  // Keeps another record alive with this one, as the records of a build's inputs are.
  void AddInput(std::shared_ptr<QRVBuildRecord> input) { _inputs.push_back(std::move(input)); }
  const std::vector<std::shared_ptr<QRVBuildRecord>>& GetInputs() const { return _inputs; }

 private:
  friend class QRVGeoFactory;
  std::vector<QRVGeometry*> _objects;
  std::vector<std::shared_ptr<QRVBuildRecord>> _inputs;
};

class QRV_EXPORT QRVGeoFactory : public virtual QRVIKBWContainer {
  QRV_CLASS(QRVGeoFactory, QRVBaseUnknown)
 public:
  QRVGeoFactory();
  ~QRVGeoFactory() override;

  const QRVTolerance& GetTolerance() const { return QRVGetDefaultTolerance(); }
  // True when the points are farther apart than the resolution.
  int AreDistinct(const QRVMathPoint& a, const QRVMathPoint& b) const;

  // Bodies. The trailing arguments are accepted and ignored.
  QRVBody* CreateBody(int freezeMode = 1, const char* name = "Unknown", int = 0, int = 0);

  // Points.
  QRVCartesianPoint* CreateCartesianPoint(const QRVMathPoint& point);
  QRVMacroPoint* CreateMacroPoint(const QRVMathPoint& point);
  QRVPointOnSurface* CreatePointOnSurface(QRVSurface& surface, const QRVSurParam& param);
  QRVPointOnEdgeCurve* CreatePointOnEdgeCurve(QRVEdgeCurve& curve, const QRVCrvParam& param);

  // Curves. Null for degenerate input (coincident points, null direction or radius).
  // From two points: unit speed, limits [0, distance].
  QRVLine* CreateLine(const QRVMathPoint& start, const QRVMathPoint& end);
  // Unlimited: +- the model size.
  QRVLine* CreateLine(const QRVMathPoint& origin, const QRVMathVector& direction);
  // Centred on the plane's origin, from its first direction counter-clockwise about its normal.
  QRVCircle* CreateCircle(const QRVMathPlane& plane, double radius, double startAngle = 0,
                          double endAngle = 2 * QRVPI);
  QRVEllipse* CreateEllipse(const QRVMathPlane& plane, double firstRadius, double secondRadius,
                            double startAngle = 0, double endAngle = 2 * QRVPI);
  // A rational or polynomial spline: poles, weights (empty for 1), distinct knots with multiplicities.
  QRVSplineCurve* CreateSplineCurve(const std::vector<QRVMathPoint>& poles,
                                    const std::vector<double>& weights, const std::vector<double>& knots,
                                    const std::vector<int>& multiplicities, int degree);
  // A straight p-curve between two surface parameters, of unit speed in (u, v).
  QRVPCurve* CreatePCurveLine(QRVSurface& surface, const QRVSurParam& start, const QRVSurParam& end);
  // The iso-curve u = value (isoU true) or v = value on the surface, as a p-curve.
  QRVPCurve* CreateIsoCurve(QRVSurface& surface, bool isoU, double value);
  // The curve of an edge made from a single curve or p-curve, with limits, sign 1 and a tolerance.
  QRVEdgeCurve* CreateEdgeCurve(QRVCurve& curve, const QRVCrvLimits& limits, double tolerance = 0.001);

  // Surfaces. A new plane has +- the model size about its own origin as limits.
  QRVPlane* CreatePlane(const QRVMathPlane& plane);
  QRVPlane* CreatePlane(const QRVMathPoint& a, const QRVMathPoint& b, const QRVMathPoint& c);
  QRVCylinder* CreateCylinder(const QRVMathAxis& axis, double radius, double axialStart, double axialEnd,
                              double startAngle = 0, double endAngle = 2 * QRVPI);
  // The angle is measured from the base plane: pi/2 less the half apex angle. The radius may be 0.
  QRVCone* CreateCone(const QRVMathAxis& axis, double radius, double angle, double startAngle,
                      double endAngle, double slantStart, double slantEnd);
  QRVTorus* CreateTorus(const QRVMathAxis& axis, double majorRadius, double minorRadius,
                        double startAngle = 0, double endAngle = 2 * QRVPI);
  // The sphere about the axis's origin: u the longitude from the first direction about the third, v the
  // latitude from -pi/2 to pi/2, the poles along the third direction. A surface of no analytic kind here.
  QRVSurface* CreateSphere(const QRVMathAxis& axis, double radius);
  // The profile swept along the direction; the two lengths are the range of v.
  QRVExtrusion* CreateExtrusion(QRVCurve& profile, const QRVMathVector& direction, double startLength,
                                double endLength);
  QRVSplineSurface* CreateSplineSurface(const std::vector<std::vector<QRVMathPoint>>& poles,
                                        const std::vector<double>& uKnots,
                                        const std::vector<int>& uMultiplicities,
                                        const std::vector<double>& vKnots,
                                        const std::vector<int>& vMultiplicities, int uDegree, int vDegree);
  // A plane, cylinder, cone or torus gives a surface of its own kind, with the same parametrisation and
  // limits, that also answers the offset type and names its source. An offset of 0 is the source.
  QRVSurface* CreateOffsetSurface(QRVSurface& surface, double offset);
  // A new object with the same parametrisation, moved by the transformation (none for a clone).
  QRVSurface* CreateTransformedSurface(QRVSurface& surface, const QRVMathTransformation& transformation = {});
  QRVCurve* CreateTransformedCurve(QRVCurve& curve, const QRVMathTransformation& transformation = {});

  // Laws.
  QRVConstantLaw* CreateConstantLaw(double value);
  QRVSampledLaw* CreateSampledLaw(std::vector<double> parameters, std::vector<double> values);
  QRVCompositeLaw* CreateCompositeLaw(std::vector<double> parameters, std::vector<double> values);

  // Marks an object as no longer wanted; both modes do the same. Harmless on null, on an object already
  // removed, on geometry still in use and on a stale pointer.
  void Remove(QRVGeometry* object, int mode = 0);
  // The same, and a cell's deletion goes into the journal, which may be null.
  void Remove(QRVGeometry* object, QRVKBWJournalList* journal);
  // True when the address is an object of this factory that no collection has freed.
  int IsKnown(const QRVGeometry* object) const;

  QRVGeometry* FindObjectFromTag(unsigned int tag, int mode = 1) const override;
  // With a type code: null when the object does not answer it.
  QRVGeometry* FindObjectFromTag(unsigned int tag, int mode, unsigned int typeCode) const;

  // Lifetime. A record is open until the handle given back is released or closed.
  std::shared_ptr<QRVBuildRecord> OpenBuildRecord();
  void CloseBuildRecord(const std::shared_ptr<QRVBuildRecord>& record);
  // Keeps a record's objects alive until it is released.
  void HoldRecord(std::shared_ptr<QRVBuildRecord> record);
  void ReleaseRecord(const std::shared_ptr<QRVBuildRecord>& record);
  void ReleaseRecords(const std::vector<std::shared_ptr<QRVBuildRecord>>& records);
  // Frees what nothing reaches: the roots are the held records, the objects held by a counted handle,
  // and the objects made outside any record and not removed. Call it only between updates.
  void Collect();
  // Objects that no collection has freed, of that type code (0 for all).
  int GetObjectCount(unsigned int typeCode = 0) const;

  // Raised by an edit of an object that an index or a kernel twin has seen; indexes, boxes and twins
  // made before are stale.
  unsigned long GetEditEpoch() const;
  void RaiseEditEpoch();

  // Saving and loading: all geometry and topology with its tags first, then lying-on links, then the
  // attributes with their links and holders, and only then their values, which they read with this
  // factory as the stream's container. Loading goes into an empty factory; data it cannot read, an
  // attribute's values among them, makes it throw.
  HRESULT Save(QRVKBWStream& stream) const;
  HRESULT Load(QRVKBWStream& stream);

  // For the host's own sources.
  QRVGeoFactoryState& State() const { return *_state; }
  void Adopt(QRVGeometry& object);

  template <class T, class... Args>
  T* Make(Args&&... args) {
    T* object = new T(*this, std::forward<Args>(args)...);
    Adopt(*object);
    return object;
  }

 private:
  std::unique_ptr<QRVGeoFactoryState> _state;
};

QRV_HANDLE(QRVGeoFactory);

// Debug names and colours do nothing and accept null.
inline void QRVBodyPutName(QRVGeometry*, const char*) {}
