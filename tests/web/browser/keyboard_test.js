'use strict';
// The keyboard stays with the form: Tab and Shift+Tab in the middle of a
// field go to the form as the terminal's keys and leave the focus where it
// is; with the focus taken elsewhere (a click beside the form) the page says
// so, and the next key, whatever it is, brings the focus back and goes to
// the form.
const assert = require('node:assert/strict');
const t = require('./support');

const kLost = 'The keys are not reaching the form: click or tap the form, or type any key, to go on.';
const kRunning = 'Running: fill in the form with the keyboard.';

// Keys pressed with the focus away from the form, and what the form gets.
const away = [
  { what: 'a small letter', press: ['x'], bytes: 'x' },
  { what: 'a capital', press: ['Shift+X'], bytes: 'X' },
  { what: 'a digit', press: ['7'], bytes: '7' },
  { what: 'Backspace', press: ['Backspace'], bytes: '\x7f' },
  { what: 'a cursor key', press: ['ArrowLeft'], bytes: '\x1b[D' },
  { what: 'Tab', press: ['Tab'], bytes: '\t' },
  { what: 'Shift+Tab', press: ['Shift+Tab'], bytes: '\x1b[Z' },
];

// Presses "Shift+X" as Shift held down over X.
async function press(page, keys) {
  for (const key of keys) {
    const parts = key.split('+');
    for (const modifier of parts.slice(0, -1)) await page.keyboard.down(modifier);
    await page.keyboard.press(parts[parts.length - 1]);
    for (const modifier of parts.slice(0, -1).reverse()) await page.keyboard.up(modifier);
  }
}

// What the page has sent the form since the last call, as text.
const sentSince = (page) => page.evaluate(() => window.vokSent.splice(0).join(''));

const focusOnForm = (page) => page.evaluate(() => document.activeElement === window.vokTerminal.textarea);
const stateSays = (page, text) => page.waitForFunction((want) => document.getElementById('state').textContent === want,
  { timeout: t.kPatience }, text).catch(async () => {
  throw new Error(`the page says "${await page.$eval('#state', (line) => line.textContent)}", not "${text}"`);
});

t.run(async () => {
  const { url } = await t.startServer();
  const browser = await t.launchBrowser();
  const page = await t.newPage(browser);
  await page.evaluateOnNewDocument(() => {
    window.vokSent = [];
    const send = WebSocket.prototype.send;
    WebSocket.prototype.send = function (bytes) {
      window.vokSent.push(new TextDecoder().decode(bytes));
      return send.call(this, bytes);
    };
  });
  await page.goto(url);
  await t.formRuns(page);
  await t.typeKeys(page, ' ');
  await page.waitForFunction(() => window.vokTerminal.buffer.active.getLine(23).translateToString().includes('NaMe'),
    { timeout: t.kPatience });
  await sentSince(page);

  await press(page, ['A', 'n', 'Tab', 'Shift+Tab']);
  assert.ok(await focusOnForm(page), 'Tab and Shift+Tab took the focus off the form');
  await press(page, ['n', 'a']);
  await t.sleep(200);
  assert.equal(await sentSince(page), 'An\t\x1b[Zna', 'Tab and Shift+Tab mid-field');
  await stateSays(page, kRunning);

  for (const key of away) {
    await page.click('#state');
    assert.ok(!await focusOnForm(page), `${key.what}: the click kept the focus on the form`);
    await stateSays(page, kLost);
    await press(page, key.press);
    await t.sleep(200);
    assert.equal(await sentSince(page), key.bytes, key.what);
    assert.ok(await focusOnForm(page), `${key.what}: the focus is not back on the form`);
    await stateSays(page, kRunning);
  }
  assert.deepEqual(page.errors, []);
  console.log(`Tab and Shift+Tab kept by the form, ${away.length} keys bring the focus back`);
});
