/*
 * The kernels of the three- and two-dimensional batched forms, written
 * once over the lanes of lanes.h. Each path unit (path_*.cpp) includes this
 * text once, inside a namespace that brings its instruction set's lanes
 * into scope (and the AVX2 and AVX-512 units in regions compiled for their
 * instruction sets); hence no include guard.
 *
 * Each kernel runs whole blocks of kLanes elements, lane j computing element
 * j of the block with exactly the steps of the single call, and leaves the
 * remaining n % kLanes elements to the single call itself. Most load the
 * next block's operands before storing this block's results: the loads and
 * rearrangements of one block then overlap the arithmetic of the one before,
 * and since a block is read before anything after it
 * is written, in place still works.
 */

void Mat3MulVec3Array(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  const float *e = m->m;
  Lanes column[9];
  for (int k = 0; k < 9; ++k) column[k] = Splat(e[k]);
  const Lanes zero = Splat(0.0f);
  size_t i = 0;
  if (n >= kLanes) {
    Lanes c[3];
    LoadVec3(v, c);
    for (;; i += kLanes) {
      Lanes r[3];
      for (int row = 0; row < 3; ++row) {
        r[row] = LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(column[row], c[0])),
                                       LINALG_MUL(column[3 + row], c[1])),
                            LINALG_MUL(column[6 + row], c[2]));
      }
      const bool more = i + 2 * kLanes <= n;
      if (more) LoadVec3(v + i + kLanes, c);
      StoreVec3(out + i, r);
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = mat3_mul_vec3(m, &v[i]);
}

/* Only a's next block is loaded before this block's results are stored:
 * both operands' would be 27 vectors live at once, and what the compiler
 * then spills costs more than the overlap gains. */
void Mat3MulArray(const Mat3 *a, const Mat3 *b, Mat3 *out, size_t n) {
  const Lanes zero = Splat(0.0f);
  size_t i = 0;
  if (n >= kLanes) {
    Lanes x[9];
    LoadMat3(a, x);
    for (;; i += kLanes) {
      Lanes y[9], r[9];
      LoadMat3(b + i, y);
      for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
          r[3 * col + row] = LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(x[row], y[3 * col])),
                                                   LINALG_MUL(x[3 + row], y[3 * col + 1])),
                                        LINALG_MUL(x[6 + row], y[3 * col + 2]));
        }
      }
      const bool more = i + 2 * kLanes <= n;
      if (more) LoadMat3(a + i + kLanes, x);
      StoreMat3(out + i, r);
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = mat3_mul(&a[i], &b[i]);
}

void Mat3DetArray(const Mat3 *m, float *out, size_t n) {
  size_t i = 0;
  if (n >= kLanes) {
    Lanes e[9];
    LoadMat3(m, e);
    for (;; i += kLanes) {
      const Lanes minor0 = LINALG_SUB(LINALG_MUL(e[4], e[8]), LINALG_MUL(e[7], e[5]));
      const Lanes minor1 = LINALG_SUB(LINALG_MUL(e[1], e[8]), LINALG_MUL(e[7], e[2]));
      const Lanes minor2 = LINALG_SUB(LINALG_MUL(e[1], e[5]), LINALG_MUL(e[4], e[2]));
      const Lanes t0 = LINALG_MUL(e[0], minor0);
      const Lanes t1 = LINALG_MUL(e[3], minor1);
      const Lanes t2 = LINALG_MUL(e[6], minor2);
      const bool more = i + 2 * kLanes <= n;
      if (more) LoadMat3(m + i + kLanes, e);
      Store(out + i, LINALG_ADD(LINALG_SUB(t0, t1), t2));
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = mat3_det(&m[i]);
}

void Vec3CrossArray(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  size_t i = 0;
  if (n >= kLanes) {
    Lanes p[3], q[3];
    LoadVec3(a, p);
    LoadVec3(b, q);
    for (;; i += kLanes) {
      Lanes r[3];
      r[0] = LINALG_SUB(LINALG_MUL(p[1], q[2]), LINALG_MUL(p[2], q[1]));
      r[1] = LINALG_SUB(LINALG_MUL(p[2], q[0]), LINALG_MUL(p[0], q[2]));
      r[2] = LINALG_SUB(LINALG_MUL(p[0], q[1]), LINALG_MUL(p[1], q[0]));
      const bool more = i + 2 * kLanes <= n;
      if (more) {
        LoadVec3(a + i + kLanes, p);
        LoadVec3(b + i + kLanes, q);
      }
      StoreVec3(out + i, r);
      if (!more) break;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = vec3_cross(&a[i], &b[i]);
}

void Vec3DotArray(const Vec3 *a, const Vec3 *b, float *out, size_t n) {
  const Lanes zero = Splat(0.0f);
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Lanes p[3];
    Products(a + i, b + i, p);
    Store(out + i, LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, p[0]), p[1]), p[2]));
  }
  for (; i < n; ++i) out[i] = vec3_dot(&a[i], &b[i]);
}

