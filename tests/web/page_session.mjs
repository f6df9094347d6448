// Opens the game's page in headless Chromium (Debian's, driven through puppeteer-core) and
// watches it: the time to the first frame, console errors, requests to anywhere else.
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

// `extraArgs`: more Chromium switches.
export async function openPage(url, viewport, extraArgs = []) {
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
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const problems = [];
  const origin = new URL(url).origin;
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) problems.push(`elsewhere: ${r.url()}`);
  });
  const start = Date.now();
  await page.goto(url);
  let loadMs = null;
  try {
    await page.waitForFunction(
      // The exports can be called once the runtime has started.
      () => typeof Module !== 'undefined' && Module.calledRun && Module._garubondo_frames_run() > 0,
      { polling: 'raf', timeout: 30000 });
    loadMs = Date.now() - start;
  } catch (e) {
    problems.push(`no frame: ${e.message}`);
  }
  const canvas = await page.$('#canvas');
  return {
    browser, page, problems, loadMs,
    shot: async () => readPng(Buffer.from(await canvas.screenshot({ type: 'png' }))),
    close: () => browser.close(),
  };
}
