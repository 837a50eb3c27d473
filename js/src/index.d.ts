// The package's types. Values are Float32Arrays (an input may be any array
// of numbers): a Vec3 three floats, a Mat3 nine column-major, a Quat x, y,
// z, w, a Mat4 sixteen, a Plane n then d, an Aabb min then max, a Ray
// origin then dir. Every function's meaning, formula and edge cases are in
// the C header its comment names.
import * as bindings from './bindings.js';

interface Values {
  /** Zeros, or the identity of a matrix or rotation. */
  create(): Float32Array;
  /** A new value from its floats, each rounded to float. */
  fromValues(...values: number[]): Float32Array;
  /** A copy of a's floats. */
  clone(a: ArrayLike<number>): Float32Array;
}

export declare const vec2: typeof bindings.vec2 & Values;
export declare const vec3: typeof bindings.vec3 & Values;
export declare const vec4: typeof bindings.vec4 & Values;
export declare const mat2: typeof bindings.mat2 & Values;
export declare const mat3: typeof bindings.mat3 & Values;
export declare const mat4: typeof bindings.mat4 & Values;
export declare const quat: typeof bindings.quat & Values;
export declare const plane: typeof bindings.plane & Values;
export declare const aabb: typeof bindings.aabb & Values;
export declare const ray: typeof bindings.ray & Values;
export declare const angles: typeof bindings.angles;
export declare const scalar: typeof bindings.scalar;
export declare const fp: typeof bindings.fp;
export declare const library: typeof bindings.library;

/** Instantiates the module once (SIMD128 where the engine has it, unless
 * options.simd says which); every other call needs it to have resolved. */
export declare function init(options?: { simd?: boolean; url?: string | URL }): Promise<{ simd: boolean }>;

/** Arrays in the module's memory, which the batched forms use where they
 * lie. A later allocation may grow the memory, which detaches every such
 * view: take it again with view(). Free each with free(). */
export declare const memory: {
  floats(n: number): Float32Array;
  bytes(n: number): Uint8Array;
  view<T extends Float32Array | Uint8Array>(array: T): T;
  free(array: Float32Array | Uint8Array): void;
};
