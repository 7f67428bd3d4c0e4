// A phone plays by touch: start, Play, level 1 won by a swipe, the reward
// collected, level 2 on screen; a reload keeps the progress; a refused
// swipe shows the bubble; the settings survive a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  NEXT, PHONE, dump, expectNoErrors, frames, openPage, playLevelOne, screenShown, setUp, startScreen, swipeCell,
  tapNode, until,
} from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

test('level 1 won by a swipe, the reward collected, level 2 shown, kept over a reload', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  await playLevelOne(page);
  const first = await dump(page);
  assert.equal(first.stored.Level ?? 0, 0);
  assert.equal(first.board.cells[1][0][1], 'PEOPLE');

  // The person jumps over the block onto the home: the level is won.
  await swipeCell(page, 1, 0, 'up');
  await until(page, (v) => v.dump().temp.Gold > 0, null, 10000);
  assert.equal((await dump(page)).stored.Level, 1);
  await screenShown(page, 'VandrelGameOverGUI', 10000);
  await until(page, (v) => !v.dump().locked);
  await tapNode(page, NEXT);
  await until(page, (v) => {
    const d = v.dump();
    return d.screens.includes('VandrelGameGUI') && !d.screens.includes('VandrelGameOverGUI') && !d.locked;
  });
  const second = await dump(page);
  assert.equal(second.stored.Gold, 25);
  assert.equal(second.moves, 0);
  assert.notDeepEqual(second.board.cells, first.board.cells, 'level 2 is on the board');
  const shown = await page.evaluate(() =>
    window.vandrel.runScript('expect drawn["Canvas/GUIParent/VandrelGameGUI/Info/Level/Text"][0].text == "2"'));
  assert.equal(shown.status, 0, `the game screen shows level 2: ${shown.lines.join('\n')}`);

  // A reload is a restart: the progress is still there.
  await page.reload();
  await startScreen(page);
  const again = await dump(page);
  assert.equal(again.stored.Level, 1);
  assert.equal(again.stored.Gold, 25);
  expectNoErrors(page);
  await context.close();
});

test('a refused swipe shows the bubble and moves nothing', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  await playLevelOne(page);
  // Nothing lies to the left of the person at (1, 0).
  await swipeCell(page, 1, 0, 'left');
  await until(page, (v) => {
    const r = v.rect('Canvas/UIParent/TipNode(Clone)/Node/Text');
    return r && r.width > 0;
  }, null, 5000);
  const bubble = await page.evaluate(() => window.vandrel.rect('Canvas/UIParent/TipNode(Clone)/Node'));
  assert.ok(bubble.x >= 0 && bubble.x + bubble.width <= 390, 'the bubble is on the screen');
  await until(page, (v) => !v.dump().stop && !v.dump().locked, null, 5000);
  const d = await dump(page);
  assert.equal(d.moves, 0);
  assert.equal(d.board.cells[1][0][1], 'PEOPLE');
  expectNoErrors(page);
  await context.close();
});

test('the settings toggles survive a reload', async () => {
  const context = await site.browser.newContext(PHONE);
  const page = await openPage(context, site.server.url);
  const SETTING = 'Canvas/GUIParent/VandrelGameSettingGUI';
  await startScreen(page);
  await tapNode(page, 'Canvas/GUIParent/VandrelStartGUI/Btn/SettingBtn');
  await screenShown(page, 'VandrelGameSettingGUI');
  await until(page, (v) => !v.dump().locked);
  for (const toggle of ['SoundBtn', 'MusicBtn', 'VibrationBtn']) await tapNode(page, `${SETTING}/Setting/${toggle}`);
  await until(page, (v) => v.dump().stored.SoundOff === true && v.dump().stored.MusicOff === true &&
    v.dump().stored.VibrationOff === true);

  await page.reload();
  await startScreen(page);
  const d = await dump(page);
  assert.deepEqual([d.stored.SoundOff, d.stored.MusicOff, d.stored.VibrationOff], [true, true, true]);
  await tapNode(page, 'Canvas/GUIParent/VandrelStartGUI/Btn/SettingBtn');
  await screenShown(page, 'VandrelGameSettingGUI');
  await frames(page, 2);
  for (const toggle of ['SoundBtn', 'MusicBtn', 'VibrationBtn']) {
    assert.ok(await page.evaluate((p) => window.vandrel.rect(p), `${SETTING}/Setting/${toggle}/Off`), `${toggle} shows Off`);
    assert.equal(await page.evaluate((p) => window.vandrel.rect(p), `${SETTING}/Setting/${toggle}/On`), null);
  }
  expectNoErrors(page);
  await context.close();
});
