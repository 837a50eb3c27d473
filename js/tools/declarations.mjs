// The public C functions as the headers declare them: every LINALG_API
// declaration of include/linalg/*.h, its return type, name and parameters.
// The package's bindings and the native side of its bit-for-bit test are
// both generated from this list, so that neither can miss a function.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const kQualifiers = /\b(LINALG_API|LINALG_NONNULL|LINALG_INLINE)\b/g;

export function readDeclarations(includeDir) {
  const dir = join(includeDir, 'linalg');
  const declarations = [];
  for (const file of readdirSync(dir).filter((f) => f.endsWith('.h')).sort()) {
    const text = readFileSync(join(dir, file), 'utf8').replace(/\/\*[\s\S]*?\*\//g, ' ');
    for (const match of text.matchAll(/LINALG_API\b[^;{]*?\([^;{]*?\)\s*;/g)) {
      const flat = match[0].replace(kQualifiers, ' ').replace(/\s+/g, ' ').trim();
      const parsed = /^(.*?)\b(\w+)\s*\((.*)\)\s*;$/.exec(flat);
      if (!parsed) throw new Error(`${file}: cannot read "${flat}"`);
      const [, ret, name, list] = parsed;
      const params =
        list.trim() === 'void'
          ? []
          : list.split(',').map((p) => {
              // An array parameter (Plane out[6]) is the pointer it is.
              const m = /^(.*?)(\w+)\s*(\[\d*\])?$/.exec(p.trim());
              if (!m) throw new Error(`${file}: cannot read the parameter "${p}" of ${name}`);
              const type = m[1].replace(/\s+/g, ' ').replace(/ \*/g, '*').trim() + (m[3] ? '*' : '');
              return { type, name: m[2], extent: m[3] ? Number(m[3].slice(1, -1)) || null : null };
            });
      declarations.push({ header: file, ret: ret.replace(/\s+/g, ' ').trim(), name, params });
    }
  }
  return declarations;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const d = readDeclarations(process.argv[2] ?? 'include');
  console.log(JSON.stringify(d, null, 1));
}
