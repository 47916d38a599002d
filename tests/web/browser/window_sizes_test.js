'use strict';
// The page in every window an applicant may have: laptops, large screens,
// display scales, browser zoom (a zoom of z shows the window's size over z
// in CSS pixels at z device pixels each) and phones. In each the page starts
// without an error and the whole 80 x 25 grid is inside the window, each
// cell twice as high as it is wide; from 800 wide nothing scrolls, below it
// the grid takes the width; a phone (narrow or touch) shows the keys its
// keyboard lacks. A window that changes
// size or scale gets the grid fitted anew.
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
  { what: 'a phone, 390 x 844 at 3', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { what: 'a phone across, 844 x 390 at 3', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true },
  { what: 'a small phone, 360 x 640 at 2', width: 360, height: 640, deviceScaleFactor: 2, isMobile: true,
    hasTouch: true },
];
const kPhoneWidth = 800;  // below it the page is laid out for a phone

// Where the grid and what is around it lie, in CSS pixels.
function layout() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const keys = document.getElementById('keys');
  return {
    grid: box(document.querySelector('.xterm-screen')),
    state: box(document.getElementById('state')),
    keys: keys.offsetParent ? box(keys) : null,
    cols: window.vokTerminal.cols,
    rows: window.vokTerminal.rows,
    width: document.documentElement.clientWidth,
    height: window.innerHeight,
    scrolls: document.documentElement.scrollHeight > window.innerHeight,
  };
}

function checkFit(shown, window, where) {
  const { grid } = shown;
  assert.equal(shown.cols, 80, where);
  assert.equal(shown.rows, 25, where);
  assert.ok(grid.left >= 0 && grid.top >= 0 && grid.right <= shown.width && grid.bottom <= shown.height,
    `${where}: the grid lies at ${JSON.stringify(grid)}, outside ${shown.width} x ${shown.height}`);
  const cell = { width: grid.width / 80, height: grid.height / 25 };
  assert.ok(Math.abs(cell.height - 2 * cell.width) < 0.01, `${where}: cells of ${cell.width} x ${cell.height}`);
  if (window.hasTouch) assert.ok(shown.keys && shown.keys.bottom <= shown.height, `${where}: no phone's keys in sight`);
  else if (window.width >= kPhoneWidth) assert.equal(shown.keys, null, `${where}: a laptop is offered the phone's keys`);
  if (window.width >= kPhoneWidth) {
    assert.ok(shown.state.bottom <= shown.height && !shown.scrolls, `${where}: the page scrolls`);
  } else {
    // As big as the room allows: the width, or on a short window the height.
    const bottom = Math.max(shown.state.bottom, shown.keys ? shown.keys.bottom : 0);
    assert.ok(grid.width >= 0.9 * shown.width || bottom >= 0.9 * shown.height,
      `${where}: the grid takes ${grid.width} of ${shown.width}, the page ${bottom} of ${shown.height}`);
    assert.ok(shown.keys && shown.keys.bottom <= shown.height, `${where}: the phone's keys are not in sight`);
  }
}

t.run(async () => {
  const sessions = String(windows.length + 1);
  const { url } = await t.startServer(['--per-address', sessions, '--session-burst', sessions]);
  const browser = await t.launchBrowser();
  for (const window of windows) {
    const { what, ...viewport } = window;
    const page = await t.newPage(browser, viewport);
    await page.goto(url);
    await t.formRuns(page);
    checkFit(await page.evaluate(layout), window, what);
    assert.deepEqual(page.errors, [], what);
    await page.close();
  }

  // One window made smaller, zoomed in, made a phone and made large again.
  const page = await t.newPage(browser, { width: 1920, height: 1080 });
  await page.goto(url);
  await t.formRuns(page);
  let before = (await page.evaluate(layout)).grid.width;
  for (const window of [windows[0], zoomed(1280, 800, 1.5), windows.find((w) => w.width < kPhoneWidth), windows[8]]) {
    const { what, ...viewport } = window;
    await page.setViewport(viewport);
    const where = `made ${what}`;
    await page.waitForFunction((width) => document.querySelector('.xterm-screen').getBoundingClientRect().width !== width,
      { timeout: t.kPatience }, before).catch(() => {});
    const shown = await page.evaluate(layout);
    checkFit(shown, window, where);
    before = shown.grid.width;
  }
  assert.deepEqual(page.errors, []);
  console.log(`the whole grid in ${windows.length} windows and in one that changes`);
});
