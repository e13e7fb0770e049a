// The mathematics check.
#include "QRVZLPCXCheckMathematics.h"

#include <numbers>

#include "QRVMathCurve.h"
#include "QRVMathTransformation.h"
#include "QRVZLPMathPoint.h"
#include "QRVZLPMathTransformation.h"
#include "QRVZLPMathVector.h"

QRVZLPCXCheckMathematics::~QRVZLPCXCheckMathematics() = default;

// One count runs through all three checks. With the 4, 6 and 6 comparisons made below, a failure
// sets the exit number to 16 whichever comparison failed; on success it stays at the 0 that Check
// gave it.
HRESULT QRVZLPCXCheckMathematics::RunChecks() {
  int count = 0;
  const HRESULT point = CheckMathPoint(count);
  const HRESULT vector = CheckMathVector(count);
  const HRESULT transformation = CheckMathTransformation(count);
  for (const HRESULT code : {point, vector, transformation})
    if (FAILED(code)) {
      SetExitNumber(count);
      return code;
    }
  return 0;
}

bool QRVZLPCXCheckMathematics::Compare(const char* label, bool holds, int& count) {
  ++count;
  QRVUnicodeString line(label);
  if (holds) {
    line += " OK";
  } else {
    line += " KO ";
    line += GetErrorString().View();
  }
  AddMessage(line);
  return holds;
}

void QRVZLPCXCheckMathematics::Open(const char* name) {
  AddLimitLine();
  AddMessage(QRVUnicodeString("--> Check ") + name);
}

void QRVZLPCXCheckMathematics::Close(const char* name) {
  AddMessage(QRVUnicodeString("<-- Check ") + name);
  AddLimitLine();
}

HRESULT QRVZLPCXCheckMathematics::CheckMathPoint(int& count) {
  Open("Math Point");
  // Half a resolution beyond the limit is meant to keep the two points distinct. With a resolution
  // of 0.001, for example, r is 0.0015 and p2 is (0.0015, 1.0015, 2.0015).
  const double r = 1.5 * GetResolution();
  const QRVMathPoint p1(0, 1, 2), p2(r, 1 + r, 2 + r);
  const QRVZLPMathPoint a(p1);
  // b starts at another value, so the equality tests below depend on the assignment having carried
  // a's coordinates over. Writing back what GetPoint read must not alter b either.
  QRVZLPMathPoint b(QRVMathPoint(0, 0, 0));
  b = a;
  const QRVMathPoint readOut = b.GetPoint();
  b.SetPoint(readOut);
  const QRVZLPMathPoint c(p2);
  const QRVZLPMathPoint d(c);
  bool holds = true;
  // &= runs every comparison even after one has failed, where && would stop; the report then has a
  // line for each and the count stays the same.
  holds &= Compare("QRVZLPMathPoint  == QRVMathPoint", a == p1, count);
  holds &= Compare("QRVZLPMathPoint  == QRVZLPMathPoint", a == b, count);
  holds &= Compare("QRVZLPMathPoint  != QRVMathPoint", c != b.GetPoint(), count);
  holds &= Compare("QRVZLPMathPoint  != QRVZLPMathPoint", d != b, count);
  Close("Math Point");
  return holds ? 0 : E_FAIL;
}

HRESULT QRVZLPCXCheckMathematics::CheckMathVector(int& count) {
  Open("Math Vector");
  const double r = 1.5 * GetResolution(), h = 0.5 * GetResolution();
  // vc lies half a resolution from va in each coordinate, close enough to be expected parallel. vd
  // is exactly orthogonal to va: 0*0 + 1*1 + 2*(-0.5) = 0.
  const QRVMathVector va(0, 1, 2), vb(r, 1 + r, 2 + r), vc(h, 1 + h, 2 + h), vd(0, 1, -0.5);
  QRVZLPMathVector a(QRVMathVector(0, 0, 0));
  a = va;
  QRVZLPMathVector b;
  b = a;
  const QRVMathVector readOut = b.GetVector();
  b.SetVector(readOut);
  const QRVZLPMathVector c(vb);
  const QRVZLPMathVector d(c);
  bool holds = true;
  holds &= Compare("QRVZLPMathVector  == QRVMathVector", a == b.GetVector(), count);
  holds &= Compare("QRVZLPMathVector  == QRVZLPMathVector", a == b, count);
  holds &= Compare("QRVZLPMathVector  != QRVMathVector", c != b.GetVector(), count);
  holds &= Compare("QRVZLPMathVector  != QRVZLPMathVector", d != b, count);
  holds &= Compare("Is Parallel ", a.IsParallel(vc) != 0, count);
  holds &= Compare("Is Orthogonal ", a.IsOrthogonal(vd) != 0, count);
  Close("Math Vector");
  return holds ? 0 : E_FAIL;
}

HRESULT QRVZLPCXCheckMathematics::CheckMathTransformation(int& count) {
  Open("Math Transformation");
  const double r = 1.5 * GetResolution();
  double first[12], second[12];
  // The coefficients 0 to 11 are all different, so one lost or swapped in copying can show up in
  // the comparisons.
  for (int i = 0; i < 12; ++i) {
    first[i] = i;
    second[i] = i + r;
  }
  QRVMathTransformation m1, m2;
  m1.SetCoef(first);
  m2.SetCoef(second);
  QRVZLPMathTransformation a;
  a = m1;
  QRVZLPMathTransformation b;
  b = a;
  // m1 now holds what came back out of b, so the comparisons with m1 below cover the whole trip
  // through a and b.
  m1 = b.GetTransformation();
  b.SetTransformation(m1);
  const QRVZLPMathTransformation c(m2);
  const QRVZLPMathTransformation d(c);
  bool holds = true;
  holds &= Compare("QRVZLPMathTransformation  == QRVMathTransformation", a == m1, count);
  holds &= Compare("QRVZLPMathTransformation  == QRVZLPMathTransformation", a == b, count);
  holds &= Compare("QRVZLPMathTransformation  != QRVMathTransformation", c != m1, count);
  holds &= Compare("QRVZLPMathTransformation  != QRVZLPMathTransformation", d != b, count);
  // Reusing a has to wait until its comparisons with m1 and b are done. The new value is a quarter
  // turn about the line through (0, 1, 1) along (0, 1, 1); only the returned flag is judged, and
  // angle and axis are not compared.
  a.SetTransformation(QRVMathTransformation(std::numbers::pi / 2,
                                            QRVMathLine(QRVMathPoint(0, 1, 1), QRVMathVector(0, 1, 1))));
  double angle = 0;
  QRVMathLine axis;
  holds &= Compare("Is Rotation", a.IsRotation(angle, axis) != 0, count);
  a.SetTransformation(QRVMathTransformation(QRVMathVector(0, 1, 1)));
  holds &= Compare("Is Translation", a.IsTranslation() != 0, count);
  Close("Math Transformation");
  return holds ? 0 : E_FAIL;
}
