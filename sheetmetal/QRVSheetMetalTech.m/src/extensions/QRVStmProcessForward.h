// The interface extensions of the process kinds: each answers one interface on the processes of a
// metaclass and passes every operation to the process it extends, or fails with E_FAIL, writing nothing,
// when the object it extends is no process of that kind. The family:
//
//   class                                   on the processes of                  interface
//   QRVEStmBending                          QRVStmTechnologicalBend              QRVIStmBending
//   QRVEStmInternalTechnologicalBend        QRVStmTechnologicalBend QRVIStmInternalTechnologicalBend
//   QRVEStmCurvedFlange                     QRVStmTechnologicalCurvedFlange      QRVIStmCurvedFlange
//   QRVEStmCutting                          QRVStmTechnologicalCut, ...Hole,     QRVIStmCutting
//                                           ...CutOut, ...Chamfer
//   QRVEStmRevolTechnologicalProcess        QRVStmTechnologicalRevol             QRVIStmTechnologicalProcess
//   QRVEStmInternalTechnologicalProcess     QRVStmTechnologicalProcess QRVIStmInternalTechnologicalProcess
//   QRVEStmInternalTechnologicalCut         QRVStmTechnologicalHole    QRVIStmInternalTechnologicalCut
//   QRVEStmInternalTechnologicalHole        QRVStmTechnologicalHole    QRVIStmInternalTechnologicalHole
//   QRVEStmThreading                        QRVStmTechnologicalThread            QRVIStmThreading
//   QRVEStmStamping                         QRVStmTechnologicalStamp             QRVIStmStamping
//   QRVEStmFreeForm                         QRVStmTechnologicalFreeForm          QRVIStmFreeForm
//
// The threading, stamping and free-form ones read the identifier and cells below; the stamping one adds
// the stamp's orientation.
#pragma once

#include "QRVBaseUnknown.h"
#include "QRVStmTechnologicalBend.h"
#include "QRVStmTechnologicalProcess.h"

// The bending readings of a revolution process, for any interface that declares the seven of them.
template <class Interface>
class QRVStmBendingForward : public virtual Interface {
 public:
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathLine& axis) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    return revol ? revol->GetAxis(viewName, axis) : E_FAIL;
  }
  HRESULT GetIML(const QRVUnicodeString& viewName, QRVMathLine& line) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    return revol ? revol->GetIML(viewName, line) : E_FAIL;
  }
  HRESULT GetOML(const QRVUnicodeString& viewName, QRVMathLine& line) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    return revol ? revol->GetOML(viewName, line) : E_FAIL;
  }
  HRESULT GetAngle(double& angle) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    angle = revol->GetAngle();
    return S_OK;
  }
  HRESULT GetRadius(double& radius1, double& radius2) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    revol->GetRadius(radius1, radius2);
    return S_OK;
  }
  HRESULT GetKFactor(double& kFactor) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    kFactor = revol->GetKFactor();
    return S_OK;
  }
  HRESULT GetOrientation(short& orientation) override {
    const QRVStmTechnologicalRevol* revol = Revol();
    if (!revol) return E_FAIL;
    orientation = revol->GetOrientation();
    return S_OK;
  }

 private:
  const QRVStmTechnologicalRevol* Revol() const {
    return dynamic_cast<const QRVStmTechnologicalRevol*>(this->GetImpl());
  }
};

// The identifier and the cells of a process, through the kind's own operations.
template <class Interface>
class QRVStmProcessCellsForward : public virtual Interface {
 public:
  HRESULT GetProcessId(QRVUnicodeString& identifier) override {
    QRVStmTechnologicalProcess* process = Process();
    return process ? process->GetProcessId(identifier) : E_FAIL;
  }
  HRESULT GetCells(const QRVUnicodeString& viewName, QRVListPtrQRVCell& cells) override {
    QRVStmTechnologicalProcess* process = Process();
    return process ? process->GetCells(viewName, cells) : E_FAIL;
  }

 private:
  QRVStmTechnologicalProcess* Process() const {
    return dynamic_cast<QRVStmTechnologicalProcess*>(this->GetImpl());
  }
};
