// A small static server for the built site, on the loopback address only. Each
// file goes out as its precompressed copy when the browser takes one (brotli,
// then gzip), with an ETag; files named by their content are kept for a year,
// the rest asked again each time (a 304 when unchanged).
//   node web/serve.mjs SITE_DIR [PORT]     (PORT 0: any free one)
import { createReadStream, promises as fs } from 'node:fs';
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// grinwell.0123456789abcdef.wasm: the name changes whenever the bytes do.
const kContentNamed = /\.[0-9a-f]{16}\.[a-z]+$/;
// Browsers send addresses up to 2 MB; node's own limit for the request head would refuse a long query.
const kMaxHead = 4 * 1024 * 1024;
const kEncodings = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

/// The encodings the request's Accept-Encoding takes (a q of 0 refuses one).
export function acceptedEncodings(header = '') {
  const taken = new Set();
  for (const part of String(header).split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A strong ETag per file and version, kept while the file's size and time stay.
const tags = new Map();
async function etagOf(file, stat) {
  const key = `${file}:${stat.size}:${stat.mtimeMs}`;
  if (!tags.has(key)) {
    const digest = createHash('sha256');
    for await (const chunk of createReadStream(file)) digest.update(chunk);
    tags.set(key, `"${digest.digest('hex').slice(0, 32)}"`);
  }
  return tags.get(key);
}

async function regularFile(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

/// Serves the files under root at http://127.0.0.1:port/; resolves to the running server.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = createServer({ maxHeaderSize: kMaxHead }, async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + path.posix.normalize(name));
    // Nothing outside the site folder, whatever the request's path says.
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const stat = await regularFile(file);
    if (!stat) {
      res.writeHead(404).end();
      return;
    }
    const taken = acceptedEncodings(req.headers['accept-encoding']);
    let sent = file;
    let sentStat = stat;
    let encoding = null;
    for (const [coding, suffix] of kEncodings) {
      if (!taken.has(coding)) continue;
      const packed = await regularFile(file + suffix);
      if (packed) {
        sent = file + suffix;
        sentStat = packed;
        encoding = coding;
        break;
      }
    }
    try {
      const etag = await etagOf(sent, sentStat);
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': kContentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      const wanted = req.headers['if-none-match'];
      if (wanted && wanted.split(',').some((t) => t.trim().replace(/^W\//, '') === etag)) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = sentStat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else createReadStream(sent).on('error', () => res.destroy()).pipe(res);
    } catch {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port)).then(
    (server) => {
      console.log(`Grinwell is served at http://127.0.0.1:${server.address().port}/ — open it in a browser (Ctrl-C stops).`);
    },
    (err) => {
      console.error(`web: cannot serve on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    },
  );
}
