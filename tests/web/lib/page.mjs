// The program pages as the tests use them: opened with the test hook, waited on for states
// (never for fixed times), clicked at picture pixels, and compared pixel for pixel.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { encodePng } from './png.mjs';
import { sourceDir } from './paths.mjs';
import { parseState } from './state.mjs';

export const kWidth = 320;
export const kHeight = 200;
export const kWholePicture = { x: 0, y: 0, width: kWidth, height: kHeight };

// Long enough for a loaded machine; a wait only ends this early when its state never comes.
export const kWaitMs = Number(process.env.DH_WEB_WAIT_MS ?? 90000);

// Polls that let a program read a click's press and its release.
const kPollsPastClick = 1000;

const actualDir = join(sourceDir, 'build-web', 'web-actual');

// Runs in the page before its own scripts: what the waits below compare against.
function pageHelpers() {
  window.__dhExpected = {};
  window.__dhDifferences = (name, rects) => {
    const expected = window.__dhExpected[name];
    const frame = window.drifthaulTest.frame();
    let count = 0;
    let first = null;
    for (const rect of rects) {
      for (let y = rect.y; y < rect.y + rect.height; ++y) {
        for (let x = rect.x; x < rect.x + rect.width; ++x) {
          const i = (y * 320 + x) * 4;
          if (
            frame[i] !== expected[i] ||
            frame[i + 1] !== expected[i + 1] ||
            frame[i + 2] !== expected[i + 2] ||
            frame[i + 3] !== expected[i + 3]
          ) {
            count += 1;
            first ??= [x, y];
          }
        }
      }
    }
    return { count, first };
  };
}

// Opens program ("game" or "mapmaker") with the test hook in page (a new one by default) and
// waits for its first presented frame; query adds to the page's address ("&continue").
export async function openProgram(browser, siteUrl, program, page = null, query = '') {
  page ??= await browser.newPage();
  if (!page.__dhPrepared) {
    page.__dhPrepared = true;
    page.__dhErrors = [];
    page.on('pageerror', (error) => page.__dhErrors.push(String(error)));
    // The game page asks before it is left with progress unsaved: the tests leave anyway, and
    // keep the questions' kinds.
    page.__dhDialogs = [];
    page.on('dialog', (dialog) => {
      page.__dhDialogs.push(dialog.type());
      dialog.accept().catch(() => {});
    });
    await page.evaluateOnNewDocument(pageHelpers);
  }
  await page.goto(`${siteUrl}${program}.html?test=1${query}`);
  await waitUntil(page, () => window.drifthaulTest?.ready === true, [], `${program} ready`);
  return page;
}

// Waits until fn (run in the page with args) returns a true value; returns that value.
export async function waitUntil(page, fn, args, what) {
  try {
    const handle = await page.waitForFunction(fn, { polling: 50, timeout: kWaitMs }, ...args);
    return await handle.jsonValue();
  } catch (error) {
    const errors = page.__dhErrors?.length ? `; page errors: ${page.__dhErrors.join(' | ')}` : '';
    throw new Error(`waited in vain for ${what}: ${error.message}${errors}`);
  }
}

export async function frame(page) {
  const b64 = await page.evaluate(() => {
    const bytes = window.drifthaulTest.frame();
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(b64, 'base64');
}

// Waits until the presented frame shows expected (RGBA bytes) within rects (one or a list),
// all four channels. On failure the frame and the expected picture are left in
// build-web/web-actual/.
export async function waitForPicture(page, name, expected, rects = kWholePicture) {
  const rect = [rects].flat();
  const b64 = Buffer.from(expected).toString('base64');
  await page.evaluate(
    (name, b64) => {
      window.__dhExpected[name] = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    },
    name,
    b64,
  );
  try {
    await waitUntil(
      page,
      (name, rect) => window.__dhDifferences(name, rect).count === 0,
      [name, rect],
      `the picture "${name}"`,
    );
  } catch (error) {
    const last = await page.evaluate((n, r) => window.__dhDifferences(n, r), name, rect);
    mkdirSync(actualDir, { recursive: true });
    writeFileSync(join(actualDir, `${name}.png`), encodePng(await frame(page)));
    writeFileSync(join(actualDir, `${name}-expected.png`), encodePng(Buffer.from(expected)));
    throw new Error(
      `${error.message}\n  ${last.count} pixels differ, the first at ${last.first}; ` +
        `see ${actualDir}/${name}.png`,
    );
  }
}

export async function state(page) {
  return parseState(await page.evaluate(() => window.drifthaulTest.state()));
}

// Waits until every field of expected (name: value) has that value in the game's state.
export async function waitForState(page, expected, what = JSON.stringify(expected)) {
  try {
    await waitUntil(
      page,
      (expected) => {
        const fields = {};
        for (const line of window.drifthaulTest.state().split('\n')) {
          const at = line.indexOf('=');
          if (at > 0) fields[line.slice(0, at)] = line.slice(at + 1);
        }
        return Object.entries(expected).every(([name, value]) => fields[name] === String(value));
      },
      [expected],
      `the state ${what}`,
    );
  } catch (error) {
    const now = await state(page);
    const seen = Object.keys(expected).map((name) => `${name}=${now[name]}`);
    throw new Error(`${error.message}\n  the state has ${seen.join(' ')}`);
  }
  return state(page);
}

// Where the picture is on the page, in CSS pixels.
export async function pictureBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// The page point (whole CSS pixels) inside picture pixel (x, y) of box.
export function pagePoint(box, x, y) {
  const sx = box.width / kWidth;
  const sy = box.height / kHeight;
  const point = {
    x: Math.round(box.left + (x + 0.5) * sx),
    y: Math.round(box.top + (y + 0.5) * sy),
  };
  const inside = (p, start, size) => p >= start && p < start + size;
  if (!inside(point.x, box.left + x * sx, sx) || !inside(point.y, box.top + y * sy, sy)) {
    throw new Error(`picture shown too small to click one pixel: ${JSON.stringify(box)}`);
  }
  return point;
}

// A left click on picture pixel (x, y), as a player makes it: it returns once the program
// has polled on past it, so that the next click is a click of its own and not a second
// press within the same pause of the program.
export async function clickPixel(page, x, y) {
  const point = pagePoint(await pictureBox(page), x, y);
  await page.mouse.click(point.x, point.y);
  const polls = await page.evaluate(() => window.drifthaulTest.polls());
  await waitUntil(
    page,
    (n) => window.drifthaulTest.polls() > n,
    [polls + kPollsPastClick],
    `the program polling on after a click at ${x}, ${y}`,
  );
}

// The pixels of a Button laid out at (x, y) with its width on which the cursor's tip clicks it:
// the drawn box (columns x to x + width + 4, rows y + 1 to y + 9) but for its left and right
// outline columns.
export function buttonArea(y, x, width) {
  return { left: x + 1, right: x + width + 3, top: y + 1, bottom: y + 9 };
}

export function centre(area) {
  return [Math.floor((area.left + area.right) / 2), Math.floor((area.top + area.bottom) / 2)];
}

// True when a and b (RGBA pictures) differ somewhere within rects: a wait for a picture can
// only tell a screen from the one before it when their regions differ.
export function picturesDiffer(a, b, rects) {
  return [rects].flat().some((rect) => {
    for (let y = rect.y; y < rect.y + rect.height; ++y) {
      const from = (y * kWidth + rect.x) * 4;
      const to = from + rect.width * 4;
      if (!Buffer.from(a).subarray(from, to).equals(Buffer.from(b).subarray(from, to))) {
        return true;
      }
    }
    return false;
  });
}
