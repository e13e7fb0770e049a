// The band of a thick profile: each wire of an open profile offset on both sides along the skin (or the
// sketch plane), an open wire's band closed by two segments between the ends of its parallels,
// assembled into a closed contour, laid down on the skin when needed, and checked not to cross itself.
//
// Make it with QRVSmCreateThickProfileOperator, give it its data, run it (0 on success, 1 on failure,
// the code then in GetLastError), read its result and its journal, delete it.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVKBWJournalList.h"
#include "QRVSmCutOutRecordedOperator.h"

class QRVExtKBWReplay;
class QRVKBWOutput;
class QRVKBWStream;
class QRVSurface;

class QRV_EXPORT QRVSmThickProfileOperator : public QRVSmCutOutRecordedOperator {
 public:
  QRVSmThickProfileOperator(QRVGeoFactory* factory, QRVTopData* topData, QRVBody* support, QRVBody* profile);
  ~QRVSmThickProfileOperator() override;

  void SetThickProfileData(const bool& advanced, const bool& lyingOn, const bool& middle,
                           const double& thickness1, const double& thickness2);
  void SetSketchPlaneSurface(QRVSurface* plane) { _SketchPlaneSurface = plane; }

  void Dump(QRVKBWOutput& output) override;
  void WriteInputValues(QRVKBWStream& stream) override;
  void ReadInputValues(QRVKBWStream& stream, short streamVersion, const QRVListPtrQRVGeometry& consumed,
                       const QRVListPtrQRVGeometry& referred) override;
  void RequireDefinitionOfInputAndOutputObjects() override;

  // The two closing segments of an open wire's band, then its two parallels, appended to the pieces.
  virtual HRESULT CreateOtherLines(QRVDomain* wire, QRVKBWJournalList* wireJournal, QRVBody* first,
                                   QRVBody* second, QRVListPtrQRVBody& pieces);

 protected:
  int RunOperator() override;

  HRESULT ComputePlaneSupportIfPossible(bool& made);
  HRESULT ComputeProjectionSupport(QRVBody*& support);
  HRESULT ComputeParallelLines(QRVBody* wire, QRVTopData& topData, QRVBody*& first, QRVBody*& second);
  HRESULT ComputeParallel(QRVBody* wire, QRVTopData& topData, double distance, int side, QRVBody*& parallel);
  HRESULT CreateLineFromPoints(QRVCell* extremity, QRVBody* start, QRVBody* end, QRVBody*& line);
  QRVBody* CreateBodyFromVertex(QRVCell* vertex);
  QRVBody* CreateClosedProfileBody(const QRVListPtrQRVBody& pieces);
  QRVBody* LaidDownThickProfileBody(QRVBody* body);
  HRESULT CheckProfileForSelfIntersection(QRVBody* body);
  // One wire's band, added to the accumulated body.
  HRESULT ThickenWire(QRVDomain& wire, QRVBody*& accumulated);
  bool LaysDown() const;

  QRVBody* _SupportBody;
  QRVBody* _ProjectionSupport = nullptr;
  std::unique_ptr<QRVKBWJournalList> _Journal;
  QRVBody* _ProfileBody;
  bool _AdvancedCutOut = false;
  bool _MiddleProfile = false;
  bool _LyingOn = false;
  double _Thickness1 = 0.0;
  double _Thickness2 = 0.0;
  QRVSurface* _SketchPlaneSurface = nullptr;
  short _Level = -1;
};

// Null only when the allocation fails.
QRV_EXPORT QRVSmThickProfileOperator* QRVSmCreateThickProfileOperator(QRVGeoFactory* factory,
                                                                      QRVTopData* topData, QRVBody* support,
                                                                      QRVBody* profile);
extern "C" {
QRV_EXPORT QRVSmThickProfileOperator* QRVLoadQRVSmThickProfileOperator(QRVKBWStream& stream, void*,
                                                                       short version);
}
