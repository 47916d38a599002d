'use strict';
// An applicant on a phone, whose keyboard has letters but no cursor keys:
// a whole application that ticks the last position, every key the page
// offers a button for tapped on the button, the rest typed; each screen
// checked cell by cell, and the file in the spool byte for byte.
const assert = require('node:assert/strict');
const t = require('./support');

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The buttons by their accessible names, and what each must send: what the
// terminal sends for the key (cursor keys in the terminal's normal mode).
const buttons = [['\x1b[A', 'Up'], ['\x1b[B', 'Down'], [' ', 'Space'], ['\r', 'Enter'], ['\x7f', 'Backspace'],
  ['Y', 'Y']];

t.run(async () => {
  // The choice's last row, the farthest the cursor keys go.
  const expected = t.expectedApplication('last');
  const { spool, url } = await t.startServer();
  const browser = await t.launchBrowser();
  const page = await t.newPage(browser, kPhone);
  await page.goto(url);
  await t.formRuns(page);

  const names = await page.$$eval('#keys button', (all) => all.map((button) => button.textContent));
  assert.deepEqual(names, buttons.map(([, name]) => name));
  const found = new Map();
  for (const [bytes, name] of buttons) {
    const button = await page.$(`::-p-aria([name="${name}"][role="button"])`);
    assert.ok(button, `no button is named "${name}"`);
    found.set(bytes, button);
  }
  let taps = 0;
  const tap = async (rest) => {
    for (const [bytes, button] of found) {
      if (!rest.startsWith(bytes)) continue;
      // Firefox's driver has no touch screen: there a click.
      await (t.inFirefox ? button.click() : button.tap());
      ++taps;
      return bytes.length;
    }
    return 0;
  };
  await t.typeApplication(page, expected, tap);
  assert.ok(taps > 0);
  await page.waitForFunction(() => document.querySelector('#state a'), { timeout: t.kPatience });
  assert.ok(Buffer.from(expected.file, 'hex').equals(t.spooledFile(spool)), 'the spool holds other bytes');
  assert.deepEqual(page.errors, []);
  console.log(`the last position ticked and its form filled on a phone, ${taps} keys tapped`);
});
