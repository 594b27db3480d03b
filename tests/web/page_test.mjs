// The browser build, played in headless Chromium at a phone's size (390x844 CSS pixels at a
// device pixel ratio of 3, touch): PLAY is tapped and the floating joystick dragged with
// touch events, the page's run report (the same JSON as `gale sim`) shows that the tornado
// moved and took trash, a screenshot shows the world, and the autopilot wins level 1 with
// the save still there after a reload. Prints the measured figures for the record.
//
//   node --test tests/web/page_test.mjs            (serves build/web; make web first)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(process.env.GALE_WEB_DIR || path.join(root, 'build/web'));
const shotFile = process.env.GALE_WEB_SHOT || path.join(root, 'build/web-test/page.png');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
};

// A static server on the loopback, for build/web only.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size, 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, predicate, what, timeoutMs, arg) {
  const started = Date.now();
  for (;;) {
    const state = await page.evaluate(() => window.galeTimes && window.galeTimes.failed);
    if (state) throw new Error(`the page failed while waiting for ${what}: ${state}`);
    const value = await page.evaluate(predicate, arg);
    if (value) return value;
    if (Date.now() - started > timeoutMs) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    await sleep(250);
  }
}

const report = (page) => page.evaluate(() => window.galeReport());

async function openPage(browser, query, viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile GaleTest' });
  const messages = [];
  page.on('console', (m) => messages.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => messages.push(`pageerror: ${e.message}`));
  page.messages = messages;
  await page.goto(`${base}/index.html${query || ''}`);
  await waitFor(page, () => window.galeTimes && window.galeTimes.interactive, 'the game to start', 60000);
  return page;
}

let server;
let base;
let browser;
let userDataDir;
const figures = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'gale.wasm')), `${webDir} has no gale.wasm: run make web`);
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}`;
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gale-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${userDataDir}`,
  ];
  // Chromium refuses to start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // A loaded machine's software rendering can hold the page's thread for minutes.
  browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, ignoreDefaultArgs: ['--headless'], protocolTimeout: 600000,
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
  if (Object.keys(figures).length > 0) console.log('web figures: ' + JSON.stringify(figures));
});

describe('the page on a phone', () => {
  let page;

  it('starts and shows the start window at the full resolution of the phone', async () => {
    page = await openPage(browser, '');
    const times = await page.evaluate(() => window.galeTimes);
    figures.interactive_ms = Math.round(times.interactive - times.start);
    figures.wasm_ms = Math.round(times.wasm - times.start);
    const r = await report(page);
    assert.equal(r.window, 'Start');
    assert.deepEqual([r.render.width, r.render.height], [390 * 3, 844 * 3], 'the canvas honours the pixel ratio');
    const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
    assert.ok(scroll[0] <= scroll[1], 'nothing to scroll');
  });

  it('starts the level with a tap on PLAY and steers the tornado by touch', async () => {
    const play = await page.evaluate(() => Module.galeButtonCentre('StartGameButton'));
    assert.ok(play, 'the start window has its PLAY button');
    await page.touchscreen.tap(play.x, play.y);
    await waitFor(page, () => { const r = window.galeReport(); return r.window !== 'Start' && r.level; }, 'the level', 20000);
    const before = await report(page);
    // The floating joystick: a finger goes down on the lower screen and is held off its
    // centre. Two short pushes tell how the screen's right and up map onto the island; then
    // the finger steers for the nearest trash as a player would. Frames are counted, not
    // seconds: a software-rendered frame is slow, the game's time goes by frames.
    const centre = { x: phone.width / 2, y: phone.height * 0.72 };
    const push = 60;
    const hold = async (dx, dy, frames) => {
      await page.touchscreen.touchMove(centre.x + dx, centre.y + dy);
      const from = (await report(page)).frames;
      await waitFor(page, (n) => window.galeReport().frames >= n, `${frames} frames`, 60000, from + frames);
      return report(page);
    };
    const flat = (r) => [r.tornado.position[0], r.tornado.position[2]];
    await page.touchscreen.touchStart(centre.x, centre.y);
    const p0 = flat(await hold(0, 0, 2));
    const p1 = flat(await hold(push, 0, 8));
    const p2 = flat(await hold(0, -push, 8));
    const right = [p1[0] - p0[0], p1[1] - p0[1]];
    const up = [p2[0] - p1[0], p2[1] - p1[1]];
    const trash = [[23, 5], [-21, 11], [5, -23], [15, 19]];
    let r = await report(page);
    for (let step = 0; step < 60 && r.tornado.taken_total.Trash === 0; ++step) {
      const [x, z] = flat(r);
      const goal = trash.reduce((best, t) => (Math.hypot(t[0] - x, t[1] - z) < Math.hypot(best[0] - x, best[1] - z) ? t : best));
      const d = [goal[0] - x, goal[1] - z];
      // d = a·right + b·up, solved for the finger's offset (a to the right, b up the screen).
      const det = right[0] * up[1] - right[1] * up[0];
      const a_ = (d[0] * up[1] - d[1] * up[0]) / det;
      const b_ = (right[0] * d[1] - right[1] * d[0]) / det;
      const len = Math.hypot(a_, b_) || 1;
      r = await hold((push * a_) / len, (-push * b_) / len, 5);
    }
    await page.touchscreen.touchEnd();
    const after_ = await report(page);
    const moved = Math.hypot(after_.tornado.position[0] - before.tornado.position[0],
      after_.tornado.position[2] - before.tornado.position[2]);
    figures.touch_moved_m = Number(moved.toFixed(2));
    figures.touch_trash = after_.tornado.taken_total.Trash;
    assert.ok(moved > 2, `the tornado moved ${moved} m`);
    assert.ok(after_.tornado.taken_total.Trash > 0, 'the tornado took trash');
  });

  it('shows the world on the screen', async () => {
    fs.mkdirSync(path.dirname(shotFile), { recursive: true });
    await page.screenshot({ path: shotFile });
    const data = fs.readFileSync(shotFile).toString('base64');
    // Read back by the browser itself: how many colours, and how much the most common covers
    // (the sea under the tornado may be three quarters of a true picture; a blank one is all).
    const stats = await page.evaluate(async (b64) => {
      const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
      const bitmap = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4 * 7) {
        const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const total = px.length / (4 * 7);
      return { width: bitmap.width, height: bitmap.height, colours: counts.size, top: Math.max(...counts.values()) / total };
    }, data);
    figures.screenshot = stats;
    assert.deepEqual([stats.width, stats.height], [390 * 3, 844 * 3]);
    assert.ok(stats.colours > 200, `only ${stats.colours} colours: not a picture of the world`);
    assert.ok(stats.top < 0.95, `one colour covers ${Math.round(stats.top * 100)}% of the screen`);
  });

  it('keeps a steady frame', async () => {
    await sleep(3000);
    const r = await report(page);
    figures.frame_ms = r.frame_ms;
    figures.frame_interval_ms = r.frame_interval_ms;
    assert.ok(r.frame_interval_ms.median >= r.frame_ms.settled.median, 'a frame takes at least its own work');
    figures.render = r.render;
    assert.equal(r.log.error, 0, `errors in the log: ${JSON.stringify(r.errors)}`);
    await page.close();
  });
});

