/* A deterministic simulation: eight bodies that spin and fly under a fixed
 * time step, watched by a camera. Each body's orientation is a quaternion,
 * set up from an axis and an angle (quat_from_axis_angle, whose sine and
 * cosine are linalg_sincosf's, correctly rounded). Each step turns it at the
 * body's angular velocity (quat_integrate, which renormalises it), turns
 * the body's thrust direction by it (quat_rotate_vec3), and integrates a
 * pull towards the origin and the thrust into velocity (vec3_scale,
 * vec3_add, vec3_sub), then every body's position at once, x + v·dt
 * (vec3_add_scaled_array). The camera is a view matrix (mat4_look_at) and a
 * perspective projection (mat4_perspective, whose tangent is linalg_tanf's),
 * multiplied once (mat4_mul); after each step every body's position goes
 * through it to normalised device coordinates (mat4_project_point), where a
 * renderer would draw it. Each step also culls the bodies against a second,
 * narrower camera's view frustum (mat4_frustum_planes, then
 * plane_signed_distance_array: one plane, every body), as a renderer would
 * before drawing, and every 64 steps picks the body under the centre of the
 * image with a ray from the eye (aabb_transform of each body's box,
 * ray_aabb_array over all of them, then ray_aabb for the nearest entry), as
 * a click would. All the arithmetic is
 * linalg's, so the projected points, the culling, the picks and the final
 * state are the same bits on every target, compiler and flag set: the
 * program prints a 64-bit hash of those bits (every projected point and the
 * visible set of every step, every pick, then each body's final orientation
 * as a matrix, mat3_from_quat, its position and its velocity), which
 * examples/simulation.hash holds. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "linalg/linalg.h"

enum { kBodies = 8, kSteps = 4096, kPickEvery = 64 };

/* The radius of a body's bounding sphere, and half the side of its box. */
static const float kRadius = 0.5f;

typedef struct Body {
  Quat orientation; /* turns the body's own axes into the world's */
  Vec3 spin;        /* angular velocity, world frame, radians per unit of time */
} Body;

/* One step of length dt (a power of two, so that thrust·dt and pull·dt are
 * exact) for the body's orientation and velocity; main moves the positions. */
static void step(Body *b, const Vec3 *position, Vec3 *velocity, float dt) {
  const Vec3 forward = {0.0f, 0.0f, 1.0f};
  const float thrust = 0.75f, pull = 0.125f; /* per unit of time */

  b->orientation = quat_integrate(&b->orientation, &b->spin, dt);
  const Vec3 heading = quat_rotate_vec3(&b->orientation, &forward);

  const Vec3 push = vec3_scale(&heading, thrust * dt);
  const Vec3 back = vec3_scale(position, pull * dt);
  const Vec3 faster = vec3_add(velocity, &push);
  *velocity = vec3_sub(&faster, &back);
}

/* FNV-1a over each float's bit pattern, least significant byte first, so
 * that the hash does not depend on the target's byte order. */
static uint64_t hash_floats(uint64_t h, const float *f, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t bits;
    memcpy(&bits, &f[i], sizeof bits);
    for (int byte = 0; byte < 4; ++byte) {
      h ^= (bits >> (8 * byte)) & 0xffu;
      h *= UINT64_C(0x100000001b3);
    }
  }
  return h;
}

/* The bodies the camera sees, as bits (body i: bit i): those whose bounding
 * sphere is inside or across all six planes of the view frustum. The planes
 * are normalized and point inward, so a signed distance below −kRadius puts
 * the sphere wholly outside. */
static unsigned visible_bodies(const Plane planes[6], const Vec3 *positions) {
  unsigned visible = (1u << kBodies) - 1;
  for (int k = 0; k < 6; ++k) {
    float distance[kBodies];
    plane_signed_distance_array(&planes[k], positions, distance, kBodies);
    for (int i = 0; i < kBodies; ++i) {
      if (distance[i] < -kRadius) visible &= ~(1u << i);
    }
  }
  return visible;
}

/* The body whose box the ray enters first, and where (*t); −1 for none. A
 * body's box is its cube of side 2·kRadius, turned and moved with it
 * (mat4_trs, aabb_transform): the box of the turned cube's corners. */
