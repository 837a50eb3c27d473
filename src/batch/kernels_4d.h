/*
 * The kernels of the four-dimensional batched forms, written once over the
 * lanes of lanes.h (with its Repeat4 and Spread<k>), and included by each
 * path unit as kernels_3d.h is.
 *
 * A Vec4 and a column of a Mat4 are exactly four lanes, so mat4_mul_vec4 and
 * mat4_mul keep their elements where they are stored: a vector of kLanes
 * lanes holds kLanes / 4 consecutive vectors (or columns), and each lane
 * does its own component's running sum, as the single call's lanes do.
 * mat4_transform_point reads Vec3s, so there lane j is point j of a block
 * of kLanes points, as in the kernels of kernels_3d.h. Each block
 * is read entirely before it is written, so that out may be an operand's
 * array. quat_rotate_vec3_array, one quaternion and many vectors, is built
 * as mat4_transform_point is. Hence no include guard.
 */

/* Four columns of m (or of a) times the four components of the vectors (or
 * columns) held in v, in the single call's order. */
inline Lanes Mat4TimesColumns(const Lanes column[4], Lanes v) {
  const Lanes zero = Splat(0.0f);
  return LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(column[0], Spread<0>(v))),
                                          LINALG_MUL(column[1], Spread<1>(v))),
                               LINALG_MUL(column[2], Spread<2>(v))),
                    LINALG_MUL(column[3], Spread<3>(v)));
}

void Mat4MulVec4Array(const Mat4 *m, const Vec4 *v, Vec4 *out, size_t n) {
  constexpr size_t kVectors = kLanes / 4;
  const Lanes column[4] = {Repeat4(m->m), Repeat4(m->m + 4), Repeat4(m->m + 8), Repeat4(m->m + 12)};
  size_t i = 0;
  for (; i + kVectors <= n; i += kVectors) {
    Store(&out[i].x, Mat4TimesColumns(column, Load(&v[i].x)));
  }
  for (; i < n; ++i) out[i] = mat4_mul_vec4(m, &v[i]);
}

void Mat4MulArray(const Mat4 *a, const Mat4 *b, Mat4 *out, size_t n) {
  constexpr size_t kColumns = kLanes / 4;
  for (size_t i = 0; i < n; ++i) {
    const Lanes column[4] = {Repeat4(a[i].m), Repeat4(a[i].m + 4), Repeat4(a[i].m + 8),
                             Repeat4(a[i].m + 12)};
    Lanes r[4 / kColumns];
    for (size_t c = 0; c < 4 / kColumns; ++c) {
      r[c] = Mat4TimesColumns(column, Load(b[i].m + 4 * kColumns * c));
    }
    for (size_t c = 0; c < 4 / kColumns; ++c) Store(out[i].m + 4 * kColumns * c, r[c]);
  }
}

/* Rows 0-2 of m times (p, 1), lane by lane; the fourth product, by 1, is
 * column 3 itself. */
void Mat4TransformPointArray(const Mat4 *m, const Vec3 *p, Vec3 *out, size_t n) {
  Lanes e[16];
  for (int k = 0; k < 16; ++k) e[k] = Splat(m->m[k]);
  const Lanes zero = Splat(0.0f);
  size_t i = 0;
  if (n >= kLanes) {
    Lanes c[3];
    LoadVec3(p, c);
    for (;; i += kLanes) {
      Lanes r[3];
      for (int row = 0; row < 3; ++row) {
        r[row] = LINALG_ADD(LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(e[row], c[0])),
                                                  LINALG_MUL(e[4 + row], c[1])),
                                       LINALG_MUL(e[8 + row], c[2])),
                            e[12 + row]);
      }
      const bool more = i + 2 * kLanes <= n;
      if (more) LoadVec3(p + i + kLanes, c);
      StoreVec3(out + i, r);
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = mat4_transform_point(m, &p[i]);
}

/* quat_rotate_vec3 by one q of a block of kLanes vectors, lane j vector j:
 * t = (p × v)·2, c = p × t, (v + w·t) + c, each cross product component
 * the single call's difference of the same two products. */
void QuatRotateVec3Array(const Quat *q, const Vec3 *v, Vec3 *out, size_t n) {
  const Lanes px = Splat(q->x), py = Splat(q->y), pz = Splat(q->z), w = Splat(q->w);
  const Lanes two = Splat(2.0f);
  size_t i = 0;
  if (n >= kLanes) {
    Lanes c[3];
    LoadVec3(v, c);
    for (;; i += kLanes) {
      const Lanes tx = LINALG_MUL(LINALG_SUB(LINALG_MUL(py, c[2]), LINALG_MUL(pz, c[1])), two);
      const Lanes ty = LINALG_MUL(LINALG_SUB(LINALG_MUL(pz, c[0]), LINALG_MUL(px, c[2])), two);
      const Lanes tz = LINALG_MUL(LINALG_SUB(LINALG_MUL(px, c[1]), LINALG_MUL(py, c[0])), two);
      const Lanes r[3] = {LINALG_ADD(LINALG_ADD(c[0], LINALG_MUL(w, tx)),
                                     LINALG_SUB(LINALG_MUL(py, tz), LINALG_MUL(pz, ty))),
                          LINALG_ADD(LINALG_ADD(c[1], LINALG_MUL(w, ty)),
                                     LINALG_SUB(LINALG_MUL(pz, tx), LINALG_MUL(px, tz))),
                          LINALG_ADD(LINALG_ADD(c[2], LINALG_MUL(w, tz)),
                                     LINALG_SUB(LINALG_MUL(px, ty), LINALG_MUL(py, tx)))};
      const bool more = i + 2 * kLanes <= n;
      if (more) LoadVec3(v + i + kLanes, c);
      StoreVec3(out + i, r);
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = quat_rotate_vec3(q, &v[i]);
}
