// The projection of a body (a wire or points, as a rule) on a support, domain by domain: by the
// platform's projection, its smart projection or a lay-down. For each domain it keeps every solution,
// the nearest one, or those that touch the domain, gathers them into one result body, and reports the
// whole in the caller's journal. It can tell which support faces the result lies on.
#pragma once

#include <memory>

#include "QRVBody.h"
#include "QRVFace.h"
#include "QRVGeoFactory.h"
#include "QRVKBWJournalList.h"
#include "QRVMathVector.h"
#include "QRVSmFaceType.h"

class QRVHybProject;

class QRV_EXPORT QRVSmProject {
 public:
  // The top data and the direction (null: along the support's normals) are the caller's.
  QRVSmProject(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& body, QRVBody_var& support,
               QRVMathDirection* direction);
  QRVSmProject(const QRVSmProject&) = delete;
  QRVSmProject& operator=(const QRVSmProject&) = delete;
  // The result stays in the factory, the caller's.
  virtual ~QRVSmProject();

  // 0 on success, 1 without top data or when the nearest or touching selection fails.
  virtual int Run();
  virtual QRVBody* GetResult();

  void KeepMinDistance(const unsigned char& keep) { _keepMinDistance = keep; }
  void KeepOnlySolutionAtMinDistanceZero(const unsigned char& keep) { _keepOnlyAtZero = keep; }
  void SetPosageMode(const unsigned char& layDown, const unsigned char& layDownPerDomain) {
    _layDown = layDown, _layDownPerDomain = layDownPerDomain;
  }
  void SetSmartProject(const unsigned char& smart) { _smart = smart; }
  void SetNoSimplif() { _simplify = 0; }
  void ForgetSupportInReport(const unsigned char& format) { _formatReport = format; }
  void SetFreezeMode(QRVBodyFreezeMode mode) { _freezeMode = mode; }
  // -1.0 sets no maximum.
  void SetMaxDistance(double distance) { _maxDistance = distance; }
  // Appends to the faces the projection is restricted to.
  void SetCoveredFaces(const QRVListPtrQRVFace& faces) { _coveredFaces.Append(faces); }
  // Restricts a solid support to its faces of that type; other supports are left as they are.
  void KeepOnlySolutionOn(const QRVSmFaceType& type);

  // Appends the support faces the result lies on, each once; with the flag, only top or bottom faces
  // around what is not a face.
  HRESULT GetSupportFaces(QRVListPtrQRVCell& faces, unsigned char onlyTopBottom);

  static constexpr double NoMaxDistance = -1.0;

 private:
  HRESULT PoseBody();
  HRESULT ProjectDomain(QRVDomain& domain);
  HRESULT SortAndKeepMinDistance(QRVDomain*& domain);
  HRESULT SortAndKeepDistanceZero(QRVDomain& input, QRVListPtrQRVDomain& kept);
  HRESULT SimplifyProjected(QRVTopData& topData, const QRVBody& domainBody);
  QRVListPtrQRVDomain KeptDomains(QRVDomain& input, int& status);
  void ReportDomain(QRVDomain& input, const QRVListPtrQRVDomain& kept);
  void HandJournalToCaller();
  void ReplaceProjected(QRVBody* projected);
  std::unique_ptr<QRVKBWJournalList> NewJournal() const;

  QRVBody_var _body;
  QRVBody_var _support;
  QRVBody_var _projected;
  QRVBody_var _result;
  QRVTopData* _topData;
  unsigned char _keepMinDistance = 0;
  unsigned char _layDown = 0;
  unsigned char _smart = 0;
  unsigned char _simplify = 1;
  unsigned char _formatReport = 0;
  unsigned char _keepOnlyAtZero = 0;
  unsigned char _layDownPerDomain = 0;
  QRVBodyFreezeMode _freezeMode = QRVBodyFreezeOn;
  QRVGeoFactory_var _factory;
  QRVMathDirection* _direction;
  double _maxDistance = NoMaxDistance;
  QRVListPtrQRVFace _coveredFaces;
  std::unique_ptr<QRVHybProject> _operator;
  std::unique_ptr<QRVKBWJournalList> _journal;
};

// A new projection holding the inputs; the caller runs, reads and deletes it.
QRV_EXPORT QRVSmProject* QRVSmCreateProject(QRVGeoFactory* factory, QRVTopData* topData, QRVBody_var& body,
                                            QRVBody_var& support, QRVMathDirection* direction);
