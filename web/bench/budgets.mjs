// The web build's budgets, measured (docs/performance.md, "Web"):
//
//   node web/bench/budgets.mjs [--runs N] [--site DIR] [--start-up-only]
//
// 1. Start-up: navigation to the ready start screen in headless Chromium
//    (SwiftShader WebGL, the phone profile) against an empty emscripten
//    WebGL page (web/bench/EmptyPage.cpp: one clear, one present) served
//    the same way, the two alternating in one run; medians and their ratio.
// 2. The site's size, every file gzipped (level 9), in total.
// 3. A steady frame of a 6 x 8 level (level 100) in play at 720 x 1280
//    drawable pixels (the desktop budget's size) and on the phone profile
//    (1170 x 2532): the time of the frame's callback (the engine's frame and
//    its WebGL calls), and the same up to a one-pixel read that waits for
//    SwiftShader to finish drawing the frame; and the C++ heap allocations
//    per frame meanwhile (the hook's operator-new count; budget 0).
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { cbc } from '@noble/ciphers/aes.js';

import {
  PHONE, ROOT, START, frames, launch, openPage, playLevelOne, siteDir, startScreen, swipeCell, tapNode, until,
} from '../../tests/web/support/browser.mjs';
import { serve } from '../../tests/web/support/server.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const RUNS = Number(option('--runs', 9));
const SITE = path.resolve(option('--site', siteDir()));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function emptyPage() {
  const dir = path.join(tmpdir(), `vandrel-empty-page-${process.pid}`);
  mkdirSync(dir, { recursive: true });
  execFileSync('em++', ['-O2', path.join(ROOT, 'web/bench/EmptyPage.cpp'), '-sMAX_WEBGL_VERSION=2', '-o',
    path.join(dir, 'empty.js')], { env: { ...process.env, NODE_PATH: '/usr/share/nodejs' }, stdio: 'inherit' });
  writeFileSync(path.join(dir, 'index.html'), '<!doctype html><html><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><style>html,body{margin:0;height:100%}' +
    'canvas{width:100%;height:100%;display:block}</style></head><body><canvas id="canvas"></canvas>' +
    '<script>var Module={canvas:document.getElementById("canvas")};' +
    'var c=Module.canvas;c.width=innerWidth*devicePixelRatio;c.height=innerHeight*devicePixelRatio;</script>' +
    '<script src="empty.js"></script></body></html>');
  return dir;
}

// Navigation to ready, in ms of the page's own clock (0 = navigation start).
async function startUp(browser, url, game) {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  if (game) {
    // Timestamped by the page at the first animation frame that sees the
    // start screen ready, not when the test asks.
    await context.addInitScript(() => {
      const look = () => {
        const v = window.vandrel;
        if (v && v.state === 'running') {
          const d = v.dump();
          if (d.screens.includes('VandrelStartGUI') && !d.locked) {
            window.benchReady = performance.now();
            return;
          }
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  }
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchReady !== undefined, null, { timeout: 120000 });
  const ms = await page.evaluate(() => window.benchReady);
  await context.close();
  return ms;
}

function siteSize(dir) {
  let raw = 0, gz = 0, files = 0;
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const f = path.join(d, name);
      if (statSync(f).isDirectory()) walk(f);
      else {
        const bytes = readFileSync(f);
        raw += bytes.length;
        gz += gzipSync(bytes, { level: 9 }).length;
        ++files;
      }
    }
  };
  walk(dir);
  return { raw, gz, files };
}

// Writes the save file into the IndexedDB file stores of the page's origin
// (the page runs no game): every record whose path ends in "kk.aka".
async function writeSave(page, bytes) {
  return page.evaluate(async (data) => {
    let count = 0;
    for (const info of await indexedDB.databases()) {
      const db = await new Promise((ok, bad) => {
        const r = indexedDB.open(info.name);
        r.onsuccess = () => ok(r.result);
        r.onerror = () => bad(r.error);
      });
      for (const storeName of db.objectStoreNames) {
        const read = db.transaction(storeName).objectStore(storeName);
        const keys = await new Promise((ok) => (read.getAllKeys().onsuccess = (e) => ok(e.target.result)));
        for (const k of keys.filter((key) => String(key).endsWith('kk.aka'))) {
          const get = db.transaction(storeName).objectStore(storeName).get(k);
          const record = await new Promise((ok) => (get.onsuccess = (e) => ok(e.target.result)));
          record.contents = new Int8Array(Uint8Array.from(data).buffer);
          record.timestamp = new Date();
          const tx = db.transaction(storeName, 'readwrite');
          tx.objectStore(storeName).put(record, k);
          await new Promise((ok, bad) => {
            tx.oncomplete = ok;
            tx.onerror = () => bad(tx.error);
          });
          ++count;
        }
      }
      db.close();
    }
    return count;
  }, bytes);
}

function encodeSave(values) {
  const cmake = readFileSync(path.join(ROOT, 'CMakeLists.txt'), 'utf8');
  const key = new TextEncoder().encode(/VANDREL_AES_KEY_TEXT "([^"]+)"/.exec(cmake)[1]);
  const iv = Buffer.from(/VANDREL_AES_IV_HEX "([^"]+)"/.exec(cmake)[1], 'hex');
  const text = Buffer.from(JSON.stringify(values));
  const fill = (16 - ((text.length + 1) % 16)) % 16;
  const block = Buffer.alloc(text.length + fill + 1);
  text.copy(block);
  block[block.length - 1] = fill;
  return Array.from(cbc(key, iv, { disablePadding: true }).encrypt(block));
}

