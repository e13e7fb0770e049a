// The object through which features cut or thicken the sheet: a skin (the body to thick) is thickened by
// the sheet's offsets and trimmed by the oriented shells of a support body, and the result replaces the
// current sheet solid (the body to trim), with a journal from the one to the other.
//
// A caller makes it with QRVSmCreateTrimByThick, sets its options, runs it, reads the result and deletes
// it. The journal of the run reaches the caller's journal only when the run succeeds; a failed run with
// an error throws that error.
#pragma once

#include "QRVISpecObject.h"
#include "QRVSmTrimByThickSimplifyMode.h"
#include "QRVTopOperator.h"

class QRVSmTrimByThickOperator;
class QRVKBWJournalInfo;
class QRVSurface;

// 0 is no orientation, which the factories refuse.
enum QRVSmTrimByThickOrient {
  QRVSmTrimByThickOrientNone = 0,
  QRVSmTrimByThickOrientPositive = 1,
  QRVSmTrimByThickOrientNegative = -1
};

class QRV_EXPORT QRVSmTrimByThick {
 public:
  QRVSmTrimByThick();
  QRVSmTrimByThick(const QRVSmTrimByThick&) = delete;
  QRVSmTrimByThick& operator=(const QRVSmTrimByThick&) = delete;
  virtual ~QRVSmTrimByThick();

  // The operator's status, 1 on success; 0 without operator. A failure that carries an error throws it.
  virtual int Run();
  virtual QRVBody* GetResult() const;

  // May be called again: the previous operator and journal are discarded.
  HRESULT Initialized(const QRVTopData& topData, QRVBody* bodyToTrim, QRVBody* bodyToThick,
                      const QRVSmTrimByThickOrient& orientation, QRVBody* support,
                      const QRVRawCollint& shellOrientations, const QRVListPtrQRVShell& shells,
                      double offset1, double offset2, unsigned char removeUselessEdges);

  QRVError* GetError() const;
  QRVBody* GetBodyToThick() const;
  void GetTrickyCellsToThick(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;
  void GetTrickyCellsToTrim(QRVListPtrQRVCell& cells, QRVRawCollint& codes) const;
  void GetSimplifySupportFacesList(QRVListPtrQRVCell& faces) const;

  // Forwarded to the operator; nothing without one.
  void SetReportTransformation(unsigned char report);
  void NoTransformationReport();
  void SetShapeTransfoDettachement(unsigned char detach);
  void NoShapeTransfoDettachement();
  void SetSideForSplittingEdge(QRVEdge* edge, QRVShell* shell, short side, short sharpLyingOn);
  void SetDisconnectingEdge(QRVEdge* edge, QRVShell* shell, QRVKBWJournal::Type leftType,
                            QRVKBWJournalInfo* leftInfo, QRVKBWJournal::Type rightType,
                            QRVKBWJournalInfo* rightInfo, short deleteInfosAfterUse);
  void SetSpecSideSurface(QRVEdge* edge, QRVSurface* surface);
  void SetSimplifyAroundBorderLyingOn(const QRVSmTrimByThickSimplifyMode& mode);
  void SetSimplifySupportFacesList(const QRVListPtrQRVCell& faces);

  // The operator, for replay and diagnosis.
  QRVSmTrimByThickOperator* GetOperator() const { return _operator.get(); }

 private:
  std::unique_ptr<QRVSmTrimByThickOperator> _operator;
  QRVKBWJournalList* _callerJournal = nullptr;
  std::unique_ptr<QRVKBWJournalList> _ownJournal;
};

// Null when an orientation is 0, the shell-orientation list is empty, or a body or the top data is
// missing.
QRV_EXPORT QRVSmTrimByThick* QRVSmCreateTrimByThick(const QRVBody_var& bodyToTrim, QRVTopData* topData,
                                                    QRVBody* bodyToThick, QRVSmTrimByThickOrient orientation,
                                                    QRVBody* support, QRVRawCollint& shellOrientations,
                                                    QRVListPtrQRVShell& shells, const double& offset1,
                                                    const double& offset2,
                                                    const unsigned char& removeUselessEdges);
// The body to trim is the feature's body. Without a shell, the support's one domain, a shell, is used.
QRV_EXPORT QRVSmTrimByThick* QRVSmCreateTrimByThick(const QRVISpecObject_var& feature, QRVTopData* topData,
                                                    QRVBody* bodyToThick, QRVSmTrimByThickOrient orientation,
                                                    QRVBody* support, QRVSmTrimByThickOrient shellOrientation,
                                                    QRVShell* shell, const double& offset1,
                                                    const double& offset2,
                                                    const unsigned char& removeUselessEdges);
