// Going to the background and coming back: the game saves, stops its frames
// and its sound, and on return goes on where it was, the music back on,
// the game's clock without a jump. Sharing from the settings screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  PHONE, dump, expectNoErrors, frame, frames, openPage, playLevelOne, screenShown, setUp, startScreen, swipeCell,
  tapNode, until, waitInPage,
} from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

// Every AudioContext the page makes, for the test to see its state.
const WATCH_AUDIO = () => {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  window.__audio = [];
  const Watched = function (...args) {
    const context = new Real(...args);
    window.__audio.push(context);
    return context;
  };
  Watched.prototype = Real.prototype;
  window.AudioContext = Watched;
  window.webkitAudioContext = Watched;
};
const audioStates = (page) => page.evaluate(() => (window.__audio || []).map((c) => c.state));

// The page told it is hidden, or shown again, as the browser tells it when
// the player switches away (headless Chromium keeps its pages visible).
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    if (h) window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    document.dispatchEvent(new Event('visibilitychange'));
    if (!h) window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true }));
  }, hidden);

// Lets n animation frames of the browser go by.
const browserFrames = (page, n) =>
  page.evaluate(
    (count) =>
      new Promise((resolve) => {
        let left = count;
        const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
        requestAnimationFrame(next);
      }),
    n,
  );

test('the background stops frames and sound and keeps the save; the return resumes without a jump', async () => {
  const context = await site.browser.newContext(PHONE);
  await context.addInitScript(WATCH_AUDIO);
  const page = await openPage(context, site.server.url);
  await playLevelOne(page);
  await swipeCell(page, 1, 0, 'up');
  await until(page, (v) => v.dump().temp.Gold > 0, null, 10000);
  // The first touch started the sound.
  await waitInPage(page, () => (window.__audio || []).some((c) => c.state === 'running'), null, 10000);

  const before = await dump(page);
  await setHidden(page, true);
  await browserFrames(page, 2);  // a frame already asked for may still run
  const frameHidden = await frame(page);
  await browserFrames(page, 40);  // about 0.7 s of the browser's time with the game away
  assert.equal(await frame(page), frameHidden, 'no frame runs in the background');
  assert.ok((await audioStates(page)).every((s) => s !== 'running'), 'the sound is stopped');
  // What was won is saved: a second page of the same browser reads it.
  const other = await openPage(context, site.server.url);
  await startScreen(other);
  assert.equal((await dump(other)).stored.Level, 1);
  await other.close();

  await setHidden(page, false);
  await frames(page, 3);
  const back = await dump(page);
  assert.ok(back.time - before.time < 0.3, `the game clock went on from ${before.time} to ${back.time}`);
  await waitInPage(page, () => (window.__audio || []).some((c) => c.state === 'running'), null, 10000);
  expectNoErrors(page);
  await context.close();
});

const SETTING = 'Canvas/GUIParent/VandrelGameSettingGUI';
async function pressShare(page) {
  await startScreen(page);
  await tapNode(page, 'Canvas/GUIParent/VandrelStartGUI/Btn/SettingBtn');
  await screenShown(page, 'VandrelGameSettingGUI');
  await until(page, (v) => !v.dump().locked);
  await tapNode(page, `${SETTING}/Btn/ShareBtn`);
}

test('share hands the title and the page address to the Web Share API', async () => {
  const context = await site.browser.newContext(PHONE);
  await context.addInitScript(() => {
    navigator.share = (data) => {
      window.__shared = data;
      return Promise.resolve();
    };
    navigator.canShare = () => true;
  });
  const page = await openPage(context, site.server.url);
  await pressShare(page);
  const shared = await waitInPage(page, () => window.__shared, null, 5000);
  assert.equal(shared.url, site.server.url);
  assert.equal(shared.text, 'Vandrel');
  expectNoErrors(page);
  await context.close();
});

test('without the Web Share API share copies the address and says so', async () => {
  const context = await site.browser.newContext(PHONE);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.server.url.replace(/\/$/, '') });
  await context.addInitScript(() => {
    delete Navigator.prototype.share;
    delete Navigator.prototype.canShare;
  });
  const page = await openPage(context, site.server.url);
  await pressShare(page);
  const note = await waitInPage(page, () => document.getElementById('vandrel-note')?.textContent, null, 5000);
  assert.equal(note, 'link copied');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), site.server.url);
  // The note goes by itself, and the settings screen stays.
  await waitInPage(page, () => !document.getElementById('vandrel-note'), null, 5000);
  assert.ok((await dump(page)).screens.includes('VandrelGameSettingGUI'));
  expectNoErrors(page);
  await context.close();
});
