// Debian's chromium, headless with its software WebGL2, driven by puppeteer-core: no browser is
// downloaded. Each launch gets a fresh profile, so no test sees another's saves.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.KERBSIDE_CHROMIUM || '/usr/bin/chromium';
export const pageDir = path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '../../build/web');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.txt': 'text/plain',
};

// The page from a server on the loopback address, on a free port. `extra` maps a path to a text
// the tests serve beside the page (automation scripts).
export async function serve(extra = {}) {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no page in ${pageDir}: run make web`);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (extra[name] !== undefined) {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      return res.end(extra[name]);
    }
    const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, extra, close: () => new Promise((r) => server.close(r)) };
}

export async function launch({ width = 1280, height = 720, profile } = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'kerbside-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required',
    `--window-size=${width},${height}`, `--user-data-dir=${userDataDir}`,
  ];
  // Chromium's sandbox refuses to start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args,
    defaultViewport: { width, height, deviceScaleFactor: 1 },
  });
  const cleanup = async () => {
    await browser.close();
    if (!profile) fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, userDataDir, close: cleanup };
}

// Opens the page and collects what it writes to the console.
export async function open(browser, url, { touch = false } = {}) {
  const page = await browser.newPage();
  if (touch) await page.setViewport({ ...page.viewport(), hasTouch: true });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(url, { waitUntil: 'load' });
  return { page, lines };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Until every save so far has been copied to IndexedDB.
export async function savesKept(page) {
  await page.waitForFunction(() => window.Module && Module.savesKept && Module.savesKept(), { timeout: 10000 });
}

export async function waitForLine(lines, pattern, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const found = lines.find((l) => pattern.test(l));
    if (found) return found;
    if (Date.now() > until) throw new Error(`no console line matching ${pattern} in ${timeoutMs} ms; got:\n${lines.slice(-30).join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The window as the player sees it, decoded by the browser itself into RGBA pixels.
export async function picture(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { width: c.width, height: c.height, rgba: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  }, png);
}

// How many distinct colours (in 4-bit steps) a region holds: a blank or single-colour screen has one or two.
export function colours(pic, { x = 0, y = 0, w = pic.width, h = pic.height } = {}) {
  const seen = new Set();
  for (let j = y; j < y + h; j += 2)
    for (let i = x; i < x + w; i += 2) {
      const o = 4 * (j * pic.width + i);
      seen.add(((pic.rgba[o] >> 4) << 8) | ((pic.rgba[o + 1] >> 4) << 4) | (pic.rgba[o + 2] >> 4));
    }
  return seen.size;
}

// The mean difference between two pictures of a region, 0..255.
export function difference(a, b, { x = 0, y = 0, w = a.width, h = a.height } = {}) {
  let sum = 0, n = 0;
  for (let j = y; j < y + h; j += 2)
    for (let i = x; i < x + w; i += 2) {
      const o = 4 * (j * a.width + i);
      sum += Math.abs(a.rgba[o] - b.rgba[o]) + Math.abs(a.rgba[o + 1] - b.rgba[o + 1]) + Math.abs(a.rgba[o + 2] - b.rgba[o + 2]);
      n += 3;
    }
  return sum / n;
}
