// The page inside another site's page (an iframe, as game portals show games), served from a
// sub-path of its host and embedded from another port: a click on the game gives it the
// keyboard, Enter starts a game, and the arrows keep the outer page where it was.
// Usage: node embed_test.mjs URL   (URL: the game's page, at a sub-path of its host)
import { createServer } from 'node:http';
import { readPng } from '../../tools/lib/png.mjs';
import { launch, waitForGame } from '../../tools/lib/page-session.mjs';
import { check, finish } from './checks.mjs';
import { meanDifference } from './pictures.mjs';

const [url] = process.argv.slice(2);

// A tall outer page that would scroll with the arrow keys, the game in a frame on it.
const outer = `<!doctype html><title>Outer page</title>
<body style="margin: 0"><p>Games</p>
<iframe id="game" src="${url}" width="640" height="480" style="border: 0"></iframe>
<div style="height: 4000px"></div></body>`;
const server = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html' });
  response.end(outer);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const outerUrl = `http://127.0.0.1:${server.address().port}/`;

const { browser, page, problems } = await launch(new URL(url).origin, { width: 800, height: 600 });
try {
  await page.goto(outerUrl);
  const frame = await (await page.$('#game')).contentFrame();
  await waitForGame(frame);
  const canvas = await frame.$('#canvas');
  const shot = async () => readPng(Buffer.from(await canvas.screenshot({ type: 'png' })));

  const box = await (await page.$('#game')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  check(await frame.evaluate(() => document.hasFocus()), 'a click on the game gives it the keyboard');

  const title = await shot();
  await page.keyboard.press('Enter', { delay: 100 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const game = await shot();
  check(meanDifference(game, title) > 10, 'Enter starts a game in the frame');
  for (const key of ['ArrowDown', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'ArrowUp'])
    await page.keyboard.press(key, { delay: 50 });
  const scrolled = await page.evaluate(() => window.scrollY);
  check(scrolled === 0, `the arrows leave the outer page where it was (scrolled ${scrolled})`);
  const failed = problems.filter((p) => !p.startsWith('elsewhere: ' + outerUrl));
  check(failed.length === 0, `a clean console${failed.length ? ': ' + failed.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
finish();
