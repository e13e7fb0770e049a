// Kernel operations that the sheet operators' tests and benchmarks measure them against. No kernel type
// here, so that tests and benchmarks may call them.
#pragma once

#include "QRVMathVector.h"
#include "QRVTypes.h"

class QRVBody;

// The volume of the solid less the prisms of the profiles' closed wires, each first moved by `shift` and
// then swept along `sweep`, all cut in one boolean of the kernel.
QRV_EXPORT double QRVKernelVolumeAfterCut(const QRVBody& solid, const QRVBody& profiles,
                                          const QRVMathVector& shift, const QRVMathVector& sweep);
