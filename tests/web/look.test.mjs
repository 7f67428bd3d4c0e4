// What the phone shows: the Chinese start screen with a glyph for every
// character, and level 1 looking like the desktop player's reference picture.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { cbc } from '@noble/ciphers/aes.js';

import {
  PHONE, ROOT, expectNoErrors, frames, openPage, playLevelOne, setUp, siteDir, startScreen,
} from './support/browser.mjs';
import { compareImages } from './support/images.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

// The build's cipher settings: from CTest, else the defaults of CMakeLists.txt.
function cipherSettings() {
  const cmake = readFileSync(path.join(ROOT, 'CMakeLists.txt'), 'utf8');
  const key = process.env.VANDREL_AES_KEY_TEXT ?? /VANDREL_AES_KEY_TEXT "([^"]+)"/.exec(cmake)[1];
  const iv = process.env.VANDREL_AES_IV_HEX ?? /VANDREL_AES_IV_HEX "([^"]+)"/.exec(cmake)[1];
  return { key: new TextEncoder().encode(key), iv: Buffer.from(iv, 'hex') };
}

// An ".aka" file's text and back: the text, zero fill, the fill count, in
// AES-256-CBC blocks.
function akaDecode(bytes, { key, iv }) {
  const block = cbc(key, iv, { disablePadding: true }).decrypt(bytes);
  return Buffer.from(block.subarray(0, block.length - 1 - block[block.length - 1])).toString('utf8');
}
function akaEncode(text, { key, iv }) {
  const body = Buffer.from(text, 'utf8');
  const fill = (16 - ((body.length + 1) % 16)) % 16;
  const block = Buffer.alloc(body.length + fill + 1);
  body.copy(block);
  block[block.length - 1] = fill;
  return cbc(key, iv, { disablePadding: true }).encrypt(block);
}

test('the start screen in Chinese has a glyph for every character', async () => {
  // A phone set to Chinese (the start-up language follows the system's), on
  // a site whose configuration names Chinese too.
  const work = mkdtempSync(path.join(tmpdir(), 'vandrel-zh-'));
  try {
    cpSync(siteDir(), work, { recursive: true });
    const file = path.join(work, 'data/Config/GameConfig.aka');
    const settings = cipherSettings();
    const config = JSON.parse(akaDecode(readFileSync(file), settings));
    config.Language = 'Chinese';
    writeFileSync(file, akaEncode(JSON.stringify(config), settings));
    site.server.setRoot(work);

    const context = await site.browser.newContext({ ...PHONE, serviceWorkers: 'block', locale: 'zh-CN' });
    const page = await openPage(context, site.server.url);
    await startScreen(page);
    await frames(page, 30);
    const { status, lines } = await page.evaluate(() => window.vandrel.runScript('dump drawn'));
    assert.equal(status, 0, lines.join('\n'));
    const drawn = JSON.parse(lines.find((l) => l.includes('"drawn"'))).drawn;
    const texts = Object.values(drawn).flat().filter((i) => i.kind === 'text' && i.text);
    const chars = [...new Set(texts.map((i) => [...i.text]).flat())].filter((c) => c.trim());
    assert.ok(chars.filter((c) => /\p{Script=Han}/u.test(c)).length >= 4, `Chinese on the screen: ${chars.join('')}`);
    // A character without a glyph in any of the browser's fonts draws as the
    // same box as a code point no font has.
    const missing = await page.evaluate((list) => {
      const canvas = new OffscreenCanvas(64, 64);
      const g = canvas.getContext('2d', { willReadFrequently: true });
      const draw = (c) => {
        g.clearRect(0, 0, 64, 64);
        g.font = '40px sans-serif';
        g.fillText(c, 8, 48);
        return g.getImageData(0, 0, 64, 64).data.join(',');
      };
      const box = draw('\u{10FFFD}');
      return list.filter((c) => draw(c) === box);
    }, chars);
    assert.deepEqual(missing, [], 'characters drawn as boxes');
    for (const item of texts) assert.ok(item.rect[2] > 0 && item.rect[3] > 0, `"${item.text}" has a size`);
    expectNoErrors(page);
    await context.close();
  } finally {
    site.server.setRoot(siteDir());
    rmSync(work, { recursive: true, force: true });
  }
});

// Tolerance: a pixel matches when no channel differs by more than 40 of
// 255; the picture matches when at most 2.5 % of its pixels do not. The
// browser draws the letters with its own antialiasing. The tutorial's hand
// moves on the page's own clock, so wherever it is drawn is left out of the
// comparison (in the picture taken and where the reference has it). A piece
// out of place, a missing row of buttons or the wrong colours go well past
// the tolerance.
const CHANNEL = 40;
const FRACTION = 0.025;

// The tutorial hand's drawn rectangles, in pixels from the top left of a
// 1280-pixel-high picture, a little larger than drawn.
async function handRects(page) {
  const { status, lines } = await page.evaluate(() => window.vandrel.runScript('dump drawn'));
  assert.equal(status, 0, lines.join('\n'));
  const drawn = JSON.parse(lines.find((l) => l.includes('"drawn"'))).drawn;
  const rects = [];
  for (const [nodePath, items] of Object.entries(drawn)) {
    if (!nodePath.includes('GuideTipHand')) continue;
    for (const item of items) {
      const [x, y, width, height] = item.rect;
      rects.push({ x: x - 4, y: 1280 - (y + height) - 4, width: width + 8, height: height + 8 });
    }
  }
  return rects;
}

test('level 1 on the phone looks like the desktop player\'s reference picture', async () => {
  // The reference's shape: 720 x 1280 drawable pixels.
  const context = await site.browser.newContext({ ...PHONE, viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 });
  // The reference's random looks (the desktop test seeds 7).
  const page = await openPage(context, `${site.server.url}?seed=7`);
  await playLevelOne(page);
  await frames(page, 120);  // the board built, the screen's entrance played
  // The hand moves: the picture is one taken while it rests between its
  // strokes (where it is drawn just before and just after is the same), so
  // the rectangle left out is the one it is drawn in.
  let shot = null, hand;
  for (let attempt = 0; attempt < 40 && !shot; ++attempt) {
    const before = await handRects(page);
    shot = await page.screenshot({ type: 'png' });
    hand = await handRects(page);
    if (JSON.stringify(before) !== JSON.stringify(hand)) {
      shot = null;
      await frames(page, 3);
    }
  }
  assert.ok(shot, 'the hand never rested for a picture');
  writeFileSync(path.join(tmpdir(), 'vandrel-web-level-1.png'), shot);
  const reference = readFileSync(path.join(ROOT, 'tests/app/reference/level-1.png'));
  const diff = await compareImages(site.browser, shot, reference, CHANNEL, hand);
  assert.ok(diff.sameSize, `sizes ${diff.sizes}`);
  assert.ok(diff.fraction <= FRACTION,
    `${diff.differing} of ${diff.total} pixels differ (largest ${diff.largest}); the picture: ${path.join(tmpdir(), 'vandrel-web-level-1.png')}`);
  expectNoErrors(page);
  await context.close();
});
