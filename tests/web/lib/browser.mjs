// Headless Chromium for the tests: Debian's browser, a profile of the test's own, no network
// use of the browser's own.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from './paths.mjs';

export async function newProfileDir() {
  return mkdtemp(join(tmpdir(), 'drifthaul-web-profile-'));
}

export async function removeProfileDir(dir) {
  await rm(dir, { recursive: true, force: true });
}

// Launches the browser on profileDir with a window of width x height.
export async function launchBrowser(profileDir, { width = 1024, height = 768 } = {}) {
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--window-size=${width},${height}`,
  ];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false, // --headless=new is in args
    args,
    userDataDir: profileDir,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
}
