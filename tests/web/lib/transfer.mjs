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

  // Clicks the export button and waits until its downloads are complete and include the file
  // named wanted; returns the files by name (in lower case), as bytes.
  async exportFrom(page, wanted = 'savegame.txt') {
    const before = new Set(this.all.keys());
    const fresh = () => [...this.all].filter(([guid]) => !before.has(guid));
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${wanted} exported`)), kWaitMs);
      this.changed = () => {
        const mine = fresh().map(([, d]) => d);
        if (mine.some((d) => d.state === 'canceled')) reject(new Error('export canceled'));
        const complete = mine.every((d) => d.state === 'completed');
        if (complete && mine.some((d) => d.name.toLowerCase() === wanted)) {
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

// Picks a file called name holding bytes in the page's import input and waits for the page's
// answer in #message; returns that text.
export async function importFile(page, name, bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'drifthaul-web-import-'));
  try {
    const file = join(dir, name);
    writeFileSync(file, bytes);
    await page.evaluate(() => {
      document.getElementById('message').textContent = '';
    });
    const input = await page.$('#import');
    await input.uploadFile(file);
    return await waitUntil(
      page,
      () => document.getElementById('message').textContent.trim() || false,
      [],
      `the page's answer to importing ${name}`,
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
