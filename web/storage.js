// The page's one way to the browser's local storage, which may be blocked (site data refused,
// some private modes, a sandboxed frame) or full: every read and write the page keeps goes
// through here, and a failure is said on the page, in its language, for a few seconds (#notice,
// a status line, empty while it has nothing to say), as the service worker's is
// (web/offline.js). The page works on for the visit.
'use strict';

const pageNotice = (function () {
  const kShownMs = 10000;
  const words = {
    blocked: {
      ja: '何も残りません。このブラウザーはこのページに保存を許していません。設定は今回かぎりです。',
      en: 'Nothing will be kept: this browser does not let the page store anything. Settings last for this visit only.',
    },
    full: {
      ja: '設定は残りません。このページの保存領域がいっぱいです。',
      en: 'Settings will not be kept: the browser\'s storage for this page is full.',
    },
    badLine: {
      ja: '保存された設定の一行が読めませんでした。その設定は初期設定のままです。',
      en: 'A line of the kept settings was not understood: its setting keeps its default.',
    },
    offlineFull: {
      ja: 'この端末ではオフラインで遊べません：保存領域がいっぱいです',
      en: 'Offline play is not available on this device: storage is full',
    },
  };
  let hiding;
  let later = null;  // what to say once the page's scripts have run
  function say(what) {
    const notice = document.getElementById('notice');
    notice.textContent = words[what][document.documentElement.lang === 'ja' ? 'ja' : 'en'];
    console.warn(notice.textContent);
    clearTimeout(hiding);
    hiding = setTimeout(() => { notice.textContent = ''; }, kShownMs);
  }
  return {
    // Says `what` (a name of `words`); while the page loads, once web/language.js has set its
    // language.
    show(what) {
      if (document.readyState !== 'loading') return say(what);
      if (later === null) document.addEventListener('DOMContentLoaded', () => say(later), { once: true });
      later = what;
    },
  };
})();

const pageStorage = (function () {
  const full = (e) => e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED';
  return {
    // The text kept under `key`, or null: none, or the storage blocked.
    read(key) {
      try {
        return localStorage.getItem(key);
      } catch (e) {
        pageNotice.show('blocked');
        return null;
      }
    },
    // Keeps `value` under `key`; false where the browser keeps nothing or has no room.
    write(key, value) {
      try {
        localStorage.setItem(key, value);
        return true;
      } catch (e) {
        pageNotice.show(full(e) ? 'full' : 'blocked');
        return false;
      }
    },
    // Calls `listener` when another tab changes what is kept under `key`.
    watch(key, listener) {
      window.addEventListener('storage', (e) => { if (e.key === key || e.key === null) listener(); });
    },
  };
})();
