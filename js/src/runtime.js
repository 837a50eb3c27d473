// The module's instance and its memory, shared by the bindings: which of the
// two builds runs (SIMD128 where the engine has it), the float and byte views
// of the memory (made again whenever the memory has grown), and a scratch
// area where a call's operands and results are placed.

export const rt = {
  exports: null, // the instance's exports: the C functions by their C names
  memory: null,
  f32: null, // Float32Array over the whole memory
  u8: null, // Uint8Array over the whole memory
  scratch: 0, // byte offset of the scratch area
  simd: false, // whether the SIMD128 build was chosen
};

export const kScratchBytes = 1 << 16;

// A module that uses one SIMD128 instruction (i8x16.splat of i32.const 0 in
// a function returning a v128): it validates only where the engine has
// WebAssembly SIMD.
const kSimdProbe = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // "\0asm", version 1
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, // types: () -> v128
  0x03, 0x02, 0x01, 0x00, // functions: one, of type 0
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b, // code
]);

export function hasSimd() {
  return WebAssembly.validate(kSimdProbe);
}

// The views of the memory: made again when the module reports that its
// memory has grown (which detaches the old ones), so that a call need not
// ask the memory for its buffer, which costs more than the call's copies.
function remakeViews() {
  rt.f32 = new Float32Array(rt.memory.buffer);
  rt.u8 = new Uint8Array(rt.memory.buffer);
}
export function views() {
  return rt.f32;
}

// The imports of the standalone module: the C library's stream functions,
// which nothing the package calls reaches (the printers are left out), and
// the notice of the memory's growth.
function imports() {
  const unused = () => 52; // ENOSYS
  return {
    env: { emscripten_notify_memory_growth: remakeViews },
    wasi_snapshot_preview1: {
      proc_exit() {}, fd_close: unused, fd_write: unused, fd_seek: unused,
    },
  };
}

async function bytesOf(url) {
  if (typeof process === 'object' && process.versions && process.versions.node) {
    const { readFile } = await import('node:fs/promises');
    const { fileURLToPath } = await import('node:url');
    return readFile(url.protocol === 'file:' ? fileURLToPath(url) : url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`linalg: cannot fetch ${url}: ${response.status}`);
  return response.arrayBuffer();
}

// Instantiates the module once; later calls return the same promise.
let started = null;
export function init(options = {}) {
  if (started === null) {
    started = (async () => {
      const simd = options.simd ?? hasSimd();
      const name = simd ? 'linalg-simd.wasm' : 'linalg.wasm';
      const url = options.url ?? new URL(`../dist/${name}`, import.meta.url);
      const { instance } = await WebAssembly.instantiate(await bytesOf(url), imports());
      rt.exports = instance.exports;
      rt.memory = instance.exports.memory;
      rt.simd = simd;
      rt.exports._initialize();
      remakeViews();
      rt.scratch = rt.exports.malloc(kScratchBytes);
      return { simd };
    })();
  }
  return started;
}

// An operand or output with fewer than `floats` values is refused, never
// read or written past its end.
export function need(array, floats, fn, name) {
  if (array == null || !(array.length >= floats)) {
    throw new RangeError(`${fn}: ${name} needs ${floats} values, has ${array == null ? 'none' : array.length}`);
  }
}

// A batched form's n: its first array's length over the floats of one
// element, which must divide it.
export function count(array, floats, fn, name) {
  if (array == null || array.length % floats !== 0) {
    throw new RangeError(`${fn}: ${name}'s length must be a multiple of ${floats}`);
  }
  return array.length / floats;
}

// The arrays of one batched call: one already in the module's memory is
// passed where it lies; any other is copied into memory the call allocates
// (an input before the call, an output after it) and freed.
export class Call {
  constructor() {
    this.copies = []; // [pointer, array, bytes, output]
  }
  floats(array, floats, input) {
    if (array instanceof Float32Array && array.buffer === rt.memory.buffer) return array.byteOffset;
    const p = rt.exports.malloc(Math.max(4, floats * 4));
    if (p === 0) throw new RangeError('linalg: out of memory for a copy of an array');
    const h = views();
    if (input) for (let k = 0; k < floats; ++k) h[(p >> 2) + k] = array[k];
    this.copies.push([p, array, false, !input, floats]);
    return p;
  }
  bytes(array, bytes, input) {
    if (array instanceof Uint8Array && array.buffer === rt.memory.buffer) return array.byteOffset;
    const p = rt.exports.malloc(Math.max(4, bytes));
    if (p === 0) throw new RangeError('linalg: out of memory for a copy of an array');
    views();
    if (input) for (let k = 0; k < bytes; ++k) rt.u8[p + k] = array[k];
    this.copies.push([p, array, true, !input, bytes]);
    return p;
  }
  finish() {
    views();
    for (const [p, array, bytes, output, length] of this.copies) {
      if (!output) continue;
      if (bytes) for (let k = 0; k < length; ++k) array[k] = rt.u8[p + k];
      else for (let k = 0; k < length; ++k) array[k] = rt.f32[(p >> 2) + k];
    }
  }
  free() {
    for (const [p] of this.copies) rt.exports.free(p);
    this.copies = [];
  }
}
