// npm run bench: the package beside gl-matrix's loops and Math's functions,
// in one run: nanoseconds per element, the median of 7 timings, and the
// ratio (the package's time over the other's: below 1, the package is
// faster). The batched forms take packed arrays in the module's memory;
// gl-matrix takes its own values, one small Float32Array each, as its users
// hold them. Single calls show the fixed cost of a call into WebAssembly.
import { performance } from 'node:perf_hooks';
import { mat3 as gm3, mat4 as gm4, quat as gq, vec3 as gv3 } from 'gl-matrix';
import * as lib from '../src/index.js';

const n = 4096;
const { simd } = await lib.init();

function time(fn) {
  for (let k = 0; k < 20; ++k) fn(); // warm up the engine's tiers
  const runs = [];
  for (let r = 0; r < 7; ++r) {
    let reps = 0;
    const start = performance.now();
    do {
      fn();
      ++reps;
    } while (performance.now() - start < 30);
    runs.push(((performance.now() - start) * 1e6) / reps / n);
  }
  runs.sort((a, b) => a - b);
  return runs[3];
}

let seed = 1;
const random = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 2 ** 32) * 2 - 1;
const packed = (floats) => {
  const a = lib.memory.floats(n * floats);
  for (let k = 0; k < a.length; ++k) a[k] = random();
  return a;
};
const unpack = (a, floats) => Array.from({ length: n }, (_, i) => a.slice(i * floats, i * floats + floats));

const rows = [];
function row(name, ours, theirs, peer) {
  const a = time(ours), b = time(theirs);
  rows.push([name, a, b, peer, a / b]);
}

{ // one 3x3 matrix, many vectors
  const m = Float32Array.from({ length: 9 }, random), v = packed(3), out = lib.memory.floats(3 * n);
  const gv = unpack(v, 3), gout = unpack(out, 3);
  row('mat3.mulVec3Array', () => lib.mat3.mulVec3Array(out, m, v),
    () => { for (let i = 0; i < n; ++i) gv3.transformMat3(gout[i], gv[i], m); }, 'gl-matrix vec3.transformMat3');
}
{ // one 4x4 transform, many points
  const m = Float32Array.from({ length: 16 }, random), p = packed(3), out = lib.memory.floats(3 * n);
  const gp = unpack(p, 3), gout = unpack(out, 3);
  row('mat4.transformPointArray', () => lib.mat4.transformPointArray(out, m, p),
    () => { for (let i = 0; i < n; ++i) gv3.transformMat4(gout[i], gp[i], m); }, 'gl-matrix vec3.transformMat4');
}
{ // many 4x4 products
  const a = packed(16), b = packed(16), out = lib.memory.floats(16 * n);
  const ga = unpack(a, 16), gb = unpack(b, 16), gout = unpack(out, 16);
  row('mat4.mulArray', () => lib.mat4.mulArray(out, a, b),
    () => { for (let i = 0; i < n; ++i) gm4.multiply(gout[i], ga[i], gb[i]); }, 'gl-matrix mat4.multiply');
}
{ // one rotation, many vectors
  const q = lib.quat.normalize(lib.quat.create(), [0.1, 0.2, 0.3, 0.9]), v = packed(3);
  const out = lib.memory.floats(3 * n), gv = unpack(v, 3), gout = unpack(out, 3);
  row('quat.rotateVec3Array', () => lib.quat.rotateVec3Array(out, q, v),
    () => { for (let i = 0; i < n; ++i) gv3.transformQuat(gout[i], gv[i], q); }, 'gl-matrix vec3.transformQuat');
}
{ // the angle functions over arrays, [−π, π]
  const x = lib.memory.floats(n), y = lib.memory.floats(n), out = lib.memory.floats(n);
  for (let i = 0; i < n; ++i) { x[i] = Math.PI * random(); y[i] = random(); }
  const plain = new Float64Array(n);
  row('angles.sinArray', () => lib.angles.sinArray(out, x),
    () => { for (let i = 0; i < n; ++i) plain[i] = Math.sin(x[i]); }, 'Math.sin loop');
  row('angles.atan2Array', () => lib.angles.atan2Array(out, y, x),
    () => { for (let i = 0; i < n; ++i) plain[i] = Math.atan2(y[i], x[i]); }, 'Math.atan2 loop');
  row('angles.sin (single calls)', () => { for (let i = 0; i < n; ++i) plain[i] = lib.angles.sin(x[i]); },
    () => { for (let i = 0; i < n; ++i) plain[i] = Math.sin(x[i]); }, 'Math.sin loop');
}
{ // single calls: the fixed cost of a call into WebAssembly
  const a = unpack(packed(3), 3), b = unpack(packed(3), 3), out = unpack(lib.memory.floats(3 * n), 3);
  row('vec3.cross (single calls)', () => { for (let i = 0; i < n; ++i) lib.vec3.cross(out[i], a[i], b[i]); },
    () => { for (let i = 0; i < n; ++i) gv3.cross(out[i], a[i], b[i]); }, 'gl-matrix vec3.cross');
  const m = unpack(packed(9), 9), mo = unpack(lib.memory.floats(9 * n), 9);
  row('mat3.mul (single calls)', () => { for (let i = 0; i < n; ++i) lib.mat3.mul(mo[i], m[i], m[(i + 1) % n]); },
    () => { for (let i = 0; i < n; ++i) gm3.multiply(mo[i], m[i], m[(i + 1) % n]); }, 'gl-matrix mat3.multiply');
  const qs = unpack(packed(4), 4), qo = unpack(lib.memory.floats(4 * n), 4);
  row('quat.mul (single calls)', () => { for (let i = 0; i < n; ++i) lib.quat.mul(qo[i], qs[i], qs[(i + 1) % n]); },
    () => { for (let i = 0; i < n; ++i) gq.multiply(qo[i], qs[i], qs[(i + 1) % n]); }, 'gl-matrix quat.multiply');
}

console.log(`node ${process.version}, ${simd ? 'SIMD128' : 'scalar'} build, ${n} elements per run`);
console.log('| operation | linalg ns | other ns | other | ratio |');
console.log('|---|---|---|---|---|');
for (const [name, a, b, peer, ratio] of rows) {
  console.log(`| ${name} | ${a.toFixed(2)} | ${b.toFixed(2)} | ${peer} | ${ratio.toFixed(2)} |`);
}
