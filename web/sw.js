// The page's service worker: after a first complete visit it keeps the whole site in a cache
// named by the site's version key (a hash of every built file, stamped in by web/stamp_site.py),
// so the game opens and plays with no network. A new version on the host changes this file,
// and the browser installs it beside the old one: it fills a cache of its own, then takes over
// and deletes the old caches. The game's code and data are asked for under their content
// hashes and answered from the cache; the page and its other files from the network while there
// is one, so an old cache never answers a new page.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;  // relative to this file's folder, './' for the page
const kCache = `garubondo-${kVersion}`;

self.addEventListener('install', (event) => event.waitUntil((async () => {
  const cache = await caches.open(kCache);
  await cache.addAll(kFiles);
  await self.skipWaiting();
})()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) {
    if (name.startsWith('garubondo-') && name !== kCache) await caches.delete(name);
  }
  await self.clients.claim();
})()));

// The page at any address of its folder (?lang=...) is the one cached as './'.
const cached = (request) => caches.open(kCache).then((cache) => request.mode === 'navigate'
  ? cache.match('./') : cache.match(request));

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  if (new URL(request.url).searchParams.has('v')) {
    event.respondWith(cached(request).then((hit) => hit || fetch(request)));
  } else {
    event.respondWith(fetch(request).catch(() => cached(request).then((hit) => hit || Response.error())));
  }
});
