// The technological results of a sheet-metal feature: its hole and thread processes, brought up to
// the last active sheet feature of its body, turned into one hole result per hole and one thread
// result per thread. A thread that lies on a hole's faces follows that hole's result and takes its
// axis; any other thread gets the axis of its own process.
#pragma once

#include <map>

#include "QRVITerTechResults.h"
#include "QRVStmTechnologicalHole.h"

// One generation: the feature, the feature that processes are brought up to and the view they are
// read in, the processes already brought up to date (each once, since a thread in a counterbored
// hole moves its axis on every final update) and how deep the nested generations go.
struct QRVSmTRGeneration {
  QRVISpecObject_var feature;
  QRVISpecObject_var lastFeature;
  QRVUnicodeString view;
  std::map<QRVStmTechnologicalProcess*, HRESULT> updated;
  int depth = 0;

  // The answer of the process's first update in this generation.
  HRESULT Update(QRVStmTechnologicalProcess* process);
};

class QRVESmTRGenerator : public virtual QRVITerTechResGenerator {
  QRV_CLASS(QRVESmTRGenerator, QRVBaseUnknown)
 public:
  // The processes of the feature's technological factory, then their results.
  HRESULT GenerateTechResults(QRVIListQRVITerTechResToPropagate_var& results) override;

  // The results of the processes (taken over), holes first, each followed by its thread. Only this
  // outermost call releases the list, on a failure; nested generations leave it to it.
  HRESULT GenerateFromProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                QRVIListQRVITerTechResToPropagate_var& results);
  // The results of thread processes (taken over), each with its own axis; the list stays.
  HRESULT GenerateFromThreads(QRVListPtrQRVIStmTechnologicalProcess& threads,
                              QRVIListQRVITerTechResToPropagate_var& results);

  virtual HRESULT GenerateFromProcesses(QRVListPtrQRVIStmTechnologicalProcess& processes,
                                        QRVIListQRVITerTechResToPropagate_var& results,
                                        QRVSmTRGeneration& generation);
  virtual HRESULT GenerateFromThreads(QRVListPtrQRVIStmTechnologicalProcess& threads,
                                      QRVIListQRVITerTechResToPropagate_var& results,
                                      QRVSmTRGeneration& generation);
  // A hole result: faces and axis, propagation options, dimensions.
  virtual HRESULT FillHoleTR(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalHole* hole,
                             const QRVSmTRGeneration& generation);
  virtual HRESULT SetHoleFacesAndAxis(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalHole* hole,
                                      const QRVSmTRGeneration& generation);
  // The diameter goes only with both its tolerances non-zero, every other triple only when all three
  // of its values are non-zero.
  virtual HRESULT SetHoleDimensions(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalHole* hole);
  // A thread result: faces, dimensions, propagation options.
  virtual HRESULT FillThreadTR(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalThread* thread,
                               const QRVSmTRGeneration& generation);
  virtual HRESULT SetFaces(QRVITerTechResToPropagateBase* result, QRVStmTechnologicalProcess* process,
                           const QRVSmTRGeneration& generation);
  virtual HRESULT SetThreadDimensions(QRVITerTechResToPropagateBase* result,
                                      QRVStmTechnologicalThread* thread);

 protected:
  // The feature extended, the last active sheet feature of its body and its creation view.
  QRVSmTRGeneration StartGeneration() const;
  // Whether a failed generation of processes releases the output list and clears the caller's handle.
  virtual bool ReleasesListOnFailure() const { return true; }
};

// A result carries its axis and its dimensions through transformations.
inline constexpr int QRVSmTRPropagatesAxisAndDimensions =
    QRVTerTRPropagatesAxis | QRVTerTRPropagatesDimensions;

// The caller's list when it holds results already, else a new empty one.
HRESULT QRVSmTRMakeListWhenNeeded(QRVIListQRVITerTechResToPropagate_var& results);

// A new result of the kind ("QRVSmTRToPropagateHole" or "QRVSmTRToPropagateThread").
HRESULT QRVSmTRMakeResult(const char* kind, QRVITerTechResToPropagateBase_var& result);

// The drilling axis of a process's view axis: the origin at the point, the third direction along the
// direction and the first two in the plane normal to it.
QRVMathAxis QRVSmTRAxisOf(const QRVMathPoint& point, const QRVMathDirection& direction);
