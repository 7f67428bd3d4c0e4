// The site's service worker. The build (web/pwa/build-pwa.mjs) fills in the
// cache name, made of the content hash of the whole site, and the list of
// every file. Installing fetches them all into that cache from the network;
// once it is active the old builds' caches are deleted, and every request
// for a file of the site is answered from this build's cache, so the files
// of one build are never mixed with another's. The page reloads once when a
// new build takes over (pwa.js).
const CACHE = '@CACHE@';
const FILES = ['@FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((n) => n.startsWith('vandrel-') && n !== CACHE).map((n) => caches.delete(n))),
      )
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(request, { ignoreSearch: true });
      if (hit) return hit;
      // A page of the site's scope opens the game.
      if (request.mode === 'navigate') {
        const page = await cache.match('./');
        if (page) return page;
      }
      return fetch(request);
    }),
  );
});
