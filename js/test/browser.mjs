// npm run test:browser: examples/web/ in headless Chromium (Debian's), served
// from 127.0.0.1; passes when the page shows the native hash and says so.
// The page's DOM once it has run, and a screenshot, go to build/browser/.
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const out = join(here, '..', 'build', 'browser');
mkdirSync(out, { recursive: true });
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const run = promisify(execFile);

const server = await serve(root);
const flags = (budget) => ['--headless', '--no-sandbox', '--disable-gpu',
  `--virtual-time-budget=${budget}`, '--window-size=700,800'];
const native = readFileSync(join(root, 'examples', 'simulation.hash'), 'utf8').trim();
try {
  // The engine's own choice (SIMD128 in Chromium), then the scalar build.
  for (const build of ['', 'scalar']) {
    const url = `http://127.0.0.1:${server.address().port}/examples/web/${build ? `?build=${build}` : ''}`;
    const name = build || 'chosen';
    // A page dumped before it finished (no hash yet: a loaded machine) is
    // loaded again with twice the budget, up to three times; a page that
    // finished with other bits fails at once.
    let stdout = '', budget = 60000;
    for (let attempt = 0; attempt < 3; ++attempt, budget *= 2) {
      ({ stdout } = await run(chromium, [...flags(budget), '--dump-dom', url], { maxBuffer: 1 << 24 }));
      if (/<code id="hash">[0-9a-f]{16}<\/code>/.test(stdout)) break;
      console.log(`browser: ${name} build not finished within a budget of ${budget} ms; again`);
    }
    writeFileSync(join(out, `page-${name}.html`), stdout);
    await run(chromium, [...flags(budget), `--screenshot=${join(out, `page-${name}.png`)}`, url]);
    const shown = /<code id="hash">([0-9a-f]{16})<\/code>/.exec(stdout)?.[1];
    const verdict = /<p id="verdict"[^>]*>([^<]*)<\/p>/.exec(stdout)?.[1];
    const used = /<code id="build">([^<]*)<\/code>/.exec(stdout)?.[1];
    console.log(`browser: ${used} build, hash ${shown ?? 'none'}, native ${native}: ${verdict}`);
    if (shown !== native || verdict !== 'same bits as native') process.exitCode = 1;
  }
} finally {
  server.close();
}
