// A site that cannot be played says so in the page, never a blank one: a
// missing or damaged data file ends on the loading screen's failure text
// naming the file; a program that does not download, or a browser without
// WebAssembly, gets a readable message.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PHONE, openPage, setUp, until } from './support/browser.mjs';

let site;
before(async () => {
  site = await setUp();
});
after(() => site?.close());

// The page with some of the site's answers replaced: routes[ending] is a
// status number, or the bytes to answer with. The service worker is kept
// out, so every request reaches the routes.
async function pageWith(routes, init) {
  const context = await site.browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  for (const [ending, answer] of Object.entries(routes)) {
    await context.route(`**/${ending}`, (route) =>
      typeof answer === 'number' ? route.fulfill({ status: answer, body: 'gone' })
                                 : route.fulfill({ status: 200, body: answer }));
  }
  if (init) await context.addInitScript(init);
  const page = await openPage(context);
  await page.goto(site.server.url);
  return { context, page };
}

// The texts drawn on the loading screen (the engine's render snapshot).
async function loadingTexts(page) {
  const run = await page.evaluate(() => window.vandrel.runScript('dump drawn'));
  assert.equal(run.status, 0, run.lines.join('\n'));
  const drawn = JSON.parse(run.lines[run.lines.length - 1]).drawn;
  return Object.entries(drawn)
    .filter(([path]) => path.includes('LoadingGUI'))
    .flatMap(([, items]) => items.filter((i) => i.kind === 'text').map((i) => i.text));
}

test('a missing or damaged data file ends on the loading screen, which names it', async () => {
  const cases = [
    { name: 'missing', routes: { 'data/Config/SoundConfig.aka': 404 }, file: 'SoundConfig' },
    { name: 'damaged', routes: { 'data/Config/GameConfig.aka': '0123456789abcdef0123456789abcdef' }, file: 'GameConfig' },
  ];
  for (const c of cases) {
    const { context, page } = await pageWith(c.routes);
    await until(page, (v) => v.dump().log.some((l) => l.includes('Start-up stopped')) || v.state === 'failed', null,
                30000).catch(() => {});
    assert.equal(await page.evaluate(() => window.vandrel.state), 'running', `${c.name}: the game runs`);
    const texts = await loadingTexts(page);
    assert.ok(texts.some((t) => t.includes(`(Config\\${c.file})`)), `${c.name}: ${JSON.stringify(texts)}`);
    // The failure is on the canvas, not in a page message over it.
    assert.equal(await page.evaluate(() => document.getElementById('message').className), '');
    await context.close();
  }
});

test('a program that does not download, or a browser without WebAssembly, gets a message', async () => {
  const cases = [
    { name: 'no vandrel.wasm', routes: { 'vandrel.wasm': 404 }, says: /could not be downloaded \(vandrel\.wasm/ },
    { name: 'a damaged vandrel.wasm', routes: { 'vandrel.wasm': 'not a program' }, says: /vandrel\.wasm/ },
    { name: 'no vandrel.js', routes: { 'vandrel.js': 404 }, says: /could not be downloaded \(vandrel\.js\)/ },
    { name: 'an old browser', routes: {}, init: () => { delete window.WebAssembly; }, says: /too old/ },
  ];
  for (const c of cases) {
    const { context, page } = await pageWith(c.routes, c.init);
    await page.waitForFunction(() => window.vandrel && window.vandrel.state === 'failed', null, { timeout: 30000 });
    const shown = await page.evaluate(() => {
      const box = document.getElementById('message');
      return { text: box.textContent, visible: getComputedStyle(box).display !== 'none' };
    });
    assert.ok(shown.visible, `${c.name}: the message is shown`);
    assert.match(shown.text, c.says, c.name);
    await context.close();
  }
});
