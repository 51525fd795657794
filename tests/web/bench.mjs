// Measures the browser edition in headless Chromium (a benchmark, not a test): polls a second
// and frames presented a second over 10 s on the idle title and command screens and in a scan,
// the CPU of the browser's renderer and GPU processes meanwhile against two pages of the same
// picture size in the same run (a static one, and a baseline whose 320x200 canvas is redrawn
// 60 times a second and scaled as the game's), and the size of what the game page downloads.
//   node bench.mjs [SECONDS] [--readme FILE]
// With --readme it also writes its figures into FILE's table between the "browser figures"
// markers.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { cpus, loadavg } from 'node:os';
import { HeadlessDir } from './lib/headless.mjs';
import {
  clickPixel,
  openProgram,
  pictureBox,
  picturesDiffer,
  waitForPicture,
  waitUntil,
} from './lib/page.mjs';
import { siteDir } from './lib/paths.mjs';
import { Session } from './lib/session.mjs';
import {
  centre,
  dotPoint,
  kCommand,
  kCommandScreen,
  kNavigationScreen,
  kTitle,
  kTitleBar,
  navigationDot,
} from './lib/screens.mjs';

const kArgs = process.argv.slice(2);
const kReadme = kArgs.includes('--readme') ? kArgs[kArgs.indexOf('--readme') + 1] : null;
const kSeconds = Number(kArgs.find((arg) => /^\d+(\.\d+)?$/.test(arg)) ?? 10);
const kPollsPerSecond = 120000;
// An idle screen is measured at rest, this long after it shows: past the page's start-up work
// and the one garbage collection the browser makes some 20-30 s after a page falls quiet (its
// memory reducer; about 50 ms of CPU, once). What the settle costs is printed too.
const kSettleSeconds = 40;
const kTicksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim());

// Counts the frames presented on the picture's canvas (one putImageData each).
function countPresents() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.__dhPresented = 0;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === 'screen') window.__dhPresented += 1;
    return put.apply(this, args);
  };
}

// A /proc stat file (a process's or a thread's): its name, its parent and the CPU ticks it used
// (user and system).
function readStat(path) {
  const stat = readFileSync(path, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return {
    name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')),
    ppid: Number(fields[1]),
    cpu: Number(fields[11]) + Number(fields[12]),
  };
}

function processInfo(pid) {
  try {
    const { ppid, cpu } = readStat(`/proc/${pid}/stat`);
    return { ppid, cpu, cmdline: readFileSync(`/proc/${pid}/cmdline`, 'utf8') };
  } catch {
    return null; // gone meanwhile
  }
}

// CPU ticks used so far by each of the browser's renderer and GPU processes, by process id.
// The browser's own interface (the omnibox popup headless Chromium preloads) renders in a
// --top-chrome-webui renderer that hosts no page: its one garbage collection after start-up
// used to land in whichever page was being measured.
function rendererAndGpuTicks(browserPid) {
  const all = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const info = processInfo(name);
    if (info) all.set(Number(name), info);
  }
  const isDescendant = (pid) => {
    for (let p = pid; p > 1; p = all.get(p)?.ppid ?? 0) if (p === browserPid) return true;
    return false;
  };
  const ticks = new Map();
  for (const [pid, info] of all) {
    const kind =
      /--type=(renderer|gpu-process)/.test(info.cmdline) &&
      !info.cmdline.includes('--top-chrome-webui');
    if (kind && isDescendant(pid)) ticks.set(pid, info.cpu);
  }
  return ticks;
}

// The ticks used between two readings by the processes alive at the second (a process that
// ended meanwhile, such as a closed page's renderer, takes its ticks with it).
function ticksBetween(start, end) {
  let ticks = 0;
  for (const [pid, cpu] of end) ticks += cpu - (start.get(pid) ?? 0);
  return ticks;
}

