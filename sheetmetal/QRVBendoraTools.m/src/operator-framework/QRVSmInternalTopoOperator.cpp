/*
 * Carries what an operator needs around a topological operation: the error, the cells found
 * invalid and the temporary bodies to be thrown away. RunInFrame runs the actual work under
 * protection and turns its outcome into either a result or an error. Bodies handed to the
 * AddGarbage methods stay in the factory until RemoveGarbageBodies, which the destructor calls as
 * well. The remaining methods read switches and the configuration level, or are empty defaults for
 * variables.
 */
#include "QRVSmInternalTopoOperator.h"

#include <string>

#include "QRVKBWDebug.h"
#include "QRVSmCachedEnvSwitch.h"
#include "QRVSmStreamFactory.h"
#include "QRVZLPSoftwareConfiguration.h"

namespace {

// Built once for the program, not per operator: all operators ask the same two switches.
QRVSmCachedEnvSwitch forceFreezeModeOff("SmForceFreezeModeOff");
QRVSmCachedEnvSwitch wireFreezeMode("AddWiresOperatorFreezeWire");

// The colour of a debug body, when all three components are given.
void Colour(const QRVBody* body, const int* red, const int* green, const int* blue) {
  if (red && green && blue) QRVKBWDebug::PutColor(body, *red, *green, *blue);
}

}  // namespace

QRVSmInternalTopoOperator::QRVSmInternalTopoOperator(QRVGeoFactory* factory, QRVTopData& topData)
    : QRVZLPVirtualTopOperator(factory, topData, nullptr) {}

QRVSmInternalTopoOperator::~QRVSmInternalTopoOperator() {
  RemoveGarbageBodies();
  _invalidCells.RemoveAll();
}

void QRVSmInternalTopoOperator::RemoveGarbageBodies() {
  // A body noted twice must be removed only once, as the first removal already takes it out of the
  // factory.
  _garbage.RemoveDuplicates();
  // Without a factory the bodies are left alone and just forgotten.
  if (QRVGeoFactory* factory = GetFactory())
    for (QRVBody* body : _garbage)
      if (body) factory->Remove(body, 1);
  _garbage.RemoveAll();
}

int QRVSmInternalTopoOperator::RunInFrame(const std::function<HRESULT(QRVBody*& result)>& work,
                                          const char* source, int line) {
  QRVBody* result = nullptr;
  const HRESULT status = QRVProtect([&] { return work(result); }, source, line);
  if (SUCCEEDED(status)) {
    SetResult(result);
    return 1;
  }
  SetError(QRVError::QRVGetLastError(status).Get());
  return 0;
}

void QRVSmInternalTopoOperator::SetError(QRVError* error) {
  // The former error is flushed before its pointer is overwritten, so at most one is held.
  if (_error) _error->Flush();
  _error = error;
}

void QRVSmInternalTopoOperator::FlushError() {
  if (!_error) return;
  _error->Flush();
  _error = nullptr;
}

void QRVSmInternalTopoOperator::GetInvalidCells(QRVListPtrQRVCell& cells) const {
  cells.RemoveAll();
  cells.Append(_invalidCells);
}

void QRVSmInternalTopoOperator::SetInvalidCells(const QRVListPtrQRVCell& cells) { _invalidCells = cells; }

void QRVSmInternalTopoOperator::AppendInvalidCell(QRVCell* cell) {
  _invalidCells.Append(cell);
  _invalidCells.RemoveDuplicates();
}

void QRVSmInternalTopoOperator::AppendInvalidCells(const QRVListPtrQRVCell& cells) {
  _invalidCells.Append(cells);
  _invalidCells.RemoveDuplicates();
}

HRESULT QRVSmInternalTopoOperator::SetBodyName(QRVBody* body, const QRVUnicodeString& name) const {
  if (!body) return E_FAIL;
  // An empty name leaves the body's present name and still succeeds.
  if (!name.IsEmpty()) QRVBodyPutName(body, name.ConvertToChar());
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::AddGarbageBody(QRVBody* body, const QRVUnicodeString& name, int* red,
                                                  int* green, int* blue) {
  if (!body) return E_FAIL;
  _garbage.Append(body);
  SetBodyName(body, name);
  Colour(body, red, green, blue);
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::AddGarbageBodies(const QRVListPtrQRVBody& bodies,
                                                    const QRVUnicodeString& prefix, int* red, int* green,
                                                    int* blue) {
  // Counts null entries too, so the suffix matches the place in the list: with prefix P and bodies
  // a, null, c the names are P.1 and P.3.
  int position = 0;
  for (QRVBody* body : bodies) {
    ++position;
    if (!body) continue;
    AddGarbageBody(body, prefix + ("." + std::to_string(position)), red, green, blue);
  }
  return S_OK;
}

HRESULT QRVSmInternalTopoOperator::AddGarbageBodies(const QRVListPtrQRVBody& bodies,
                                                    const QRVListValQRVUnicodeString& names, int* red,
                                                    int* green, int* blue) {
  // Names cannot be matched to bodies when the counts differ; the bodies are still kept for
  // removal, without name or colour. Null entries may get in here, which RemoveGarbageBodies
  // passes over.
  if (bodies.Size() != names.Size()) {
    _garbage.Append(bodies);
    return S_OK;
  }
  for (int position = 1; position <= bodies.Size(); ++position)
    if (bodies[position]) AddGarbageBody(bodies[position], names[position], red, green, blue);
  return S_OK;
}

unsigned char QRVSmInternalTopoOperator::IsForceFreezeModeOff() const { return forceFreezeModeOff.IsOn(); }

unsigned char QRVSmInternalTopoOperator::IsWireFreezeMode() const { return wireFreezeMode.IsOn(); }

short QRVSmInternalTopoOperator::GetConfigLevel() const {
  return QRVZLPSoftwareConfiguration(GetSoftwareConfiguration()).GetLevel();
}

// No variables at this level: the four functions from here on leave their arguments as they were.
void QRVSmInternalTopoOperator::GetVariables(QRVListValQRVString&) const {}

void QRVSmInternalTopoOperator::GetAllValues(const QRVString&, QRVListValQRVString&, QRVRawCollint&) const {}

void QRVSmInternalTopoOperator::GetValue(const QRVString&, QRVString&) {}

void QRVSmInternalTopoOperator::AppendVariables(QRVListValQRVString&) const {}
