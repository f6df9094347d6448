// Installs the page's service worker (web/sw.js) once the game has started, so it keeps the
// site for offline play after the first complete visit and only then fetches what the browser
// has not kept already.
'use strict';

(function () {
  if (!('serviceWorker' in navigator)) return;
  (Module.postRun = Module.postRun || []).push(() => {
    navigator.serviceWorker.register('sw.js').catch(() => { /* no offline play: the page works on */ });
  });
})();
