// Writes the served site from the browser build: the game's three files named by
// their content, the page told their names and sizes, the app manifest, the
// service worker with the cache named by the whole build, the icons, the
// parents' page, and a gzip and a brotli copy of every file worth compressing.
//   node web/site.mjs BUILD_OUT ICONS_DIR PARENTS_PAGE SITE_DIR
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [out, icons, parents, site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node web/site.mjs BUILD_OUT ICONS_DIR PARENTS_PAGE SITE_DIR');
  process.exit(2);
}

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

// Puts the value where the marker is, in place of the default that follows it up to the statement's ';'.
function fill(text, marker, value) {
  const at = text.indexOf(marker);
  if (at < 0) throw new Error(`${marker} is missing`);
  return text.slice(0, at) + value + text.slice(text.indexOf(';', at));
}

rmSync(site, { recursive: true, force: true });
mkdirSync(path.join(site, 'icons'), { recursive: true });
mkdirSync(path.join(site, 'parents'), { recursive: true });

// The game's files, named by content: served for a year, a new build gets new names.
const game = { sizes: {} };
for (const kind of ['js', 'wasm', 'data']) {
  const bytes = readFileSync(path.join(out, `grinwell.${kind}`));
  const name = `grinwell.${hash(bytes)}.${kind}`;
  writeFileSync(path.join(site, name), bytes);
  game[kind] = name;
  game.sizes[kind] = bytes.length;
}

const iconNames = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'favicon-32.png'];
for (const name of iconNames) copyFileSync(path.join(icons, name), path.join(site, 'icons', name));
copyFileSync(parents, path.join(site, 'parents', 'index.html'));

const manifest = {
  name: 'Grinwell',
  short_name: 'Grinwell',
  description: 'Treat four cartoon patients at the dentist, then draw in the studio.',
  id: './',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait',
  theme_color: '#1d2433',
  background_color: '#1d2433',
  icons: [
    { src: 'icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icons/icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
};
writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

const page = fill(readFileSync(path.join(here, 'index.html'), 'utf8'), '/*GRINWELL_FILES*/', JSON.stringify(game));
writeFileSync(path.join(site, 'index.html'), page);

// Everything but the worker itself, the page first; the cache's name covers all their bytes.
const cached = ['./', game.js, game.wasm, game.data, 'manifest.webmanifest', 'parents/index.html',
  ...iconNames.map((n) => `icons/${n}`)];
const build = createHash('sha256');
for (const f of cached) build.update(f).update(readFileSync(path.join(site, f === './' ? 'index.html' : f)));
let worker = readFileSync(path.join(here, 'sw.js'), 'utf8');
worker = worker.replace('/*GRINWELL_BUILD*/', build.digest('hex').slice(0, 16));
worker = fill(worker, '/*GRINWELL_CACHED*/', JSON.stringify(cached));
writeFileSync(path.join(site, 'sw.js'), worker);

// Precompressed copies, kept only where they save something (PNGs are compressed already).
function walk(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}
let raw = 0;
let gz = 0;
let br = 0;
for (const file of walk(site)) {
  const size = statSync(file).size;
  raw += size;
  if (file.endsWith('.png')) {
    gz += size;
    br += size;
    continue;
  }
  execFileSync('gzip', ['-9', '-k', '-n', '-f', file]);
  execFileSync('brotli', ['-q', file.endsWith('.data') ? '9' : '11', '-k', '-f', file]);
  for (const [suffix, add] of [['.gz', (n) => (gz += n)], ['.br', (n) => (br += n)]]) {
    const packed = statSync(file + suffix).size;
    if (packed >= size) rmSync(file + suffix);
    add(Math.min(packed, size));
  }
}
const kib = (n) => Math.round(n / 1024);
console.log(`web: the site is ${kib(raw)} KiB, served as ${kib(gz)} KiB gzipped or ${kib(br)} KiB with brotli`);
