/* A deterministic simulation: eight bodies that spin and fly under a fixed
 * time step, watched by a camera. Each body's spin is built from two angles
 * (linalg_sincosf, correctly rounded). Each step composes every body's
 * orientation with its spin (mat3_mul), turns its thrust direction by that
 * orientation (mat3_mul_vec3), renormalises it (vec3_normalize), and
 * integrates a pull towards the origin and the thrust into velocity
 * (vec3_scale, vec3_add, vec3_sub), then every body's position at once,
 * x + v·dt (vec3_mul_add_array); every 64 steps the orientation is made
 * orthonormal again (vec3_normalize, vec3_cross). The camera is a view
 * matrix (mat4_look_at) and a perspective projection (mat4_perspective,
 * whose tangent is linalg_tanf's), multiplied once (mat4_mul); after each
 * step every body's position goes through it to normalised device
 * coordinates (mat4_project_point), where a renderer would draw it. All the
 * arithmetic is linalg's, so the projected points and the final state are
 * the same bits on every target, compiler and flag set: the program prints
 * a 64-bit hash of those bits (every projected point of every step, then
 * the final state), which examples/simulation.hash holds. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "linalg/linalg.h"

enum { kBodies = 8, kSteps = 4096 };

typedef struct Body {
  Mat3 orientation; /* columns: the body's own x, y and z axes */
  Mat3 spin;        /* the rotation applied at each step */
} Body;

/* A rotation about the unit axis `about` (0, 1 or 2) by `angle` radians,
 * from its correctly rounded cosine and sine (linalg_sincosf): the same bits
 * on every target. */
static Mat3 rotation(int about, float angle) {
  float s, c;
  linalg_sincosf(angle, &s, &c);
  const int i = (about + 1) % 3, j = (about + 2) % 3;
  Mat3 r = mat3_identity();
  r.m[3 * i + i] = c;
  r.m[3 * i + j] = s;
  r.m[3 * j + i] = -s;
  r.m[3 * j + j] = c;
  return r;
}

/* The orientation's columns made orthonormal again: z from x × y, then y
 * from z × x, each normalised. */
static Mat3 orthonormal(const Mat3 *m) {
  const Vec3 x0 = {m->m[0], m->m[1], m->m[2]}, y0 = {m->m[3], m->m[4], m->m[5]};
  const Vec3 x = vec3_normalize(&x0);
  const Vec3 z0 = vec3_cross(&x, &y0);
  const Vec3 z = vec3_normalize(&z0);
  const Vec3 y1 = vec3_cross(&z, &x);
  const Vec3 y = vec3_normalize(&y1);
  const Mat3 r = {{x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z}};
  return r;
}

/* One step of length dt (a power of two, so that thrust·dt and pull·dt are
 * exact) for the body's orientation and velocity; main moves the positions. */
static void step(Body *b, const Vec3 *position, Vec3 *velocity, float dt) {
  const Vec3 forward = {0.0f, 0.0f, 1.0f};
  const float thrust = 0.75f, pull = 0.125f; /* per unit of time */

  b->orientation = mat3_mul(&b->spin, &b->orientation);
  const Vec3 turned = mat3_mul_vec3(&b->orientation, &forward);
  const Vec3 heading = vec3_normalize(&turned);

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

int main(void) {
  /* Every value set up here is exact: small integers and their halves and
   * quotients by powers of two. */
  Body bodies[kBodies];
  Vec3 positions[kBodies], velocities[kBodies];
  for (int i = 0; i < kBodies; ++i) {
    /* Spins of a few degrees per step: angles in radians, exact floats. */
    const Mat3 a = rotation(i % 3, (float)(i + 1) / 64.0f);
    const Mat3 b = rotation((i + 1) % 3, (float)(kBodies - i) / 128.0f);
    bodies[i].orientation = mat3_identity();
    bodies[i].spin = mat3_mul(&a, &b);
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

  uint64_t h = UINT64_C(0xcbf29ce484222325);
  const float dt = 1.0f / 64.0f;
  for (int s = 1; s <= kSteps; ++s) {
    for (int i = 0; i < kBodies; ++i) {
      step(&bodies[i], &positions[i], &velocities[i], dt);
      if (s % 64 == 0) bodies[i].orientation = orthonormal(&bodies[i].orientation);
    }
    vec3_mul_add_array(positions, velocities, dt, positions, kBodies);
    for (int i = 0; i < kBodies; ++i) {
      const Vec3 seen = mat4_project_point(&camera, &positions[i]);
      const float ndc[3] = {seen.x, seen.y, seen.z};
      h = hash_floats(h, ndc, 3);
    }
  }

  for (int i = 0; i < kBodies; ++i) {
    const Body *b = &bodies[i];
    const Vec3 *p = &positions[i], *v = &velocities[i];
    const float state[6] = {p->x, p->y, p->z, v->x, v->y, v->z};
    h = hash_floats(h, b->orientation.m, 9);
    h = hash_floats(h, state, 6);
  }
  printf("%016" PRIx64 "\n", h);
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
