// npm run build: the bindings from the headers, then the library's own
// sources compiled twice for WebAssembly, with Emscripten as a standalone
// module (no JavaScript of Emscripten's: src/runtime.js instantiates it):
// dist/linalg.wasm for every engine and dist/linalg-simd.wasm with SIMD128.
// Emscripten is Debian's (installed here when missing, with apt-get, as the
// platform builds install their tools).
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, writeFileSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { generate } from './bindings.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const js = join(here, '..');

function run(command, args) {
  execFileSync(command, args, { stdio: ['ignore', 'inherit', 'inherit'] });
}

function haveEmcc() {
  try {
    execFileSync('emcc', ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

if (!haveEmcc()) {
  if (process.getuid && process.getuid() === 0) {
    run('apt-get', ['update', '-q']);
    run('apt-get', ['install', '-y', '-q', 'emscripten']);
  } else {
    throw new Error('npm run build needs Emscripten (Debian: apt-get install emscripten)');
  }
}

const { js: bindings, ts, functions } = generate();
writeFileSync(join(js, 'src', 'bindings.js'), bindings);
writeFileSync(join(js, 'src', 'bindings.d.ts'), ts);

const sources = [];
for (const dir of ['src', 'src/angles', 'src/batch']) {
  for (const f of readdirSync(join(root, dir))) if (f.endsWith('.cpp')) sources.push(join(root, dir, f));
}
const exported = ['_malloc', '_free', ...functions.map((f) => `_${f.c}`)];
const dist = join(js, 'dist');
mkdirSync(dist, { recursive: true });
const exportsFile = join(dist, 'exports.json');
writeFileSync(exportsFile, JSON.stringify(exported));

for (const [name, flags] of [['linalg.wasm', []], ['linalg-simd.wasm', ['-msimd128']]]) {
  const objects = join(dist, `objects-${name}`);
  rmSync(objects, { recursive: true, force: true });
  mkdirSync(objects);
  const outputs = sources.map((s, i) => {
    const o = join(objects, `${i}.o`);
    run('emcc', ['-O3', ...flags, `-I${join(root, 'include')}`, '-c', s, '-o', o]);
    return o;
  });
  // The link optimizes the module (binaryen) but writes no JavaScript.
  run('emcc', ['-O2', ...flags, ...outputs, '-o', join(dist, name), '--no-entry',
    '-sSTANDALONE_WASM=1', `-sEXPORTED_FUNCTIONS=@${exportsFile}`, '-sINITIAL_MEMORY=16MB',
    '-sALLOW_MEMORY_GROWTH=1', '-sFILESYSTEM=0']);
  rmSync(objects, { recursive: true, force: true });
}
rmSync(exportsFile);
console.log(`build: ${functions.length} functions, dist/linalg.wasm and dist/linalg-simd.wasm`);
