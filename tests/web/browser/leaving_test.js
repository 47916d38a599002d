'use strict';
// Leaving and losing the form: leaving mid-form asks first; a connection
// lost, however it goes (a form past its time among them), covers the form
// with a notice that says so, after which leaving asks nothing; a download
// link past its time says so.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const t = require('./support');

const ends = [
  { what: 'the server killed', signal: 'SIGKILL',
    notice: 'The connection to the form is lost. Reload the page to start again.' },
  { what: 'the server stopped', signal: 'SIGTERM',
    notice: 'The connection to the form is lost: the server is stopping. Reload the page to start again.' },
];

// Closes `page` as a click on the tab's cross would, and tells what the
// browser asked first; a question is answered "stay" once.
async function leave(page) {
  const questions = [];
  const answer = (dialog) => {
    questions.push(dialog.type());
    dialog.dismiss();
  };
  page.on('dialog', answer);
  await page.close({ runBeforeUnload: true });
  const deadline = Date.now() + 3000;
  while (!page.isClosed() && questions.length === 0 && Date.now() < deadline) await t.sleep(50);
  page.off('dialog', answer);
  return { questions, closed: page.isClosed() };
}

t.run(async () => {
  const browser = await t.launchBrowser();
  for (const end of ends) {
    const { server, url } = await t.startServer();
    const page = await t.newPage(browser);
    await page.goto(url);
    await t.formRuns(page);
    // Past the intro and into the name: the answers would be lost.
    await t.typeKeys(page, ' ');
    await page.waitForFunction(() => window.vokTerminal.buffer.active.getLine(23).translateToString().includes('NaMe'),
      { timeout: t.kPatience });
    await t.typeKeys(page, 'Half a na');
    assert.deepEqual(await leave(page), { questions: ['beforeunload'], closed: false }, `${end.what}: mid-form`);

    server.kill(end.signal);
    const shown = await t.noticeShown(page);
    assert.equal(shown.text, end.notice, end.what);
    assert.deepEqual(shown.uncovered, [], `${end.what}: the notice leaves the form showing`);
    assert.deepEqual(page.errors, [], end.what);
    assert.deepEqual(await leave(page), { questions: [], closed: true }, `${end.what}: after the loss`);
  }

  // A form open past its time is closed by the server, which says why.
  {
    const { url } = await t.startServer(['--session-time', '2']);
    const page = await t.newPage(browser);
    await page.goto(url);
    await t.formRuns(page);
    const shown = await t.noticeShown(page);
    assert.equal(shown.text, 'The form was open for 2 seconds and has been closed; nothing was kept.');
    assert.deepEqual(page.errors, [], 'the session time');
    assert.deepEqual(await leave(page), { questions: [], closed: true }, 'after the session time');
  }

  // A form that writes its file at once, and a link that lasts a second.
  const bin = t.tempDir('bin');
  const form = path.join(bin, 'form');
  fs.writeFileSync(form, "#!/bin/sh\nprintf 'the form'\nprintf 'VoK' > Vok-App.Txt\n", { mode: 0o700 });
  const { url } = await t.startServer(['--download-time', '1'], form);
  const page = await t.newPage(browser);
  await page.goto(url);
  await page.waitForFunction(() => document.querySelector('#state a'), { timeout: t.kPatience });
  await t.sleep(1500);
  await page.click('#state a');
  await page.waitForFunction(() => !document.querySelector('#state a'), { timeout: t.kPatience });
  assert.equal(await page.evaluate(() => document.getElementById('state').textContent),
    'The group has received your application; the link to your copy has expired.');
  assert.deepEqual(page.errors, []);
  console.log('leaving asks first mid-form, a lost connection and an expired link say so');
});
