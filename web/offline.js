// Installs the page's service worker (web/sw.js) once the game has started, so it keeps the
// site for offline play after the first complete visit and only then fetches what the browser
// has not kept already.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  (Module.postRun = Module.postRun || []).push(() => {
    // A registration kept from an earlier visit is not checked again by register(): update()
    // looks for a new version on the host at every visit.
    navigator.serviceWorker.register('sw.js').then((registration) => registration.update())
      .catch(() => { /* no offline play, or no host to ask: the page works on */ });
  });
})();