static int pick(const Ray *ray, const Body *bodies, const Vec3 *positions, float *t) {
  const Aabb cube = {{-kRadius, -kRadius, -kRadius}, {kRadius, kRadius, kRadius}};
  const Vec3 unit = {1.0f, 1.0f, 1.0f};
  Aabb boxes[kBodies];
  for (int i = 0; i < kBodies; ++i) {
    const Mat4 placed = mat4_trs(&positions[i], &bodies[i].orientation, &unit);
    boxes[i] = aabb_transform(&placed, &cube);
  }
  bool hits[kBodies];
  ray_aabb_array(ray, boxes, hits, kBodies);
  int nearest = -1;
  for (int i = 0; i < kBodies; ++i) {
    float t_near, t_far;
    if (hits[i] && ray_aabb(ray, &boxes[i], &t_near, &t_far) && (nearest < 0 || t_near < *t)) {
      nearest = i;
      *t = t_near;
    }
  }
  return nearest;
}

int main(void) {
  /* The hash is promised in the default floating-point environment, which a
   * process can start outside of (linked with -ffast-math, on x86, it starts
   * with flush-to-zero): say so, and compute in the default one. */
  const int environment = linalg_fp_environment();
  if (environment != 0) {
    fprintf(stderr, "not the default floating-point environment (conditions %#x): resetting it\n",
            (unsigned)environment);
    linalg_fp_environment_reset();
  }

  /* Every value set up here is exact: small integers and their halves and
   * quotients by powers of two. */
  Body bodies[kBodies];
  Vec3 positions[kBodies], velocities[kBodies];
  for (int i = 0; i < kBodies; ++i) {
    /* A start turned about a tilted axis, and a spin of one to four radians
     * per unit of time (a few degrees per step) about another. */
    const Vec3 axis = {1.0f, (float)(i % 3), (float)(i % 2) - 0.5f};
    bodies[i].orientation = quat_from_axis_angle(&axis, (float)(i + 1) / 4.0f);
    const Vec3 spin = {(float)(i % 4) - 1.5f, 1.0f + (float)(i % 3), (float)(kBodies - i) / 4.0f};
    bodies[i].spin = spin;
    const Vec3 position = {(float)i - 3.5f, (float)(i % 3), 0.5f * (float)(i % 2)};
    const Vec3 velocity = {0.0f, 0.0f, 0.0f};
    positions[i] = position;
    velocities[i] = velocity;
  }

  /* The camera: above and behind the origin, looking at it, a 1-radian
   * vertical field of view on a 3:2 image, the near and far planes 0.5 and
   * 100 away. */
  const Vec3 eye = {2.0f, 6.0f, 16.0f}, target = {0.0f, 0.0f, 0.0f}, up = {0.0f, 1.0f, 0.0f};
  const Mat4 view = mat4_look_at(&eye, &target, &up);
  const Mat4 projection = mat4_perspective(1.0f, 1.5f, 0.5f, 100.0f);
  const Mat4 camera = mat4_mul(&projection, &view);
  /* The culling is a telephoto camera's beside it, a quarter-radian field
   * of view from the same eye, which sees only some of the bodies at a
   * time; mat4_perspective's depth range is [−1, 1]. */
  const Mat4 telephoto_lens = mat4_perspective(0.25f, 1.5f, 0.5f, 100.0f);
  const Mat4 telephoto = mat4_mul(&telephoto_lens, &view);
  Plane frustum[6];
  mat4_frustum_planes(&telephoto, false, frustum);
  const Ray centre = {eye, vec3_sub(&target, &eye)};

  uint64_t h = UINT64_C(0xcbf29ce484222325);
  const float dt = 1.0f / 64.0f;
  for (int s = 1; s <= kSteps; ++s) {
    for (int i = 0; i < kBodies; ++i) {
      step(&bodies[i], &positions[i], &velocities[i], dt);
    }
    vec3_add_scaled_array(positions, velocities, dt, positions, kBodies);
    for (int i = 0; i < kBodies; ++i) {
      const Vec3 seen = mat4_project_point(&camera, &positions[i]);
      const float ndc[3] = {seen.x, seen.y, seen.z};
      h = hash_floats(h, ndc, 3);
    }
    const unsigned visible = visible_bodies(frustum, positions);
    const float seen[1] = {(float)visible}; /* an integer below 2^8: exact */
    h = hash_floats(h, seen, 1);
    if (s % kPickEvery == 0) {
      float t = 0.0f;
      const int picked = pick(&centre, bodies, positions, &t);
      const float picked_at[2] = {(float)picked, t};
      h = hash_floats(h, picked_at, 2);
    }
  }

  for (int i = 0; i < kBodies; ++i) {
    const Mat3 orientation = mat3_from_quat(&bodies[i].orientation);
    const Vec3 *p = &positions[i], *v = &velocities[i];
    const float state[6] = {p->x, p->y, p->z, v->x, v->y, v->z};
    h = hash_floats(h, orientation.m, 9);
    h = hash_floats(h, state, 6);
  }
  printf("%016" PRIx64 "\n", h);
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
