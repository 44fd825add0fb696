// Figures of the browser build in Debian's headless Chromium (software WebGL):
// the first visit to the title over a 4 Mbit/s line and a second one from the
// offline copy, then frames per second on the title at device pixel ratio 2 on
// a phone-sized and a tablet-sized screen.
//   node web/measure.mjs SITE_DIR      (run from web/, or with web/node_modules installed)
import { serve } from './serve.mjs';
import { GamePage, launchChromium, pause } from './test/game_page.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/measure.mjs SITE_DIR');
  process.exit(2);
}
const server = await serve(site, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 800, hasTouch: true });
  const cdp = await page.createCDPSession();
  const game = new GamePage(page, '.');
  await cdp.send('Network.enable');
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => (bytes += e.encodedDataLength));
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 4e6 / 8,
    uploadThroughput: 1e6 / 8 });
  for (const visit of ['first visit', 'second visit']) {
    bytes = 0;
    const start = Date.now();
    await page.goto(origin, { waitUntil: 'domcontentloaded' });
    await game.until('the title', (d) => d.scene === 'StartupScene' && d.frame > 0, 180000);
    console.log(`${visit} at 4 Mbit/s: the title after ${((Date.now() - start) / 1000).toFixed(1)} s, ` +
      `${(bytes / 1048576).toFixed(2)} MiB over the network`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await pause(3000);  // the worker's own copy of the build comes in meanwhile
  }
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
    uploadThroughput: -1 });
  for (const [name, size] of [['phone', { width: 390, height: 844 }], ['tablet', { width: 820, height: 1180 }]]) {
    await page.setViewport({ ...size, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await page.goto(origin, { waitUntil: 'load' });
    await game.until('the title', (d) => d.scene === 'StartupScene' && d.frame > 120, 60000);
    const a = await game.dump();
    const t0 = Date.now();
    await pause(4000);
    const b = await game.dump();
    const backing = await page.$eval('#canvas', (c) => `${c.width}x${c.height}`);
    console.log(`${name} ${size.width}x${size.height} at ratio 2 (canvas ${backing}): ` +
      `${(((b.frame - a.frame) * 1000) / (Date.now() - t0)).toFixed(1)} frames per second`);
  }
} finally {
  await browser.close();
  server.close();
}
