// The browser build as a tablet app, in Debian's headless Chromium: the loading
// bar on a first visit and a load that fails, what Chromium asks of an
// installable app, a start with the network gone, a new build taken on the next
// start, addresses that name no scene (or a developer's), the screen's own
// pixels at device pixel ratio 2, the parents' page behind the grown-ups lock, a
// full storage, and a browser without IndexedDB.
//   GRINWELL_WEB_SITE=build/web/game/site [GRINWELL_WEB_OUT=dir] [CHROMIUM=path] node --test web/test/
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { GamePage, launchChromium, pause } from './game_page.mjs';

const kSite = process.env.GRINWELL_WEB_SITE;
const kOut = path.resolve(process.env.GRINWELL_WEB_OUT || 'build/web/test', 'app');
const kViewport = { width: 900, height: 800 };

let server;
let browser;
let page;
let cdp;
let game;
let origin;
const consoleLines = [];
const responses = [];

async function openPage() {
  const p = await browser.newPage();
  p.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  p.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await p.setViewport({ ...kViewport, hasTouch: true });
  return p;
}

/// The console lines from index `from` on that match.
const linesSince = (from, pattern) => consoleLines.slice(from).filter((l) => pattern.test(l));

const throttle = (conditions) =>
  cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
    uploadThroughput: -1, ...conditions });

