// The page holds still under the player's fingers, and the interface keeps
// clear of the notch and the home indicator.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  PHONE, expectNoErrors, frames, openPage, playLevelOne, setUp, startScreen, touchPath,
} from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

const offsets = (page) =>
  page.evaluate(() => ({
    x: window.scrollX,
    y: window.scrollY,
    top: document.scrollingElement.scrollTop,
    left: document.scrollingElement.scrollLeft,
    viewportTop: visualViewport.offsetTop,
    viewportLeft: visualViewport.offsetLeft,
    scale: visualViewport.scale,
  }));
const STILL = { x: 0, y: 0, top: 0, left: 0, viewportTop: 0, viewportLeft: 0, scale: 1 };

test('touch drags, a pull from the top and a pinch leave the page where it is', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  await startScreen(page);
  const drags = {
    'up the page': [[195, 760], [195, 560], [195, 360], [195, 160]],
    'a pull down from the top': [[195, 10], [195, 200], [195, 400], [195, 600]],
    'across': [[20, 420], [200, 420], [370, 420]],
  };
  for (const [name, points] of Object.entries(drags)) {
    await touchPath(page, points.map(([x, y]) => ({ x, y })));
    await frames(page, 2);
    assert.deepEqual(await offsets(page), STILL, name);
  }
  // Two fingers moving apart: no zoom.
  const pinch = async (type, spread) =>
    page.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: 195 - spread, y: 420, id: 1 }, { x: 195 + spread, y: 420, id: 2 }],
    });
  await pinch('touchStart', 20);
  for (const spread of [60, 100, 140]) {
    await pinch('touchMove', spread);
    await frames(page);
  }
  await pinch('touchEnd', 140);
  await frames(page, 2);
  assert.deepEqual(await offsets(page), STILL, 'pinch');
  expectNoErrors(page);
  await context.close();
});

test('no zoom, selection, long-press menu or tap highlight', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  await startScreen(page);
  const state = await page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    const css = getComputedStyle(document.body);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return {
      viewport: document.querySelector('meta[name="viewport"]').content,
      userSelect: css.userSelect || css.webkitUserSelect,
      touchAction: getComputedStyle(canvas).touchAction,
      overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
      highlight: css.webkitTapHighlightColor,
      menuPrevented: menu.defaultPrevented,
    };
  });
  assert.match(state.viewport, /user-scalable=no/);
  assert.match(state.viewport, /maximum-scale=1/);
  assert.match(state.viewport, /viewport-fit=cover/);
  assert.equal(state.userSelect, 'none');
  assert.equal(state.touchAction, 'none');
  assert.equal(state.overscroll, 'none');
  assert.equal(state.highlight, 'rgba(0, 0, 0, 0)');
  assert.equal(state.menuPrevented, true);
  expectNoErrors(page);
  await context.close();
});

// The drawn buttons and texts of the screen shown, in CSS pixels from the
// page's top-left: what `dump drawn` gives, converted from drawable pixels
// (origin bottom-left).
async function drawnInterface(page) {
  const { status, lines } = await page.evaluate(() => window.vandrel.runScript('dump drawn'));
  assert.equal(status, 0, lines.join('\n'));
  const drawn = JSON.parse(lines.find((l) => l.includes('"drawn"'))).drawn;
  const { dpr, height } = await page.evaluate(() => ({ dpr: devicePixelRatio, height: innerHeight }));
  const items = [];
  for (const [node, list] of Object.entries(drawn)) {
    if (!node.startsWith('Canvas/')) continue;
    const button = node.split('/').some((part) => /Btn$/.test(part));
    for (const item of list) {
      if (item.kind !== 'text' && !button) continue;
      const [x, y, w, h] = item.rect;
      if (w <= 0 || h <= 0) continue;
      items.push({ node, kind: item.kind, text: item.text, top: height - (y + h) / dpr, bottom: height - y / dpr });
    }
  }
  return items;
}

// A phone with a notch and a home indicator: insets of 47 px at the top and
// 34 px at the bottom.
async function notchedPhone() {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context);
  await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await page.goto(site.server.url);
  await startScreen(page);
  return { context, page };
}

async function expectClearOfInsets(page, screen) {
  const items = await drawnInterface(page);
  assert.ok(items.length > 3, `${screen}: buttons and texts drawn`);
  const inside = (i) => i.top >= 47 - 0.5 && i.bottom <= 844 - 34 + 0.5;
  const out = items.filter((i) => !inside(i)).map((i) => `${i.node} ${i.kind} ${i.text ?? ''} ${i.top}..${i.bottom}`);
  assert.deepEqual(out, [], `${screen}: in the insets`);
}

test('with a notch and a home indicator no button or text of the start screen lies in the insets', async () => {
  const { context, page } = await notchedPhone();
  await expectClearOfInsets(page, 'the start screen');
  expectNoErrors(page);
  await context.close();
});

// The game screen's top bar and bottom buttons are placed by the adaption
// scripts, which keep them inside the insets.
test('with a notch and a home indicator no button or text of the game screen lies in the insets', async () => {
  const { context, page } = await notchedPhone();
  await playLevelOne(page);
  await frames(page, 60);
  await expectClearOfInsets(page, 'the game screen');
  expectNoErrors(page);
  await context.close();
});
