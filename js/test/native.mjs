// The native side of the bit-for-bit test: a C program, generated from the
// same table as the bindings, that calls every function of the library on
// drawn operands and writes each call's operands and results as bits; it is
// compiled with the host's compilers from the library's sources and run.
// nativeCases() returns the records: { c, inputs: [u32], outputs: [u32] }.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readFunctions } from '../tools/functions.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
export const kCases = 48; // per function
export const kBatch = 19; // elements of a batched form: two blocks of the widest lanes and a tail

// The functions the test covers: all but the floating-point environment's,
// which WebAssembly does not have (they report the default one).
export function testedFunctions() {
  return readFunctions(join(root, 'include')).filter((f) => f.namespace !== 'fp');
}

// How many values an int parameter may take: a column or row index, or an
// Euler order (the six, and one outside them).
export function intRange(f) {
  if (/_(column|row)$/.test(f.c)) return { Vec2: 2, Vec3: 3, Vec4: 4 }[f.ret.type];
  if (/euler/.test(f.c)) return 7;
  throw new Error(`${f.c}: an int parameter of unknown range`);
}

function cSource(functions) {
  const lines = [
    '#include <stdint.h>',
    '#include <stdio.h>',
    '#include <string.h>',
    '#include "linalg/linalg.h"',
    '',
    '/* xorshift32: operands of every kind, mostly ordinary numbers. */',
    'static uint32_t state = 2463534242u;',
    'static uint32_t next(void) { state ^= state << 13; state ^= state >> 17; state ^= state << 5; return state; }',
    'static float draw(void) {',
    '  const uint32_t r = next(), kind = r % 16;',
    '  float f;',
    '  if (kind == 0) { static const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e30f, -1e-30f, 1e-40f, 3.4e38f};',
    '    return special[next() % 8]; }',
    '  if (kind == 1) { const uint32_t bits = next(); memcpy(&f, &bits, 4); return f; } /* any pattern */',
    '  return (float)((int32_t)(next() >> 8) - (1 << 23)) / (float)(1 << 21); /* [-4, 4) */',
    '}',
    'static FILE *out;',
    'static void put(const void *p, size_t bytes_per, size_t count) {',
    '  for (size_t i = 0; i < count; ++i) {',
    '    uint32_t bits = 0;',
    '    memcpy(&bits, (const char *)p + i * bytes_per, bytes_per);',
    '    fprintf(out, i ? ",%u" : "%u", (unsigned)bits);',
    '  }',
    '}',
    '',
  ];
  const runs = [];
  functions.forEach((f, index) => {
    const body = [];
    const args = [];
    const ins = [];
    const outs = [];
    for (const p of f.params) {
      const count = p.array ? `${kBatch} * ${p.floats}` : `${p.floats}`;
      if (p.kind === 'in') {
        body.push(`float ${p.name}_[${count}]; for (int k = 0; k < ${count}; ++k) ${p.name}_[k] = draw();`);
        args.push(`(const ${p.type} *)(const void *)${p.name}_`);
        ins.push(`put(${p.name}_, 4, ${count});`);
      } else if (p.kind === 'out') {
        body.push(`float ${p.name}_[${count}]; memset(${p.name}_, 0, sizeof ${p.name}_);`);
        args.push(`(${p.type} *)(void *)${p.name}_`);
        outs.push(`put(${p.name}_, 4, ${count});`);
      } else if (p.kind === 'outBytes') {
        body.push(`bool ${p.name}_[${kBatch}]; memset(${p.name}_, 0, sizeof ${p.name}_);`);
        args.push(`${p.name}_`);
        outs.push(`put(${p.name}_, 1, ${kBatch});`);
      } else if (p.kind === 'f32') {
        body.push(`float ${p.name}_ = draw();`);
        args.push(`${p.name}_`);
        ins.push(`put(&${p.name}_, 4, 1);`);
      } else if (p.kind === 'i32') {
        body.push(`int ${p.name}_ = c % ${intRange(f)};`);
        args.push(f.c.includes('euler') ? `(EulerOrder)${p.name}_` : `${p.name}_`);
        ins.push(`put(&${p.name}_, 4, 1);`);
      } else if (p.kind === 'bool') {
        body.push(`int ${p.name}_ = c & 1;`);
        args.push(`${p.name}_ != 0`);
        ins.push(`put(&${p.name}_, 4, 1);`);
      } else if (p.kind === 'n') {
        args.push(`${kBatch}`);
      } else {
        throw new Error(`${f.c}: no native form of the kind ${p.kind}`);
      }
    }
    const call = `${f.c}(${args.join(', ')})`;
    let result = [];
    if (f.ret.kind === 'struct') {
      body.push(`const ${f.ret.type} result_ = ${call};`);
      result = [`put(&result_, 4, ${f.ret.floats});`];
    } else if (f.ret.kind === 'f32') {
      body.push(`const float result_ = ${call};`);
      result = ['put(&result_, 4, 1);'];
    } else if (f.ret.kind === 'bool' || f.ret.kind === 'i32') {
      body.push(`const int result_ = ${call};`);
      result = ['put(&result_, 4, 1);'];
    } else {
      body.push(`${call};`);
    }
    lines.push(`static void run${index}(int c) {`);
    for (const l of body) lines.push(`  ${l}`);
    lines.push(`  fputs("${f.c} ", out);`);
    for (const l of ins) lines.push(`  ${l} fputc(',', out);`);
    lines.push('  fputs("| ", out);');
    for (const l of [...result, ...outs]) lines.push(`  ${l} fputc(',', out);`);
    lines.push('  fputc(\'\\n\', out);');
    lines.push('}');
    runs.push(`run${index}`);
  });
  lines.push(`static void (*const runs[])(int) = {${runs.join(', ')}};`);
  lines.push('int main(int argc, char **argv) {');
  lines.push('  if (argc != 2 || !(out = fopen(argv[1], "w"))) return 2;');
  lines.push(`  for (unsigned f = 0; f < sizeof runs / sizeof runs[0]; ++f)`);
  lines.push(`    for (int c = 0; c < ${kCases}; ++c) runs[f](c);`);
  lines.push('  return fclose(out) == 0 ? 0 : 1;');
  lines.push('}');
  return lines.join('\n') + '\n';
}

