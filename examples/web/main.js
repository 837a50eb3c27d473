// Runs the example simulation through the package, draws each body where
// the camera sees it (normalized device coordinates to the canvas, every
// 16th step), and compares the hash with the native one.
import * as lib from '../../js/src/index.js';
import { simulate } from './simulation.js';

const canvas = document.getElementById('view');
const context = canvas.getContext('2d');
const point = new Float32Array(3);

function draw(step, positions, camera) {
  if (step % 16 !== 0) return;
  context.fillStyle = 'rgba(250, 250, 250, 0.25)';
  context.fillRect(0, 0, canvas.width, canvas.height);
  for (let i = 0; i < positions.length / 3; ++i) {
    lib.mat4.projectPoint(point, camera, positions.subarray(3 * i, 3 * i + 3));
    const x = ((point[0] + 1) / 2) * canvas.width;
    const y = ((1 - point[1]) / 2) * canvas.height;
    context.fillStyle = `hsl(${i * 45}, 70%, 45%)`;
    context.beginPath();
    context.arc(x, y, 4, 0, 2 * Math.PI);
    context.fill();
  }
}

// ?build=scalar or ?build=simd forces one build; else the engine chooses.
const asked = new URLSearchParams(location.search).get('build');
const { simd } = await lib.init(asked ? { simd: asked === 'simd' } : {});
document.getElementById('build').textContent = simd ? 'SIMD128' : 'scalar';
const hash = simulate(lib, draw);
const native = (await (await fetch('../simulation.hash')).text()).trim();
document.getElementById('hash').textContent = hash;
document.getElementById('native').textContent = native;
const verdict = document.getElementById('verdict');
verdict.textContent = hash === native ? 'same bits as native' : 'different';
verdict.className = hash === native ? 'same' : 'different';
