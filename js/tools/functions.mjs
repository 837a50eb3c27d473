// The package's view of each public C function, from the headers'
// declarations: its namespace and camelCase name in JavaScript, its return,
// and each parameter's kind. One table serves the bindings (src/functions.js,
// written by build.mjs) and the native side of the bit-for-bit test.
import { readDeclarations } from './declarations.mjs';

// Floats per value of each type the API passes by pointer.
export const kFloats = {
  float: 1, Vec2: 2, Vec3: 3, Vec4: 4, Quat: 4, Mat2: 4, Mat3: 9, Mat4: 16, Plane: 4, Aabb: 6, Ray: 6,
};

// The batched forms (a size_t n), each with the pointer parameters that are
// one value rather than n of them. Every batched form must be listed: a new
// one stops the build until someone says which of its operands are arrays.
const kBatched = {
  mat3_mul_vec3_array: ['m'], mat3_mul_array: [], mat3_det_array: [], vec3_cross_array: [],
  vec3_dot_array: [], vec3_normalize_array: [], vec3_add_scaled_array: [], vec3_add_array: [],
  vec3_scale_array: [], mat3_mul_vec3_each: [], vec2_add_scaled_array: [], vec2_dot_array: [],
  mat2_mul_vec2_array: ['m'], plane_signed_distance_array: ['plane'], ray_aabb_array: ['r'],
  mat4_mul_vec4_array: ['m'], mat4_transform_point_array: ['m'], mat4_mul_array: [],
  quat_rotate_vec3_array: ['q'], linalg_sinf_array: [], linalg_cosf_array: [],
  linalg_sincosf_array: [], linalg_atan2f_array: [], aabb_from_points: [],
};

// The C functions a JavaScript program has no use for: the printers that
// write to a C stream, and the library's internal functions that the
// inline definitions call (a trailing underscore: not part of the API).
const kLeftOut = (d) => d.name.endsWith('_') || d.params.some((p) => p.type === 'FILE*');

const kScalarHelpers = new Set(['addf', 'subf', 'mulf', 'divf', 'sqrtf', 'mul_addf', 'lerpf',
  'minf', 'maxf', 'clampf']);

const camel = (s) => s.replace(/_([a-z0-9])/g, (_, c) => c.toUpperCase());

// linalg_sinf → angles.sin, linalg_sincosf_array → angles.sincosArray,
// linalg_mul_addf → scalar.mulAdd, linalg_fp_environment → fp.environment,
// linalg_version → library.version,
// mat4_mul_vec4_array → mat4.mulVec4Array.
export function jsName(cName) {
  const m = /^(vec2|vec3|vec4|mat2|mat3|mat4|quat|plane|aabb|ray)_(.*)$/.exec(cName);
  if (m) return [m[1], camel(m[2])];
  const rest = cName.replace(/^linalg_/, '');
  if (rest.startsWith('fp_')) return ['fp', camel(rest.slice(3))];
  if (rest === 'version') return ['library', 'version'];
  const single = rest.replace(/_array$/, '');
  const base = single.replace(/f$/, '');
  const name = camel(base) + (single === rest ? '' : 'Array');
  return [kScalarHelpers.has(single) ? 'scalar' : 'angles', name];
}

function kindOf(param, batched, singles) {
  const t = param.type;
  if (t === 'float') return { kind: 'f32' };
  if (t === 'int') return { kind: 'i32' };
  if (t === 'bool') return { kind: 'bool' };
  if (t === 'EulerOrder') return { kind: 'i32' };
  if (t === 'size_t') return { kind: 'n' };
  if (t === 'unsigned long long') return { kind: 'u64' };
  const p = /^(const )?(\w+)\*$/.exec(t);
  if (!p) throw new Error(`no JavaScript kind for the parameter type "${t}"`);
  const isConst = Boolean(p[1]);
  const base = p[2];
  const array = batched && !singles.includes(param.name);
  if (base === 'bool') return { kind: isConst ? 'inBytes' : 'outBytes', floats: 1, array };
  const floats = kFloats[base];
  if (!floats) throw new Error(`no size for the type "${base}"`);
  return { kind: isConst ? 'in' : 'out', floats: floats * (param.extent ?? 1), array, type: base };
}

function returnOf(ret) {
  if (ret === 'void') return { kind: 'void' };
  if (ret === 'float') return { kind: 'f32' };
  if (ret === 'int') return { kind: 'i32' };
  if (ret === 'bool') return { kind: 'bool' };
  if (ret === 'unsigned long long') return { kind: 'u64' };
  const floats = kFloats[ret];
  if (!floats) throw new Error(`no JavaScript kind for the return type "${ret}"`);
  return { kind: 'struct', floats, type: ret };
}

export function readFunctions(includeDir) {
  const functions = [];
  for (const d of readDeclarations(includeDir)) {
    if (kLeftOut(d)) continue;
    const batched = d.params.some((p) => p.type === 'size_t');
    if (batched && !(d.name in kBatched)) {
      throw new Error(`${d.name}: a batched form that tools/functions.mjs does not list`);
    }
    const singles = kBatched[d.name] ?? [];
    const [namespace, name] = jsName(d.name);
    functions.push({
      c: d.name, namespace, name, batched, header: d.header,
      ret: returnOf(d.ret),
      params: d.params.map((p) => ({ name: p.name, ...kindOf(p, batched, singles) })),
    });
  }
  return functions;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  for (const f of readFunctions(process.argv[2] ?? '../include')) {
    console.log(`${f.c} -> ${f.namespace}.${f.name}(${f.params.map((p) => p.kind + (p.array ? '[]' : '')).join(', ')}) : ${f.ret.kind}`);
  }
}
