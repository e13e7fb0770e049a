#include "QRVFace.h"

#include "QRVDomain.h"
#include "QRVSurface.h"

QRVFace::QRVFace(QRVGeoFactory& factory) : QRVCell(factory) {}

QRVSurface* QRVFace::GetSurface(short* sign) const {
  if (sign) *sign = _sign;
  return _surface;
}

QRVList<QRVDomain*> QRVFace::GetBoundingDomains() const {
  QRVList<QRVDomain*> domains;
  for (QRVLoop* loop : _loops) domains.Append(loop);
  return domains;
}

QRVMathDirection QRVFace::GetOwnNormal(const QRVSurParam& param) const {
  return QRVMathDirection(_sign * _surface->EvalNormal(param));
}

void QRVFace::SetSurface(QRVSurface& surface, short sign) {
  _surface = &surface;
  _sign = sign < 0 ? -1 : 1;
  Touch();
}

// The first loop is the outer one, every other one inner. Only the loop added and, when it goes first,
// the one it displaces change their setting, so that adding many holes stays linear.
void QRVFace::AddLoop(QRVLoop& loop, int position) {
  if (position <= 0 || position > _loops.Size()) position = _loops.Size() + 1;
  _loops.InsertAt(position, &loop);
  loop.SetLocation(position == 1 ? QRVLoop::Outer : QRVLoop::Inner);
  if (position == 1 && _loops.Size() > 1) _loops[2]->SetLocation(QRVLoop::Inner);
  Touch();
}

HRESULT QRVFace::RemoveInnerLoop(QRVLoop& loop) {
  const int position = _loops.Locate(&loop);
  if (position <= 1) return E_FAIL;
  _loops.RemovePosition(position);
  Touch();
  return S_OK;
}

void QRVFace::ForEachReference(const Visitor& visit) const {
  QRVCell::ForEachReference(visit);
  if (_surface) visit(_surface);
  for (QRVLoop* loop : _loops) visit(loop);
}

void QRVFace::DropDeadReferences() { QRVCell::DropDeadReferences(); }

void QRVFace::Empty() {
  QRVCell::Empty();
  _surface = nullptr;
  _loops.RemoveAll();
}