// CPU ticks used so far by the browser process's gamepad polling thread, which runs while a
// page listens for gamepads (not with ?gamepad=off): the browser's cost, outside the renderer
// and GPU figures, reported apart.
function gamepadPollingTicks(browserPid) {
  let ticks = 0;
  for (const task of readdirSync(`/proc/${browserPid}/task`)) {
    try {
      const thread = readStat(`/proc/${browserPid}/task/${task}/stat`);
      if (thread.name.startsWith('Gamepad polling')) ticks += thread.cpu;
    } catch {
      // the thread ended meanwhile
    }
  }
  return ticks;
}

const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Polls, frames and CPU over seconds of the page as it is.
async function measure(browser, page, hasGame = true, seconds = kSeconds) {
  const read = () =>
    page.evaluate(
      (game) => ({
        polls: game ? window.drifthaulTest.polls() : 0,
        presented: window.__dhPresented ?? 0,
      }),
      hasGame,
    );
  const pid = browser.process().pid;
  const reading = async () => ({
    ...(await read()),
    ticks: rendererAndGpuTicks(pid),
    padTicks: gamepadPollingTicks(pid),
    at: performance.now(),
  });
  const start = await reading();
  await sleep(seconds);
  const end = await reading();
  const elapsed = (end.at - start.at) / 1000;
  const percent = (ticks) => (ticks / kTicksPerSecond / elapsed) * 100;
  return {
    padPercent: percent(end.padTicks - start.padTicks),
    pollsPerSecond: (end.polls - start.polls) / elapsed,
    framesPerSecond: (end.presented - start.presented) / elapsed,
    cpuPercent: percent(ticksBetween(start.ticks, end.ticks)),
  };
}

// A page with only the game page's picture, at the same place and size, drawn by script.
function picturePage(box, script) {
  return `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="screen" width="320" height="200" style="position:fixed;left:${box.left}px;
top:${box.top}px;width:${box.width}px;height:${box.height}px;image-rendering:pixelated">
</canvas><script>
const c = document.getElementById('screen').getContext('2d');
const image = c.createImageData(320, 200);
${script}
</script></body></html>`;
}

// The picture drawn once and never changed.
const staticPage = (box) =>
  picturePage(
    box,
    `for (let i = 0; i < image.data.length; i += 4) image.data.set([i % 255, 40, 90, 255], i);
c.putImageData(image, 0, 0);`,
  );

// The baseline: the 320x200 canvas redrawn every display frame (60 a second) and scaled as the
// game's, what a simple animated page costs.
const baselinePage = (box) =>
  picturePage(
    box,
    `let frame = 0;
function draw() {
  frame += 1;
  for (let i = 0; i < image.data.length; i += 4) image.data.set([(i + frame) % 255, 40, 90, 255], i);
  c.putImageData(image, 0, 0);
  window.__dhPresented = frame;
  requestAnimationFrame(draw);
}
requestAnimationFrame(draw);`,
  );

function downloadSizes() {
  const size = (name) => statSync(join(siteDir, name)).size;
  const page = ['game.html', 'drifthaul.css', 'drifthaul.js', 'drifthaul-data.js', 'game.js'];
  const wasm = size('game.wasm');
  const data = size('drifthaul.data');
  return { wasm, data, total: wasm + data + page.reduce((sum, name) => sum + size(name), 0) };
}

