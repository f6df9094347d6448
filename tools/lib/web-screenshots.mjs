// Photographs the web page on an emulated phone, upright and on its side, a game under way
// with the touch controls shown: docs/web-phone-portrait.png and docs/web-phone-landscape.png.
// Usage: node tools/lib/web-screenshots.mjs URL   (tools/web-screenshots.sh sets it all up)
import { openPage } from './page-session.mjs';

const [url] = process.argv.slice(2);
// A phone's page at a lower pixel ratio than its own 2.625, to keep the files small.
const kPhone = { deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };
for (const [name, width, height] of [['portrait', 412, 915], ['landscape', 915, 412]]) {
  const session = await openPage(url, { ...kPhone, width, height, isLandscape: width > height });
  const { page } = session;
  const client = await page.createCDPSession();
  const tap = async (x, y) => {
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await new Promise((resolve) => setTimeout(resolve, 100));
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await tap(5, 5);
  const start = await page.$eval('#start', (e) => {
    const r = e.getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  await tap(...start);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await page.screenshot({ path: `docs/web-phone-${name}.png` });
  if (session.problems.length) throw new Error(session.problems.join(' | '));
  await session.close();
  console.log(`docs/web-phone-${name}.png`);
}
