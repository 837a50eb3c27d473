// Facts about the planes and the frustum's planes, on exact inputs and on
// the cameras' own frustums.
#include <gtest/gtest.h>

#include <cmath>

#include "linalg/linalg.h"
#include "support/test_support.h"

namespace {

using namespace linalg_test;

::testing::AssertionResult SamePlane(const Plane& actual, const Vec3& n, float d) {
  if (SameVector(actual.n, n) && SameBits(actual.d, d)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "n (" << actual.n.x << ", " << actual.n.y << ", " << actual.n.z << "), d " << actual.d;
}

TEST(Planes, Table) {
  const Vec3 origin = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0}, up = {0, 0, 2};
  const Vec3 point = {1, 2, 3};
  EXPECT_TRUE(SamePlane(plane_from_point_normal(&point, &up), up, -6));  // not normalized
  EXPECT_TRUE(SamePlane(plane_from_points(&origin, &x, &y), {0, 0, 1}, -0.0f));
  EXPECT_TRUE(SamePlane(plane_from_points(&origin, &y, &x), {0, 0, -1}, -0.0f));  // clockwise
  const Plane doubled = {{0, 0, 2}, 4};
  EXPECT_TRUE(SamePlane(plane_normalize(&doubled), {0, 0, 1}, 2));
  const Plane floor = {{0, 0, 1}, -1};
  EXPECT_TRUE(SameBits(plane_signed_distance(&floor, &point), 2));
  const Vec3 below = {5, 5, -1};
  EXPECT_TRUE(SameBits(plane_signed_distance(&floor, &below), -2));
  // Three points on a line have no plane; a zero normal normalizes to NaN.
  const Vec3 twice_x = {2, 0, 0};
  const Plane line = plane_from_points(&origin, &x, &twice_x);
  EXPECT_TRUE(SameVector(line.n, {0, 0, 0}));
  const Plane none = {{0, 0, 0}, 1};
  const Plane normalized = plane_normalize(&none);
  EXPECT_TRUE(std::isnan(normalized.n.x) && std::isnan(normalized.n.y) &&
              std::isnan(normalized.n.z));
}

// An orthographic box's planes, every step exact: each face's plane, inward.
TEST(FrustumPlanes, OfAnOrthographicBoxAreItsFaces) {
  const Mat4 box = mat4_ortho(-2, 2, -1, 1, 1, 3);  // x in [−2, 2], y in [−1, 1], z in [−3, −1]
  Plane planes[6];
  mat4_frustum_planes(&box, false, planes);
  EXPECT_TRUE(SamePlane(planes[0], {1, 0, 0}, 2));    // left: x ≥ −2
  EXPECT_TRUE(SamePlane(planes[1], {-1, 0, 0}, 2));   // right: x ≤ 2
  EXPECT_TRUE(SamePlane(planes[2], {0, 1, 0}, 1));    // bottom
  EXPECT_TRUE(SamePlane(planes[3], {0, -1, 0}, 1));   // top
  EXPECT_TRUE(SamePlane(planes[4], {0, 0, -1}, -1));  // near: z ≤ −1
  EXPECT_TRUE(SamePlane(planes[5], {0, 0, 1}, 3));    // far: z ≥ −3
  const Mat4 box_zo = mat4_ortho_zo(-2, 2, -1, 1, 1, 3);
  Plane planes_zo[6];
  mat4_frustum_planes(&box_zo, true, planes_zo);
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(SamePlane(planes_zo[k], planes[k].n, planes[k].d)) << k;
}

// A camera's frustum: its eight corners lie on their three planes (within a
// few ulps of the distances involved) and inside the other three; a point
// ahead is inside, one behind the camera or beyond the far plane is not.
TEST(FrustumPlanes, CornersOfAPerspectiveFrustumLieOnTheirPlanes) {
  const float fovy = 1.0f, aspect = 1.5f, n = 0.5f, f = 40;
  const Vec3 eye = {3, 2, 10}, target = {1, 1, 0}, up = {0, 1, 0};
  const Mat4 view = mat4_look_at(&eye, &target, &up);
  const Mat4 inverse_view = mat4_inverse_rigid(&view);
  const double t = std::tan(0.5 * fovy);
  for (const bool zero_to_one : {false, true}) {
    const Mat4 projection = zero_to_one ? mat4_perspective_zo(fovy, aspect, n, f)
                                        : mat4_perspective(fovy, aspect, n, f);
    const Mat4 clip = mat4_mul(&projection, &view);
    Plane planes[6];
    mat4_frustum_planes(&clip, zero_to_one, planes);
    for (int corner = 0; corner < 8; ++corner) {
      const bool right = corner & 1, top = corner & 2, far = corner & 4;
      const double depth = far ? f : n;
      const Vec3 in_view = {static_cast<float>((right ? 1 : -1) * depth * t * aspect),
                            static_cast<float>((top ? 1 : -1) * depth * t),
                            static_cast<float>(-depth)};
      const Vec3 world = mat4_transform_point(&inverse_view, &in_view);
      const int on[3] = {right ? 1 : 0, top ? 3 : 2, far ? 5 : 4};
      for (int k = 0; k < 6; ++k) {
        const float distance = plane_signed_distance(&planes[k], &world);
        const bool is_on = k == on[0] || k == on[1] || k == on[2];
        if (is_on)
          EXPECT_NEAR(distance, 0, 1e-4 * depth) << "corner " << corner << ", plane " << k;
        else
          EXPECT_GT(distance, 0) << "corner " << corner << ", plane " << k;
      }
    }
    const Vec3 behind = {3, 2, 11}, beyond = {3, 2, -45};
    const Vec3 ten_ahead = {0, 0, -10};
    const Vec3 ahead = mat4_transform_point(&inverse_view, &ten_ahead);
    EXPECT_LT(plane_signed_distance(&planes[4], &behind), 0);
    EXPECT_LT(plane_signed_distance(&planes[5], &beyond), 0);
    for (int k = 0; k < 6; ++k) EXPECT_GT(plane_signed_distance(&planes[k], &ahead), 0) << k;
  }
}

}  // namespace
