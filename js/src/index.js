// linalg for JavaScript. `await init()` once; then every C function of the
// library is a function of its type's namespace (vec3_cross is
// vec3.cross), the output first, values as Float32Arrays (a Vec3 three
// floats, a Mat3 nine column-major, a Quat x, y, z, w, a Mat4 sixteen). A
// number passed in is rounded to float first, as storing it in a
// Float32Array rounds it; a float returned is its exact value.
import { rt, init as start, views } from './runtime.js';
import * as bindings from './bindings.js';

export const {
  scalar, angles, fp, library, vec2, vec3, vec4, mat2, mat3, mat4, quat, plane, aabb, ray,
} = bindings;

// Each value type's floats, and create (zeros, or the identity of a matrix
// or rotation), fromValues and clone beside its C functions.
const kTypes = {
  vec2: [2, null], vec3: [3, null], vec4: [4, null], quat: [4, [0, 0, 0, 1]],
  mat2: [4, [1, 0, 0, 1]], mat3: [9, [1, 0, 0, 0, 1, 0, 0, 0, 1]],
  mat4: [16, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]],
  plane: [4, null], aabb: [6, null], ray: [6, null],
};
for (const [name, [floats, identity]] of Object.entries(kTypes)) {
  const namespace = bindings[name];
  namespace.create = () => (identity ? Float32Array.from(identity) : new Float32Array(floats));
  namespace.fromValues = (...values) => {
    if (values.length !== floats) throw new RangeError(`${name}.fromValues takes ${floats} numbers`);
    return Float32Array.from(values);
  };
  namespace.clone = (a) => Float32Array.from(Array.prototype.slice.call(a, 0, floats));
}

// Instantiates the module (the SIMD128 build where the engine validates
// SIMD, else the scalar one; options.simd forces either): resolves to
// { simd }. Every other call needs it to have resolved.
export function init(options) {
  return start(options);
}

// Arrays in the module's memory, which the batched forms use where they lie,
// copying nothing: floats(n) is a Float32Array of n floats, bytes(n) a
// Uint8Array (ray.aabbArray's hits). Free each with free(); until then it
// is a view of memory that the module's memory growing detaches (a later
// allocation may grow it): take the view again with view(array) after one.
// Each allocation is remembered by its first view, which a detached view
// no longer tells (its offset and length read 0).
const allocations = new WeakMap();
function allocate(Type, n) {
  const bytes = Math.max(4, n * Type.BYTES_PER_ELEMENT);
  const p = rt.exports.malloc(bytes);
  if (p === 0) throw new RangeError('linalg: out of memory');
  const array = new Type(views().buffer, p, n);
  allocations.set(array, { p, n, Type });
  return array;
}
function allocation(array) {
  const a = allocations.get(array);
  if (!a) throw new TypeError('linalg: not an array from memory.floats or memory.bytes');
  return a;
}
export const memory = {
  floats: (n) => allocate(Float32Array, n),
  bytes: (n) => allocate(Uint8Array, n),
  view(array) {
    const { p, n, Type } = allocation(array);
    const again = new Type(views().buffer, p, n);
    allocations.set(again, allocation(array));
    return again;
  },
  free(array) {
    rt.exports.free(allocation(array).p);
    allocations.delete(array);
  },
};
