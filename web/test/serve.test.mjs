// The page's server on its own: which copy of a file each Accept-Encoding gets,
// the ETags and the 304s, how long each kind of file may be kept, a request
// head as long as a browser's longest address, and nothing outside the site.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

import { acceptedEncodings, serve } from '../serve.mjs';

let site;
let server;
const kWasm = 'grinwell.0123456789abcdef.wasm';
const raw = Buffer.from('game bytes '.repeat(500));

before(async () => {
  site = mkdtempSync(path.join(os.tmpdir(), 'grinwell-site-'));
  for (const name of ['index.html', kWasm]) {
    writeFileSync(path.join(site, name), raw);
    writeFileSync(path.join(site, name + '.gz'), gzipSync(raw));
    writeFileSync(path.join(site, name + '.br'), brotliCompressSync(raw));
  }
  writeFileSync(path.join(site, 'plain.png'), raw);
  server = await serve(site, 0);
});

after(() => {
  server?.close();
  rmSync(site, { recursive: true, force: true });
});

function get(pathname, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: server.address().port, path: pathname, method, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };

test('each Accept-Encoding gets the copy it takes, the same bytes once decoded', async () => {
  const cases = [
    ['gzip, deflate, br', 'br'],
    ['gzip', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['identity', 'none'],
    [undefined, 'none'],
  ];
  for (const [accept, coding] of cases) {
    for (const file of ['/', `/${kWasm}`]) {
      const r = await get(file, accept ? { 'Accept-Encoding': accept } : {});
      assert.equal(r.status, 200);
      assert.equal(r.headers['content-encoding'] ?? 'none', coding, `${file} with ${accept}`);
      assert.equal(r.headers.vary, 'Accept-Encoding');
      assert.deepEqual(decode[coding](r.body), raw, `${file} with ${accept} decodes to the file`);
    }
  }
  // A file with no compressed copy goes as it is, whatever is offered.
  assert.equal((await get('/plain.png', { 'Accept-Encoding': 'br, gzip' })).headers['content-encoding'], undefined);
});

test('an ETag per copy answers a repeated request with 304; content-named files are kept for a year', async () => {
  const tags = new Set();
  for (const accept of ['br', 'gzip', '']) {
    const first = await get(`/${kWasm}`, { 'Accept-Encoding': accept });
    assert.match(first.headers.etag, /^"[0-9a-f]+"$/);
    assert.match(first.headers['cache-control'], /max-age=31536000.*immutable/);
    tags.add(first.headers.etag);
    const again = await get(`/${kWasm}`, { 'Accept-Encoding': accept, 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
  }
  assert.equal(tags.size, 3, 'each copy has its own tag');
  const page = await get('/', { 'Accept-Encoding': 'br' });
  assert.equal(page.headers['cache-control'], 'no-cache', 'the page is asked for again every time');
  assert.equal((await get('/', { 'Accept-Encoding': 'br', 'If-None-Match': '"other"' })).status, 200);
});

test('a query as long as a browser sends still gets the page; nothing outside the site is served', async () => {
  const long = await get(`/?scene=Design&more=${'x'.repeat(200000)}`);
  assert.equal(long.status, 200);
  assert.deepEqual(long.body, raw);
  // A file beside the site folder, asked for through every spelling of "..".
  writeFileSync(path.join(site, '..', `${path.basename(site)}-secret`), 'secret');
  try {
    for (const spelling of ['/../', '/%2e%2e/', '/..%2f', '/.%2e/']) {
      const r = await get(`${spelling}${path.basename(site)}-secret`);
      assert.equal(r.status, 404, spelling);
    }
  } finally {
    rmSync(path.join(site, '..', `${path.basename(site)}-secret`));
  }
  assert.equal((await get('/missing.js')).status, 404);
  assert.equal((await get('/', {}, 'POST')).status, 405);
});

test('Accept-Encoding is read as browsers and proxies write it', () => {
  assert.deepEqual([...acceptedEncodings('gzip, deflate, br, zstd')], ['gzip', 'deflate', 'br', 'zstd']);
  assert.deepEqual([...acceptedEncodings('BR;q=0.5 , gzip;q=0')], ['br']);
  assert.deepEqual([...acceptedEncodings('')], []);
});
