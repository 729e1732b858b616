// The browser build played in Debian's headless chromium: the first picture, a level passed by
// the autopilot from the address's options, a level driven by touch, and saves kept in IndexedDB
// across reloads, or started afresh when they are damaged.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { colours, difference, launch, open, picture, savesKept, serve, sleep, waitForLine } from './browser.js';

let server;
before(async () => {
  server = await serve({
    // Scripts the page fetches from its own site (?script=NAME), run as the desktop's --script.
    '/menu.txt': 'expect scene Startup\nwait seconds 5\nexpect scene SplashScene\nwait seconds 1\ndump prefs\n' +
      'wait seconds 60\n',
    '/kept.txt': 'expect pref level02 1\nexpect pref value01 STARS\nscene Level\nwait seconds 2\n' +
      'expect scene Level\ndump prefs\nwait seconds 60\n',
    '/fresh.txt': 'expect scene Startup\nwait frames 2\ndump prefs\nwait seconds 60\n',
  });
});
after(() => server.close());

async function withBrowser(options, body) {
  const chromium = await launch(options);
  try {
    return await body(chromium.browser);
  } finally {
    await chromium.close();
  }
}

test('the page shows its first picture and then the main menu', { timeout: 120000 }, () =>
  withBrowser({}, async (browser) => {
    const started = Date.now();
    const { page, lines } = await open(browser, server.url + '?script=menu.txt&mute=1');
    await waitForLine(lines, /first frame shown/, 30000);
    const firstPicture = Date.now() - started;
    const title = await picture(page);
    // Past the title card the main menu: the script got there (the prefs dump comes after it).
    await waitForLine(lines, /toggleButtons = 1/, 60000);
    const menu = await picture(page);
    assert.ok(!lines.some((l) => /^error:/.test(l)), lines.join('\n'));
    assert.ok(colours(title) > 4, 'the first picture is blank');
    // The menu is a full scene (sky, the car, the title, the ad banner), not one or two colours.
    assert.ok(colours(menu) > 40, `the menu shows only ${colours(menu)} colours`);
    assert.ok(difference(title, menu) > 5, 'the menu never replaced the title card');
    console.log(`first picture ${firstPicture} ms after the page started loading`);
  }));

test('the autopilot from the address passes level 1 and says so on the console', { timeout: 300000 }, () =>
  withBrowser({}, async (browser) => {
    const { lines } = await open(browser, server.url + '?autopilot=1&level=1&mute=1');
    const result = await waitForLine(lines, /^level 01: /, 280000);
    assert.match(result, /^level 01: passed, [1-3] stars?, \d+ s left$/);
  }));

test('two fingers on the wheel and the gas pedal drive the car in level 2', { timeout: 180000 }, () =>
  withBrowser({}, async (browser) => {
    const { page, lines } = await open(browser, server.url + '?level=2&mute=1', { touch: true });
    await waitForLine(lines, /first frame shown/, 30000);
    await sleep(6000);  // the level's opening, and the quality settling
    const before = await picture(page);
    await sleep(2500);
    const standing = await picture(page);
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    // At 1280x720 the wheel is at the bottom left, the gas pedal at the bottom right.
    const gas = { x: 1165, y: 480, id: 1 };
    const wheel = (angle) => ({ x: 210 + 150 * Math.sin(angle), y: 445 - 150 * Math.cos(angle), id: 2 });
    await touch('touchStart', [gas]);
    await touch('touchStart', [gas, wheel(0)]);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', [gas, wheel(i * 0.06)]);
      await sleep(50);
    }
    await sleep(3500);
    await touch('touchEnd', []);
    const driven = await picture(page);
    const still = difference(before, standing), moved = difference(standing, driven);
    assert.ok(moved > 2 * still + 4, `the picture barely changed under the fingers (${moved} against ${still} standing)`);
  }));

test('a passed level survives a reload, and a damaged save starts the game afresh', { timeout: 420000 }, () =>
  withBrowser({}, async (browser) => {
    const { page, lines } = await open(browser, server.url + '?autopilot=1&level=1&mute=1');
    const result = await waitForLine(lines, /^level 01: /, 280000);
    const stars = /passed, (\d) star/.exec(result)?.[1];
    assert.ok(stars, result);
    await savesKept(page);

    server.extra['/kept.txt'] = server.extra['/kept.txt'].replace('STARS', stars);
    lines.length = 0;
    await page.goto(server.url + '?script=kept.txt&mute=1');
    await waitForLine(lines, /level02 = 1/, 60000);
    assert.ok(!lines.some((l) => /^error:/.test(l)), lines.join('\n'));
    await savesKept(page);

    // What a broken disk or a stray write leaves: a prefs.db that is not a database.
    await page.evaluate(() => {
      FS.writeFile(Module.savesDir() + '/prefs.db', 'this is not a database, it is a shopping list');
      Module.kerbsideKeepSaves();
    });
    await savesKept(page);
    lines.length = 0;
    await page.goto(server.url + '?script=fresh.txt&mute=1');
    await waitForLine(lines, /first frame shown/, 30000);
    await sleep(3000);
    // Kept aside, said so, and the game goes on with no progress: level 2 locked again.
    assert.ok(lines.some((l) => /prefs\.db was unreadable; moved to/.test(l)), lines.join('\n'));
    assert.ok(!lines.some((l) => /^level02 = 1|^value01 = |cannot write|^error: .*automation-script/.test(l)),
      lines.join('\n'));
  }));