function parse(text) {
  const records = [];
  for (const line of text.split('\n')) {
    if (!line) continue;
    const [head, tail] = line.split('| ');
    const space = head.indexOf(' ');
    const numbers = (s) => s.split(',').filter((x) => x !== '').map(Number);
    records.push({ c: head.slice(0, space), inputs: numbers(head.slice(space + 1)), outputs: numbers(tail) });
  }
  return records;
}

export function nativeCases() {
  // A folder of this process's own: node --test runs the test files at
  // once, each building its own copy.
  const work = join(here, '..', 'build', `native-${process.pid}`);
  mkdirSync(work, { recursive: true });
  const source = join(work, 'cases.c');
  writeFileSync(source, cSource(testedFunctions()));
  const objects = [];
  const cxx = process.env.CXX ?? 'c++';
  const cc = process.env.CC ?? 'cc';
  const include = `-I${join(root, 'include')}`;
  for (const dir of ['src', 'src/angles', 'src/batch']) {
    for (const f of readdirSync(join(root, dir)).filter((x) => x.endsWith('.cpp'))) {
      const o = join(work, `${dir.replace('/', '_')}_${f}.o`);
      execFileSync(cxx, ['-O2', include, '-c', join(root, dir, f), '-o', o]);
      objects.push(o);
    }
  }
  const main = join(work, 'cases.o');
  execFileSync(cc, ['-O2', '-std=c11', include, '-c', source, '-o', main]);
  const program = join(work, 'cases');
  execFileSync(cxx, [main, ...objects, '-o', program]);
  const results = join(work, 'cases.txt');
  execFileSync(program, [results]);
  const records = parse(readFileSync(results, 'utf8'));
  rmSync(work, { recursive: true, force: true });
  return records;
}
