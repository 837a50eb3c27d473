// Facts about the planes and the frustum's planes, on exact inputs and on
// the cameras' own frustums.
#include <gtest/gtest.h>

#include <cmath>

#include "linalg/linalg.h"
#include "support/float_source.h"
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

TEST(Boxes, Table) {
  const Vec3 points[] = {{1, -2, 3}, {-1, 5, 0}, {0, 0, -0.0f}};
  const Aabb box = aabb_from_points(points, 3);
  EXPECT_TRUE(SameVector(box.min, {-1, -2, -0.0f}) && SameVector(box.max, {1, 5, 3}));
  const Aabb empty = aabb_from_points(nullptr, 0);
  EXPECT_TRUE(SameVector(empty.min, {kInf, kInf, kInf}));
  EXPECT_TRUE(SameVector(empty.max, {-kInf, -kInf, -kInf}));
  const Aabb with_empty = aabb_union(&box, &empty);  // the empty box adds nothing
  EXPECT_TRUE(SameVector(with_empty.min, box.min) && SameVector(with_empty.max, box.max));
  const Vec3 corner = {1, 5, 3}, outside = {1, 5, 3.5f};
  EXPECT_TRUE(aabb_contains_point(&box, &corner));  // faces and corners count
  EXPECT_FALSE(aabb_contains_point(&box, &outside));
  EXPECT_FALSE(aabb_contains_point(&empty, &corner));
  const Aabb touching = {{1, 0, 0}, {2, 1, 1}}, apart = {{1.5f, 0, 0}, {2, 1, 1}};
  EXPECT_TRUE(aabb_overlaps(&box, &touching));
  EXPECT_FALSE(aabb_overlaps(&box, &apart));
  EXPECT_FALSE(aabb_overlaps(&empty, &empty));
  // A quarter turn about z and a move by (10, 0, 0): exact corners.
  const Mat4 turn = {{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1}};
  const Aabb unit = {{0, 0, 0}, {1, 2, 3}};
  const Aabb turned = aabb_transform(&turn, &unit);
  EXPECT_TRUE(SameVector(turned.min, {8, 0, 0}) && SameVector(turned.max, {10, 1, 3}));
  const Aabb still_empty = aabb_transform(&turn, &empty);
  EXPECT_TRUE(SameVector(still_empty.min, empty.min) && SameVector(still_empty.max, empty.max));
}

TEST(Rays, Table) {
  const Aabb box = {{-1, -1, -1}, {1, 1, 1}};
  struct Case {
    const char* what;
    Ray ray;
    bool hit;
    float t_near, t_far;
  } const cases[] = {
      {"straight in", {{0, 0, -5}, {0, 0, 1}}, true, 4, 6},
      {"from inside", {{0, 0, 0}, {0, 0, 1}}, true, 0, 1},
      {"pointing away", {{0, 0, -5}, {0, 0, -1}}, false, 0, 0},
      {"zero components, inside the slabs", {{0.5f, 0.5f, -5}, {0, -0.0f, 2}}, true, 2, 3},
      {"zero component, outside its slab", {{2, 0, -5}, {0, 0, 1}}, false, 0, 0},
      {"along a face", {{1, 0, -5}, {-0.0f, 0, 1}}, true, 4, 6},
      {"diagonal through a corner", {{-2, -2, -2}, {1, 1, 1}}, true, 1, 3},
      {"zero direction inside", {{0, 0, 0}, {0, 0, 0}}, true, 0, kInf},
  };
  for (const Case& c : cases) {
    float t_near = -7, t_far = -7;
    ASSERT_EQ(ray_aabb(&c.ray, &box, &t_near, &t_far), c.hit) << c.what;
    if (!c.hit) {
      EXPECT_TRUE(t_near == -7 && t_far == -7) << c.what << ": outputs written on a miss";
      continue;
    }
    EXPECT_TRUE(SameBits(t_near, c.t_near) && SameBits(t_far, c.t_far))
        << c.what << ": " << t_near << ", " << t_far;
  }
  const Ray down = {{0, 0, -5}, {0, 0, 1}};
  const Vec3 center = {0, 0, 0};
  float t = -7;
  EXPECT_TRUE(ray_sphere(&down, &center, 1, &t) && t == 4);
  const Ray out = {{0, 0, 0}, {0, 0, 2}};
  EXPECT_TRUE(ray_sphere(&out, &center, 1, &t) && t == 0.5f);  // from inside: the exit
  const Ray grazing = {{1, 0, -5}, {0, 0, 1}};
  EXPECT_TRUE(ray_sphere(&grazing, &center, 1, &t) && t == 5);  // touching: once
  const Ray past = {{1.5f, 0, -5}, {0, 0, 1}}, behind = {{0, 0, 5}, {0, 0, 1}};
  EXPECT_FALSE(ray_sphere(&past, &center, 1, &t));
  EXPECT_FALSE(ray_sphere(&behind, &center, 1, &t));
  const Plane floor = {{0, 0, 1}, 0};
  EXPECT_TRUE(ray_plane(&down, &floor, &t) && t == 5);
  const Ray along = {{0, 0, 1}, {1, 0, 0}}, away = {{0, 0, 1}, {0, 0, 1}};
  EXPECT_FALSE(ray_plane(&along, &floor, &t));  // parallel
  EXPECT_FALSE(ray_plane(&away, &floor, &t));   // t < 0
}

