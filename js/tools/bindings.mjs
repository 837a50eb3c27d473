// Writes src/bindings.js and src/bindings.d.ts from the headers: one
// JavaScript function per public C function, in its type's namespace, the
// outputs first. A single call places its operands in the scratch area,
// calls the C function (a result returned by value arrives through a pointer
// the call takes first, as the WebAssembly C ABI returns structs) and copies
// the result out. A batched form passes arrays that already live in the
// module's memory as they are, and copies any other array in (and its
// results out) around the call.
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readFunctions } from './functions.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const includeDir = join(here, '..', '..', 'include');

const kDimension = { Vec2: 2, Vec3: 3, Vec4: 4, Mat2: 2, Mat3: 3, Mat4: 4 };

// The JavaScript parameter names: C's, less the ones that become the one
// output array of a single call.
function signature(f) {
  const outs = f.params.filter((p) => p.kind === 'out' || p.kind === 'outBytes');
  const ins = f.params.filter((p) => !['out', 'outBytes', 'n'].includes(p.kind));
  const needsOut = f.ret.kind === 'struct' || (!f.batched && outs.length > 0);
  const jsOuts = f.batched
    ? [...(f.ret.kind === 'struct' ? ['out'] : []), ...outs.map((p) => p.name)]
    : needsOut ? ['out'] : [];
  return { outs, ins, jsOuts, names: [...jsOuts, ...ins.map((p) => p.name)] };
}

function single(f) {
  const { outs, ins, names } = signature(f);
  const lines = [];
  let offset = 0; // in floats, from the scratch area's start
  const place = (floats) => {
    const at = offset;
    offset += floats;
    return at;
  };
  const args = [];
  lines.push('const $h = views(), $s = rt.scratch >> 2;');
  let retAt = null;
  if (f.ret.kind === 'struct') {
    retAt = place(f.ret.floats);
    args.push(`rt.scratch + ${retAt * 4}`);
    lines.push(`need(out, ${f.ret.floats}, '${f.c}', 'out');`);
  }
  const at = new Map();
  for (const p of f.params) {
    if (p.kind === 'in') {
      const o = place(p.floats);
      at.set(p.name, o);
      lines.push(`need(${p.name}, ${p.floats}, '${f.c}', '${p.name}');`);
      for (let k = 0; k < p.floats; ++k) lines.push(`$h[$s + ${o + k}] = ${p.name}[${k}];`);
      args.push(`rt.scratch + ${o * 4}`);
    } else if (p.kind === 'out') {
      const o = place(p.floats);
      at.set(p.name, o);
      args.push(`rt.scratch + ${o * 4}`);
    } else if (p.kind === 'f32' || p.kind === 'i32') {
      args.push(p.name);
    } else if (p.kind === 'bool') {
      args.push(`${p.name} ? 1 : 0`);
    } else if (p.kind === 'u64') {
      args.push(`BigInt.asUintN(64, BigInt(${p.name}))`);
    } else {
      throw new Error(`${f.c}: no single-call form of the kind ${p.kind}`);
    }
  }
  if (/_(column|row)$/.test(f.c)) {
    const n = kDimension[f.ret.type];
    lines.unshift(`if (!(Number.isInteger(i) && i >= 0 && i < ${n})) throw new RangeError('${f.c}: i must be 0 to ${n - 1}');`);
  }
  const totalOut = outs.reduce((sum, p) => sum + p.floats, 0);
  if (outs.length > 0) {
    // The outputs start as out holds them: a C function that leaves one
    // unwritten (a ray that misses) leaves out's values as they were.
    lines.push(`need(out, ${totalOut}, '${f.c}', 'out');`);
    let k = 0;
    for (const p of outs) {
      for (let j = 0; j < p.floats; ++j) lines.push(`$h[$s + ${at.get(p.name) + j}] = out[${k++}];`);
    }
  }
  const call = `rt.exports.${f.c}(${args.join(', ')})`;
  if (offset === 0) {
    // Numbers in, a number (or nothing) out: no memory to touch.
    lines.splice(lines.indexOf('const $h = views(), $s = rt.scratch >> 2;'), 1);
    if (f.ret.kind === 'bool') lines.push(`return ${call} !== 0;`);
    else if (f.ret.kind === 'void') lines.push(`${call};`);
    else lines.push(`return ${call};`);
    return { names, body: lines };
  }
  if (['f32', 'i32', 'bool', 'u64'].includes(f.ret.kind)) lines.push(`const $r = ${call};`);
  else lines.push(`${call};`);
  // The C functions allocate nothing, so the memory has not grown: h is
  // still a view of it.
  if (retAt !== null) {
    for (let k = 0; k < f.ret.floats; ++k) lines.push(`out[${k}] = $h[$s + ${retAt + k}];`);
    lines.push('return out;');
    return { names, body: lines };
  }
  let k = 0;
  for (const p of outs) {
    for (let j = 0; j < p.floats; ++j) lines.push(`out[${k++}] = $h[$s + ${at.get(p.name) + j}];`);
  }
  if (f.ret.kind === 'bool') lines.push('return $r !== 0;');
  else if (f.ret.kind !== 'void') lines.push('return $r;');
  else if (outs.length > 0) lines.push('return out;');
  return { names, body: lines };
}

