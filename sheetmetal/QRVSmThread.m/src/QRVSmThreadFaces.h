// The faces a thread is put on: the cells of its lateral face selection, each once, and with a body, the
// faces of that body that continue them across an edge on the same cylinder or cone, so that the thread
// takes the whole face of revolution however the kernel split it (a bore is made of two halves).
#pragma once

#include "QRVBody.h"
#include "QRVSoftwareConfiguration.h"

QRVListPtrQRVCell QRVSmThreadLateralFaces(const QRVBaseUnknown_var& lateral, QRVBody* body,
                                          QRVSoftwareConfiguration* configuration);
