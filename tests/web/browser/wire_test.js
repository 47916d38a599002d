'use strict';
// What Debian's chromium, headless, gets on the wire from vok-app-web: the
// page's files compressed, the favicon served, a reload answered with a few
// bytes, and the form's stream compressed with the window the server chose,
// which the browser inflates into the intro.
const assert = require('node:assert/strict');
const t = require('./support');

const firstLoadMost = 120000;
const reloadMost = 5000;

// Every HTTP answer the page gets while `load` runs, with the bytes it took
// on the wire (headers included), and the WebSocket handshake's answer.
async function watch(cdp, load) {
  const answers = new Map();
  const handshakes = [];
  const onResponse = ({ requestId, response }) => {
    if (response.url.startsWith('http')) {
      answers.set(requestId, { url: response.url, status: response.status, headers: response.headers, bytes: 0 });
    }
  };
  const onFinished = ({ requestId, encodedDataLength }) => {
    if (answers.has(requestId)) answers.get(requestId).bytes = encodedDataLength;
  };
  const onHandshake = ({ response }) => handshakes.push(response);
  cdp.on('Network.responseReceived', onResponse);
  cdp.on('Network.loadingFinished', onFinished);
  cdp.on('Network.webSocketHandshakeResponseReceived', onHandshake);
  await load();
  cdp.off('Network.responseReceived', onResponse);
  cdp.off('Network.loadingFinished', onFinished);
  cdp.off('Network.webSocketHandshakeResponseReceived', onHandshake);
  return { answers: [...answers.values()], handshakes };
}

const header = (headers, name) => {
  const found = Object.keys(headers).find((key) => key.toLowerCase() === name);
  return found ? headers[found] : '';
};

// The intro's bouncing text is on the screen: the stream was inflated.
const bouncing = () => {
  const buffer = window.vokTerminal && window.vokTerminal.buffer.active;
  if (!buffer) return false;
  for (let y = 0; y < 25; y++) if (buffer.getLine(y).translateToString().includes('PReSS Da KeY')) return true;
  return false;
};

t.run(async () => {
  const { url } = await t.startServer();
  const browser = await t.launchBrowser();
  const page = await browser.newPage();
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');

  const first = await watch(cdp, async () => {
    await page.goto(url, { waitUntil: 'networkidle0' });
    await page.waitForFunction(bouncing, { timeout: t.kPatience });
  });
  for (const answer of first.answers) {
    assert.equal(answer.status, 200, `${answer.url} answered ${answer.status}`);
    assert.match(header(answer.headers, 'content-encoding'), /^(gzip|br)$/, `${answer.url} came uncompressed`);
    assert.match(header(answer.headers, 'etag'), /^"[0-9a-f]{16}-(gz|br)"$/, `${answer.url} has no tag`);
  }
  assert.ok(first.answers.some((answer) => answer.url.endsWith('/favicon.svg')), 'no favicon was asked for');
  const firstBytes = first.answers.reduce((sum, answer) => sum + answer.bytes, 0);
  assert.ok(firstBytes <= firstLoadMost, `the first load took ${firstBytes} bytes`);
  assert.equal(first.handshakes.length, 1, 'no WebSocket handshake');
  assert.match(header(first.handshakes[0].headers, 'sec-websocket-extensions'),
    /^permessage-deflate; server_max_window_bits=\d+; client_max_window_bits=\d+$/, 'the stream is not compressed');

  // A reload, as the page asks for one after a lost connection.
  const again = await watch(cdp, async () => {
    await page.reload({ waitUntil: 'networkidle0' });
    await page.waitForFunction(bouncing, { timeout: t.kPatience });
  });
  const reloadBytes = again.answers.reduce((sum, answer) => sum + answer.bytes, 0);
  assert.ok(reloadBytes <= reloadMost, `the reload took ${reloadBytes} bytes`);
  // The page itself is asked after (and answered 304: a few hundred bytes
  // of headers); what it loads comes from the cache or as a 304 too.
  for (const answer of again.answers) {
    assert.ok(answer.status < 400, `${answer.url} answered ${answer.status}`);
    assert.ok(answer.bytes < 1000, `${answer.url} was sent again: ${answer.bytes} bytes`);
  }
  assert.ok(again.answers.some((answer) => answer.url === url), 'the page itself was not asked after');
  console.log(`the page in ${firstBytes} bytes, a reload in ${reloadBytes}, the stream compressed`);
});
