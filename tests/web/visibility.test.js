// A tab sent to the background holds the game: the browser runs no frames for it, and the game
// holds its sound and takes the time away as no frame time when the tab comes back. (The page's
// visibility is what changes here; headless chromium has no background for a tab to go to.)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, open, serve, sleep, waitForLine } from './browser.js';

test('a tab in the background holds the game and a tab brought back goes on', { timeout: 90000 }, async () => {
  const server = await serve();
  const chromium = await launch();
  try {
    const { page, lines } = await open(chromium.browser, server.url + '?level=2&mute=1');
    await waitForLine(lines, /first frame shown/, 30000);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await waitForLine(lines, /page hidden: the game waits/, 10000);
    await sleep(2000);
    await setHidden(false);
    await waitForLine(lines, /page shown again; the game goes on/, 10000);
    assert.ok(!lines.some((l) => /pageerror|Aborted/.test(l)), lines.join('\n'));
  } finally {
    await chromium.close();
    await server.close();
  }
});
