// The page around the game: the canvas takes the window's size at its pixel ratio and follows
// it, an upright phone is asked to turn, and a browser without WebGL2 is told so plainly.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launch, open, serve, waitForLine } from './browser.js';

let server, chromium;
before(async () => {
  server = await serve();
  chromium = await launch();
});
after(async () => {
  await chromium.close();
  await server.close();
});

const canvasSize = (page) => page.evaluate(() => [canvas.width, canvas.height]);

test('the canvas fills the window at its pixel ratio and follows a resize', { timeout: 90000 }, async () => {
  const { page, lines } = await open(chromium.browser, server.url + '?mute=1');
  await waitForLine(lines, /first frame shown/, 30000);
  assert.deepEqual(await canvasSize(page), [1280, 720]);
  for (const [width, height, ratio] of [[960, 540, 2], [1024, 600, 1]]) {
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await page.waitForFunction((w, h) => canvas.width === w && canvas.height === h, { timeout: 10000 },
      width * ratio, height * ratio).catch(async () => {
      assert.fail(`the canvas is ${await canvasSize(page)} in a ${width}x${height} window at ratio ${ratio}`);
    });
  }
  await page.close();
});

test('a phone held upright is asked to turn, and not when it lies', { timeout: 60000 }, async () => {
  const page = await chromium.browser.newPage();
  const turn = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(server.url + '?mute=1', { waitUntil: 'load' });
  assert.equal(await turn(), true);
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  assert.equal(await turn(), false);
  await page.close();
});

test('without WebGL2 the page says so instead of starting the game', { timeout: 60000 }, async () => {
  const page = await chromium.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(server.url, { waitUntil: 'load' });
  const shown = await page.evaluate(() => ({
    problem: !document.getElementById('problem').hidden,
    text: document.getElementById('problem-text').textContent,
    game: !!document.querySelector('script[src="kerbside.js"]'),
  }));
  assert.equal(shown.problem, true);
  assert.match(shown.text, /needs WebGL2/);
  assert.equal(shown.game, false);
  await page.close();
});

// The game lays out on a screen 720 reference pixels high (960 wide at the least) and keeps its
// back button and the tutorial's SKIP in the top-left corner; the page's button sits over the
// canvas, so where they met a tap on the game's button went full screen instead.
test('the full-screen button keeps clear of the game\'s top-left buttons', { timeout: 60000 }, async () => {
  const page = await chromium.browser.newPage();
  await page.goto(server.url + '?mute=1', { waitUntil: 'load' });
  const gameButtons = { back: [37, 37, 143, 143], skip: [20, 20, 220, 100] };
  for (const [width, height, isMobile] of [[1280, 720, false], [844, 390, true], [1024, 768, false]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 1, isMobile, hasTouch: isMobile });
    const box = await page.evaluate(() => {
      const r = document.getElementById('fullscreen').getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    });
    const unit = Math.min(height / 720, width / 960);
    for (const [name, rect] of Object.entries(gameButtons)) {
      const [left, top, right, bottom] = rect.map((v) => v * unit);
      const apart = box[2] <= left || box[0] >= right || box[3] <= top || box[1] >= bottom;
      assert.ok(apart, `at ${width}x${height} the button ${box} covers the game's ${name} button`);
    }
    assert.ok(box[3] <= height / 2, `at ${width}x${height} the button ${box} is not near the top`);
  }
  await page.close();
});
