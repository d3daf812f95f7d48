// The installed game's offline copy. On install it keeps every file of this build in a cache named
// after the game's version and the build's contents; the page is then served from that cache, with
// or without a network. A new build's worker fills its own cache, takes over and deletes the old.
const VERSION = '@INK_VERSION@';
const BUILD = '@INK_BUILD_HASH@';
const FILES = [@INK_FILES@];
const PREFIX = 'ink-titans-';
const CACHE = `${PREFIX}${VERSION}-${BUILD}`;

// Each file is checked with the server first, which mostly answers that the copy the page has
// just downloaded is current, so the first visit does not download the game twice.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(['./', ...FILES].map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The page's own files come from the cache; the query (?autoplay, ?seed=N...) only steers the game
// and never names another file. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: true }) ||
                (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return hit || fetch(request);
  })());
});