void PlaneSignedDistanceArray(const Plane *plane, const Vec3 *p, float *out, size_t n) {
  /* plane_signed_distance's steps in every lane: vec3_dot(n, p), then + d. */
  const Lanes nx = Splat(plane->n.x), ny = Splat(plane->n.y), nz = Splat(plane->n.z);
  const Lanes d = Splat(plane->d), zero = Splat(0.0f);
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Lanes c[3];
    LoadVec3(p + i, c);
    const Lanes dot =
        LINALG_ADD(LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(nx, c[0])), LINALG_MUL(ny, c[1])),
                   LINALG_MUL(nz, c[2]));
    Store(out + i, LINALG_ADD(dot, d));
  }
  for (; i < n; ++i) out[i] = plane_signed_distance(plane, &p[i]);
}

/* Bit j of bits (j < kLanes) as the bool p[j], eight at a time, each eight
 * in one store: the low seven bits spread to the low bit of seven bytes by
 * one product (the shifted copies of a seven-bit value do not overlap, so
 * nothing carries), the eighth put in place. The bytes are in order where
 * the lowest address holds the lowest byte, as on every target with lanes
 * here. (Four and eight lanes: one store of kLanes bytes.) */
inline void StoreBools(bool *p, unsigned bits) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the bytes in storage order");
  for (size_t k = 0; k < kLanes; k += 8) {
    const unsigned eight = bits >> k;
    const uint64_t spread =
        (((uint64_t)(eight & 0x7fu) * 0x0002040810204081u) & 0x0101010101010101u) |
        (uint64_t)((eight >> 7) & 1u) << 56;
    memcpy(p + k, &spread, kLanes - k < 8 ? kLanes - k : 8);
  }
}

/* Whether the ray meets each box of one block, by ray_aabb's tests in
 * every lane (see RayAabbArray). zero_axis[k]: whether dir_k is ±0, the
 * same in every lane. kChecked: whether to test the zero axes and the
 * quotients for NaN at all; without, the ray is finite with no zero axis,
 * and a quotient is never NaN where lo <= hi (lo − origin and hi − origin
 * then are not). */
template <bool kChecked>
inline Mask RayAabbBlock(const Aabb *boxes, const Lanes o[3], const Lanes d[3],
                         const bool zero_axis[3]) {
  /* The boxes' mins and maxes alternate as Vec3s: 2·kLanes of them. */
  static_assert(sizeof(Aabb) == 2 * sizeof(Vec3), "an Aabb is two Vec3s");
  const Vec3 *corners = reinterpret_cast<const Vec3 *>(boxes);
  Lanes first[3], second[3];
  LoadVec3(corners, first);
  LoadVec3(corners + kLanes, second);
  const Lanes zero = Splat(0.0f);
  Lanes near = zero, far = Splat(__builtin_inff());
  Mask hit = AtLeast(zero, zero); /* true in every lane */
  for (int k = 0; k < 3; ++k) {
    const Lanes lo = Evens(first[k], second[k]), hi = Odds(first[k], second[k]);
    hit = And(hit, AtLeast(hi, lo)); /* false for an empty slab or a NaN */
    if (kChecked && zero_axis[k]) {
      hit = And(hit, And(AtLeast(o[k], lo), AtLeast(hi, o[k])));
      continue;
    }
    const Lanes t1 = LINALG_DIV(LINALG_SUB(lo, o[k]), d[k]);
    const Lanes t2 = LINALG_DIV(LINALG_SUB(hi, o[k]), d[k]);
    if (kChecked) hit = And(hit, And(AtLeast(t1, t1), AtLeast(t2, t2))); /* neither NaN */
    near = Max(Min(t1, t2), near);
    far = Min(Max(t1, t2), far);
  }
  return And(hit, AtLeast(far, near));
}