before(async () => {
  assert.ok(kSite, 'GRINWELL_WEB_SITE names the built page folder');
  mkdirSync(kOut, { recursive: true });
  server = await serve(kSite, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
  page = await openPage();
  page.on('response', (r) => responses.push({ url: r.url(), headers: r.headers(), fromServiceWorker: r.fromServiceWorker() }));
  cdp = await page.createCDPSession();
  game = new GamePage(page, kOut);
});

after(async () => {
  writeFileSync(path.join(kOut, 'console.log'), consoleLines.join('\n') + '\n');
  await browser?.close();
  server?.close();
});

test('a first visit shows the bytes loading on a bar, then the title; the big files come compressed', async () => {
  // Slow enough for the bar to be seen moving, fast enough for a test: about 2 s for the whole load.
  await throttle({ downloadThroughput: (40e6 / 8), latency: 20 });
  await page.evaluateOnNewDocument(() => {
    window.grinwellBar = [];
    const watch = () => {
      const bar = document.querySelector('#bar div');
      const status = document.getElementById('status');
      if (!bar) return requestAnimationFrame(watch);
      new MutationObserver(() => window.grinwellBar.push([parseFloat(bar.style.width) || 0, status.textContent]))
        .observe(bar, { attributes: true });
    };
    watch();
  });
  await page.goto(origin, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.grinwellBar.some(([w]) => w > 20 && w < 80), { timeout: 30000 });
  await game.shot('1-loading');
  await game.title();
  await throttle({});
  const seen = await page.evaluate(() => window.grinwellBar);
  const widths = seen.map(([w]) => w);
  assert.ok(widths.every((w, i) => i === 0 || w >= widths[i - 1]), 'the bar only grows');
  assert.equal(widths.at(-1), 100, 'the bar ends full');
  assert.match(seen.find(([w]) => w > 0 && w < 100)[1], /^Loading… \d+\.\d of \d+\.\d MB$/);
  assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none', 'the bar is gone at the title');
  for (const kind of ['wasm', 'data', 'js']) {
    const r = responses.find((x) => new RegExp(`/grinwell\\.[0-9a-f]{16}\\.${kind}$`).test(x.url));
    assert.ok(r, `the ${kind} file is named by its content`);
    assert.equal(r.headers['content-encoding'], 'br', `${kind} comes with brotli`);
    assert.match(r.headers['cache-control'], /immutable/);
  }
  await game.shot('2-title');
});

test('a load that breaks off says what failed and offers to try again', async () => {
  // A context of its own: no offline copy to fall back on.
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  try {
    await tab.setRequestInterception(true);
    tab.on('request', (r) => (/\.data$/.test(r.url()) ? r.abort('connectionreset') : r.continue()));
    await tab.goto(origin, { waitUntil: 'load' });
    await tab.waitForFunction(() => document.getElementById('loading').classList.contains('failed'), { timeout: 20000 });
    assert.match(await tab.$eval('#status', (e) => e.textContent), /could not load .*Check the connection/);
    assert.equal(await tab.$eval('#reload', (b) => b.hidden), false);
    await tab.screenshot({ path: path.join(kOut, '1-load-failed.png') });
  } finally {
    await context.close();
  }
});

test('Chromium finds nothing missing to install it; the manifest names icons of the sizes they are', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url, data } = await cdp.send('Page.getAppManifest');
  assert.equal(url, origin + 'manifest.webmanifest');
  const manifest = JSON.parse(data);
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
  const favicon = await page.$eval('link[rel=icon]', (l) => ({ href: l.href, sizes: l.getAttribute('sizes') }));
  const icons = [...manifest.icons, { src: favicon.href, sizes: favicon.sizes, purpose: 'favicon' }];
  for (const icon of icons) {
    const bytes = Buffer.from(await page.evaluate(async (src) => {
      const r = await fetch(src);
      return r.ok ? Array.from(new Uint8Array(await r.arrayBuffer())) : [];
    }, new URL(icon.src, origin).href));
    assert.equal(bytes.subarray(1, 4).toString(), 'PNG', `${icon.src} is a PNG`);
    const [w, h] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is ${icon.sizes}`);
  }
  assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort(),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  // In a tab the page offers full screen; in full screen it does not.
  assert.equal(await page.$eval('#fullscreen', (b) => b.hidden), false, 'the full-screen button shows in a tab');
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.getElementById('fullscreen').hidden,
    { timeout: 5000 });
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.getElementById('fullscreen').hidden, { timeout: 5000 });
});

test('after one visit the game starts with the network gone', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 10000 });
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1,
    uploadThroughput: -1 });
  try {
    const from = responses.length;
    await page.reload({ waitUntil: 'load' });
    await game.title();
    const served = responses.slice(from);
    assert.ok(served.length >= 4 && served.every((r) => r.fromServiceWorker), 'everything came from the offline copy');
  } finally {
    await throttle({});
  }
});

test('a new build is taken on the next start, never into a page of the old one', async () => {
  // A copy of the site on an origin of its own, where the next build is the same with a marked page.
  const dir = mkdtempSync(path.join(os.tmpdir(), 'grinwell-builds-'));
  cpSync(kSite, dir, { recursive: true });
  const next = await serve(dir, 0);
  const address = `http://127.0.0.1:${next.address().port}/`;
  const marked = (p) => p.evaluate(() => document.documentElement.innerHTML.includes('the next build'));
  let tab = await openPage();
  try {
    await tab.goto(address, { waitUntil: 'load' });
    await new GamePage(tab, kOut).title();
    await tab.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 10000 });
    const oldCache = (await tab.evaluate(() => caches.keys())).find((n) => n.startsWith('grinwell-'));
    for (const name of ['index.html', 'sw.js']) {
      for (const copy of ['.gz', '.br']) rmSync(path.join(dir, name + copy), { force: true });
    }
    const page = readFileSync(path.join(dir, 'index.html'), 'utf8');
    writeFileSync(path.join(dir, 'index.html'), page.replace('<body>', '<body><!-- the next build -->'));
    const worker = readFileSync(path.join(dir, 'sw.js'), 'utf8');
    writeFileSync(path.join(dir, 'sw.js'), worker.replace(oldCache, oldCache + 'a'));
    // The reload finds the next build and fetches it, but goes on with the one it started with.
    await tab.reload({ waitUntil: 'load' });
    await new GamePage(tab, kOut).title();
    // (The browser looks for it on a navigation too; asked here so that a slow machine does not race it.)
    await tab.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await tab.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
      { timeout: 60000, polling: 200 });
    assert.equal(await marked(tab), false, 'the open page stays on its build');
    await tab.close();
    // A start once no page of the old build is open gets the next one, and only its cache is left.
    tab = await openPage();
    await tab.goto(address, { waitUntil: 'load' });
    await new GamePage(tab, kOut).title();
    assert.equal(await marked(tab), true, 'the next start has the next build');
    await tab.waitForFunction(async (old) => !(await caches.keys()).includes(old), { timeout: 10000 }, oldCache);
  } finally {
    await tab.close();
    next.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('an address naming no scene, or a developer scene without the flag, opens the title with one line', async () => {
  const cases = [
    // A very long query too: the page and its server take it.
    { query: `?scene=Nonsense&more=${'x'.repeat(60000)}`, scene: 'StartupScene', line: /no scene "Nonsense"/ },
    { query: '?scene=design', scene: 'StartupScene', line: /no scene "design"/ },
    { query: '?scene=Showcase', scene: 'StartupScene', line: /Showcase is a developer scene/ },
    { query: '?particle=Bug_Blast.plist', scene: 'StartupScene', line: /particle viewer opens only with/ },
    { query: '?scene=ToolkitShowcase&developer=1', scene: 'ToolkitShowcase', line: null },
  ];
  for (const c of cases) {
    const from = consoleLines.length;
    await page.goto(origin + c.query, { waitUntil: 'load' });
    await game.until(`${c.scene} for ${c.query.slice(0, 40)}`, (d) => d.scene === c.scene && d.frame > 30, 60000);
    const said = linesSince(from, /scene|particle/i).filter((l) => !/Host: /.test(l));
    if (c.line) {
      assert.equal(said.length, 1, `one line for ${c.query.slice(0, 40)}: ${said}`);
      assert.match(said[0], c.line);
    } else {
      assert.deepEqual(said, []);
    }
  }
});

test('at device pixel ratio 2 the canvas has twice the pixels of its size, and touches still land', async () => {
  const screens = [
    { width: 390, height: 844 },  // a phone
    { width: 820, height: 1180 },  // a tablet, turned to it without a reload
  ];
  await page.setViewport({ ...screens[0], deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await page.goto(origin, { waitUntil: 'load' });
  await game.title();
  for (const screen of screens) {
    await page.setViewport({ ...screen, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await game.frames(5);
    const sizes = await page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return { css: [r.width, r.height], backing: [c.width, c.height] };
    });
    assert.deepEqual(sizes.backing, sizes.css.map((n) => Math.floor(n * 2)), `${screen.width}x${screen.height}`);
  }
  await game.shot('3-tablet-dpr2');
  await game.touchTap(384, 268);  // Play
  await game.until('the patient choice', (d) => d.scene === 'CharacterScene');
  await page.setViewport({ ...kViewport, hasTouch: true });
});

test('a GPU that draws no more than 1024 pixels across keeps the canvas within them', async () => {
  const tab = await openPage();
  try {
    await tab.setViewport({ ...kViewport, deviceScaleFactor: 2, hasTouch: true });
    // The page asks a canvas of its own what the GPU can draw: that one is told 1024.
    await tab.evaluateOnNewDocument(() => {
      const get = WebGLRenderingContext.prototype.getParameter;
      WebGLRenderingContext.prototype.getParameter = function (name) {
        const value = get.call(this, name);
        if (this.canvas.isConnected) return value;
        if (name === this.MAX_TEXTURE_SIZE || name === this.MAX_RENDERBUFFER_SIZE) return Math.min(value, 1024);
        if (name === this.MAX_VIEWPORT_DIMS) return new Int32Array([1024, 1024]);
        return value;
      };
    });
    await tab.goto(origin, { waitUntil: 'load' });
    await new GamePage(tab, kOut).title();
    // 600 x 800 on the page: 1.28 device pixels each, not 2.
    assert.deepEqual(await tab.$eval('#canvas', (c) => [c.width, c.height]), [768, 1024]);
  } finally {
    await tab.close();
  }
});

test('the grown-ups lock opens the parents\' page in a new tab after a three-second hold', async () => {
  await page.goto(origin, { waitUntil: 'load' });
  await game.title();
  await page.keyboard.press('Escape');
  await game.frames(20);
  const lock = await game.toPage(518, 540);
  const opened = () => browser.targets().some((t) => t.url().endsWith('/parents/index.html'));
  await page.touchscreen.touchStart(lock.x, lock.y);
  await pause(1200);
  await page.touchscreen.touchEnd();
  await pause(500);
  assert.ok(!opened(), 'a short hold opens nothing');
  await page.touchscreen.touchStart(lock.x, lock.y);
  const target = await browser.waitForTarget((t) => t.url().endsWith('/parents/index.html'), { timeout: 8000 });
  const parents = await target.page();
  await parents.waitForFunction(() => document.readyState === 'complete');
  assert.match(await parents.title(), /\S/);
  await parents.close();
  // The new tab took the front: the game's tab takes input again only once it is back.
  await page.bringToFront();
  await page.touchscreen.touchEnd();
});

test('a full storage fails the save in one line and the game goes on; drawings kept before stay', async () => {
  // Chromium fixes an origin's quota when the origin first uses storage: a second server is a fresh origin,
  // with room for a drawing or two (each takes
  // about 100 KB in IndexedDB).
  const full = await serve(kSite, 0);
  const fresh = `http://127.0.0.1:${full.address().port}`;
  const tab = await openPage();
  const g = new GamePage(tab, kOut);
  const tabCdp = await tab.createCDPSession();
  await tabCdp.send('Storage.overrideQuotaForOrigin', { origin: fresh, quotaSize: 160 * 1024 });
  const kept = () => tab.evaluate(() => {
    const dir = '/data/drawings';
    return Module.FS.analyzePath(dir).exists ? Module.FS.readdir(dir).filter((n) => /^\d+\.png$/.test(n)).sort() : [];
  });
  try {
    await tab.goto(fresh + '/?scene=Design', { waitUntil: 'load' });
    let before = [];
    let failure = null;
    // Paint and leave until a save finds the storage full.
    for (let n = 0; n < 6 && !failure; ++n) {
      if (n > 0) await tab.reload({ waitUntil: 'load' });
      await g.until('the studio', (d) => d.scene === 'Design' && d.frame > 60, 60000);
      before = await kept();
      const from = consoleLines.length;
      await g.drag('touch', { x: 150, y: 500 - 40 * n }, { x: 600, y: 500 - 40 * n }, 15);
      await g.frames(5);
      await g.touchTap(680, 720);  // home
      await g.until('the title after the studio', (d) => d.scene === 'StartupScene', 15000);
      await g.frames(30);
      const said = linesSince(from, /ERROR: cannot (write|keep the drawing)/);
      if (said.length) failure = said;
    }
    assert.ok(failure, 'a save found the storage full');
    assert.equal(failure.length, 1, `one line: ${failure}`);
    // Whether the picture or then its name found the storage full.
    assert.match(failure[0], /cannot (write \/data\/drawings\/\d+\.png|keep the drawing: \/data\/drawings): No space left on device/);
    assert.ok(before.length >= 1, 'a drawing was kept before the storage filled');
    await g.shot('4-full-storage');
    await tab.goto(fresh + '/', { waitUntil: 'load' });
    await g.title();
    assert.deepEqual(await kept(), before, 'the drawings kept before are still there, and nothing else');
  } finally {
    await tab.close();
    full.close();
  }
});

test('without IndexedDB the title plays, and the page says once that drawings are not kept', async () => {
  const bare = await openPage();
  await bare.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  const from = consoleLines.length;
  await bare.goto(origin, { waitUntil: 'load' });
  const g = new GamePage(bare, kOut);
  await g.title();
  assert.match(await bare.$eval('#notice', (n) => (n.hidden ? '' : n.textContent)), /cannot be kept/);
  assert.equal(linesSince(from, /kept for this visit only/).length, 1);
  await g.shot('5-no-indexeddb');
  await g.touchTap(384, 268);  // Play
  await g.until('the patient choice', (d) => d.scene === 'CharacterScene');
  await bare.close();
});
