// Keeps the site for offline play: installs the page's service worker (web/sw.js) once the game
// has started, and once every file of the page has arrived (web/loader.js) asks it to keep the
// site in the page's language, from what the page fetched; says on the page when the device
// has no room for it (web/storage.js).
'use strict';

(function () {
  let workers;
  try {
    workers = navigator.serviceWorker;  // a frame that may keep nothing is refused it
  } catch (e) { /* no offline play: the page works on */ }
  Module.allArrived = () => {};
  if (!workers) return;
  const earlier = workers.controller !== null;  // a worker kept from an earlier visit
  const files = JSON.parse(document.getElementById('files').textContent)
    .map((file) => `${file.name}?v=${file.hash}`);
  let arrived = false;
  async function keepSite() {
    if (!arrived) return;
    const { active } = await workers.ready;
    const answer = new MessageChannel();
    const said = new Promise((resolve) => { answer.port1.onmessage = (e) => resolve(e.data); });
    const loaded = [location.href, ...performance.getEntriesByType('resource').map((entry) => entry.name)];
    active.postMessage({ keep: document.documentElement.lang, page: location.href, files, loaded }, [answer.port2]);
    if (await said === 'full') pageNotice.show('offlineFull');
  }
  (Module.postRun = Module.postRun || []).push(() => {
    // A registration kept from an earlier visit is not checked again by register(): update()
    // looks for a new version on the host at every later visit.
    workers.register('sw.js').then((registration) => earlier && registration.update())
      .catch(() => { /* no offline play, or no host to ask: the page works on */ });
  });
  Module.allArrived = () => {
    arrived = true;
    keepSite();
  };
  // A new version's worker took over the page: it keeps the site anew.
  workers.addEventListener('controllerchange', keepSite);
})();