void RayAabbArray(const Ray *r, const Aabb *boxes, bool *hits, size_t n) {
  /* ray_aabb's tests in every lane, its answer alone kept: that depends on
   * the times' values, not on which of two equal ones is kept or on a
   * zero's sign, so the selections are Min and Max. The ray is the same in
   * every lane, so what depends on it alone is decided once: a NaN in it
   * (no hit anywhere: left to the single calls), a zero axis of dir, and
   * whether the blocks need the checks at all (the common ray, finite
   * with no zero axis, does not). */
  const float origin[3] = {r->origin.x, r->origin.y, r->origin.z};
  const float dir[3] = {r->dir.x, r->dir.y, r->dir.z};
  bool ordinary_ray = true, common_ray = true, zero_axis[3];
  Lanes o[3], d[3];
  for (int k = 0; k < 3; ++k) {
    ordinary_ray = ordinary_ray && !__builtin_isnan(origin[k]) && !__builtin_isnan(dir[k]);
    zero_axis[k] = dir[k] == 0;
    common_ray =
        common_ray && __builtin_isfinite(origin[k]) && __builtin_isfinite(dir[k]) && !zero_axis[k];
    o[k] = Splat(origin[k]);
    d[k] = Splat(dir[k]);
  }
  size_t i = 0;
  if (common_ray) {
    for (; i + kLanes <= n; i += kLanes)
      StoreBools(hits + i, Bits(RayAabbBlock<false>(boxes + i, o, d, zero_axis)));
  } else if (ordinary_ray) {
    for (; i + kLanes <= n; i += kLanes)
      StoreBools(hits + i, Bits(RayAabbBlock<true>(boxes + i, o, d, zero_axis)));
  }
  for (; i < n; ++i) {
    float t_near, t_far;
    hits[i] = ray_aabb(r, &boxes[i], &t_near, &t_far);
  }
}

/* The first half of normalising a block: u and the length, lane by lane, as
 * in the single call. Returns whether every lane is of the common case:
 * each component finite and below 2^127, and the largest normal, so that
 * 2^k is a normal float and u one product per component. A block with any
 * other lane (NaN, infinity, zero vector, subnormal or huge largest
 * component) is left to the single call, element by element. */
inline bool NormalizeLengths(const Vec3 *v, Lanes u[3], Lanes *length) {
  Lanes c[3];
  LoadVec3(v, c);
  const Lanes magnitude[3] = {Abs(c[0]), Abs(c[1]), Abs(c[2])};
  Lanes largest;
  const Mask common = Ordinary(magnitude, &largest);
  const Lanes scale = UnitScale(largest);
  for (int k = 0; k < 3; ++k) u[k] = LINALG_MUL(c[k], scale);
  *length = Sqrt(LINALG_ADD(
      LINALG_ADD(LINALG_ADD(Splat(0.0f), LINALG_MUL(u[0], u[0])), LINALG_MUL(u[1], u[1])),
      LINALG_MUL(u[2], u[2])));
  return All(common);
}

/* A block with a lane off the common case, element by element: out of
 * line, so that the loop below keeps its blocks in registers around it. */
__attribute__((__noinline__)) void NormalizeEach(const Vec3 *v, Vec3 *out, size_t n) {
  for (size_t j = 0; j < n; ++j) out[j] = vec3_normalize(&v[j]);
}

/* The length of the next block is computed before this block is divided by
 * its own, so that the square root of one block overlaps the quotients of
 * the one before. */
void Vec3NormalizeArray(const Vec3 *v, Vec3 *out, size_t n) {
  size_t i = 0;
  if (n >= kLanes) {
    Lanes u[3], length;
    bool common = NormalizeLengths(v, u, &length);
    for (;; i += kLanes) {
      const bool more = i + 2 * kLanes <= n;
      Lanes next_u[3], next_length = length;
      const bool next_common = more && NormalizeLengths(v + i + kLanes, next_u, &next_length);
      if (common) {
        Lanes r[3];
        for (int k = 0; k < 3; ++k) r[k] = LINALG_DIV(u[k], length);
        StoreVec3(out + i, r);
      } else {
        NormalizeEach(v + i, out + i, kLanes);
      }
      if (!more) break;
      for (int k = 0; k < 3; ++k) u[k] = next_u[k];
      length = next_length;
      common = next_common;
    }
    i += kLanes;
  }
  for (; i < n; ++i) out[i] = vec3_normalize(&v[i]);
}

/* The integrator's forms treat the 3n floats of n vectors as one array:
 * component k of every element is computed alone, in the single call's
 * steps, so a block of kLanes vectors is three vectors of lanes, whatever
 * components each holds. A block is loaded before it is stored, so in place
 * works. */
void Vec3AddScaledArray(const Vec3 *a, const Vec3 *b, float s, Vec3 *out, size_t n) {
  const Lanes scale = Splat(s);
  const float *fa = &a->x, *fb = &b->x;
  float *fo = &out->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (size_t k = 3 * i, end = k + 3 * kLanes; k != end; k += kLanes) {
      Store(fo + k, LINALG_ADD(Load(fa + k), LINALG_MUL(Load(fb + k), scale)));
    }
  }
  for (; i < n; ++i) {
    const Vec3 step = vec3_scale(&b[i], s);
    out[i] = vec3_add(&a[i], &step);
  }
}

