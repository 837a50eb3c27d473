// examples/simulation.c's scene through the JavaScript package: the same
// eight bodies, steps, camera, culling and picks, every operation the
// package's (so the native library's), and the same 64-bit hash of the same
// bits. `simulate(lib, onStep)` runs it and returns the hash as 16 hex
// digits; onStep(step, positions, camera), if given, sees every step (the
// web page draws from it).

const kBodies = 8;
const kSteps = 4096;
const kPickEvery = 64;
const kRadius = 0.5;

// FNV-1a over each float's bits, least significant byte first.
function hashFloats(h, floats) {
  const bits = new Uint32Array(Float32Array.from(floats).buffer);
  for (const word of bits) {
    for (let byte = 0; byte < 4; ++byte) {
      h ^= BigInt((word >>> (8 * byte)) & 0xff);
      h = BigInt.asUintN(64, h * 0x100000001b3n);
    }
  }
  return h;
}

export function simulate(lib, onStep) {
  const { vec3, mat3, mat4, quat, plane, ray } = lib;
  const f32 = Math.fround;
  const orientation = [];
  const spin = [];
  const positions = new Float32Array(3 * kBodies);
  const velocities = new Float32Array(3 * kBodies);
  for (let i = 0; i < kBodies; ++i) {
    // Every value set up here is exact, as in the C program.
    const axis = [1, i % 3, (i % 2) - 0.5];
    orientation.push(quat.fromAxisAngle(quat.create(), axis, (i + 1) / 4));
    spin.push(Float32Array.of((i % 4) - 1.5, 1 + (i % 3), (kBodies - i) / 4));
    positions.set([i - 3.5, i % 3, 0.5 * (i % 2)], 3 * i);
  }
  const eye = [2, 6, 16];
  const target = [0, 0, 0];
  const up = [0, 1, 0];
  const view = mat4.lookAt(mat4.create(), eye, target, up);
  const projection = mat4.perspective(mat4.create(), 1, 1.5, 0.5, 100);
  const camera = mat4.mul(mat4.create(), projection, view);
  const telephotoLens = mat4.perspective(mat4.create(), 0.25, 1.5, 0.5, 100);
  const telephoto = mat4.mul(mat4.create(), telephotoLens, view);
  const frustum = new Float32Array(24);
  mat4.frustumPlanes(frustum, telephoto, false);
  const centre = Float32Array.of(...eye, ...vec3.sub(vec3.create(), target, eye));

  const forward = [0, 0, 1];
  const thrust = 0.75;
  const pull = 0.125;
  const dt = 1 / 64;
  const heading = vec3.create();
  const push = vec3.create();
  const back = vec3.create();
  const faster = vec3.create();
  const seen = vec3.create();
  const distances = new Float32Array(kBodies);
  const cube = [-kRadius, -kRadius, -kRadius, kRadius, kRadius, kRadius];
  const unit = [1, 1, 1];
  const placed = mat4.create();
  const boxes = new Float32Array(6 * kBodies);
  const hits = new Uint8Array(kBodies);
  const times = new Float32Array(2);

  let h = 0xcbf29ce484222325n;
  for (let s = 1; s <= kSteps; ++s) {
    for (let i = 0; i < kBodies; ++i) {
      const p = positions.subarray(3 * i, 3 * i + 3);
      const v = velocities.subarray(3 * i, 3 * i + 3);
      quat.integrate(orientation[i], orientation[i], spin[i], dt);
      quat.rotateVec3(heading, orientation[i], forward);
      vec3.scale(push, heading, f32(thrust * dt));
      vec3.scale(back, p, f32(pull * dt));
      vec3.add(faster, v, push);
      vec3.sub(v, faster, back);
    }
    vec3.addScaledArray(positions, positions, velocities, dt);
    for (let i = 0; i < kBodies; ++i) {
      mat4.projectPoint(seen, camera, positions.subarray(3 * i, 3 * i + 3));
      h = hashFloats(h, seen);
    }
    let visible = (1 << kBodies) - 1;
    for (let k = 0; k < 6; ++k) {
      plane.signedDistanceArray(distances, frustum.subarray(4 * k, 4 * k + 4), positions);
      for (let i = 0; i < kBodies; ++i) if (distances[i] < -kRadius) visible &= ~(1 << i);
    }
    h = hashFloats(h, [visible]);
    if (s % kPickEvery === 0) {
      for (let i = 0; i < kBodies; ++i) {
        mat4.trs(placed, positions.subarray(3 * i, 3 * i + 3), orientation[i], unit);
        lib.aabb.transform(boxes.subarray(6 * i, 6 * i + 6), placed, cube);
      }
      ray.aabbArray(hits, centre, boxes);
      let nearest = -1;
      let t = 0;
      for (let i = 0; i < kBodies; ++i) {
        if (hits[i] && ray.aabb(times, centre, boxes.subarray(6 * i, 6 * i + 6)) &&
            (nearest < 0 || times[0] < t)) {
          nearest = i;
          t = times[0];
        }
      }
      h = hashFloats(h, [nearest, t]);
    }
    if (onStep) onStep(s, positions, camera);
  }
  for (let i = 0; i < kBodies; ++i) {
    const m = mat3.fromQuat(mat3.create(), orientation[i]);
    h = hashFloats(h, m);
    h = hashFloats(h, [...positions.subarray(3 * i, 3 * i + 3), ...velocities.subarray(3 * i, 3 * i + 3)]);
  }
  return h.toString(16).padStart(16, '0');
}
