// The stored forms of the drilling processes: a hole stores a cut and then its type, its integers,
// its six dimensions and its axes; a thread its four dimensions, whether it lies in a counterbore
// (the recompute flag), its five strings and its axes. Axes select their view by substring ("3D"
// folded, else "Unfolded" flat); any other name gives E_FAIL.
#pragma once

#include <array>

#include "QRVMathVector.h"
#include "QRVStmTechnologicalCutAttr.h"

struct QRV_EXPORT QRVStmStoredAxes {
  QRVMathPoint foldedOrigin, flatOrigin;
  QRVMathVector foldedDirection{1, 0, 0}, flatDirection{1, 0, 0};
  HRESULT Get(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const;
  HRESULT Set(const QRVUnicodeString& viewName, const QRVMathPoint& point, const QRVMathVector& direction);
  void Stream(QRVKBWStream& stream) const;
  void UnStream(QRVKBWStream& stream);
};

class QRV_EXPORT QRVStmTechnologicalHoleAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalHoleAttr, QRVStmTechnologicalCutAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalHoleAttr";
  using Triple = std::array<double, 3>;
  // The six dimensions, in their stored order.
  enum Dimension { Angle, CounterDepth, CounterDiameter, Diameter, Depth, BottomAngle };

  QRVStmTechnologicalHoleAttr() = default;
  QRVStmTechnologicalHoleAttr(const QRVStmTechnologicalHoleAttr& other) = default;
  QRVStmTechnologicalHoleAttr& operator=(const QRVStmTechnologicalHoleAttr& other) = default;
  ~QRVStmTechnologicalHoleAttr() override;

  int anchorType = 0, threaded = 0, bottomType = 0, transfoNumber = 1;
  std::array<Triple, 6> dimensions{};
  QRVUnicodeString holeType;

  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const {
    return _axes.Get(viewName, point, direction);
  }
  HRESULT SetAxis(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                  const QRVMathVector& direction) {
    return _axes.Set(viewName, point, direction);
  }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  QRVStmStoredAxes _axes;
};

class QRV_EXPORT QRVStmTechnologicalThreadAttr
    : public QRVSmAttributeClass<QRVStmTechnologicalThreadAttr, QRVStmTechnologicalAttr,
                                 QRVZLPAttributeDomain> {
 public:
  static constexpr const char* TypeName = "QRVStmTechnologicalThreadAttr";
  using Triple = std::array<double, 3>;
  enum Dimension { Diameter, SupportDiameter, Depth, Pitch };
  enum Text { Description, Key, DisplayInDrafting, Side, Type };

  QRVStmTechnologicalThreadAttr() = default;
  QRVStmTechnologicalThreadAttr(const QRVStmTechnologicalThreadAttr& other) = default;
  QRVStmTechnologicalThreadAttr& operator=(const QRVStmTechnologicalThreadAttr& other) = default;
  ~QRVStmTechnologicalThreadAttr() override;

  std::array<Triple, 4> dimensions{};
  std::array<QRVUnicodeString, 5> texts;
  HRESULT GetRecompute(bool& recompute) const {
    recompute = _recompute;
    return S_OK;
  }
  HRESULT SetRecompute(const bool& recompute) {
    _recompute = recompute;
    return S_OK;
  }
  HRESULT GetAxis(const QRVUnicodeString& viewName, QRVMathPoint& point, QRVMathDirection& direction) const {
    return _axes.Get(viewName, point, direction);
  }
  HRESULT SetAxis(const QRVUnicodeString& viewName, const QRVMathPoint& point,
                  const QRVMathVector& direction) {
    return _axes.Set(viewName, point, direction);
  }

  HRESULT Stream(QRVKBWStream& stream) const override;
  HRESULT UnStream(QRVKBWStream& stream) override;

 private:
  bool _recompute = false;
  QRVStmStoredAxes _axes;
};
