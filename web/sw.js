// The page's service worker: every file the game needs, kept under a cache named
// by this build's content and served from there first, so the game starts
// offline too. A new build is fetched into a cache of its own while the old one
// plays; the browser hands over to it only once no page of the old one is open,
// so a page never mixes two builds.
const kCache = 'grinwell-/*GRINWELL_BUILD*/';
// Relative to this file; the page itself first.
const kFiles = /*GRINWELL_CACHED*/ ['./'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(kCache).then((cache) => cache.addAll(kFiles.map((f) => new Request(f, { cache: 'reload' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('grinwell-') && n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

const scope = new URL(self.registration.scope).pathname;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      // Every address of the page, whatever its query says, is the page.
      const page = request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
      const kept = page ? await cache.match(kFiles[0]) : await cache.match(request, { ignoreSearch: true });
      return kept || fetch(request);
    })(),
  );
});
