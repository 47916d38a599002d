'use strict';
// vok-app-web in a real browser: Debian's chromium, headless, opens the page,
// types a whole application with real key events, checks the terminal's
// buffer cell by cell against the program's own screens, takes a
// screenshot, finds the file in the spool and saves it through the page's
// download link, and leaves with no question asked.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const t = require('./support');

t.run(async () => {
  const expected = t.expectedApplication();
  const { spool, url } = await t.startServer();
  const browser = await t.launchBrowser();

  const page = await t.newPage(browser);
  await page.goto(url);
  await t.formRuns(page);
  assert.ok(await page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')),
    'the keyboard focus is not on the terminal');
  await t.typeApplication(page, expected, undefined, async (step) => {
    if (step.what === 'the choice of positions') await page.screenshot({ path: t.outputPath });
  });
  await page.waitForFunction(() => document.querySelector('#state a'), { timeout: t.kPatience });
  assert.equal(await page.evaluate(() => document.getElementById('state').textContent),
    'The group has received your application; you can keep a copy: download Vok-App.Txt');
  assert.equal(await page.evaluate(() => document.querySelector('#state a').textContent), 'download Vok-App.Txt');
  assert.ok(await page.evaluate(() => document.getElementById('notice').hidden), 'the form is covered');

  const file = Buffer.from(expected.file, 'hex');
  assert.ok(file.equals(t.spooledFile(spool)), 'the spool holds other bytes');
  await page.click('#state a');
  const saved = path.join(t.downloadDir(), 'Vok-App.Txt');
  const deadline = Date.now() + t.kPatience;
  while (!fs.existsSync(saved) && Date.now() < deadline) await t.sleep(50);
  assert.ok(fs.existsSync(saved), 'the download link saved nothing');
  assert.ok(file.equals(fs.readFileSync(saved)), 'the download holds other bytes');
  assert.deepEqual(page.errors, []);

  // The application is in: leaving asks nothing.
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.type());
    dialog.accept();
  });
  await page.close({ runBeforeUnload: true });
  const closing = Date.now() + 3000;
  while (!page.isClosed() && Date.now() < closing) await t.sleep(50);
  assert.deepEqual(questions, [], 'leaving after the application asked first');
  assert.ok(page.isClosed());
  console.log(`a whole application through ${t.browserName}: screens and file as due`);
});
