'use strict';
// A form cut off keeps no answers, and the next page in the tab says so: a
// reload mid-form, or a visit after leaving it mid-form, starts a new
// form from the beginning under the words that the earlier answers were not
// kept. A reload before any key, or after the application is in, says
// nothing of the kind.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const t = require('./support');

const kNotKept = 'The answers you typed before were not kept: this form starts again from the beginning.';

// The words over the form, or null when there are none.
const earlierSays = (page) => page.$eval('#earlier', (line) => (line.hidden ? null : line.textContent));

// Into the name field: the answers would be lost.
async function typeIntoTheName(page) {
  await t.typeKeys(page, ' ');
  await page.waitForFunction(() => window.vokTerminal.buffer.active.getLine(23).translateToString().includes('NaMe'),
    { timeout: t.kPatience });
  await t.typeKeys(page, 'Half a na');
}

const cases = [
  { what: 'a reload mid-form', notice: kNotKept,
    before: async (page) => {
      await typeIntoTheName(page);
      await page.reload();
    } },
  { what: 'a reload at the intro', notice: null, before: (page) => page.reload() },
  { what: 'a visit after leaving mid-form', notice: kNotKept,
    before: async (page, url) => {
      await typeIntoTheName(page);
      await page.goto('about:blank');
      await page.goto(url);
    } },
  { what: 'a reload mid-form, then a reload at the intro', notice: kNotKept,
    before: async (page) => {
      await typeIntoTheName(page);
      await page.reload();
      await t.formRuns(page);
      await page.reload();
    } },
];

t.run(async () => {
  const details = t.expectedApplication().steps[0];
  const browser = await t.launchBrowser();
  for (const reload of cases) {
    const { url } = await t.startServer();
    // A tab of its own, which no earlier case has used.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (problem) => page.errors.push(problem.message));
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(url);
    await t.formRuns(page);
    assert.equal(await earlierSays(page), null, `${reload.what}: a first visit`);
    await reload.before(page, url);
    await t.formRuns(page);
    assert.equal(await earlierSays(page), reload.notice, reload.what);
    await t.typeKeys(page, Buffer.from(details.keys, 'hex').toString('utf8'));
    await t.comesToShow(page, details, `${reload.what}: the new form`);
    assert.deepEqual(page.errors, [], reload.what);
    await context.close();
  }

  // A form that takes one line and writes its file: once the application
  // is in, a reload has nothing to say about lost answers.
  const bin = t.tempDir('bin');
  const form = path.join(bin, 'form');
  fs.writeFileSync(form, "#!/bin/sh\nprintf 'the form'\nread line\nprintf 'VoK' > Vok-App.Txt\n", { mode: 0o700 });
  const { url } = await t.startServer([], form);
  const page = await t.newPage(browser);
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(url);
  await t.formRuns(page);
  await t.typeKeys(page, 'x\r');
  await page.waitForFunction(() => document.querySelector('#state a'), { timeout: t.kPatience });
  await page.reload();
  await t.formRuns(page);
  assert.equal(await earlierSays(page), null, 'a reload after the application');
  console.log(`${cases.length + 1} ways back to the form, each saying what became of the answers`);
});
