// Every function of the package against the native library, bit for bit:
// the native program (native.mjs) calls each C function on drawn operands
// of every kind and writes the operands and results; here each call is
// made again through the package, on both builds (SIMD128 and scalar, each
// in a module of its own), and every result must have the native bits (a
// NaN only NaN: its sign and payload are not promised).
import assert from 'node:assert/strict';
import * as lib from '../src/index.js';
import { nativeCases, testedFunctions } from './native.mjs';

const records = nativeCases();
const functions = new Map(testedFunctions().map((f) => [f.c, f]));

const bitsOf = (x) => {
  const f = new Float32Array(1);
  f[0] = x;
  return new Uint32Array(f.buffer)[0];
};
const floatOf = (bits) => new Float32Array(new Uint32Array([bits]).buffer)[0];
const isNaNBits = (bits) => (bits & 0x7f800000) === 0x7f800000 && (bits & 0x7fffff) !== 0;

// The package's call for one record: the operands in C order from the
// record's inputs, the outputs first as the package takes them; returns the
// results in the record's order (the return value, then each output).
function callThroughPackage(lib, f, record) {
  const namespace = lib[f.namespace];
  let at = 0;
  const take = (count) => record.inputs.slice(at, (at += count));
  const outs = [];
  const ins = [];
  const batch = 19;
  for (const p of f.params) {
    const count = p.array ? batch * p.floats : p.floats;
    if (p.kind === 'in') ins.push(Float32Array.from(take(count).map(floatOf)));
    else if (p.kind === 'out') outs.push(new Float32Array(count));
    else if (p.kind === 'outBytes') outs.push(new Uint8Array(batch));
    else if (p.kind === 'f32') ins.push(floatOf(take(1)[0]));
    else if (p.kind === 'i32') ins.push(take(1)[0] | 0);
    else if (p.kind === 'bool') ins.push(take(1)[0] !== 0);
  }
  const results = [];
  if (f.batched) {
    const ret = f.ret.kind === 'struct' ? new Float32Array(f.ret.floats) : null;
    namespace[f.name](...(ret ? [ret] : []), ...outs, ...ins);
    if (ret) results.push(...Array.from(ret, bitsOf));
  } else {
    const outFloats = outs.reduce((sum, o) => sum + o.length, 0);
    const out = new Float32Array(f.ret.kind === 'struct' ? f.ret.floats : outFloats);
    const r = namespace[f.name](...(out.length ? [out] : []), ...ins);
    if (f.ret.kind === 'struct') results.push(...Array.from(out, bitsOf));
    else if (f.ret.kind === 'f32') results.push(bitsOf(r));
    else if (f.ret.kind === 'bool') results.push(r ? 1 : 0);
    else if (f.ret.kind === 'i32') results.push(r >>> 0);
    if (f.ret.kind !== 'struct') {
      results.push(...Array.from(out, bitsOf));
      return results;
    }
  }
  for (const o of outs) results.push(...(o instanceof Uint8Array ? Array.from(o) : Array.from(o, bitsOf)));
  return results;
}

// The whole table on one build; node --test runs each test file in a
// process of its own, so each build's file instantiates only its own.
export async function checkBuild(simd) {
  const { simd: chosen } = await lib.init({ simd });
  assert.equal(chosen, simd);
  const failures = [];
  const covered = new Set();
  for (const record of records) {
    const f = functions.get(record.c);
    covered.add(record.c);
    const got = callThroughPackage(lib, f, record);
    const same =
      got.length === record.outputs.length &&
      got.every((bits, k) => bits === record.outputs[k] ||
        (isNaNBits(bits >>> 0) && isNaNBits(record.outputs[k] >>> 0)));
    if (!same && failures.length < 10) failures.push(`${record.c}: ${got} native ${record.outputs}`);
  }
  assert.deepEqual(failures, []);
  assert.equal(covered.size, functions.size);
  return records.length;
}
