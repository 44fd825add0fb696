// The browser build played in Debian's headless Chromium: the title, a patient
// picked by touch, a tool dragged with the mouse in the first treatment room,
// paint in the studio, sound out of the page's audio context, a hidden tab, and
// a saved picture that outlives a reload. Each step is checked on the game's
// own dump and kept as a screenshot.
//   GRINWELL_WEB_SITE=build/web/game/site [GRINWELL_WEB_OUT=dir] [CHROMIUM=path] node --test web/test/
import assert from 'node:assert/strict';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../serve.mjs';
import { GamePage, findNode, launchChromium, pause } from './game_page.mjs';

const kSite = process.env.GRINWELL_WEB_SITE;
const kOut = path.resolve(process.env.GRINWELL_WEB_OUT || 'build/web/test');
// Wider than 3:4, so the game shows letterboxed: 600 x 800 in the middle.
const kViewport = { width: 900, height: 800 };

let server;
let browser;
let game;
let page;
let origin;
const consoleLines = [];

before(async () => {
  assert.ok(kSite, 'GRINWELL_WEB_SITE names the built page folder');
  mkdirSync(kOut, { recursive: true });
  server = await serve(kSite, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchChromium();
  page = await browser.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.setViewport({ ...kViewport, hasTouch: true });
  game = new GamePage(page, kOut);
});

after(async () => {
  writeFileSync(path.join(kOut, 'console.log'), consoleLines.join('\n') + '\n');
  await browser?.close();
  server?.close();
});

// --- the game's own state and input, through the shared page driver --------------------------

const dump = () => game.dump();
const until = (what, check, timeoutMs) => game.until(what, check, timeoutMs);
const frames = (n) => game.frames(n);
const sceneIs = (name) => (d) => d.scene === name;
const canvasBox = () => game.canvasBox();
const toPage = (x, y) => game.toPage(x, y);
const touchTap = (x, y) => game.touchTap(x, y);
const drag = (device, from, to, n, options) => game.drag(device, from, to, n, options);
const shot = (name) => game.shot(name);

// --- sound: a tap on the SDL audio graph measures what it sends out --------------------------

async function listenToSound() {
  await page.evaluate(() => {
    const sdl = Module.SDL2;
    const analyser = sdl.audioContext.createAnalyser();
    analyser.fftSize = 2048;
    sdl.audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    window.grinwellPeak = 0;
    setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) window.grinwellPeak = Math.max(window.grinwellPeak, Math.abs(v));
    }, 25);
  });
}

const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');

// --- the run, step by step ----------------------------------------------------------------------

test('the page loads the game letterboxed at 3:4', async () => {
  const start = Date.now();
  await page.goto(origin, { waitUntil: 'load' });
  const title = await until('the title', (d) => sceneIs('StartupScene')(d) && d.frame > 120, 60000);
  const box = await canvasBox();
  assert.equal(box.height, kViewport.height);
  assert.equal(box.width, (kViewport.height * 3) / 4);
  assert.equal(box.x, (kViewport.width - box.width) / 2);
  const play = findNode(title.nodes, 'Play_btn.png');
  assert.ok(play, 'the Play button is on the title');
  assert.ok(Math.abs(play.x - 384) < 0.5 && Math.abs(play.y - 268) < 0.5, `Play at ${play.x},${play.y}`);
  console.log(`title after ${Date.now() - start} ms`);
  await shot('1-title');
});

test('frames go by at a playable rate', async () => {
  const a = await dump();
  const t0 = Date.now();
  await pause(2000);
  const b = await dump();
  const fps = ((b.frame - a.frame) * 1000) / (Date.now() - t0);
  console.log(`frames per second: ${fps.toFixed(1)}`);
  writeFileSync(path.join(kOut, 'fps.txt'), `${fps.toFixed(1)}\n`);
  assert.ok(fps >= 10, `${fps.toFixed(1)} frames per second`);
});

test('the first touch starts the sound, and the game sounds', async () => {
  const before = await audioState();
  console.log(`audio context before the first touch: ${before}`);
  assert.ok(['suspended', 'running'].includes(before), `the game opened its sound device (${before})`);
  // A headless Chromium may let it run at once; a tablet's browser holds it until a touch.
  if (before === 'running') await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await touchTap(384, 268);  // Play
  await until('the patient choice', sceneIs('CharacterScene'));
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
  await listenToSound();
  await page.waitForFunction(() => window.grinwellPeak > 0.01, { timeout: 10000 });
  const peak = await page.evaluate(() => window.grinwellPeak);
  console.log(`sound peak: ${peak.toFixed(3)}`);
  await shot('2-patients');
});

test('a touch on the front patient opens the first treatment room', async () => {
  await frames(40);  // a patient is picked only by a touch that begins half a second after the choice shows
  await touchTap(384, 500);
  const room = await until('the first treatment room', sceneIs('Phase_1'));
  assert.equal(room.state.treatmentStep, 1);
  await frames(90);  // the tool bag opens
  await shot('3-treatment');
});

test('the mouse drags the film holder into the mouth', async () => {
  // The bag's lowest button (drawn at 109, 787) to the mouth; the room lifts touches by 80.
  await drag('mouse', { x: 109, y: 787 }, { x: 251, y: 268 }, 30, { hold: 100 });
  const placed = await until('the next step', (d) => d.scene === 'Phase_1' && d.state.treatmentStep === 2, 10000);
  assert.equal(placed.state.treatmentStep, 2);
  await frames(30);
  await shot('4-film-placed');
});

test('a hidden tab pauses the game and its sound', async () => {
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  await pause(300);
  const a = await dump();
  await pause(700);
  const b = await dump();
  assert.equal(b.frame, a.frame, 'no frame while hidden');
  assert.equal(await audioState(), 'suspended');
  await setHidden(false);
  await frames(10);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
});

