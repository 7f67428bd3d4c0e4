// The browser tests' harness: headless Chromium (Debian's, through
// playwright-core) with WebGL on SwiftShader, a phone profile driven by
// touch only, real touch events through the DevTools protocol, and waits on
// the page's own state (window.vandrel), never on fixed delays.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The built site: VANDREL_WEB_SITE, else VANDREL_WEB_BUILD/site, else build/web/site.
export function siteDir() {
  if (process.env.VANDREL_WEB_SITE) return path.resolve(process.env.VANDREL_WEB_SITE);
  return path.resolve(ROOT, process.env.VANDREL_WEB_BUILD ?? 'build/web', 'site');
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return '/usr/bin/chromium';
}

function launchOptions() {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to start as root (CI containers); elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = chromiumPath();
  if (!existsSync(executablePath)) throw new Error(`no Chromium at ${executablePath} (scripts/deps installs it)`);
  return { executablePath, args, headless: true };
}

export const launch = () => chromium.launch(launchOptions());

// A browser with a profile on disk, as a player's is (an incognito context
// is never installable); the profile goes when the context closes.
export async function launchProfile(options) {
  const dir = mkdtempSync(path.join(tmpdir(), 'vandrel-profile-'));
  const context = await chromium.launchPersistentContext(dir, { ...launchOptions(), ...options });
  context.on('close', () => {
    try {
      rmSync(dir, { recursive: true, force: true, maxRetries: 5 });
    } catch {
      // the browser may still be writing its cache; the temporary folder is left
    }
  });
  return context;
}

// A phone: 390 x 844 CSS pixels at 3 device pixels each, touch and no mouse.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page with its errors collected: uncaught exceptions and console errors.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(`pageerror: ${e.message}`));
  page.on('console', (m) => {
    // A failed load is reported with its address below.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) page.errors.push(`console: ${m.text()}`);
  });
  page.on('response', (r) => {
    if (r.status() >= 400) page.errors.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  page.cdp = await context.newCDPSession(page);
  if (url) await page.goto(url);
  return page;
}

// Waits on a predicate run in the page with the game's hook as `v`,
// checked every animation frame.
export async function until(page, predicate, arg, timeout = 30000) {
  await page.waitForFunction(
    ({ source, arg }) => {
      const v = window.vandrel;
      if (!v || v.state !== 'running') return false;
      try {
        return new Function('v', 'arg', `return (${source})(v, arg);`)(v, arg);
      } catch {
        return false;
      }
    },
    { source: predicate.toString(), arg },
    { polling: 'raf', timeout },
  );
}

export const dump = (page) => page.evaluate(() => window.vandrel.dump());
export const frame = (page) => page.evaluate(() => window.vandrel.frame);

// Waits until the game has run n more frames.
export async function frames(page, n = 1) {
  const start = await frame(page);
  await page.waitForFunction((s) => window.vandrel.frame >= s, start + n, { polling: 'raf' });
}

// The game is running and shows its start screen, ready for a touch.
export async function startScreen(page, timeout = 60000) {
  await until(page, (v) => v.dump().screens.includes('VandrelStartGUI') && !v.dump().locked, null, timeout);
}

export async function screenShown(page, name, timeout = 15000) {
  await until(page, (v, n) => v.dump().screens.includes(n), name, timeout);
}

// One finger through the DevTools protocol: down at the first point, along
// the others one game frame apart, up at the last.
export async function touchPath(page, points) {
  const send = (type, p) =>
    page.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  await send('touchStart', points[0]);
  await frames(page);
  for (const p of points.slice(1)) {
    await send('touchMove', p);
    await frames(page);
  }
  await send('touchEnd', points[points.length - 1]);
  await frames(page, 2);
}

export const tap = (page, p) => touchPath(page, [p]);

// A tap on the centre of the interface node at PATH (CSS pixels from the
// hook's rect); fails when the node is not on the screen.
export async function tapNode(page, nodePath) {
  const r = await page.evaluate((p) => window.vandrel.rect(p), nodePath);
  if (!r || r.width <= 0 || r.height <= 0) throw new Error(`${nodePath} is not on the screen`);
  await tap(page, { x: r.x + r.width / 2, y: r.y + r.height / 2 });
}

// A swipe on the board cell (col, row) 0.6 cells towards dir, aimed with the
// hook's cell centres.
export async function swipeCell(page, col, row, dir) {
  const cells = await page.evaluate(() => window.vandrel.board.screen);
  const at = (c, r) => cells[c] && cells[c][r];
  const from = at(col, row);
  if (!from) throw new Error(`no cell ${col},${row} on the board`);
  const step = { up: [0, 1], down: [0, -1], left: [-1, 0], right: [1, 0] }[dir];
  let next = at(col + step[0], row + step[1]);
  let sign = 1;
  if (!next) {
    next = at(col - step[0], row - step[1]);
    sign = -1;
  }
  if (!next) throw new Error(`no neighbour of cell ${col},${row} to measure a cell by`);
  const dx = (next.x - from.x) * sign, dy = (next.y - from.y) * sign;
  const points = [0, 0.2, 0.4, 0.6].map((f) => ({ x: from.x + dx * f, y: from.y + dy * f }));
  await touchPath(page, points);
}

export function expectNoErrors(page) {
  if (page.errors.length) throw new Error(`the page reported errors:\n${page.errors.join('\n')}`);
}

// The site served and a browser launched for one test file; close() ends both.
export async function setUp(root = siteDir()) {
  const { serve } = await import('./server.mjs');
  if (!existsSync(path.join(root, 'index.html'))) throw new Error(`no site at ${root}: build it with scripts/web`);
  const server = await serve(root);
  const browser = await launch();
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

export const START = 'Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn';
export const NEXT = 'Canvas/GUIParent/VandrelGameOverGUI/Btn/NextBtn';

// From the start screen to level 1 in play, ready for a swipe.
export async function playLevelOne(page) {
  await startScreen(page);
  await tapNode(page, START);
  await screenShown(page, 'VandrelGameGUI');
  await until(page, (v) => !v.dump().stop && !v.dump().locked);
}

// Waits until fn (run in the page, may be async) gives a true value, asked
// again every 100 ms; the value. For page state that only promises tell
// (service workers, caches), which waitForFunction does not wait on.
export async function waitInPage(page, fn, arg, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    let value;
    try {
      value = await page.evaluate(fn, arg);
    } catch (e) {
      // A page that is navigating has no context to ask: ask again.
      if (!/context was destroyed|navigation/i.test(e.message)) throw e;
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${fn.toString().slice(0, 120)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
