// Conversions between the host's math values and the kernel's.
#pragma once

#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "QRVMathAxis.h"
#include "QRVMathTransformation.h"

inline gp_Pnt ToKernel(const QRVMathPoint& p) { return {p.GetX(), p.GetY(), p.GetZ()}; }
inline gp_Vec ToKernel(const QRVMathVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }
inline gp_Dir ToKernelDir(const QRVMathVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }
inline QRVMathPoint FromKernel(const gp_Pnt& p) { return {p.X(), p.Y(), p.Z()}; }
inline QRVMathVector FromKernel(const gp_Vec& v) { return {v.X(), v.Y(), v.Z()}; }
inline QRVMathVector FromKernel(const gp_Dir& d) { return {d.X(), d.Y(), d.Z()}; }

// A system of either hand: the kernel's is direct unless its second direction is reversed.
inline gp_Ax3 ToKernel(const QRVMathAxis& axis) {
  gp_Ax3 system(ToKernel(axis.GetOrigin()), ToKernelDir(axis.GetThirdDirection()),
                ToKernelDir(axis.GetFirstDirection()));
  if (!axis.IsDirect()) system.YReverse();
  return system;
}
inline QRVMathAxis FromKernel(const gp_Ax3& system) {
  return {FromKernel(system.Location()), FromKernel(system.XDirection()), FromKernel(system.YDirection()),
          FromKernel(system.Direction())};
}
inline QRVMathAxis FromKernel(const gp_Ax2& system) { return FromKernel(gp_Ax3(system)); }

// Any affine map; the kernel's own class takes only similarities, so the general form goes by gp_GTrsf
// where needed. This gives the similarity part.
inline gp_Trsf ToKernel(const QRVMathTransformation& t) {
  double c[12];
  t.GetCoef(c);
  gp_Trsf trsf;
  trsf.SetValues(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
  return trsf;
}
