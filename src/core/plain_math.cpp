#include "core/plain_math.hpp"

namespace orandelum {

namespace {

// pi / 2 in three parts, the last the rest of it: the first two hold 33 bits each, so their
// products with a quadrant number up to 4 are exact.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series, exact to far below a unit in the last place for |r| <= pi / 4.
double SineNear0(double r) {
  const double r2 = r * r;
  double p = -1.0 / 355687428096000.0;  // -1 / 17!
  p = p * r2 + 1.0 / 1307674368000.0;
  p = p * r2 - 1.0 / 6227020800.0;
  p = p * r2 + 1.0 / 39916800.0;
  p = p * r2 - 1.0 / 362880.0;
  p = p * r2 + 1.0 / 5040.0;
  p = p * r2 - 1.0 / 120.0;
  p = p * r2 + 1.0 / 6.0;
  return r - r * r2 * p;
}

double CosineNear0(double r) {
  const double r2 = r * r;
  double p = 1.0 / 6402373705728000.0;  // 1 / 18!
  p = p * r2 - 1.0 / 20922789888000.0;
  p = p * r2 + 1.0 / 87178291200.0;
  p = p * r2 - 1.0 / 479001600.0;
  p = p * r2 + 1.0 / 3628800.0;
  p = p * r2 - 1.0 / 40320.0;
  p = p * r2 + 1.0 / 720.0;
  p = p * r2 - 1.0 / 24.0;
  const double half = 0.5 * r2;
  const double w = 1.0 - half;
  // The part of 1 - r^2/2 lost to rounding is added back.
  return w + (((1.0 - w) - half) - r2 * r2 * p);
}

}  // namespace

double SineOf(double x) {
  const auto quadrant = static_cast<int>(x * kTwoOverPi + 0.5);
  const double n = quadrant;
  const double r = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
  switch (quadrant & 3) {
    case 0:
      return SineNear0(r);
    case 1:
      return CosineNear0(r);
    case 2:
      return -SineNear0(r);
    default:
      return -CosineNear0(r);
  }
}

}  // namespace orandelum
