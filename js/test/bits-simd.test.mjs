// Every function through the simd build against the native library's bits.
import { test } from 'node:test';
import { checkBuild } from './bits.mjs';

test('every function gives the native bits (simd build)', async () => {
  await checkBuild(true);
});
