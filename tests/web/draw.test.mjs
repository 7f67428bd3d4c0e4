// A screen that does not change is not drawn again, and what the canvas
// keeps is the picture a full drawing gives: on the still start screen, the
// settings over it, and after the window changes size; a screen that moves
// is drawn.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { compareImages } from './support/images.mjs';
import {
  PHONE, expectNoErrors, frames, openPage, playLevelOne, screenShown, setUp, startScreen, tapNode, until,
} from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

const kept = (page) => page.evaluate(() => window.vandrel.framesKept);
const frame = (page) => page.evaluate(() => window.vandrel.frame);

// The page's picture as it is, then the same frame drawn in full: the same
// pixels.
async function expectKeptPictureIsTheDrawnOne(page, what) {
  const still = await page.screenshot();
  await page.evaluate(() => (window.vandrel.redrawAlways = true));
  await frames(page, 3);
  const drawn = await page.screenshot();
  await page.evaluate(() => (window.vandrel.redrawAlways = false));
  const diff = await compareImages(site.browser, still, drawn, 0);
  assert.ok(diff.sameSize, `${what}: ${JSON.stringify(diff)}`);
  assert.equal(diff.differing, 0, `${what}: pixels differ from a full drawing`);
}

// Frames while nothing moves are left as they were (a few may still be
// easing in at the start).
async function expectStill(page, what) {
  await frames(page, 30);  // anything easing in has settled
  const [k0, f0] = [await kept(page), await frame(page)];
  await frames(page, 60);
  const [k1, f1] = [await kept(page), await frame(page)];
  assert.ok(f1 - f0 >= 60);
  assert.equal(k1 - k0, f1 - f0, `${what}: every still frame is kept`);
}

test('still screens are not drawn again and keep the picture a full drawing gives', async () => {
  const context = await site.browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  const page = await openPage(context, site.server.url);
  await startScreen(page);
  await expectStill(page, 'start screen');
  await expectKeptPictureIsTheDrawnOne(page, 'start screen');

  // The settings over it: drawn while they come in, then still again.
  await tapNode(page, 'Canvas/GUIParent/VandrelStartGUI/Btn/SettingBtn');
  await screenShown(page, 'VandrelGameSettingGUI');
  await until(page, (v) => !v.dump().locked);
  await expectStill(page, 'settings');
  await expectKeptPictureIsTheDrawnOne(page, 'settings');

  // A new canvas size is drawn afresh.
  await page.setViewportSize({ width: 430, height: 900 });
  await until(page, () => document.getElementById('canvas').width === 1290);
  await frames(page, 30);
  await expectKeptPictureIsTheDrawnOne(page, 'settings after a resize');
  expectNoErrors(page);
  await context.close();
});

test('a screen that moves is drawn every frame', async () => {
  const context = await site.browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  const page = await openPage(context, site.server.url);
  // Level 1 teaches with a moving hand.
  await playLevelOne(page);
  const [k0, f0] = [await kept(page), await frame(page)];
  await frames(page, 60);
  const [k1, f1] = [await kept(page), await frame(page)];
  // The hand rests between its strokes: those frames may be kept.
  assert.ok(f1 - f0 - (k1 - k0) >= 10, `kept ${k1 - k0} of ${f1 - f0} frames while the hand moves`);
  expectNoErrors(page);
  await context.close();
});
