// The page's service worker: keeps the site for offline play in a cache named by the site's
// version key (a hash of every built file, stamped in by web/stamp_site.py), so the game opens
// and plays with no network. It downloads nothing for itself: a page that has all its files asks
// it to keep the site in its language (web/offline.js), and it takes what that page fetched
// from the browser's own cache, the files the page has not needed yet (the touch controls' on a
// desktop) from the host, and keeps as they pass the game's files a page fetches through it; the
// other language's only when a page in that language asks. A file asked for under its content
// hash (?v=) is kept only with that hash. Where the device has no room for the site it keeps
// none of it and says so, and tries again only a week later or with a new version.
// A new version on the host changes this file, and the browser installs it beside the old one:
// it takes over the kept files under content hashes it lists too, then deletes the old caches.
// The game's code and data are answered from the cache; the page and its other files from the
// network while there is one, so an old cache never answers a new page.
'use strict';

const kVersion = '@VERSION@';
// Every file of the site: its address relative to this file's folder ('./' for the page), its
// size and its language (null for both).
const kFiles = @FILES@;
const kCache = `garubondo-${kVersion}`;
// When the device last had no room for the site: the worker keeps none of it and is not asked
// again for a week, nor until a new version takes over (which deletes this with the old caches).
const kNoRoom = 'garubondo-no-room';
const kRetryMs = 7 * 24 * 60 * 60 * 1000;

const address = (relative) => new URL(relative, self.location).href;
const kListed = new Map(kFiles.map(([relative, size, language]) => [address(relative), { size, language }]));
const kPage = address('./');
const versioned = (url) => new URL(url).searchParams.has('v');

// Keeps the response under `url` if it is the file listed there (its content hash, if it has
// one, the hash of its bytes); throws where the response is not, or there is no room.
async function keep(cache, url, response) {
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const hash = new URL(url).searchParams.get('v');
  if (hash) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if ([...digest].map((b) => b.toString(16).padStart(2, '0')).join('') !== hash) throw new Error(`${url}: damaged`);
  }
  await cache.put(url, response);
}

self.addEventListener('install', (event) => event.waitUntil((async () => {
  const cache = await caches.open(kCache);
  for (const url of kListed.keys()) {
    const kept = versioned(url) && await caches.match(url);
    // Where there is no room, asking the page to keep the site says so.
    if (kept) await cache.put(url, kept).catch(() => {});
  }
  await self.skipWaiting();
})()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) {
    if (name.startsWith('garubondo-') && name !== kCache) await caches.delete(name);
  }
  await self.clients.claim();
})()));

// The site in `language`, for the page { keep: LANGUAGE, page: ITS ADDRESS, files: the game's
// files under their hashes, loaded: the addresses it fetched }: 'kept', 'full' (no room: nothing
// kept), 'other version' (the page's own worker keeps it) or 'not kept' (the host did not
// answer: the next visit asks again).
async function keepSite({ keep: language, page, files, loaded }) {
  if (!files.every((file) => kListed.has(address(file)))) return 'other version';
  const noRoom = await caches.match(kCache, { cacheName: kNoRoom });
  // What the page's fetches left as they passed goes too.
  if (noRoom && Date.now() - Number(await noRoom.text()) < kRetryMs) return caches.delete(kCache).then(() => 'full');
  const cache = await caches.open(kCache);
  const missing = [];
  for (const [url, file] of kListed) {
    if ((file.language === null || file.language === language) && !await cache.match(url)) missing.push(url);
  }
  try {
    for (const url of missing) {
      // The page as opened (any ?lang= address is the same page).
      const from = url === kPage ? page : url;
      await keep(cache, url, await fetch(from, { cache: loaded.includes(from) ? 'force-cache' : 'default' }));
    }
  } catch (e) {
    if (e.name !== 'QuotaExceededError') return 'not kept';
    await caches.delete(kCache);
    await (await caches.open(kNoRoom)).put(kCache, new Response(String(Date.now())));
    return 'full';
  }
  await caches.delete(kNoRoom);
  return 'kept';
}

// One page's asking at a time (two tabs, a page asking again as a new worker takes over): the
// next finds what the last kept.
let keeping = Promise.resolve();
self.addEventListener('message', (event) => {
  if (!event.data || !event.data.keep) return;
  keeping = keeping.then(() => keepSite(event.data).catch(() => 'not kept'))
    .then((said) => event.ports[0].postMessage(said));
  event.waitUntil(keeping);
});

// The page at any address of its folder (?lang=...) is the one cached as './'.
const cached = (request) => caches.open(kCache).then((cache) => cache.match(request.mode === 'navigate' ? kPage : request));

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  if (versioned(request.url)) {
    event.respondWith((async () => {
      const hit = await cached(request);
      if (hit) return hit;
      const response = await fetch(request);
      if (kListed.has(request.url)) {
        const copy = response.clone();  // now, before the page reads the response
        event.waitUntil(caches.open(kCache).then((cache) => keep(cache, request.url, copy))
          .catch(() => { /* the page says what failed; where there is no room, keeping the site says so */ }));
      }
      return response;
    })());
  } else {
    event.respondWith(fetch(request).catch(() => cached(request).then((hit) => hit || Response.error())));
  }
});
