'use strict';
// Phones and tablets as their applicants hold them: the form opened upright,
// typed as far as the choice of positions (the screen of the longest rows),
// zoomed in by the applicant, then turned on its side mid-form. Upright and
// turned the whole grid and the keys are in sight at the page's own zoom,
// with nothing to scroll sideways and each cell whole device pixels; the
// form takes its next keys after the turn, and the text is drawn on a canvas
// of as many pixels as it covers. Each device upright and turned is a
// screenshot beside OUTPUT (docs/pictures has two of them); each scale has a
// browser whose display has that scale.
const assert = require('node:assert/strict');
const t = require('./support');

const devices = [
  { what: 'a small phone', name: 'small-phone', width: 320, height: 568, deviceScaleFactor: 2 },
  { what: 'a phone', name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 },
  { what: 'a phone at 2.625', name: 'phone-2.625', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { what: 'a large phone', name: 'large-phone', width: 430, height: 932, deviceScaleFactor: 3 },
  { what: 'a tablet', name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2 },
  { what: 'a large tablet', name: 'large-tablet', width: 1024, height: 1366, deviceScaleFactor: 2 },
];
const kZoom = 1.5;  // the applicant's own, before turning the phone

const screenshot = (page, name) => page.screenshot({ path: t.outputPath.replace(/\.png$/, `-${name}.png`) });

t.run(async () => {
  const steps = t.expectedApplication().steps;
  const choice = steps.findIndex((step) => step.what === 'the choice of positions');
  const sessions = String(devices.length);
  const { url } = await t.startServer(['--per-address', sessions, '--session-burst', sessions]);
  const browsers = new Map();
  for (const device of devices) {
    const { what, name, ...size } = device;
    if (!browsers.has(size.deviceScaleFactor)) {
      browsers.set(size.deviceScaleFactor, await t.launchBrowser(size.deviceScaleFactor));
    }
    const browser = browsers.get(size.deviceScaleFactor);
    const upright = { ...size, isMobile: true, hasTouch: true };
    const page = await t.newPage(browser, upright);
    await page.goto(url);
    await t.formRuns(page);
    for (const step of steps.slice(0, choice + 1)) {
      await t.typeKeys(page, Buffer.from(step.keys, 'hex').toString('utf8'));
      await t.comesToShow(page, step, `${what}: ${step.what}`);
    }
    const drawn = (shown, window, where) => {
      t.checkFit(shown, window, where);
      const { canvas } = shown;
      assert.ok(Math.abs(canvas.width - canvas.boxWidth) < 0.5 && Math.abs(canvas.height - canvas.boxHeight) < 0.5,
        `${where}: the text is drawn on ${canvas.width} x ${canvas.height} pixels shown on ` +
        `${canvas.boxWidth} x ${canvas.boxHeight}`);
    };
    drawn(await page.evaluate(t.layout), upright, `${what} upright`);
    await screenshot(page, name);

    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: kZoom });
    await page.waitForFunction((zoom) => Math.abs(window.visualViewport.scale - zoom) < 0.01,
      { timeout: t.kPatience }, kZoom);
    const turned = { ...upright, width: size.height, height: size.width, isLandscape: true };
    const before = (await page.evaluate(t.layout)).grid.width;
    await page.setViewport(turned);
    await page.waitForFunction((width) => document.querySelector('.xterm-screen').getBoundingClientRect().width !== width &&
      Math.abs(window.visualViewport.scale - 1) < 0.001, { timeout: t.kPatience }, before).catch(() => {});
    drawn(await page.evaluate(t.layout), turned, `${what} turned`);
    await screenshot(page, `${name}-turned`);
    const next = steps[choice + 1];
    await t.typeKeys(page, Buffer.from(next.keys, 'hex').toString('utf8'));
    await t.comesToShow(page, next, `${what} turned: ${next.what}`);
    assert.deepEqual(page.errors, [], what);
    await page.close();
  }
  console.log(`${devices.length} phones and tablets upright, zoomed and turned mid-form`);
});
