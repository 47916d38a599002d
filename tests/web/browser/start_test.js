'use strict';
// Every way the page can fail to start is said in words the applicant can
// act on, and nothing else is said: JavaScript off, a script blocked or not
// found, one that throws, every script blocked, a browser too old.
const assert = require('node:assert/strict');
const t = require('./support');

const kCurrent = 'open it in a current Firefox, Chrome, Edge or Safari.';
const kNotRun = 'The form has not started: this browser is not running the page\'s scripts. If they are blocked for ' +
  'this site, allow them and reload the page; if that does not help, open the page in a current Firefox, Chrome, ' +
  'Edge or Safari.';
const blocked = (...names) => (request) => (names.some((name) => request.url().endsWith(`/${name}`))
  ? request.abort('blockedbyclient') : request.continue());

const failures = [
  { what: 'JavaScript off', javaScript: false,
    says: ['The application form needs JavaScript, which is off in this browser: turn it on for this site and ' +
      'reload the page.'] },
  { what: 'xterm.js blocked', request: blocked('xterm.js'),
    says: ['The page could not load xterm.js: check the connection and reload the page.'] },
  { what: 'addon-canvas.js not found',
    request: (request) => (request.url().endsWith('/addon-canvas.js') ? request.respond({ status: 404, body: '' })
      : request.continue()),
    says: ['The page could not load addon-canvas.js: check the connection and reload the page.'] },
  { what: 'both of xterm.js\'s files blocked', request: blocked('xterm.js', 'addon-canvas.js'),
    says: ['The page could not load xterm.js and addon-canvas.js: check the connection and reload the page.'] },
  { what: 'a terminal that throws',
    request: (request) => (request.url().endsWith('/xterm.js') ? request.respond({
      contentType: 'text/javascript', body: 'window.Terminal = function () { throw new Error("no canvas here"); };',
    }) : request.continue()),
    says: [`The form could not start in this browser (no canvas here). Reload the page; if that does not help, ${kCurrent}`] },
  { what: 'the page\'s own script blocked', request: blocked('page.js'), says: ['Connecting…', kNotRun] },
  { what: 'every script blocked', request: blocked('xterm.js', 'addon-canvas.js', 'page.js'),
    says: ['Connecting…', kNotRun] },
  { what: 'a browser without ResizeObserver', before: () => { delete window.ResizeObserver; },
    says: [`This browser is too old for the application form: ${kCurrent}`] },
];

// The words for scripts that never ran come after a while: in Chromium that
// while passes a hundred times as fast here, in Firefox at its own pace.
async function hasten(page) {
  if (t.inFirefox) return;
  const cdp = await page.createCDPSession();
  await cdp.send('Animation.enable');
  await cdp.send('Animation.setPlaybackRate', { playbackRate: 100 });
}

t.run(async () => {
  const { url } = await t.startServer();
  const browser = await t.launchBrowser();
  // Firefox's driver turns JavaScript off for no single page.
  const tried = failures.filter((failure) => !(t.inFirefox && failure.javaScript === false));
  for (const failure of tried) {
    const page = await t.newPage(browser);
    if (failure.javaScript === false) await page.setJavaScriptEnabled(false);
    if (failure.before) await page.evaluateOnNewDocument(failure.before);
    if (failure.request) {
      await page.setRequestInterception(true);
      page.on('request', failure.request);
    }
    await hasten(page);
    await page.goto(url);
    const last = failure.says[failure.says.length - 1];
    let shown;
    const deadline = Date.now() + t.kPatience;
    do {
      await t.sleep(100);
      shown = (await page.$eval('main', (main) => main.innerText)).split('\n').filter((line) => line.trim());
    } while (!shown.includes(last) && Date.now() < deadline);
    assert.deepEqual(shown, failure.says, failure.what);
    await page.close();
  }
  // A page that starts says none of that, however long it runs.
  const page = await t.newPage(browser);
  await hasten(page);
  await page.goto(url);
  await t.formRuns(page);
  await t.sleep(200);
  const lines = await page.$$eval('main p', (all) => all.filter((p) => p.offsetParent && p.innerText.trim())
    .map((p) => p.innerText));
  assert.deepEqual(lines, ['Running: fill in the form with the keyboard.'], 'a page that started');
  assert.deepEqual(page.errors, []);
  console.log(`${tried.length} ways not to start, each said`);
});
