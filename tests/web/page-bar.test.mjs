// The page around the picture as a player meets it: the bar's controls and its message fit
// the page at any width, beside the picture and never over it; a part of the page that cannot
// be downloaded is named in the message instead of a page stuck at "Loading…"; a save and its
// download are reported and ordered so that the save is never the file left out; and a page
// fetches its parts under one version of the site, so a browser's cache cannot mix two.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clickPixel, openProgram, waitForPicture, waitUntil } from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommand, kCommandScreen, kTitle } from './lib/screens.mjs';
import { Downloads } from './lib/transfer.mjs';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
    'shot command.png\nend\n',
);

// Where the bar's parts and the picture lie, in CSS pixels.
function barLayout() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  };
  const bar = document.getElementById('bar');
  const message = document.getElementById('message');
  return {
    viewport: { width: innerWidth, height: innerHeight },
    bar: box(bar),
    picture: box(document.getElementById('screen')),
    controls: [...bar.querySelectorAll('a, button, label')].map((e) => ({
      name: e.id || e.textContent,
      ...box(e),
    })),
    message: {
      ...box(message),
      text: message.textContent,
      cut: message.scrollHeight > message.clientHeight + 1,
    },
  };
}

const kSizes = [
  { width: 1366, height: 768 },
  { width: 800, height: 600 },
  { width: 500, height: 844 }, // Chromium's narrowest window
  { width: 390, height: 844, phone: true },
];

test('the bar fits the page beside the picture, and tells the controls at the start', async () => {
  for (const program of ['game', 'mapmaker']) {
    for (const size of kSizes) {
      const browser = await world.session.browser(null, size);
      let page = null;
      if (size.phone) {
        page = await browser.newPage();
        await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
      }
      page = await openProgram(browser, world.session.url, program, page);
      const where = `${program} at ${size.width}x${size.height}`;
      await waitUntil(
        page,
        () => /F11/.test(document.getElementById('message').textContent),
        [],
        `the controls in the message of ${where}`,
      );
      const layout = await page.evaluate(barLayout);
      const { viewport, bar, picture, controls, message } = layout;
      assert.ok(picture.bottom <= bar.top + 0.5, `${where}: the picture runs under the bar`);
      for (const control of [...controls, { name: 'message', ...message }]) {
        const inside =
          control.left >= -0.5 &&
          control.right <= viewport.width + 0.5 &&
          control.top >= bar.top - 0.5 &&
          control.bottom <= viewport.height + 0.5;
        assert.ok(inside, `${where}: ${control.name} lies outside the page or the bar`);
      }
      assert.ok(!message.cut, `${where}: the controls' help is cut off`);
      await world.session.closeBrowser(browser);
    }
  }
});

const kParts = [
  { part: 'game.js', program: 'game', pattern: /\/game\.js$/ },
  { part: 'mapmaker.wasm', program: 'mapmaker', pattern: /\/mapmaker\.wasm$/ },
  { part: 'drifthaul-data.js', program: 'game', pattern: /\/drifthaul-data\.js$/ },
  { part: 'drifthaul.data', program: 'mapmaker', pattern: /\/drifthaul\.data$/ },
];

test('a part of the page that cannot be downloaded is named on the page', async () => {
  const browser = await world.session.browser();
  for (const { part, program, pattern } of kParts) {
    const page = await browser.newPage();
    // The site's service worker would serve the part from its cache.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (pattern.test(new URL(request.url()).pathname)) {
        request.respond({ status: 404, body: 'not here' });
      } else {
        request.continue();
      }
    });
    await page.goto(`${world.session.url}${program}.html`);
    const said = await waitUntil(
      page,
      () => {
        const message = document.getElementById('message');
        return message.className === 'error' && message.textContent;
      },
      [],
      `an error on ${program}.html without ${part}`,
    );
    assert.match(said, new RegExp(`${part.replace('.', '\\.')}\\)? could not be downloaded`));
    await page.close();
  }
});

test('a save names both its files, and its download holds the save first', async () => {
  const browser = await world.session.browser();
  const downloads = await Downloads.watch(browser);
  try {
    const page = await openProgram(browser, world.session.url, 'game');
    await waitForPicture(page, 'bar-title', world.reference.picture('title.png'));
    await clickPixel(page, ...centre(kTitle.newGame));
    await waitForPicture(page, 'bar-command', world.reference.picture('command.png'), kCommandScreen);
    await clickPixel(page, ...centre(kCommand.saveGame));
    await waitUntil(
      page,
      () =>
        document.getElementById('message').textContent ===
        'savegame.txt and savegame-extra.txt are kept in this browser.',
      [],
      'the save reported as both its files',
    );
    const files = await downloads.exportFrom(page, ['savegame.txt', 'savegame-extra.txt']);
    // One download, the save first in it.
    assert.deepEqual(Object.keys(files), [
      'drifthaul-saves-and-maps.txt',
      'savegame.txt',
      'savegame-extra.txt',
    ]);
  } finally {
    await downloads.stop();
  }
});

test('everything a page loads is fetched under one version of the site', async () => {
  const browser = await world.session.browser();
  for (const program of ['game', 'mapmaker']) {
    const page = await browser.newPage();
    const fetched = [];
    page.on('request', (request) => fetched.push(new URL(request.url())));
    await openProgram(browser, world.session.url, program, page);
    // The service worker keeps its one name, so that the browser finds a new version there.
    const parts = fetched.filter((url) => !/\.html$|^\/sw\.js$/.test(url.pathname));
    const names = new Set(parts.map((url) => url.pathname.slice(1)));
    for (const name of [
      'drifthaul-data.js',
      'drifthaul-sound.js',
      'drifthaul.css',
      'drifthaul.data',
      'drifthaul.js',
      'gamepad.js',
      'page-controls.js',
      'offline.js',
      `${program}.js`,
      `${program}.wasm`,
      'touch.css',
      'touch.js',
    ]) {
      assert.ok(names.has(name), `${program}: ${name} not fetched`);
    }
    const versions = new Set(parts.map((url) => url.searchParams.get('v')));
    assert.equal(versions.size, 1, `${program}: the parts carry versions ${[...versions]}`);
    assert.match([...versions][0], /^[0-9a-f]{12}$/, `${program}: no version`);
    await page.close();
  }
});
