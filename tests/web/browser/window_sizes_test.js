'use strict';
// The page in every window an applicant may have: laptops, large screens,
// display scales, browser zoom (a zoom of z shows the window's size over z
// in CSS pixels at z device pixels each) and phones. In each the page starts
// without an error and the whole 80 x 25 grid is inside the window, each
// cell twice as high as it is wide and a whole number of device pixels,
// nothing to scroll sideways; from 800 wide nothing scrolls, below it the
// grid takes the width; a phone (narrow or touch) shows the keys its
// keyboard lacks, and the line under the form names them. A window that
// changes size or scale gets the grid fitted anew, and that line with it.
const assert = require('node:assert/strict');
const t = require('./support');

const zoomed = (width, height, zoom) => ({
  what: `${width} x ${height} at ${zoom * 100} % zoom`,
  width: Math.floor(width / zoom), height: Math.floor(height / zoom), deviceScaleFactor: zoom,
});
const windows = [
  { what: '800 x 600', width: 800, height: 600 },
  { what: '1366 x 643', width: 1366, height: 643 },
  { what: '1366 x 625', width: 1366, height: 625 },
  { what: '1366 x 650', width: 1366, height: 650 },
  { what: '1280 x 587', width: 1280, height: 587 },
  { what: '1280 x 577 on a 1.5 display', width: 1280, height: 577, deviceScaleFactor: 1.5 },
  { what: '1280 x 800', width: 1280, height: 800 },
  { what: '1024 x 600', width: 1024, height: 600 },
  { what: '1920 x 1080', width: 1920, height: 1080 },
  { what: '2560 x 1440 on a 2 display', width: 2560, height: 1440, deviceScaleFactor: 2 },
  zoomed(1280, 800, 1.1),
  zoomed(1280, 800, 1.25),
  zoomed(1280, 800, 1.5),
  zoomed(1280, 800, 1.75),
  zoomed(1280, 800, 2),
  zoomed(1280, 800, 3),
  { what: 'a phone, 390 x 844 at 3', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { what: 'a phone across, 844 x 390 at 3', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true },
  { what: 'a small phone, 360 x 640 at 2', width: 360, height: 640, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true },
  { what: 'a phone, 412 x 915 at 2.625', width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
    hasTouch: true },
  { what: 'a narrow window, 360 x 640', width: 360, height: 640 },
];
t.run(async () => {
  const sessions = String(windows.length + 1);
  const { url } = await t.startServer(['--per-address', sessions, '--session-burst', sessions]);
  const browser = await t.launchBrowser();
  for (const window of windows) {
    const { what, ...viewport } = window;
    const page = await t.newPage(browser, viewport);
    await page.goto(url);
    await t.formRuns(page);
    t.checkFit(await page.evaluate(t.layout), window, what);
    assert.deepEqual(page.errors, [], what);
    await page.close();
  }

  // One window made smaller, zoomed in, made a phone and made large again.
  const page = await t.newPage(browser, { width: 1920, height: 1080 });
  await page.goto(url);
  await t.formRuns(page);
  let before = (await page.evaluate(t.layout)).grid.width;
  for (const window of [windows[0], zoomed(1280, 800, 1.5), zoomed(1280, 800, 2),
    windows.find((w) => w.width < t.kPhoneWidth), windows[8]]) {
    const { what, ...viewport } = window;
    await page.setViewport(viewport);
    const where = `made ${what}`;
    await page.waitForFunction((width) => document.querySelector('.xterm-screen').getBoundingClientRect().width !== width,
      { timeout: t.kPatience }, before).catch(() => {});
    const shown = await page.evaluate(t.layout);
    t.checkFit(shown, window, where);
    before = shown.grid.width;
  }
  assert.deepEqual(page.errors, []);
  console.log(`the whole grid in ${windows.length} windows and in one that changes`);
});
