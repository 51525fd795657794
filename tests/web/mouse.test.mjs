// The pointer maps from the page to the picture exactly: a click at the centre or on the edge
// pixels of a button chooses that button, and one pixel past its edge chooses none, at any
// window size and in fullscreen. The research laboratory's four buttons each start their own
// research, which the state shows.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickPixel,
  openProgram,
  state,
  waitForPicture,
  waitForState,
  waitUntil,
} from './lib/page.mjs';
import { sessionWithReference } from './lib/session.mjs';
import { centre, kCommand, kCommandScreen, kResearch, kTitle, kTitleBar } from './lib/screens.mjs';

const world = sessionWithReference(
  'game',
  'wait "exit game"\nshot title.png\nclick "new game"\nidle 10\nshot command.png\n' +
    'click "research"\nidle 10\nshot lab.png\nend\n',
);

const kLabRows = [kTitleBar, { x: 80, y: 90, width: 170, height: 80 }];
const kBusyFields = {
  ship: 'ship_tech_busy',
  weapons: 'weapon_tech_busy',
  armor: 'armor_tech_busy',
  engine: 'engine_tech_busy',
};

async function resizeWindow(page, width, height) {
  const cdp = await page.createCDPSession();
  const { windowId } = await cdp.send('Browser.getWindowForTarget');
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { width, height } });
  await waitUntil(page, (w) => window.innerWidth === w, [width], `a window ${width} wide`);
  await cdp.detach();
}

// Waits until the picture has the 4:3 shape, fits the stage (the page's area for it; the
// screen in fullscreen), touches two of its sides and is centred in it.
async function waitForLetterbox(page, what) {
  await waitUntil(
    page,
    () => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const stage = document.getElementById('stage').getBoundingClientRect();
      const near = (a, b) => Math.abs(a - b) <= 1;
      return (
        Math.abs(box.width / box.height - 4 / 3) < 0.01 &&
        box.left >= stage.left - 0.5 &&
        box.top >= stage.top - 0.5 &&
        near(box.left + box.width / 2, stage.left + stage.width / 2) &&
        near(box.top + box.height / 2, stage.top + stage.height / 2) &&
        (near(box.width, stage.width) || near(box.height, stage.height))
      );
    },
    [],
    `the picture letterboxed at 4:3 in ${what}`,
  );
}

// A click one pixel outside the button (which must choose nothing), then one inside it (which
// must start its research and no other).
async function chooseResearch(page, name, outside, inside) {
  const before = await state(page);
  await clickPixel(page, ...outside);
  await clickPixel(page, ...inside);
  const now = await waitForState(page, { [kBusyFields[name]]: 1 }, `${name} research started`);
  for (const [other, field] of Object.entries(kBusyFields)) {
    if (other !== name) assert.equal(now[field], before[field], `${other} research changed`);
  }
}

test('clicks choose exactly the button under them at any size and in fullscreen', async () => {
  const browser = await world.session.browser(null, { width: 1024, height: 768 });
  const page = await openProgram(browser, world.session.url, 'game');
  await waitForPicture(page, 'mouse-title', world.reference.picture('title.png'));
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'mouse-command', world.reference.picture('command.png'), kCommandScreen);
  await clickPixel(page, ...centre(kCommand.research));
  await waitForPicture(page, 'mouse-lab', world.reference.picture('lab.png'), kLabRows);

  // Bars left and right; the top left corner pixel, after the outline left of it.
  await resizeWindow(page, 1500, 700);
  await waitForLetterbox(page, 'a wide window');
  const weapons = kResearch.weapons;
  await chooseResearch(
    page,
    'weapons',
    [weapons.left - 1, weapons.top],
    [weapons.left, weapons.top],
  );

  // Bars above and below; the bottom right corner pixel, after the outline right of it.
  await resizeWindow(page, 700, 1100);
  await waitForLetterbox(page, 'a tall window');
  const armor = kResearch.armor;
  await chooseResearch(page, 'armor', [armor.right + 1, armor.bottom], [armor.right, armor.bottom]);

  // Fullscreen by the page's button: the centre, after the pixel below the bottom edge.
  await page.click('#fullscreen');
  await waitUntil(page, () => document.fullscreenElement !== null, [], 'fullscreen');
  await waitUntil(page, () => innerWidth === screen.width, [], 'the page filling the screen');
  await waitForLetterbox(page, 'fullscreen');
  const engine = kResearch.engine;
  const [x, y] = centre(engine);
  await chooseResearch(page, 'engine', [x, engine.bottom + 1], [x, y]);

  // F11 leaves fullscreen again.
  await page.keyboard.press('F11');
  await waitUntil(page, () => document.fullscreenElement === null, [], 'fullscreen left by F11');
});
