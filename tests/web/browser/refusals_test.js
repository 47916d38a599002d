'use strict';
// A form the server will not open tells the applicant why, in words, over
// the form's place, and invites no reload: one address with too many forms
// or starting them too fast, a server full since the page was fetched, a
// page on an origin the server does not serve.
const assert = require('node:assert/strict');
const t = require('./support');

// One page's form running, in a browser context of its own.
async function oneFormRuns(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await t.formRuns(page);
}

// Opens `url` in `page`, and before the page's own script starts (so after
// the page has come), fills the server's last place.
async function openAsThePlacesFill(page, browser, url) {
  const cdp = await page.createCDPSession();
  const scripts = new Map();
  cdp.on('Debugger.scriptParsed', (script) => scripts.set(script.scriptId, script.url));
  await cdp.send('Debugger.enable');
  await cdp.send('DOMDebugger.setInstrumentationBreakpoint', { eventName: 'scriptFirstStatement' });
  const held = new Promise((resolve) => {
    cdp.on('Debugger.paused', async (event) => {
      const script = scripts.get(event.callFrames[0]?.location.scriptId) ?? '';
      if (script.endsWith('/page.js')) {
        await oneFormRuns(browser, url);
        await cdp.send('DOMDebugger.removeInstrumentationBreakpoint', { eventName: 'scriptFirstStatement' });
        resolve();
      }
      await cdp.send('Debugger.resume');
    });
  });
  const opened = page.goto(url);
  await held;
  await opened;
}

const refusals = [
  {
    what: 'one address past its limit', options: ['--per-address', '1'],
    open: async (page, browser, url) => {
      await oneFormRuns(browser, url);
      await page.goto(url);
    },
    words: 'too many forms from your address at once',
  },
  {
    what: 'one address starting forms too fast', options: ['--session-burst', '1', '--sessions-per-minute', '1'],
    open: async (page, browser, url) => {
      await oneFormRuns(browser, url);
      await page.goto(url);
    },
    words: 'too many forms from your address at once',
  },
  {
    what: 'a server full since the page came', options: ['--max-sessions', '1'], open: openAsThePlacesFill,
    words: 'the form is busy, try again in a few minutes',
  },
  {
    what: 'a page on an origin the server does not serve', options: ['--origin', 'https://apply.example.org'],
    open: (page, browser, url) => page.goto(url),
    words: 'this address may not open a form',
  },
];

t.run(async () => {
  const browser = await t.launchBrowser();
  for (const refusal of refusals) {
    const { url } = await t.startServer(refusal.options);
    const page = await t.newPage(browser);
    await refusal.open(page, browser, url);
    const shown = await t.noticeShown(page);
    assert.equal(shown.text, `The form did not open: ${refusal.words}.`, refusal.what);
    assert.deepEqual(shown.uncovered, [], `${refusal.what}: the notice leaves the form showing`);
    assert.doesNotMatch(shown.state, /reload/i, refusal.what);
    assert.deepEqual(page.errors, [], refusal.what);
  }
  console.log(`${refusals.length} refusals, each in its words`);
});
