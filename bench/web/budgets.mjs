// The browser build's budgets, measured (not asserted): the page's download gzip-compressed,
// the first picture after the page starts loading, level 19's frame rate at 1280x720 in headless
// chromium's software WebGL2, and the same level on the desktop binary on llvmpipe.
// Run on four cores, as the budgets are set: make bench-web (taskset -c 0-3).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, open, pageDir, serve, sleep, waitForLine } from '../../tests/web/browser.js';

const kBudgetBytes = 6 * 1000 * 1000, kBudgetFirstMs = 3000, kBudgetFps = 30;
const report = (name, value, unit, budget, better) =>
  console.log(`${name.padEnd(34)} ${String(value).padStart(9)} ${unit.padEnd(3)} budget ${better} ${budget}` +
    ` ${(better === '<=' ? value <= budget : value >= budget) ? 'met' : 'NOT met'}`);

function downloadBytes() {
  let total = 0;
  for (const f of ['index.html', 'page.js', 'page.css', 'kerbside.js', 'kerbside.wasm', 'kerbside.data'])
    total += zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), { level: 9 }).length;
  return total;
}

async function firstPictureMs(browser, url) {
  const { page, lines } = await open(browser, url + '?mute=1');
  await waitForLine(lines, /first frame shown/, 30000);
  const ms = await page.evaluate(() => performance.now());
  await page.close();
  return ms;
}

// Frames the page ran in `seconds`, once the quality had `settle` seconds to find its tier.
async function pageFps(browser, url, query, settle = 15, seconds = 10) {
  const { page, lines } = await open(browser, url + query);
  await waitForLine(lines, /first frame shown/, 30000);
  await sleep(settle * 1000);
  const fps = await page.evaluate((s) => new Promise((done) => {
    let n = 0;
    const t0 = performance.now();
    const tick = (t) => (t - t0 < s * 1000 ? (++n, requestAnimationFrame(tick)) : done(n / ((t - t0) / 1000)));
    requestAnimationFrame(tick);
  }), seconds);
  const tier = lines.filter((l) => /graphics: /.test(l)).pop() || '';
  await page.close();
  return { fps, tier };
}

// The desktop binary on Mesa's llvmpipe under Xvfb: a counted run (no vsync) of level 19.
function desktopFps(graphics, frames = 900) {
  const exe = path.resolve(pageDir, '../release/kerbside');
  if (!fs.existsSync(exe)) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'kerbside-bench-'));
  const started = Date.now();
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', exe, '--data-dir', data, '--level', '19',
    '--frames', String(frames), '--graphics', graphics, '--mute'], { encoding: 'utf8' });
  const wall = (Date.now() - started) / 1000;
  fs.rmSync(data, { recursive: true, force: true });
  const first = /first frame shown (\d+) ms/.exec(run.stderr || '');
  return run.status === 0 ? frames / (wall - (first ? first[1] / 1000 : 0)) : null;
}

const server = await serve();
const chromium = await launch({ width: 1280, height: 720 });
try {
  console.log(`cores: ${os.availableParallelism ? os.availableParallelism() : os.cpus().length}`);
  report('download (gzip -9)', (downloadBytes() / 1e6).toFixed(2), 'MB', kBudgetBytes / 1e6, '<=');
  const firsts = [];
  for (let i = 0; i < 3; ++i) firsts.push(await firstPictureMs(chromium.browser, server.url));
  firsts.sort((a, b) => a - b);
  report('first picture (median of 3)', Math.round(firsts[1]), 'ms', kBudgetFirstMs, '<=');
  const auto = await pageFps(chromium.browser, server.url, '?level=19&mute=1');
  report('level 19, 1280x720, auto', auto.fps.toFixed(1), 'fps', kBudgetFps, '>=');
  console.log(`  (${auto.tier})`);
  const low = await pageFps(chromium.browser, server.url, '?level=19&graphics=low&mute=1', 5);
  const desktop = desktopFps('low');
  console.log(`level 19, 1280x720, low: browser ${low.fps.toFixed(1)} fps, desktop on llvmpipe ` +
    (desktop ? `${desktop.toFixed(1)} fps, ratio browser/desktop ${(low.fps / desktop).toFixed(2)}` : 'not built'));
} finally {
  await chromium.close();
  await server.close();
}