// The machine's load over the last minute, at the start and at the end: CPU shares measured on
// a busy machine are larger than on a quiet one.
const loadAtStart = loadavg()[0];
const session = await Session.start();
const reference = new HeadlessDir();
try {
  const [rx, ry] = dotPoint(5, 4);
  await reference.run(
    'game',
    'wait "exit game"\nshot title.png\nclick "new game"\nwait "navigate"\nidle 10\n' +
      'shot command.png\nclick "navigate"\nidle 10\nshot navigate.png\n' +
      `press ${rx} ${ry}\nidle 5\nshot scan.png\nend\n`,
  );
  // A scan cell out of the engine's reach would leave the navigation screen showing.
  const scanShot = reference.picture('scan.png');
  if (!picturesDiffer(scanShot, reference.picture('navigate.png'), kTitleBar)) {
    throw new Error('the reference shows no scan');
  }
  const browser = await session.browser(null, { width: 1024, height: 768 });
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countPresents);
  await openProgram(browser, session.url, 'game', page);
  await waitForPicture(page, 'bench-title', reference.picture('title.png'));
  // The idle figures are the page's at rest: after the first visit's start-up work, the service
  // worker caching the whole site (it controls the page once done), the browser's optimising
  // compile of game.wasm in the seconds after it starts, and the garbage collection after.
  await waitUntil(
    page,
    () => !('serviceWorker' in navigator) || navigator.serviceWorker.controller !== null,
    [],
    'the service worker in control',
  );
  const titleSettling = await measure(browser, page, true, kSettleSeconds);
  const title = await measure(browser, page);
  await clickPixel(page, ...centre(kTitle.newGame));
  await waitForPicture(page, 'bench-command', reference.picture('command.png'), kCommandScreen);
  // At rest: the click's sound over, the audio suspended three seconds later, the garbage
  // collected.
  const idleSettling = await measure(browser, page, true, kSettleSeconds);
  const idle = await measure(browser, page);

  await clickPixel(page, ...centre(kCommand.navigate));
  await waitForPicture(
    page,
    'bench-navigate',
    reference.picture('navigate.png'),
    kNavigationScreen,
  );
  await clickPixel(page, ...navigationDot(5, 4));
  await waitForPicture(page, 'bench-scan', scanShot, kTitleBar);
  const scan = await measure(browser, page);

  const box = await pictureBox(page);
  await page.close();
  const still = await browser.newPage();
  await still.setContent(staticPage(box));
  // At rest as the idle screens are, so the goal is not eased by this page's own start.
  await sleep(kSettleSeconds);
  const quiet = await measure(browser, still, false);
  await still.close();
  const moving = await browser.newPage();
  await moving.setContent(baselinePage(box));
  const baseline = await measure(browser, moving, false);

  const sizes = downloadSizes();
  const within = (rate) => (Math.abs(rate / kPollsPerSecond - 1) <= 0.01 ? 'within 1 %' : 'OFF');
  const kib = (bytes) => `${Math.round(bytes / 1024)} KiB`;
  const ratio = (cpu, page) => (page.cpuPercent > 0 ? (cpu / page.cpuPercent).toFixed(2) : 'n/a');
  // At rest the static page may use less than one clock tick in its window: no ratio then.
  const idleRatios =
    quiet.cpuPercent > 0
      ? `${ratio(title.cpuPercent, quiet)} / ${ratio(idle.cpuPercent, quiet)} × the static page's ${quiet.cpuPercent.toFixed(1)} %`
      : `the static page: under one clock tick in ${kSeconds} s`;
  // The goals: idle at most 1.5 x a static page + 0.5 % of a core, the scan at most 1.2 x the
  // baseline page.
  const idleGoal = 1.5 * quiet.cpuPercent + 0.5;
  const verdict = (ok) => (ok ? 'met' : 'NOT met');
  console.log(
    `browser edition in headless Chromium, ${kSeconds} s each, picture ${box.width}x${box.height} CSS px`,
  );
  console.log(
    `machine load (1-minute average, ${cpus().length} cores): ${loadAtStart.toFixed(1)} at the start, ${loadavg()[0].toFixed(1)} at the end`,
  );
  console.log(
    `polls a second, command screen / scan: ${Math.round(idle.pollsPerSecond)} (${within(idle.pollsPerSecond)}) / ${Math.round(scan.pollsPerSecond)} (${within(scan.pollsPerSecond)})`,
  );
  console.log(
    `frames presented a second, title / command screen / scan / baseline page: ${title.framesPerSecond.toFixed(1)} / ${idle.framesPerSecond.toFixed(1)} / ${scan.framesPerSecond.toFixed(1)} / ${baseline.framesPerSecond.toFixed(1)}`,
  );
  console.log(
    `CPU of renderer + GPU processes, % of one core: title ${title.cpuPercent.toFixed(1)}, command screen ${idle.cpuPercent.toFixed(1)}, scan ${scan.cpuPercent.toFixed(1)}, static page ${quiet.cpuPercent.toFixed(1)}, baseline page ${baseline.cpuPercent.toFixed(1)}`,
  );
  console.log(
    `CPU over the ${kSettleSeconds} s before those (start-up, the click's sound, a garbage collection), title / command screen: ${titleSettling.cpuPercent.toFixed(1)} / ${idleSettling.cpuPercent.toFixed(1)}`,
  );
  console.log(
    `CPU as a ratio to the static page, title / command screen: ${idleRatios} (goal: at most ${idleGoal.toFixed(1)} %: ${verdict(Math.max(title.cpuPercent, idle.cpuPercent) <= idleGoal)})`,
  );
  console.log(
    `CPU as a ratio to the baseline page: scan ${ratio(scan.cpuPercent, baseline)} (goal: at most 1.2: ${verdict(scan.cpuPercent <= 1.2 * baseline.cpuPercent)})`,
  );
  console.log(
    `the browser process's gamepad polling while the idle title listens for pads: ${title.padPercent.toFixed(1)} % of one core (none with ?gamepad=off)`,
  );
  console.log(
    `download: game.wasm ${kib(sizes.wasm)} + drifthaul.data ${kib(sizes.data)}; the whole game page ${kib(sizes.total)}`,
  );
  if (kReadme) {
    const pct = (percent) => `${percent.toFixed(1)} %`;
    const number = (n) => Math.round(n).toLocaleString('en-US');
    const rows = [
      `| browser polls a second, command screen / scan | ${number(idle.pollsPerSecond)} / ${number(scan.pollsPerSecond)} | 120,000 ± 1 % |`,
      `| browser frames presented a second, title / command screen / scan | ${title.framesPerSecond.toFixed(1)} / ${idle.framesPerSecond.toFixed(1)} / ${scan.framesPerSecond.toFixed(1)} | about 60 while the picture changes |`,
      `| browser CPU of one core (renderer + GPU), idle title / command screen | ${pct(title.cpuPercent)} / ${pct(idle.cpuPercent)} (${idleRatios}) | ≤ 1.5 × the static page + 0.5 % |`,
      `| browser CPU of one core (renderer + GPU), scan | ${pct(scan.cpuPercent)} (${ratio(scan.cpuPercent, baseline)} × the baseline page's ${pct(baseline.cpuPercent)}) | ≤ 1.2 × the baseline page |`,
      `| the browser process's gamepad polling while the idle title listens for pads | ${pct(title.padPercent)} (none with \`?gamepad=off\`) | a figure, not a goal |`,
      `| browser download, \`game.wasm\` + data package | ${Math.round(sizes.wasm / 1024)} + ${kib(sizes.data)} (the whole game page ${kib(sizes.total)}) | |`,
    ];
    const text = readFileSync(kReadme, 'utf8');
    const start = text.indexOf('<!-- browser figures');
    const end = text.indexOf('<!-- end of browser figures -->');
    if (start < 0 || end < start) throw new Error(`${kReadme} has no browser figures markers`);
    const head = text.indexOf('\n', start) + 1;
    const table = ['| What | Result | Target |', '|---|---|---|', ...rows].join('\n');
    writeFileSync(kReadme, `${text.slice(0, head)}${table}\n${text.slice(end)}`);
    console.log(`the figures are written into ${kReadme}`);
  }
} finally {
  await session.stop();
  reference.remove();
}
