// The player's games folder (/games, src/platform/web.cpp), kept in the browser's IndexedDB:
// read before the game starts, written back about once a second while the game runs and when
// the page is hidden or left, so that a dropped tab loses about a second of play at most. One
// tab at a time keeps it (a lock; copying the folder back would drop another tab's games): in a
// second tab, and where the browser keeps nothing (storage blocked or full), the game plays on
// with the visit's games and says that they will not be kept.
'use strict';

(function () {
  const kFolder = '/games';
  const kEveryMs = 1000;
  const kLockWaitMs = 2000;  // a page reloaded: the one before lets go as it goes
  let kept = false;      // the folder is mounted on IndexedDB and this tab holds it
  let said = false;      // the game was told that games will not be kept
  let syncing = false;   // a copy to IndexedDB is under way
  let again = false;     // and another is wanted once it is done
  let framesAtCopy = -1;

  function notKept(why) {
    if (why) console.warn('Games will not be kept:', why);
    kept = false;
    if (said || !Module.calledRun) return;
    said = true;
    Module._garubondo_games_not_kept();
  }

  function copyBack() {
    if (!kept) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) return notKept(error);
      if (again) {
        again = false;
        copyBack();
      }
    });
  }

  // The lock held for as long as the page lives; false when another tab holds it.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('garubondo-games', { signal: AbortSignal.timeout(kLockWaitMs) }, () => {
        resolve(true);
        return new Promise(() => {});
      }).catch(() => resolve(false));
    });
  }

  Module.preRun.push(() => {
    const FS = Module.FS;
    FS.mkdir(kFolder);
    Module.addRunDependency('games');
    takeLock().then((locked) => {
      if (!locked) throw new Error('another tab keeps them');
      FS.mount(FS.filesystems.IDBFS, {}, kFolder);
      return new Promise((resolve, reject) => FS.syncfs(true, (error) => (error ? reject(error) : resolve())));
    }).then(() => { kept = true; }, (error) => {
      // What IndexedDB read before it failed is dropped: the visit starts with an empty folder.
      if (FS.isMountpoint(FS.lookupPath(kFolder).node)) FS.unmount(kFolder);
      notKept(error);
    }).finally(() => Module.removeRunDependency('games'));
  });
  Module.postRun = [...(Module.postRun || []), () => { if (!kept) notKept(); }];

  // Whether the games are kept, for the page's tests.
  Module.gamesKept = () => kept;

  setInterval(() => {
    if (!Module.calledRun) return;
    const frames = Module._garubondo_frames_run();
    if (frames === framesAtCopy) return;
    framesAtCopy = frames;
    copyBack();
  }, kEveryMs);
  window.addEventListener('pagehide', copyBack);
  document.addEventListener('visibilitychange', () => { if (document.hidden) copyBack(); });
})();
