// The site as a phone web app: installable, offline after one visit, a new
// build picked up whole, and working without a service worker.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  PHONE, ROOT, dump, launchProfile, expectNoErrors, openPage, playLevelOne, setUp, siteDir, startScreen, swipeCell, until, waitInPage,
} from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

// The page is controlled by the service worker of the build served, its
// files all cached.
async function controlled(page) {
  await waitInPage(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(navigator.serviceWorker.controller && reg && reg.active && reg.active.state === 'activated');
  });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test('the manifest and icons are valid and Chromium reports no installability errors', async () => {
  const context = await launchProfile(PHONE);
  const page = await openPage(context, site.server.url);
  await startScreen(page);
  await controlled(page);
  const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.name && manifest.short_name && manifest.start_url && manifest.scope);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
  // Each icon is a PNG of the size it claims, and one is maskable.
  const sizes = await page.evaluate(async (icons) => {
    const out = [];
    for (const icon of icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      out.push(`${bitmap.width}x${bitmap.height}`);
    }
    return out;
  }, manifest.icons);
  assert.deepEqual(sizes, manifest.icons.map((i) => i.sizes));
  assert.ok(manifest.icons.some((i) => i.sizes === '192x192'));
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'any'));
  assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'));
  expectNoErrors(page);
  await context.close();
});

test('after one visit the game starts and plays level 1 with the network off', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  await startScreen(page);
  await controlled(page);
  const served = site.server.requests.length;
  await context.setOffline(true);
  await page.reload();
  await playLevelOne(page);
  await swipeCell(page, 1, 0, 'up');
  await until(page, (v) => v.dump().temp.Gold > 0, null, 10000);
  assert.equal((await dump(page)).stored.Level, 1);
  assert.equal(site.server.requests.length, served, 'nothing reached the server');
  expectNoErrors(page);
  await context.close();
});

test('a new build served over the old one is picked up whole on the next visit', async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'vandrel-builds-'));
  try {
    const oldBuild = path.join(work, 'old'), newBuild = path.join(work, 'new');
    cpSync(siteDir(), oldBuild, { recursive: true });
    cpSync(siteDir(), newBuild, { recursive: true });
    // The new build differs in a page file and a data file; its service
    // worker is made again, as scripts/web makes it.
    writeFileSync(path.join(newBuild, 'build-mark.txt'), 'new\n');
    writeFileSync(path.join(newBuild, 'index.html'), readFileSync(path.join(newBuild, 'index.html'), 'utf8') +
      '\n<!-- the new build -->\n');
    execFileSync('node', [path.join(ROOT, 'web/pwa/build-pwa.mjs'), newBuild], { stdio: 'pipe' });
    writeFileSync(path.join(oldBuild, 'build-mark.txt'), 'old\n');
    execFileSync('node', [path.join(ROOT, 'web/pwa/build-pwa.mjs'), oldBuild], { stdio: 'pipe' });

    site.server.setRoot(oldBuild);
    const context = await site.browser.newContext(PHONE);
    const page = await openPage(context, site.server.url);
    await startScreen(page);
    await controlled(page);
    const oldCaches = await cacheNames(page);
    assert.equal(oldCaches.length, 1);

    site.server.setRoot(newBuild);
    await page.reload();
    // The new worker takes over and the page loads again from its cache.
    // (Headless Chromium with the game running can take a minute before it
    // fetches the new sw.js.)
    await waitInPage(page, async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old && new XMLSerializer().serializeToString(document).includes('the new build');
    }, oldCaches[0], 180000);
    await startScreen(page);
    // Every cached file is the new build's, byte for byte.
    const cached = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      const out = {};
      for (const request of await cache.keys()) {
        const bytes = new Uint8Array(await (await cache.match(request)).arrayBuffer());
        let sum = 0;
        for (const b of bytes) sum = (sum * 31 + b) >>> 0;
        out[new URL(request.url).pathname] = [bytes.length, sum];
      }
      return out;
    });
    const sum = (file) => {
      const bytes = readFileSync(file);
      let s = 0;
      for (const b of bytes) s = (s * 31 + b) >>> 0;
      return [bytes.length, s];
    };
    assert.deepEqual(cached['/build-mark.txt'], sum(path.join(newBuild, 'build-mark.txt')));
    for (const [url, value] of Object.entries(cached)) {
      const file = path.join(newBuild, url === '/' ? 'index.html' : url.slice(1));
      assert.deepEqual(value, sum(file), url);
    }
    expectNoErrors(page);
    await context.close();
  } finally {
    site.server.setRoot(siteDir());
    rmSync(work, { recursive: true, force: true });
  }
});

test('without a service worker the page still loads and plays from the network', async () => {
  const context = await site.browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  const page = await openPage(context, site.server.url);
  await playLevelOne(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
  await page.reload();
  await startScreen(page);
  expectNoErrors(page);
  await context.close();
});
