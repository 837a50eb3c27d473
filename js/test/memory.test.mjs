// Arrays in the module's memory: passed as they lie, and still right after
// the memory has grown (which detaches every view of it: the package makes
// its own again, and memory.view gives the caller's back).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { init, memory, vec3 } from '../src/index.js';

test('module arrays across the memory growing', async () => {
  await init();
  const a = memory.floats(6);
  a.set([1, 0, 0, 0, 1, 0]);
  const big = memory.floats(8 << 20); // 32 MiB, beyond the 16 MiB the module starts with
  assert.equal(a.length, 0, 'the old view is detached');
  const again = memory.view(a);
  assert.deepEqual(Array.from(again), [1, 0, 0, 0, 1, 0]);
  assert.deepEqual(Array.from(vec3.cross(vec3.create(), again.subarray(0, 3), again.subarray(3))), [0, 0, 1]);
  const out = memory.floats(3);
  vec3.crossArray(out, again.subarray(0, 3), again.subarray(3, 6));
  assert.deepEqual(Array.from(out), [0, 0, 1]);
  memory.free(big);
  memory.free(out);
  memory.free(a); // by the detached view, as well as by the new one

});

test('too short an array is refused, not read past', async () => {
  await init();
  assert.throws(() => vec3.cross(vec3.create(), [1, 0], [0, 1, 0]), RangeError);
  assert.throws(() => vec3.crossArray(new Float32Array(4), new Float32Array(3), new Float32Array(3)), RangeError);
  assert.throws(() => vec3.crossArray(new Float32Array(6), new Float32Array(3), new Float32Array(6)), RangeError);
});
