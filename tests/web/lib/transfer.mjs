// The page's export and import of the player's files, as a player uses them: the export
// button's downloads land in a folder of the test's own; an import is a file picked in the
// page's file input.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kWaitMs, waitUntil } from './page.mjs';

// Downloads of one browser, each { name, state } by guid.
export class Downloads {
  static async watch(browser) {
    const downloads = new Downloads();
    downloads.dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-downloads-'));
    downloads.cdp = await browser.target().createCDPSession();
    downloads.cdp.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) => {
      downloads.all.set(guid, { name: suggestedFilename, state: 'inProgress' });
    });
    downloads.cdp.on('Browser.downloadProgress', ({ guid, state }) => {
      const download = downloads.all.get(guid);
      if (download) download.state = state;
      downloads.changed?.();
    });
    await downloads.cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allowAndName',
      downloadPath: downloads.dir,
      eventsEnabled: true,
    });
    return downloads;
  }

  constructor() {
    this.all = new Map();
  }

  // Clicks the export button and waits until its downloads are complete and include the files
  // named wanted (lower case); returns the files by name (in lower case), as bytes.
  async exportFrom(page, wanted) {
    const before = new Set(this.all.keys());
    const fresh = () => [...this.all].filter(([guid]) => !before.has(guid));
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${wanted} exported`)), kWaitMs);
      const names = (downloads) => new Set(downloads.map((d) => d.name.toLowerCase()));
      this.changed = () => {
        const mine = fresh().map(([, d]) => d);
        if (mine.some((d) => d.state === 'canceled')) reject(new Error('export canceled'));
        const complete = mine.every((d) => d.state === 'completed');
        if (complete && wanted.every((name) => names(mine).has(name))) {
          clearTimeout(timer);
          resolve();
        }
      };
    });
    await page.click('#export');
    await done;
    this.changed = null;
    // With allowAndName each download is saved under its guid.
    return Object.fromEntries(
      fresh().map(([guid, d]) => [d.name.toLowerCase(), readFileSync(join(this.dir, guid))]),
    );
  }

  async stop() {
    await this.cdp.detach().catch(() => {});
    rmSync(this.dir, { recursive: true, force: true });
  }
}

// Picks the files (name: bytes) at once in the page's import input and waits for the page's
// answer in #message; returns that text.
export async function importFiles(page, files) {
  const dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-import-'));
  try {
    const paths = Object.entries(files).map(([name, bytes]) => {
      writeFileSync(join(dir, name), bytes);
      return join(dir, name);
    });
    await page.evaluate(() => {
      document.getElementById('message').textContent = '';
    });
    const input = await page.$('#import');
    await input.uploadFile(...paths);
    return await waitUntil(
      page,
      () => document.getElementById('message').textContent.trim() || false,
      [],
      `the page's answer to bringing back ${Object.keys(files).join(', ')}`,
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
