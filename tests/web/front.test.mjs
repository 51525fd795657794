// The front page shows the real game's pictures and offers "Continue" once the browser holds a
// save, which opens the game on that save; after one visit the site plays with no network.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { HeadlessDir } from './lib/headless.mjs';
import {
  clickPixel,
  openProgram,
  state,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { sourceDir } from './lib/paths.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommand, kCommandScreen, kTitle } from './lib/screens.mjs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nend\n',
);

// The picture an <img> of the page shows, as RGBA bytes.
function imagePixels(selector) {
  const image = document.querySelector(selector);
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  }
  return { width: canvas.width, height: canvas.height, b64: btoa(text) };
}

test("the front page shows the game's own pictures, with its sharing tags", async () => {
  const script = readFileSync(join(sourceDir, 'web', 'front', 'pictures.script'), 'utf8');
  const reference = new HeadlessDir();
  try {
    await reference.run('game', script);
    const browser = await world.session.browser();
    const page = await browser.newPage();
    await page.goto(`${world.session.url}index.html`);
    await waitUntil(
      page,
      () => [...document.images].every((image) => image.complete && image.naturalWidth > 0),
      [],
      'the front pictures loaded',
    );
    for (const [selector, name] of [
      ['img[src^="front-title"]', 'title.png'],
      ['img[src^="front-scan"]', 'scan.png'],
    ]) {
      const shown = await page.evaluate(imagePixels, selector);
      assert.equal(`${shown.width}x${shown.height}`, '320x200', selector);
      const same = Buffer.from(shown.b64, 'base64').equals(Buffer.from(reference.picture(name)));
      assert.ok(same, `${selector} is not the runner's ${name}`);
    }
    const tags = await page.evaluate(() => ({
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      image: document.querySelector('meta[property="og:image"]')?.content ?? '',
      manifest: document.querySelector('link[rel="manifest"]')?.href ?? '',
    }));
    assert.match(tags.description, /mining/);
    assert.match(tags.image, /^front-scan\.png/);
    const manifest = await page.evaluate((url) => fetch(url).then((r) => r.json()), tags.manifest);
    assert.deepEqual(
      manifest.icons.map((icon) => icon.sizes),
      ['192x192', '512x512'],
    );
  } finally {
    reference.remove();
  }
});

const continueShown = (page) =>
  page.evaluate(() => !document.getElementById('continue').hidden);

test('Continue comes once a save is kept, and opens the game on that save', async () => {
  const browser = await world.session.browser();
  const front = await browser.newPage();
  await front.goto(`${world.session.url}index.html`);
  await waitUntil(front, () => document.readyState === 'complete', [], 'the front page');
  assert.equal(await continueShown(front), false, 'Continue offered with no save');

  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'front-title', world.reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(
    page,
    'front-command',
    world.reference.picture('command.png'),
    kCommandScreen,
  );
  const synced = await page.evaluate(() => window.drifthaulTest.synced());
  await clickPixel(page, ...centre(kCommand.saveGame));
  await waitUntil(page, (n) => window.drifthaulTest.synced() >= n, [synced + 2], 'the save kept');
  const saved = await state(page);
  await page.close();

  await front.reload();
  await waitUntil(front, () => !document.getElementById('continue').hidden, [], 'Continue');
  const link = await front.evaluate(() => document.getElementById('continue').href);
  assert.match(link, /\/game\.html\?continue$/);
  // The link's page, with the test hook: the save's game comes with no click.
  const continued = await openProgram(browser, world.session.url, 'game', null, '&continue');
  await waitForState(continued, { days: saved.days, fuel: saved.fuel, km: saved.km }, 'the save');
  await waitForPicture(
    continued,
    'front-continued',
    world.reference.picture('command.png'),
    kCommandScreen,
  );
});

test('after one visit the site plays with no network', async () => {
  const browser = await world.session.browser();
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'offline-first', world.reference.picture('title.png'));
  // The worker takes the page over once it holds every file of the site.
  await waitUntil(
    page,
    () => navigator.serviceWorker.controller !== null,
    [],
    'the service worker in charge of the page',
  );
  await world.session.site.close();
  await page.reload();
  await waitUntil(page, () => window.drifthaulTest?.ready === true, [], 'game ready offline');
  await waitForPicture(page, 'offline-title', world.reference.picture('title.png'));
  await page.goto(`${world.session.url}index.html`);
  await waitUntil(
    page,
    () => [...document.images].every((image) => image.complete && image.naturalWidth > 0),
    [],
    'the front page offline',
  );
});
