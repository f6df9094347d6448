// The page's kept games on an emulated phone (its CPU 4x slower): a long game cut off (FILE, the
// file garubondo-bench-resume keeps) put in the page's games folder in IndexedDB, then the next
// visit timed: from the game's start (the folder read from IndexedDB, the game found and checked)
// to the question, and from the answer to the game handed over paused; then the cost of a frame
// in play (the bench's keys held through the touch controls' door) with the game kept as it is
// played, on this site and, given BASE_URL, on a site that keeps nothing, and what copying the
// game to IndexedDB once a second costs. Prints the figures.
// Usage: node web_resume_bench.mjs URL FILE [BASE_URL]
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, basename } from 'node:path';
import { launch, waitForGame } from '../tools/lib/page-session.mjs';

const [url, file, baseUrl] = process.argv.slice(2);
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const kWaitMs = 300000;
const profile = mkdtempSync(join(tmpdir(), 'garubondo-resume-bench-'));

async function phonePage(at) {
  const session = await launch(new URL(at).origin, kPhone, [`--user-data-dir=${profile}`]);
  const client = await session.page.target().createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  // When the game's runtime starts and when its main has returned (the question is up).
  await session.page.evaluateOnNewDocument(() => {
    window.benchTimes = {};
    const watch = setInterval(() => {
      if (typeof Module === 'undefined' || !Module.preRun) return;
      clearInterval(watch);
      Module.preRun.unshift(() => { benchTimes.preRun = performance.now(); });
      Module.postRun = [...(Module.postRun || []), () => { benchTimes.postRun = performance.now(); }];
    }, 1);
  });
  return session;
}

// The cost of each of `frames` frames stepped one at a time, the keys changing as a player's do.
const frameCosts = (page, frames) => page.evaluate((frames) => {
  Module.pauseMainLoop();
  const costs = [];
  const kDrop = 208, kLeft = 203, kRight = 205, kEnter = 28;
  for (let i = 0; i < frames; ++i) {
    Module._garubondo_touch_key(kDrop, i % 90 < 60 ? 1 : 0);
    Module._garubondo_touch_key(i % 40 < 20 ? kLeft : kRight, i % 7 < 2 ? 1 : 0);
    Module._garubondo_touch_key(kEnter, i % 300 < 2 ? 1 : 0);
    const t = performance.now();
    Module._garubondo_step_frames(1);
    costs.push(performance.now() - t);
  }
  Module.resumeMainLoop();
  costs.sort((a, b) => a - b);
  return { mean: costs.reduce((a, b) => a + b, 0) / costs.length, p99: costs[Math.floor(costs.length * 0.99)],
           max: costs[costs.length - 1] };
}, frames);

const ms = (x) => `${x.toFixed(1)} ms`;
try {
  // The first visit leaves the cut-off game in the games folder, copied to IndexedDB.
  let { browser, page } = await phonePage(url);
  await page.goto(url);
  await waitForGame(page, kWaitMs);
  const text = readFileSync(file, 'utf8');
  await page.evaluate((name, text) => new Promise((resolve, reject) => {
    Module.FS.writeFile(`/games/${name}`, text);
    Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
  }), basename(file), text);
  await browser.close();

  ({ browser, page } = await phonePage(url));
  await page.goto(url);
  await page.waitForFunction(() => benchTimes.postRun !== undefined, { timeout: kWaitMs });
  const start = await page.evaluate(() => benchTimes.postRun - benchTimes.preRun);
  await page.evaluate(() => { window.benchTimes.answer = performance.now(); });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => {
    if (Module._garubondo_paused() && !benchTimes.handedOver) benchTimes.handedOver = performance.now();
    return benchTimes.handedOver;
  }, { polling: 5, timeout: kWaitMs });
  const resumed = await page.evaluate(() => benchTimes.handedOver - benchTimes.answer);
  const frames = await page.evaluate(() => Module._garubondo_frames_run());
  console.log(`cut-off game: ${frames} frames, ${(text.length / 1e6).toFixed(2)} MB`);
  console.log(`phone (CPU 4x slower): start to the question (folder read, game found and checked): ${ms(start)}`);
  console.log(`phone: the answer to the game handed over paused (played again): ${ms(resumed)}`);
  console.log(`phone: from the start to the hand-over: ${ms(start + resumed)}`);
  const copy = await page.evaluate(() => new Promise((resolve) => {
    Module.FS.writeFile('/games/bench-touch.txt', 'x');
    const t0 = performance.now();
    Module.FS.syncfs(false, () => { resolve(performance.now() - t0); Module.FS.unlink('/games/bench-touch.txt'); });
  }));
  console.log(`phone: one copy of the games folder to IndexedDB (a file changed): ${ms(copy)}`);
  await page.keyboard.press('p');
  const kept = await frameCosts(page, 600);
  console.log(`phone: a frame in play, kept: mean ${ms(kept.mean)}, 99th ${ms(kept.p99)}, costliest ${ms(kept.max)}`);
  await browser.close();
  if (baseUrl) {
    rmSync(profile, { recursive: true, force: true });
    ({ browser, page } = await phonePage(baseUrl));
    await page.goto(baseUrl);
    await waitForGame(page, kWaitMs);
    const bare = await frameCosts(page, 600);
    console.log(`phone: a frame in play, not kept: mean ${ms(bare.mean)}, 99th ${ms(bare.p99)}, costliest ${ms(bare.max)}`);
    await browser.close();
  }
} finally {
  rmSync(profile, { recursive: true, force: true });
}
