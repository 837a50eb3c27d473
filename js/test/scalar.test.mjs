// The scalar build (node --test runs each file in a process of its own, and the
// package instantiates one build per process): every function against the
// native library's bits, and the example simulation's hash.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import * as lib from '../src/index.js';
import { simulate } from '../../examples/web/simulation.js';
import { checkBuild } from './bits.mjs';

test('every function gives the native bits (scalar build)', async () => {
  await checkBuild(false);
});

test('the example simulation prints the native hash (scalar build)', async () => {
  await lib.init({ simd: false });
  const native = readFileSync(new URL('../../examples/simulation.hash', import.meta.url), 'utf8').trim();
  assert.equal(simulate(lib), native);
});
