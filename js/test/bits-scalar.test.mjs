// Every function through the scalar build against the native library's bits.
import { test } from 'node:test';
import { checkBuild } from './bits.mjs';

test('every function gives the native bits (scalar build)', async () => {
  await checkBuild(false);
});
