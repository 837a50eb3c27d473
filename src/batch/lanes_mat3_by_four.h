/*
 * LoadMat3 and StoreMat3 (lanes.h) for a set of four float lanes, from its
 * Load, Store and Transpose4: lanes.h includes this text in the SSE2 and in
 * the NEON namespace (hence no include guard). Four consecutive matrices:
 * the first eight elements of each as two rows of four, the rows of the
 * four matrices transposed into lanes; the ninth element gathered.
 */

static inline __attribute__((__always_inline__)) void LoadMat3(const Mat3 *p, Lanes e[9]) {
  const float *f = p->m;
  Lanes low[4], high[4];
  for (int j = 0; j < 4; ++j) {
    low[j] = Load(f + 9 * j);
    high[j] = Load(f + 9 * j + 4);
  }
  Transpose4(low);
  Transpose4(high);
  for (int k = 0; k < 4; ++k) {
    e[k] = low[k];
    e[4 + k] = high[k];
  }
  const float last[4] = {f[8], f[17], f[26], f[35]};
  e[8] = Load(last);
}

static inline __attribute__((__always_inline__)) void StoreMat3(Mat3 *p, const Lanes e[9]) {
  Lanes low[4] = {e[0], e[1], e[2], e[3]}, high[4] = {e[4], e[5], e[6], e[7]};
  Transpose4(low);
  Transpose4(high);
  float last[4];
  Store(last, e[8]);
  float *f = p->m;
  for (int j = 0; j < 4; ++j) {
    Store(f + 9 * j, low[j]);
    Store(f + 9 * j + 4, high[j]);
    f[9 * j + 8] = last[j];
  }
}