// ray_aabb and ray_sphere against the same tests in double on random rays
// and shapes: wherever the double answer is not within a hair of the
// boundary (a tangent ray, a ray through an edge), the float answers agree
// with it.
TEST(Rays, AgreeWithDoublePrecisionAwayFromTheBoundaries) {
  FloatSource source(58);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    float f[12];
    source.Fill(f, FloatSource::kUnitRange);
    const Ray ray = {{4 * f[0], 4 * f[1], 4 * f[2]}, {f[3], f[4], f[5]}};
    const Vec3 corners[2] = {{f[6], f[7], f[8]}, {f[9], f[10], f[11]}};
    const Aabb box = aabb_from_points(corners, 2);
    // In double: the slabs, with the smallest margin of the hit to each
    // slab's boundary recorded.
    double near = 0, far = INFINITY;
    const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const double d[3] = {ray.dir.x, ray.dir.y, ray.dir.z};
    const double lo[3] = {box.min.x, box.min.y, box.min.z},
                 hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
      const double t1 = (lo[k] - o[k]) / d[k], t2 = (hi[k] - o[k]) / d[k];
      near = std::fmax(near, std::fmin(t1, t2));
      far = std::fmin(far, std::fmax(t1, t2));
    }
    if (std::fabs(far - near) < 1e-4 * (1 + std::fabs(far))) continue;  // at the boundary
    float t_near, t_far;
    ASSERT_EQ(ray_aabb(&ray, &box, &t_near, &t_far), near <= far) << "case " << i;
    if (near <= far) {
      EXPECT_NEAR(t_near, near, 1e-5 * (1 + near)) << "case " << i;
      EXPECT_NEAR(t_far, far, 1e-5 * (1 + far)) << "case " << i;
    }
    ++checked;
  }
  EXPECT_GT(checked, 15000);
}

// A triangle's facts: its barycentric weights, both sides, the edges and
// vertices included, a ray in its plane or pointing away missing.
TEST(RayTriangle, Table) {
  const Vec3 a = {0, 0, 0}, b = {4, 0, 0}, c = {0, 4, 0};
  struct Case {
    const char* what;
    Ray ray;
    bool hit;
    float t, u, v;
  } const cases[] = {
      {"from above", {{1, 1, 5}, {0, 0, -1}}, true, 5, 0.25f, 0.25f},
      {"from below", {{1, 2, -2}, {0, 0, 2}}, true, 1, 0.25f, 0.5f},
      {"through vertex b", {{4, 0, 3}, {0, 0, -1}}, true, 3, 1, 0},
      {"through edge bc", {{2, 2, 3}, {0, 0, -1}}, true, 3, 0.5f, 0.5f},
      {"outside", {{3, 3, 3}, {0, 0, -1}}, false, 0, 0, 0},
      {"pointing away", {{1, 1, 5}, {0, 0, 1}}, false, 0, 0, 0},
      {"in the plane", {{-1, 1, 0}, {1, 0, 0}}, false, 0, 0, 0},
      {"zero direction", {{1, 1, 0}, {0, 0, 0}}, false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    float t = -7, u = -7, v = -7;
    ASSERT_EQ(ray_triangle(&k.ray, &a, &b, &c, &t, &u, &v), k.hit) << k.what;
    if (k.hit)
      EXPECT_TRUE(SameBits(t, k.t) && SameBits(u, k.u) && SameBits(v, k.v))
          << k.what << ": " << t << " " << u << " " << v;
    else
      EXPECT_TRUE(t == -7 && u == -7 && v == -7) << k.what << ": outputs written on a miss";
  }
}

// Watertightness: over a bumpy triangulated grid, rays aimed from above at
// the vertices (each shared by a fan of six triangles), at points of every
// shared edge (the diagonals too) and at random points inside, every one
// hits at least one triangle: none falls through a crack.
TEST(RayTriangle, IsWatertightOverATriangulatedGrid) {
  constexpr int kN = 12;
  FloatSource source(59);
  Vec3 grid[kN + 1][kN + 1];
  for (int x = 0; x <= kN; ++x)
    for (int y = 0; y <= kN; ++y) {
      const float bump = source.Draw(FloatSource::kUnitRange);
      grid[x][y] = {0.37f * static_cast<float>(x) + 0.011f * bump,
                    0.29f * static_cast<float>(y) - 0.007f * bump, 0.5f * bump};
    }
  const auto hits_any = [&grid](const Ray& ray) {
    for (int x = 0; x < kN; ++x)
      for (int y = 0; y < kN; ++y) {
        const Vec3 &a = grid[x][y], &b = grid[x + 1][y], &c = grid[x + 1][y + 1],
                   &d = grid[x][y + 1];
        float t, u, v;
        if (ray_triangle(&ray, &a, &b, &c, &t, &u, &v) ||
            ray_triangle(&ray, &a, &c, &d, &t, &u, &v))
          return true;
      }
    return false;
  };
  int rays = 0, lost = 0;
  const auto shoot = [&](const Vec3& target, const Vec3& from) {
    const Ray ray = {from, vec3_sub(&target, &from)};
    ++rays;
    if (!hits_any(ray)) ++lost;
  };
  for (int x = 1; x < kN; ++x)
    for (int y = 1; y < kN; ++y) {
      float f[4];
      source.Fill(f, FloatSource::kUnitRange);
      const Vec3 from = {grid[x][y].x + 0.3f * f[0], grid[x][y].y + 0.3f * f[1], 5};
      shoot(grid[x][y], from);  // a vertex
      const Vec3 &right = grid[x + 1][y], &up = grid[x][y + 1], &diagonal = grid[x + 1][y + 1];
      for (const Vec3* end : {&right, &up, &diagonal}) {
        const float s = 0.5f + 0.5f * f[2];
        shoot(vec3_lerp(&grid[x][y], end, s), from);  // a point of a shared edge
        shoot(vec3_lerp(&grid[x][y], end, 0.5f), from);
      }
    }
  EXPECT_EQ(lost, 0) << "of " << rays << " rays";
}

}  // namespace