test('a picture saved in the writable folder outlives a reload into the studio', async () => {
  // A small blue picture saved where the game keeps it, kept through IndexedDB by the page.
  const keep = (write) =>
    page.evaluate(async (w) => {
      const file = '/data/Image_Save.png';
      if (w) {
        const c = new OffscreenCanvas(64, 64);
        const g = c.getContext('2d');
        g.fillStyle = '#3080ff';
        g.fillRect(0, 0, 64, 64);
        const png = new Uint8Array(await (await c.convertToBlob({ type: 'image/png' })).arrayBuffer());
        Module.FS.writeFile(file, png);
      } else {
        Module.FS.unlink(file);
      }
      Module.grinwellPersist();
    }, write);
  await keep(true);
  await pause(1500);
  await page.goto(origin + '?scene=Design', { waitUntil: 'load' });
  const studio = await until('the studio', (d) => sceneIs('Design')(d) && d.frame > 60, 60000);
  assert.ok(findNode(studio.nodes, '/data/Image_Save.png'), 'the studio shows the kept picture');
  await keep(false);
  await pause(1500);
});

test('a finger paints in the studio', async () => {
  await page.reload({ waitUntil: 'load' });
  const studio = await until('the studio', (d) => sceneIs('Design')(d) && d.frame > 60, 60000);
  assert.ok(findNode(studio.nodes, 'Background_Drawing.png'), 'the plain drawing background again');
  await shot('5-studio');
  const mid = await toPage(400, 500);
  const before = await pixel(mid);
  // The default brush paints red.
  await drag('touch', { x: 150, y: 500 }, { x: 600, y: 500 }, 25);
  const painted = await frames(10);
  assert.equal(painted.scene, 'Design');
  assert.ok(Math.abs(painted.state.touchPoint[0] - 600) < 2 && Math.abs(painted.state.touchPoint[1] - 500) < 2,
    `the stroke ended at ${painted.state.touchPoint}`);
  await shot('6-painted');
  const after = await pixel(mid);
  const red = ([r, g, b]) => r > 180 && g < 80 && b < 80;
  assert.ok(!red(before) && red(after), `the stroke's middle went ${before} -> ${after}`);
});

/// The colour of the page at a point, from a screenshot.
async function pixel(at) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(
    async (b64, x, y) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return Array.from(g.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3));
    },
    png,
    at.x,
    at.y,
  );
}

// --- the kept drawings downloaded through the grown-ups panel (self-contained) -----------------

test('a kept drawing is downloaded through the grown-ups panel', async () => {
  const { mkdtempSync: tempDir, readdirSync, readFileSync } = await import('node:fs');
  // Leaving the studio (its home button) keeps what was painted as drawings/0001.png.
  await page.goto(origin + '?scene=Design', { waitUntil: 'load' });
  await until('the studio', (d) => sceneIs('Design')(d) && d.frame > 60, 60000);
  await drag('touch', { x: 150, y: 600 }, { x: 600, y: 600 }, 20);
  await frames(5);
  await touchTap(680, 720);
  await until('the title', (d) => sceneIs('StartupScene')(d) && d.frame > 0, 30000);
  const kept = await page.evaluate(() => {
    try {
      return Module.FS.readdir('/data/drawings').filter((n) => /^[0-9]{4,9}\.png$/.test(n)).sort();
    } catch {
      return [];
    }
  });
  assert.ok(kept.length >= 1, `a drawing was kept (${kept})`);
  const newest = kept[kept.length - 1];
  const bytes = await page.evaluate((n) => Array.from(Module.FS.readFile('/data/drawings/' + n)), newest);

  const downloads = tempDir(path.join(os.tmpdir(), 'grinwell-downloads-'));
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await frames(120);  // the title has settled; its back key opens the panel
  await page.keyboard.press('Escape');
  await pause(300);
  await shot('7-panel');
  // The drawings button, held for its three seconds.
  const button = await toPage(600, 830);
  await page.touchscreen.touchStart(button.x, button.y);
  await pause(3600);
  await page.touchscreen.touchEnd();
  const file = path.join(downloads, 'grinwell-drawing-' + newest);
  const start = Date.now();
  while (!readdirSync(downloads).includes(path.basename(file)) && Date.now() - start < 15000) await pause(100);
  assert.ok(readdirSync(downloads).includes(path.basename(file)), `downloaded: ${readdirSync(downloads)}`);
  const got = readFileSync(file);
  assert.equal(got.length, bytes.length);
  assert.ok(got.equals(Buffer.from(bytes)), 'the download is the kept drawing byte for byte');
  assert.ok(consoleLines.some((l) => l.includes('grinwell: downloading')), 'the page said what it downloaded');
  // Still kept, and the game goes on.
  const after = await page.evaluate(() => Module.FS.readdir('/data/drawings').filter((n) => n.endsWith('.png')));
  assert.ok(after.includes(newest));
  rmSync(downloads, { recursive: true, force: true });
});

// --- the gallery shows what the browser's storage kept ------------------------------------------

test('the title opens the gallery with the kept drawings', async () => {
  await page.goto(origin, { waitUntil: 'load' });
  await game.title();
  const kept = await page.evaluate(() => Module.FS.readdir('/data/drawings').filter((n) => /^[0-9]+\.png$/.test(n)));
  assert.ok(kept.length >= 1, 'an earlier step kept a drawing');
  await touchTap(150, 193);
  const d = await until('the gallery', (d) => sceneIs('Gallery')(d) && d.frame > 60, 30000);
  assert.equal(d.state.drawings, kept.length);
  assert.equal(d.state.open, 0);
  await shot('8-gallery');
});