describe('the autopilot in the browser', () => {
  it('wins level 1, and the save outlives a reload', async () => {
    // At the phone's size but one pixel a point: software rendering of three times as many
    // pixels would make the two minutes of play take many more.
    const page = await openPage(browser, '?autopilot', { ...phone, deviceScaleFactor: 1 });
    const started = Date.now();
    const won = await waitFor(page, () => { const r = window.galeReport(); return r.won ? r : null; }, 'the win', 420000);
    figures.autopilot_win_s = Math.round((Date.now() - started) / 1000);
    // The same frame figures at one pixel a point (390x844 pixels).
    figures.dpr1_frame_ms = won.frame_ms.settled;
    figures.dpr1_frame_interval_ms = won.frame_interval_ms;
    assert.equal(won.level.number, 1);
    // The win writes the save; the last write must have reached IndexedDB before the page goes.
    await waitFor(page, () => Module.galeSavesPersisted() > 0 && !Module.galeSync.busy && !Module.galeSync.again,
      'the save to reach IndexedDB', 20000);
    const kept = await report(page);
    await page.reload();
    await waitFor(page, () => window.galeTimes && window.galeTimes.interactive, 'the game to start again', 60000);
    const again = await report(page);
    assert.deepEqual(again.tutorials.completed, kept.tutorials.completed, 'the lessons done are remembered');
    assert.equal(again.resources.Gold, kept.resources.Gold, 'the gold is remembered');
    assert.ok(again.tutorials.completed.length > 0);
    await page.close();
  });
});

describe('the download', () => {
  it('fits the size goal compressed', () => {
    const sizes = {};
    for (const name of ['gale.wasm', 'gale.data', 'gale.js']) {
      const bytes = fs.readFileSync(path.join(webDir, name));
      sizes[name] = { raw: bytes.length, gzip9: zlib.gzipSync(bytes, { level: 9 }).length };
    }
    figures.sizes = sizes;
    const mib = (sizes['gale.wasm'].gzip9 + sizes['gale.data'].gzip9) / (1024 * 1024);
    assert.ok(mib <= 15, `wasm and data are ${mib.toFixed(2)} MiB compressed`);
  });
});
