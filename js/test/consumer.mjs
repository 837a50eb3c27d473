// npm run test:consumer: what a project that installs the package sees.
// `npm pack`, then a fresh project in build/consumer installs the tarball,
// imports it from node and runs a few calls, and type-checks a TypeScript
// sample against the package's declarations (tsc --noEmit, strict); and a
// page of the project imports it in headless Chromium.
import { execFile, execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const pkg = join(here, '..');
const work = join(pkg, 'build', 'consumer');
rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });
const run = (cmd, args, cwd) => execFileSync(cmd, args, { cwd, encoding: 'utf8' });

const tarball = run('npm', ['pack', '--pack-destination', work], pkg).trim().split('\n').pop();
console.log(`consumer: packed ${tarball}`);
writeFileSync(join(work, 'package.json'), JSON.stringify({ name: 'consumer', private: true, type: 'module' }));
run('npm', ['install', '--no-audit', '--no-fund', `./${tarball}`], work);
writeFileSync(join(work, 'main.mjs'), `
import { init, vec3, mat4, angles } from 'linalg-wasm';
const { simd } = await init();
const out = vec3.cross(vec3.create(), [1, 0, 0], [0, 1, 0]);
const m = mat4.perspective(mat4.create(), 1, 1.5, 0.5, 100);
const sc = new Float32Array(2);
angles.sincos(sc, 1);
console.log(simd ? 'simd' : 'scalar', Array.from(out).join(' '), m[0], sc[0]);
`);
const printed = run('node', ['main.mjs'], work).trim();
console.log(`consumer: node printed "${printed}"`);
if (!/^(simd|scalar) 0 0 1 1\.2203252\d* 0\.84147095\d*$/.test(printed)) {
  throw new Error('consumer: unexpected output');
}

// The README's JavaScript taste, as a reader would paste it into the same
// project: it must run, and print sin 0.5's float.
const readme = readFileSync(join(pkg, '..', 'README.md'), 'utf8');
const taste = /\n```js\n([\s\S]*?)\n```\n/.exec(readme);
if (!taste) throw new Error("consumer: the README has no js block");
writeFileSync(join(work, 'taste.mjs'), taste[1]);
const tasted = run('node', ['taste.mjs'], work).trim();
console.log(`consumer: the README's taste printed "${tasted}"`);
if (tasted !== '0.4794255495071411') throw new Error("consumer: the README's taste printed something else");
writeFileSync(join(work, 'sample.ts'), `
import { init, vec3, mat4, quat, ray, angles, memory } from 'linalg-wasm';
async function main(): Promise<void> {
  await init();
  const a: Float32Array = vec3.fromValues(1, 2, 3);
  const d: number = vec3.dot(a, [4, 5, 6]);
  const q = quat.fromAxisAngle(quat.create(), a, 0.5);
  const m = mat4.fromQuat(mat4.create(), q);
  const points = memory.floats(3 * 1000);
  const moved = new Float32Array(points.length);
  mat4.transformPointArray(moved, m, points);
  const hits = new Uint8Array(2);
  ray.aabbArray(hits, [0, 0, 0, 0, 0, 1], new Float32Array(12));
  const hit: boolean = ray.aabb(new Float32Array(2), [0, 0, 0, 0, 0, 1], [1, 1, 1, 2, 2, 2]);
  const s: number = angles.atan2(d, 1);
  memory.free(points);
  console.log(hit, s);
}
void main();
`);
writeFileSync(join(work, 'tsconfig.json'), JSON.stringify({
  compilerOptions: { strict: true, noEmit: true, module: 'nodenext', moduleResolution: 'nodenext', target: 'es2022', lib: ['es2022', 'dom'] },
  files: ['sample.ts'],
}));
run(join(pkg, 'node_modules', '.bin', 'tsc'), ['-p', '.'], work);
console.log('consumer: tsc --noEmit passed');

// The same from a page of the project, in headless Chromium: the installed
// package imported by its path under node_modules (no bundler).
writeFileSync(join(work, 'index.html'), `<!doctype html><meta charset="utf-8"><p id="result">…</p>
<script type="module">
import { init, vec3, angles } from './node_modules/linalg-wasm/src/index.js';
const { simd } = await init();
const out = vec3.cross(vec3.create(), [1, 0, 0], [0, 1, 0]);
document.getElementById('result').textContent =
  (simd ? 'simd ' : 'scalar ') + Array.from(out).join(' ') + ' ' + angles.sin(1);
</script>`);
const server = await serve(work);
try {
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
  // Asynchronously: the server answers from this process's event loop.
  const { stdout: dom } = await promisify(execFile)(chromium, ['--headless', '--no-sandbox',
    '--disable-gpu', '--virtual-time-budget=20000', '--dump-dom', url]);
  const shown = /<p id="result">([^<]*)<\/p>/.exec(dom)?.[1];
  console.log(`consumer: the page showed "${shown}"`);
  if (!/^(simd|scalar) 0 0 1 0\.84147095\d*$/.test(shown ?? '')) throw new Error('consumer: the page failed');
} finally {
  server.close();
}