function batched(f) {
  const { names } = signature(f);
  const lines = [];
  const arrays = f.params.filter((p) => p.array);
  const first = arrays.find((p) => p.kind === 'out' || p.kind === 'outBytes') ?? arrays[0];
  lines.push(`const $n = count(${first.name}, ${first.floats}, '${f.c}', '${first.name}');`);
  for (const p of arrays) {
    if (p !== first) lines.push(`need(${p.name}, $n * ${p.floats}, '${f.c}', '${p.name}');`);
  }
  lines.push('const $call = new Call();');
  const args = [];
  let retAt = null;
  let offset = 0;
  if (f.ret.kind === 'struct') {
    retAt = offset;
    offset += f.ret.floats;
    args.push(`rt.scratch + ${retAt * 4}`);
    lines.push(`need(out, ${f.ret.floats}, '${f.c}', 'out');`);
  }
  const singles = [];
  for (const p of f.params) {
    if (p.kind === 'n') {
      args.push('$n');
    } else if (p.array) {
      const bytes = p.kind === 'outBytes' || p.kind === 'inBytes';
      const input = p.kind === 'in' || p.kind === 'inBytes';
      args.push(`$call.${bytes ? 'bytes' : 'floats'}(${p.name}, $n * ${p.floats}, ${input})`);
    } else if (p.kind === 'in') {
      const o = offset;
      offset += p.floats;
      singles.push([p, o]);
      args.push(`rt.scratch + ${o * 4}`);
    } else if (p.kind === 'f32' || p.kind === 'i32') {
      args.push(p.name);
    } else {
      throw new Error(`${f.c}: no batched form of the kind ${p.kind}`);
    }
  }
  // The single operands go into the scratch area after every allocation
  // the arrays made (which can grow the memory and move nothing, but
  // detaches the views).
  const place = ['const $h = views(), $s = rt.scratch >> 2;'];
  for (const [p, o] of singles) {
    place.push(`need(${p.name}, ${p.floats}, '${f.c}', '${p.name}');`);
    for (let k = 0; k < p.floats; ++k) place.push(`$h[$s + ${o + k}] = ${p.name}[${k}];`);
  }
  lines.push('try {');
  const argList = args.join(', ');
  // The arrays' pointers first (they may allocate), then the singles.
  lines.push(`  const $args = [${argList}];`);
  for (const l of place) lines.push(`  ${l}`);
  lines.push(`  rt.exports.${f.c}(...$args);`);
  lines.push('  $call.finish();');
  if (retAt !== null) {
    lines.push('  const $g = views();');
    for (let k = 0; k < f.ret.floats; ++k) lines.push(`  out[${k}] = $g[(rt.scratch >> 2) + ${retAt + k}];`);
    lines.push('  return out;');
  } else {
    lines.push(`  return ${f.params.find((p) => p.kind === 'out' || p.kind === 'outBytes')?.name ?? 'undefined'};`);
  }
  lines.push('} finally {');
  lines.push('  $call.free();');
  lines.push('}');
  return { names, body: lines };
}

function tsType(f, name) {
  const p = f.params.find((q) => q.name === name);
  if (!p) return 'Float32Array'; // the output array of a single call
  if (p.kind === 'f32' || p.kind === 'i32') return 'number';
  if (p.kind === 'bool') return 'boolean';
  if (p.kind === 'u64') return 'bigint';
  if (p.kind === 'outBytes' || p.kind === 'inBytes') return 'Uint8Array';
  if (p.kind === 'out') return 'Float32Array';
  return 'ArrayLike<number>';
}

function tsReturn(f) {
  if (f.ret.kind === 'struct') return 'Float32Array';
  if (f.ret.kind === 'bool') return 'boolean';
  if (f.ret.kind === 'u64') return 'bigint';
  if (f.ret.kind === 'f32' || f.ret.kind === 'i32') return 'number';
  if (f.batched) {
    const out = f.params.find((p) => p.kind === 'out' || p.kind === 'outBytes');
    return out ? (out.kind === 'outBytes' ? 'Uint8Array' : 'Float32Array') : 'void';
  }
  return f.params.some((p) => p.kind === 'out') ? 'Float32Array' : 'void';
}

export function generate() {
  const functions = readFunctions(includeDir);
  const namespaces = new Map();
  for (const f of functions) {
    if (!namespaces.has(f.namespace)) namespaces.set(f.namespace, []);
    namespaces.get(f.namespace).push(f);
  }
  const js = [
    '// Generated by tools/bindings.mjs from the headers: do not edit.',
    "import { rt, views, need, count, Call } from './runtime.js';",
    '',
  ];
  const ts = ['// Generated by tools/bindings.mjs from the headers: do not edit.', ''];
  for (const [namespace, list] of namespaces) {
    js.push(`export const ${namespace} = {`);
    ts.push(`export declare const ${namespace}: {`);
    for (const f of list) {
      const { names, body } = f.batched ? batched(f) : single(f);
      js.push(`  /** ${f.c} (${f.header}) */`);
      js.push(`  ${f.name}(${names.join(', ')}) {`);
      for (const l of body) js.push(`    ${l}`);
      js.push('  },');
      ts.push(`  /** ${f.c}, documented in linalg/${f.header} */`);
      ts.push(`  ${f.name}(${names.map((n) => `${n}: ${tsType(f, n)}`).join(', ')}): ${tsReturn(f)};`);
    }
    js.push('};', '');
    ts.push('};', '');
  }
  return { js: js.join('\n'), ts: ts.join('\n'), functions };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { js, ts, functions } = generate();
  writeFileSync(join(here, '..', 'src', 'bindings.js'), js);
  writeFileSync(join(here, '..', 'src', 'bindings.d.ts'), ts);
  console.log(`bindings: ${functions.length} functions`);
}