// Level 100 on the board: level 1 won once so the save file exists, then
// the save rewritten to say level 99 is won, and the game started again.
async function steadyFrame(browser, url, shape, redrawAlways) {
  const context = await browser.newContext({ ...PHONE, ...shape, serviceWorkers: 'block' });
  const first = await openPage(context, url);
  await playLevelOne(first);
  await swipeCell(first, 1, 0, 'up');
  await until(first, (v) => v.dump().stored.Level === 1, null, 10000);
  await first.close();
  const other = await openPage(context, url + 'manifest.webmanifest');
  if (!(await writeSave(other, encodeSave({ Level: 99, Gold: 0 })))) throw new Error('no save file in IndexedDB');
  await other.close();

  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...a) {
      const gl = getContext.apply(this, a);
      if (/webgl/.test(a[0]) && gl && !window.__gl) window.__gl = gl;
      return gl;
    };
    const raf = window.requestAnimationFrame.bind(window);
    window.__frameMs = [];
    window.__callbackMs = [];
    const pixel = new Uint8Array(4);
    window.requestAnimationFrame = (callback) =>
      raf((t) => {
        const start = performance.now();
        callback(t);
        if (window.__gl && window.__measure) {
          window.__callbackMs.push(performance.now() - start);
          window.__gl.readPixels(0, 0, 1, 1, window.__gl.RGBA, window.__gl.UNSIGNED_BYTE, pixel);
          window.__frameMs.push(performance.now() - start);
        }
      });
  });
  const page = await openPage(context, url);
  await startScreen(page);
  await tapNode(page, START);
  await until(page, (v) => v.dump().board.cols === 6 && v.dump().board.rows === 8 && !v.dump().stop, null, 30000);
  await page.evaluate((on) => (window.vandrel.redrawAlways = on), redrawAlways);
  await frames(page, 120);  // settled
  const before = await page.evaluate(() => [window.vandrel.allocations, window.vandrel.frame, window.vandrel.framesKept]);
  await page.evaluate(() => (window.__measure = true));
  await page.waitForFunction(() => window.__frameMs.length >= 300, null, { timeout: 120000 });
  const { drawn, callback, allocations, frameCount, kept } = await page.evaluate(() => ({
    drawn: window.__frameMs, callback: window.__callbackMs, allocations: window.vandrel.allocations,
    frameCount: window.vandrel.frame, kept: window.vandrel.framesKept,
  }));
  const allocationsPerFrame = before[0] === undefined ? null : (allocations - before[0]) / (frameCount - before[1]);
  const keptShare = (kept - before[2]) / (frameCount - before[1]);
  await context.close();
  const p90 = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.9)];
  return {
    median: median(drawn), p90: p90(drawn), callback: median(callback), frames: drawn.length, allocationsPerFrame, keptShare,
  };
}

const browser = await launch();
const game = await serve(SITE);
const empty = await serve(emptyPage());
const times = { game: [], empty: [] };
for (let i = 0; i < RUNS; ++i) {
  times.empty.push(await startUp(browser, empty.url, false));
  times.game.push(await startUp(browser, game.url, true));
}
const size = siteSize(SITE);
const shapes = {
  '720 x 1280': { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 },
  'phone, 1170 x 2532': {},
};
const frame = {};
for (const [name, shape] of Object.entries(args.includes('--start-up-only') ? {} : shapes)) {
  frame[name] = await steadyFrame(browser, game.url, shape, false);
  frame[`${name}, drawn in full`] = await steadyFrame(browser, game.url, shape, true);
}
await browser.close();
await game.close();
await empty.close();

const mib = (n) => (n / 1048576).toFixed(2);
console.log(`start-up, navigation to ready (median of ${RUNS}): empty page ${median(times.empty).toFixed(1)} ms, ` +
  `game ${median(times.game).toFixed(1)} ms, ratio ${(median(times.game) / median(times.empty)).toFixed(2)} (budget 1.5)`);
console.log(`  runs: empty ${times.empty.map((t) => t.toFixed(0)).join(' ')}; game ${times.game.map((t) => t.toFixed(0)).join(' ')}`);
console.log(`site: ${size.files} files, ${mib(size.raw)} MiB, gzipped ${mib(size.gz)} MiB (budget 3 MiB)`);
for (const [name, f] of Object.entries(frame))
  console.log(`steady frame of level 100 (6 x 8), ${name}: median ${f.median.toFixed(2)} ms drawn ` +
    `(${f.callback.toFixed(2)} ms in the frame's callback), 90th percentile ${f.p90.toFixed(2)} ms, ` +
    `${f.frames} frames (budget 4 ms), ${(100 * f.keptShare).toFixed(0)} % left as they were; ` +
    `heap allocations per frame ${f.allocationsPerFrame ?? 'not counted'}`);
