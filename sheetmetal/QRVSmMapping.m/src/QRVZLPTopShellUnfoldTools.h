// What the files of the shell unfold share: its names, its keys and the way it raises them.
#pragma once

#include "QRVError.h"

namespace QRVZLPShellUnfold {

inline constexpr const char* OperatorId = "QRVZLPTopShellUnfold";
// The named switch that allows the free-form unfolder by default.
inline constexpr const char* FreeFormSwitch = "QRVZLPFreeFormUnfold";

// The operator's own catalogue and keys.
inline constexpr const char* Catalogue = "QRVZLPTopOperator";
// A body that is not one shell of faces with surfaces, or a missing input.
inline constexpr const char* BadInput = "QRVZLPTopOp_ERR_0001";
// A face that only the free-form unfolder can lay flat, while it is not allowed.
inline constexpr const char* NonRuledFace = "QRVZLPTopOp_ERR_0011";
// An initial vertex, edge or face that is not a cell of the shell.
inline constexpr const char* LocationOutsideShell = "QRVZLPTopOp_ERR_0014";
// A tear edge that is not a cell of the shell.
inline constexpr const char* TearEdgeOutsideShell = "QRVZLPTopOp_ERR_0015";

// An object the work needs and does not have, in the catalogue of the mapping.
inline constexpr const char* MappingCatalogue = "QRVZLPMapping";
inline constexpr const char* MissingObject = "QRVZLPMapping_ERR_0001";

[[noreturn]] inline void ThrowIn(const char* catalogue, const char* key, const char* source, int line) {
  QRVError_var error;
  error.Adopt(QRVZLPCreateError(catalogue, key, source, line));
  error->QRVError::Throw(source, line);
}
[[noreturn]] inline void ThrowTopOp(const char* key, const char* source, int line) {
  ThrowIn(Catalogue, key, source, line);
}
[[noreturn]] inline void ThrowMissing(const char* source, int line) {
  ThrowIn(MappingCatalogue, MissingObject, source, line);
}

}  // namespace QRVZLPShellUnfold