void Vec3AddArray(const Vec3 *a, const Vec3 *b, Vec3 *out, size_t n) {
  const float *fa = &a->x, *fb = &b->x;
  float *fo = &out->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (size_t k = 3 * i, end = k + 3 * kLanes; k != end; k += kLanes) {
      Store(fo + k, LINALG_ADD(Load(fa + k), Load(fb + k)));
    }
  }
  for (; i < n; ++i) out[i] = vec3_add(&a[i], &b[i]);
}

void Vec3ScaleArray(const Vec3 *v, float s, Vec3 *out, size_t n) {
  const Lanes scale = Splat(s);
  const float *fv = &v->x;
  float *fo = &out->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (size_t k = 3 * i, end = k + 3 * kLanes; k != end; k += kLanes) {
      Store(fo + k, LINALG_MUL(Load(fv + k), scale));
    }
  }
  for (; i < n; ++i) out[i] = vec3_scale(&v[i], s);
}

void Mat3MulVec3Each(const Mat3 *m, const Vec3 *v, Vec3 *out, size_t n) {
  const Lanes zero = Splat(0.0f);
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Lanes e[9], c[3], r[3];
    LoadMat3(m + i, e);
    LoadVec3(v + i, c);
    for (int row = 0; row < 3; ++row) {
      r[row] = LINALG_ADD(
          LINALG_ADD(LINALG_ADD(zero, LINALG_MUL(e[row], c[0])), LINALG_MUL(e[3 + row], c[1])),
          LINALG_MUL(e[6 + row], c[2]));
    }
    StoreVec3(out + i, r);
  }
  for (; i < n; ++i) out[i] = mat3_mul_vec3(&m[i], &v[i]);
}

/* As Vec3AddScaledArray, over the 2n floats of n vectors. */
void Vec2AddScaledArray(const Vec2 *a, const Vec2 *b, float s, Vec2 *out, size_t n) {
  const Lanes scale = Splat(s);
  const float *fa = &a->x, *fb = &b->x;
  float *fo = &out->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (size_t k = 2 * i, end = k + 2 * kLanes; k != end; k += kLanes) {
      Store(fo + k, LINALG_ADD(Load(fa + k), LINALG_MUL(Load(fb + k), scale)));
    }
  }
  for (; i < n; ++i) {
    const Vec2 step = vec2_scale(&b[i], s);
    out[i] = vec2_add(&a[i], &step);
  }
}

/* The 2n floats of n vectors as loaded: the products of a block's x and y
 * lane by lane, then each pair of neighbouring products summed, x's product
 * first, as vec2_dot sums them. */
void Vec2DotArray(const Vec2 *a, const Vec2 *b, float *out, size_t n) {
  const float *fa = &a->x, *fb = &b->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const Lanes low = LINALG_MUL(Load(fa + 2 * i), Load(fb + 2 * i));
    const Lanes high = LINALG_MUL(Load(fa + 2 * i + kLanes), Load(fb + 2 * i + kLanes));
    Store(out + i, SumPairs(low, high));
  }
  for (; i < n; ++i) out[i] = vec2_dot(&a[i], &b[i]);
}

/* As loaded too: lane 2j is x and lane 2j + 1 is y of the same vector, so
 * with the columns of m repeated across the lanes (m[0], m[1], m[0], ...
 * and m[2], m[3], ...) and each vector's x and y repeated over its two
 * lanes, one product and one sum give both components in place. */
void Mat2MulVec2Array(const Mat2 *m, const Vec2 *v, Vec2 *out, size_t n) {
  float columns[2][kLanes];
  for (size_t j = 0; j < kLanes; ++j) {
    columns[0][j] = m->m[j % 2];
    columns[1][j] = m->m[2 + j % 2];
  }
  const Lanes column0 = Load(columns[0]), column1 = Load(columns[1]);
  const float *fv = &v->x;
  float *fo = &out->x;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    for (size_t k = 2 * i, end = k + 2 * kLanes; k != end; k += kLanes) {
      const Lanes xy = Load(fv + k);
      Store(fo + k, LINALG_ADD(LINALG_MUL(column0, DupEven(xy)), LINALG_MUL(column1, DupOdd(xy))));
    }
  }
  for (; i < n; ++i) out[i] = mat2_mul_vec2(m, &v[i]);
}
