// The page on an emulated phone and tablet, played by touch: the controls appear at the first
// touch, large enough for a thumb, clear of the board and the status panel, on a page that does
// not scroll; sound starts with that touch; Start starts a game, the arrows move the piece as
// the scenario runner says (two at once as well), N shows the gag as the runner draws it, and
// Start after game over goes back to the title.
// Usage: node touch_test.mjs URL RUNNER_DIR
//   RUNNER_DIR holds title.png, touch.jsonl (the runner's dumps of the touch scenario: Enter in
//   frame 1, Left over frames 5..16, Down and Right over frames 20..21) and gag.png (N in frame
//   10, shot in frame 58).
import { readFileSync } from 'node:fs';
import { readPng } from '../../tools/lib/png.mjs';
import { openPage, stepFrames } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference, movedBy, readDumps, runnerStep, scaleToScreen } from './pictures.mjs';

const [url, runnerDir] = process.argv.slice(2);
const titleShot = readPng(readFileSync(`${runnerDir}/title.png`));
const gagShot = readPng(readFileSync(`${runnerDir}/gag.png`));
const dumps = readDumps(readFileSync(`${runnerDir}/touch.jsonl`, 'utf8'));

const kMinTarget = 48;  // CSS pixels, about 9 mm on a phone
// The board and the status panel in the 640x480 picture: no control may cover them.
const kBoard = { x: 30, y: 28, width: 222, height: 420 };
const kPanel = { x: 258, y: 38, width: 372, height: 414 };
// Scaled down to a phone's page and back, the picture's sharp edges blur; a picture left in a
// corner of the canvas, or not scaled, differs by several times this.
const kScaledDifference = 12;
// Where ねん, the last of the gag's pictures, stands: over the panel's event banner.
const kGagArea = { x: 450, y: 210, width: 140, height: 80 };

