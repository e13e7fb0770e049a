#include "QRVTopologyChecks.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPControl_Writer.hxx>

#include "QRVBody.h"
#include "QRVKernelBridge.h"

bool QRVIsValidBody(const QRVBody& body) {
  return QRV_KERNEL(BRepCheck_Analyzer(QRVKernelBridge::TwinOf(body)).IsValid());
}

double QRVBodyVolume(const QRVBody& body) {
  GProp_GProps properties;
  QRV_KERNEL((BRepGProp::VolumeProperties(QRVKernelBridge::TwinOf(body), properties), 0));
  return properties.Mass();
}

double QRVBodyArea(const QRVBody& body) {
  GProp_GProps properties;
  QRV_KERNEL((BRepGProp::SurfaceProperties(QRVKernelBridge::TwinOf(body), properties), 0));
  return properties.Mass();
}

QRVMathBox QRVBodyKernelBox(const QRVBody& body) {
  Bnd_Box box;
  QRV_KERNEL((BRepBndLib::AddOptimal(QRVKernelBridge::TwinOf(body), box, false, false), 0));
  QRVMathBox result;
  if (box.IsVoid()) return result;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return {{x0, y0, z0}, {x1, y1, z1}};
}

namespace {

// Keeps the kernel's messages off the standard streams while it lives: the writer reports its transfer
// statistics there, which would mix with a program's own output.
class QuietKernel {
 public:
  QuietKernel() : _printers(Message::DefaultMessenger()->Printers()) {
    Message::DefaultMessenger()->ChangePrinters().Clear();
  }
  QuietKernel(const QuietKernel&) = delete;
  QuietKernel& operator=(const QuietKernel&) = delete;
  ~QuietKernel() { Message::DefaultMessenger()->ChangePrinters() = _printers; }

 private:
  Message_SequenceOfPrinters _printers;
};

}  // namespace

HRESULT QRVWriteStep(const QRVBody& body, const std::string& path) {
  const QuietKernel quiet;
  STEPControl_Writer writer;
  if (QRV_KERNEL(writer.Transfer(QRVKernelBridge::TwinOf(body), STEPControl_AsIs)) != IFSelect_RetDone)
    return E_FAIL;
  return QRV_KERNEL(writer.Write(path.c_str())) == IFSelect_RetDone ? S_OK : E_FAIL;
}
