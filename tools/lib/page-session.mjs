// Opens the game's page in headless Chromium (Debian's, driven through puppeteer-core) and
// watches it: the time to the first frame, console errors, requests to anywhere else.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { readPng } from './png.mjs';

// Installed outside the checkout (tools/check-web.sh); ES modules do not look at NODE_PATH.
const puppeteer = createRequire(`${process.env.PUPPETEER_DIR}/`)('puppeteer-core');

export const framesRun = (page) => page.evaluate(() => Module._garubondo_frames_run());

// Pauses the browser's loop and runs exactly `count` frames of the game.
export const stepFrames = (page, count) => page.evaluate((count) => {
  Module.pauseMainLoop();
  Module._garubondo_step_frames(count);
}, count);

// Waits for the game's first frame (the title) in the page or frame.
// The page's kept games forgotten as the page is next loaded (the open page lets go of them then).
export const forgetKeptGames = (page) => page.evaluate(() => { indexedDB.deleteDatabase('/games'); });

// A game cut off on an earlier visit (a reload in the middle of one) is offered first: unless
// `offered` is 'ask', it is ended where it stands (Down, Enter), as a player not going on would.
export async function waitForTitle(frame, timeout = 30000, offered = 'end') {
  // The exports can be called once the runtime has started.
  await frame.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
    (Module._garubondo_frames_run() > 0 || Module._garubondo_asking() === 1), { polling: 'raf', timeout });
  if (offered === 'ask' || !await frame.evaluate(() => Module._garubondo_asking() === 1)) return;
  const { keyboard } = frame.page ? frame.page() : frame;
  await keyboard.press('ArrowDown');
  await keyboard.press('Enter');
  await frame.waitForFunction(() => Module._garubondo_frames_run() > 0, { polling: 'raf', timeout });
}

// Waits for the title and the rest of the game's pictures and sounds, which the page fetches
// while the title shows (web/loader.js).
export const waitForGame = async (frame, timeout = 30000, offered = 'end') => {
  await waitForTitle(frame, timeout, offered);
  await frame.waitForFunction(() => Module.arriving.size === 0, { polling: 'raf', timeout });
};

// The languages the page's browser says its user reads, from the next page load on.
export const setBrowserLanguages = (page, languages) => page.evaluateOnNewDocument((languages) => {
  Object.defineProperty(Navigator.prototype, 'languages', { get: () => languages, configurable: true });
  Object.defineProperty(Navigator.prototype, 'language', { get: () => languages[0], configurable: true });
}, languages);

// A fresh headless Chromium with one page, watched for console errors, refusals of the page's
// policy and requests to anywhere but `origin`. Its user reads Japanese, as the tests compare the
// page with the runner's Japanese pictures (language_test.mjs sets other languages).
// `viewport`: puppeteer's (width, height, and optionally deviceScaleFactor, isMobile, hasTouch,
// isLandscape); `extraArgs`: more Chromium switches.
export async function launch(origin, viewport, extraArgs = []) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // The game draws with SDL's own renderer, not WebGL: without an emulated GPU the page is
    // composited by the processor at a third of the cost.
    args: ['--no-sandbox', '--disable-gpu',
           // As in a browser on a desktop: sound only after a gesture.
           '--autoplay-policy=user-gesture-required', ...extraArgs],
  });
  const page = await browser.newPage();
  await page.setViewport({ deviceScaleFactor: 1, ...viewport });
  await setBrowserLanguages(page, ['ja-JP', 'ja']);
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) problems.push(`elsewhere: ${r.url()}`);
  });
  // What the page's Content-Security-Policy refused, were the console silent about it.
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
    (e) => console.error(`refused by the page's policy: ${e.violatedDirective} ${e.blockedURI}`)));
  return { browser, page, problems };
}

// The buttons of a "standard" pad by the browser's index.
export const kPad = { a: 0, b: 1, x: 2, y: 3, lb: 4, back: 8, start: 9, dpup: 12, dpdown: 13, dpleft: 14, dpright: 15 };

// A scripted pad in place of the browser's, from the next page load on, as the browser shows one
// after its first button press; connectPad then announces it to the page.
export const fakePad = (page) => page.evaluateOnNewDocument(() => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                timestamp: 1, axes: [0, 0, 0, 0], buttons };
  navigator.getGamepads = () => [pad, null, null, null];
  window.testPad = {
    pad,
    press(button, down) {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp += 1;
    },
  };
});

export const connectPad = (page) => page.evaluate(() => {
  const event = new Event('gamepadconnected');
  event.gamepad = window.testPad.pad;
  window.dispatchEvent(event);
});

// The fake pad's button (kPad) held down or let go.
export const holdPadButton = (page, button, down) =>
  page.evaluate((b, d) => window.testPad.press(b, d), button, down);

// The fake pad's button held across `frames` frames of the game, stepped, then let go.
export async function padPress(page, button, frames) {
  await holdPadButton(page, button, true);
  await stepFrames(page, frames);
  await holdPadButton(page, button, false);
}

// The files the site's service worker keeps for a page in `language` (its list in SITE/sw.js),
// relative to the page's folder.
export function keptFiles(site, language) {
  const list = JSON.parse(/const kFiles = (.*);/.exec(readFileSync(`${site}/sw.js`, 'utf8'))[1]);
  return list.filter(([, , kept]) => kept === null || kept === language).map(([relative]) => relative);
}

// Whether the service worker comes to keep each of `files` (keptFiles) for offline play, in the
// page's one cache, within `timeout` milliseconds.
export const waitForKept = (page, files, timeout = 30000) => page.waitForFunction(async (files) => {
  const names = (await caches.keys()).filter((name) => name.startsWith('garubondo-'));
  if (names.length !== 1) return false;
  const cache = await caches.open(names[0]);
  const folder = new URL('./', location.href);
  for (const file of files) if (!await cache.match(new URL(file, folder).href)) return false;
  return true;
}, { polling: 200, timeout }, files).then(() => true, () => false);

// Closes the "how to play" line, which lies over the picture on a desktop.
export const closeHowto = (page) => page.$eval('#howto-close', (button) => button.click());

// Opens the game's page and waits for its first frame (loadMs: how long it took) and the rest of
// its data. `beforeLoad(page)` runs before the page is opened.
// `timeout`: how long the first frame may take, in milliseconds.
// `offered`: as waitForTitle's.
export async function openPage(url, viewport, extraArgs = [], beforeLoad = async () => {}, timeout = 30000,
                               offered = 'end') {
  const { browser, page, problems } = await launch(new URL(url).origin, viewport, extraArgs);
  await beforeLoad(page);
  const start = Date.now();
  await page.goto(url);
  let loadMs = null;
  try {
    await waitForTitle(page, timeout, offered);
    loadMs = Date.now() - start;
    await waitForGame(page, timeout, offered);
  } catch (e) {
    problems.push(`no frame: ${e.message}`);
  }
  return {
    browser, page, problems, loadMs,
    shot: async () => readPng(Buffer.from(await (await page.$('#canvas')).screenshot({ type: 'png' }))),
    close: () => browser.close(),
  };
}