const devices = [
  ['phone, portrait', { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }],
  ['phone, landscape', { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true }],
  ['tablet, portrait', { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ['tablet, landscape', { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true }],
];

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                           a.y < b.y + b.height && b.y < a.y + a.height;

// Touches through the browser's own input, as a finger's: `points` are all fingers down now.
// One protocol session per page: a touch ends where it started.
const sessions = new WeakMap();
async function touch(page, points) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send('Input.dispatchTouchEvent', {
    type: points.length ? 'touchStart' : 'touchEnd',
    touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
}

const centreOf = (page, id) => page.$eval(`#${id}`, (e) => {
  const r = e.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
});

// The canvas as the player sees it, scaled back to 640x480.
async function picture(page) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  return scaleToScreen(readPng(Buffer.from(await page.screenshot({ type: 'png', clip: box }))));
}

// Holds the controls named while `frames` frames run: each frame's end samples the keys that
// the next frame sees, so the key acts from the second of them to the one after the last.
async function hold(page, ids, frames) {
  const points = [];
  for (const id of ids) points.push(await centreOf(page, id));
  await touch(page, points);
  await stepFrames(page, frames);
  await touch(page, []);
}

async function layoutChecks(name, viewport) {
  const session = await openPage(url, viewport);
  const { page } = session;
  try {
    check(session.loadMs !== null, `${name}: the title is on the canvas ${session.loadMs} ms after the load`);
    const [x, y] = await page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await touch(page, [[x, y]]);
    await touch(page, []);
    const boxes = await page.evaluate(() => {
      const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
      const canvas = box(document.getElementById('canvas'));
      const shown = (e) => !e.closest('[hidden]') && getComputedStyle(e).display !== 'none';
      return {
        canvas,
        controls: [...document.querySelectorAll('.control')].map((e) => ({ label: e.getAttribute('aria-label'), shown: shown(e), ...box(e) })),
        others: [...document.querySelectorAll('#howto, #corner button')].filter(shown).map((e) => ({ label: e.id, ...box(e) })),
        scroll: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
        view: { width: innerWidth, height: innerHeight },
        audio: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state,
      };
    });
    const labels = boxes.controls.filter((c) => c.shown).map((c) => c.label).sort().join(' ');
    // Named in the page's language (Japanese here).
    const named = ['左へ移動', '落下', '右へ移動', '回転', 'なんでやねん', 'スタート'].sort().join(' ');
    check(labels === named, `${name}: a touch shows the controls, named in the page's language (${labels})`);
    const small = boxes.controls.filter((c) => c.width < kMinTarget || c.height < kMinTarget);
    check(small.length === 0, `${name}: every control is at least ${kMinTarget} CSS pixels square${small.map((c) => ` (${c.label} ${c.width}x${c.height})`).join('')}`);
    const scale = boxes.canvas.width / kWidth;
    const inPage = (r) => ({ x: boxes.canvas.x + r.x * scale, y: boxes.canvas.y + r.y * scale,
                             width: r.width * scale, height: r.height * scale });
    const covering = [...boxes.controls, ...boxes.others].filter((c) =>
      overlaps(c, inPage(kBoard)) || overlaps(c, inPage(kPanel)) ||
      c.x < 0 || c.y < 0 || c.x + c.width > boxes.view.width || c.y + c.height > boxes.view.height);
    check(covering.length === 0, `${name}: nothing covers the board or the panel or leaves the page${covering.map((c) => ' ' + c.label).join('')}`);
    const clash = boxes.controls.filter((a) => boxes.controls.some((b) => a !== b && overlaps(a, b)));
    check(clash.length === 0, `${name}: no control covers another`);
    check(boxes.scroll.width <= boxes.view.width && boxes.scroll.height <= boxes.view.height,
          `${name}: no scrollbars (${boxes.scroll.width}x${boxes.scroll.height} in ${boxes.view.width}x${boxes.view.height})`);
    const scrolled = await page.evaluate(() => { window.scrollTo(0, 500); return window.scrollY; });
    check(scrolled === 0, `${name}: the page does not scroll`);
    check(boxes.audio === 'running', `${name}: sound runs after the first touch (${boxes.audio})`);
    check(session.problems.length === 0, `${name}: a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
  } finally {
    await session.close();
  }
}

for (const [name, viewport] of devices) await layoutChecks(name, viewport);

// Playing by touch on the phone held upright.
const session = await openPage(url, devices[0][1]);
const { page } = session;
try {
  await touch(page, [[10, 10]]);
  await touch(page, []);
  await page.evaluate(() => Module.pauseMainLoop());
  const title = await picture(page);
  const titleDifference = meanDifference(title, titleShot);
  check(titleDifference < kScaledDifference, `the title is the runner's (mean difference ${titleDifference.toFixed(2)})`);

  await hold(page, ['start'], 2);
  await stepFrames(page, 60);
  const game = await picture(page);
  check(meanDifference(game, titleShot) > 10, 'Start starts a game');

  // Left held over 12 frames, as the runner's frames 5..16; Down and Right together over 2.
  for (const [ids, frames, from, to] of [[['left'], 12, 4, 16], [['drop', 'right'], 2, 19, 21]]) {
    const step = runnerStep(dumps, from, to);
    const before = await picture(page);
    await hold(page, ids, frames);
    await stepFrames(page, 1);
    const after = await picture(page);
    // Gravity may have moved it a row further meanwhile.
    const moved = movedBy(before, after, step) || movedBy(before, after, { ...step, row: step.row + 1 });
    check(step.column !== 0 && (ids.length === 1 || step.row !== 0) && moved,
          `${ids.join(' and ')} held ${frames} frames move the piece ${step.column} column(s) and ${step.row} row(s) as the runner does`);
  }

  // N: the count of the gag is the runner's 48 frames after its press.
  await hold(page, ['n'], 1);
  await stepFrames(page, 49);  // the runner's frames 10..58
  const gag = await picture(page);
  const { x, y, width, height } = kGagArea;
  const gagDifference = meanDifference(gag, gagShot, x, y, width, height);
  check(gagDifference < kScaledDifference && meanDifference(game, gagShot, x, y, width, height) > 20,
        `N shows the gag as the runner draws it (mean difference ${gagDifference.toFixed(2)})`);

  // Drop held until the blocks reach the top.
  for (let i = 0; i < 40; ++i) await hold(page, ['drop'], 60);
  await stepFrames(page, 120);
  await hold(page, ['start'], 2);
  await stepFrames(page, 2);
  const back = meanDifference(await picture(page), titleShot);
  check(back < kScaledDifference, `Start after game over shows the title (mean difference ${back.toFixed(2)})`);
  check(session.problems.length === 0, `a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
} finally {
  await session.close();
}
finish();
