// The page at any pixel density: on a desktop-sized and a phone-sized page, both ways up, at
// device pixel ratios 1, 1.5, 2 and 2.625, the title fills the largest 4:3 rectangle of the page
// and, scaled back to 640x480, is the scenario runner's title. One page is turned and resized
// through them all, as a phone turned or a window dragged to another screen would be.
// Usage: node density_test.mjs URL RUNNER_DIR   (RUNNER_DIR/title.png: the runner's frame 1)
import { readFileSync } from 'node:fs';
import { readPng } from '../../tools/lib/png.mjs';
import { openPage, closeHowto } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { kWidth, kHeight, meanDifference, scaleToScreen } from './pictures.mjs';

const [url, runnerDir] = process.argv.slice(2);
const titleShot = readPng(readFileSync(`${runnerDir}/title.png`));

// Scaled down to a phone's page and back, the picture's sharp edges blur; a picture left in a
// corner of the canvas, or not scaled, differs by several times this.
const kScaledDifference = 12;
const sizes = [[1280, 800], [800, 1280], [412, 915], [915, 412]];
const ratios = [1, 1.5, 2, 2.625];

const session = await openPage(url, { width: sizes[0][0], height: sizes[0][1] });
const { page } = session;
try {
  // The title as it stands: what the browser scales is the same picture every time.
  await closeHowto(page);
  await page.evaluate(() => Module.pauseMainLoop());
  for (const [width, height] of sizes)
    for (const deviceScaleFactor of ratios) {
      await page.setViewport({ width, height, deviceScaleFactor });
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const box = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height, buffer: [c.width, c.height] };
      });
      const fitWidth = Math.min(width, height * 4 / 3), fitHeight = fitWidth * 3 / 4;
      const fills = Math.abs(box.width - fitWidth) <= 1 && Math.abs(box.height - fitHeight) <= 1 &&
                    Math.abs(box.x - (width - box.width) / 2) <= 1 &&
                    Math.abs(box.y - (height - box.height) / 2) <= 1;
      const shot = readPng(Buffer.from(await page.screenshot({
        type: 'png', clip: { x: box.x, y: box.y, width: box.width, height: box.height } })));
      const difference = meanDifference(scaleToScreen(shot), titleShot);
      const where = `${width}x${height} at ratio ${deviceScaleFactor}`;
      check(fills && box.buffer[0] === kWidth && box.buffer[1] === kHeight,
            `${where}: the picture fills ${box.width}x${box.height} at (${box.x}, ${box.y}), the largest 4:3 rectangle`);
      check(difference < kScaledDifference,
            `${where}: the title scaled back is the runner's (mean difference ${difference.toFixed(2)})`);
    }
  check(session.problems.length === 0, `a clean console${session.problems.length ? ': ' + session.problems.join(' | ') : ''}`);
} finally {
  await session.close();
}
finish();
