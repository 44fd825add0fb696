// What the browser tests share: Debian's Chromium started headless on a
// profile of its own, and a page of the game driven and read in its own terms
// (the dump, design points with y up through the letterboxed canvas).
import assert from 'node:assert/strict';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kDesign = { width: 768, height: 1024 };
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('chromium not found on PATH (set CHROMIUM)');
}

/// Chromium on a fresh profile; close() also removes the profile.
export async function launchChromium() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'grinwell-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // No GPU here: WebGL runs on the software rasteriser, which Chromium wants asked for.
    '--enable-unsafe-swiftshader',
    // The sound must wait for the first touch, whatever this Chromium's default is.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses its sandbox as root; everyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true, protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export class GamePage {
  constructor(page, out) {
    this.page = page;
    this.out = out;
  }

  dump() {
    return this.page.evaluate(() => (window.Module && Module.grinwellDump ? Module.grinwellDump() : null));
  }

  async until(what, check, timeoutMs = 30000) {
    const start = Date.now();
    let last;
    for (;;) {
      last = await this.dump();
      if (last && check(last)) return last;
      if (Date.now() - start > timeoutMs) {
        assert.fail(`timed out waiting for ${what}; last dump: ${JSON.stringify(last)?.slice(0, 300)}`);
      }
      await pause(50);
    }
  }

  /// Waits until the game has drawn n more frames; returns the dump then.
  async frames(n) {
    const from = (await this.dump()).frame;
    return this.until(`${n} frames`, (d) => d.frame >= from + n);
  }

  /// Waits for the title, a few frames in (its buttons have dropped in by then).
  title(timeoutMs = 60000) {
    return this.until('the title', (d) => d.scene === 'StartupScene' && d.frame > 120, timeoutMs);
  }

  canvasBox() {
    return this.page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
  }

  async toPage(x, y) {
    const box = await this.canvasBox();
    return { x: box.x + (x / kDesign.width) * box.width, y: box.y + (1 - y / kDesign.height) * box.height };
  }

  async touchTap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  /// Presses at one design point, moves to another in n steps about a frame apart, and lets go.
  async drag(device, from, to, n, { hold = 0 } = {}) {
    const a = await this.toPage(from.x, from.y);
    const b = await this.toPage(to.x, to.y);
    const at = (k) => ({ x: a.x + ((b.x - a.x) * k) / n, y: a.y + ((b.y - a.y) * k) / n });
    const page = this.page;
    if (device === 'mouse') {
      await page.mouse.move(a.x, a.y);
      await page.mouse.down();
      for (let k = 1; k <= n; ++k) {
        await page.mouse.move(at(k).x, at(k).y);
        await pause(20);
      }
      await pause(hold);
      await page.mouse.up();
    } else {
      await page.touchscreen.touchStart(a.x, a.y);
      for (let k = 1; k <= n; ++k) {
        await page.touchscreen.touchMove(at(k).x, at(k).y);
        await pause(20);
      }
      await pause(hold);
      await page.touchscreen.touchEnd();
    }
  }

  async shot(name) {
    const file = path.join(this.out, `${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
}

export function findNode(nodes, image) {
  for (const n of nodes || []) {
    if (n.image === image) return n;
    const inner = findNode(n.children, image);
    if (inner) return inner;
  }
  return null;
}
