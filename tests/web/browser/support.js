'use strict';
// What the browser tests share: vok-app-web started on loopback, Debian's
// chromium headless, the keys of a terminal pressed as real key events, and
// the terminal's screen read back from xterm.js's buffer. Every test is run
//   node X_test.js SERVER APP PAGE_DIR EXPECTED_SCREENS OUTPUT
// EXPECTED_SCREENS prints the keys of each step and the screen due after it
// (with a position's row, the application that ticks that one); OUTPUT is a
// file the test may write (a screenshot).
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const puppeteer = require('puppeteer-core');

const [serverPath, appPath, pageDir, screensTool, outputPath] = process.argv.slice(2);
const vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
// However a test goes, it ends by then, and so do its browser and server.
const kWholeTestLimit = 100000;
const kPatience = 15000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// `form` by its name in the form cases, or 'last' for the choice's last row.
function expectedApplication(form) {
  return JSON.parse(execFileSync(screensTool, form === undefined ? [] : [form],
    { maxBuffer: 1 << 26 }));
}

// What the test started, to be ended by its id however the test ends.
const started = { servers: [], browsers: [], dirs: [] };

function tempDir(what) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `vok-web-${what}-`));
  started.dirs.push(dir);
  return dir;
}

// vok-app-web on a free loopback port, with `options` after the usual ones.
function startServer(options = [], program = appPath) {
  const spool = tempDir('spool');
  const server = spawn(serverPath, ['--listen', '127.0.0.1:0', '--spool', spool, '--program', program,
    '--page', pageDir, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  started.servers.push(server);
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (found) resolve({ server, spool, port: Number(found[1]), url: `http://127.0.0.1:${found[1]}/` });
    });
    server.on('exit', () => reject(new Error('vok-app-web ended: ' + text)));
  });
}

// The browser the tests drive: Debian's chromium over the DevTools protocol,
// or with VOK_BROWSER=firefox Debian's firefox-esr over WebDriver BiDi.
const browserName = process.env.VOK_BROWSER || 'chromium';
const inFirefox = browserName === 'firefox';

// `scale`: the display's own scale, for pages drawn as on a real display of
// that scale (an emulated scale alone leaves the browser reporting the
// canvas's device pixels at its own).
async function launchBrowser(scale) {
  const profile = tempDir(browserName);
  let browser;
  if (inFirefox) {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, userDataDir: profile,
      defaultViewport: { width: 1280, height: 800 },
      extraPrefsFirefox: {
        ...(scale ? { 'layout.css.devPixelsPerPx': String(scale) } : {}),
        // Downloads go to the test's directory without a question.
        'browser.download.folderList': 2,
        'browser.download.useDownloadDir': true,
        'browser.download.dir': downloadDir(),
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
      },
    });
  } else {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--window-size=1280,800'];
    if (scale) args.push(`--force-device-scale-factor=${scale}`);
    // Chromium's sandbox cannot start as root.
    if (process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, args, pipe: true,
      defaultViewport: { width: 1280, height: 800 },
    });
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloadDir() });
  }
  started.browsers.push(browser);
  return browser;
}

// Where the browsers' downloads go, one directory for the test.
let downloads = null;
function downloadDir() {
  if (!downloads) downloads = tempDir('downloads');
  return downloads;
}

// A page that records every error it throws.
async function newPage(browser, viewport) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (problem) => page.errors.push(problem.message));
  if (viewport) await page.setViewport(viewport);
  return page;
}

// The page has drawn the form's first output.
async function formRuns(page) {
  try {
    await page.waitForFunction(() => document.getElementById('state').textContent.startsWith('Running'),
      { timeout: kPatience });
    await page.waitForFunction(() => window.vokTerminal.buffer.active.getLine(0).translateToString().trim() !== '',
      { timeout: kPatience });
  } catch (problem) {
    const state = await page.evaluate(() => document.getElementById('state').textContent).catch(() => '?');
    throw new Error(`the form never ran (the page says "${state}", its errors: ${page.errors.join('; ') || 'none'})`);
  }
}

// Once the page covers the form with a notice: its text, the state line,
// and the points of the grid (its centre, both ends of every row)
// where anything else is on top.
async function noticeShown(page) {
  await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: kPatience });
  return page.evaluate(() => {
    const notice = document.getElementById('notice');
    const grid = document.querySelector('.xterm-screen').getBoundingClientRect();
    const points = [[grid.left + grid.width / 2, grid.top + grid.height / 2]];
    for (let row = 0; row < 25; row++) {
      const y = grid.top + (row + 0.5) * grid.height / 25;
      points.push([grid.left + 1, y], [grid.right - 1, y]);
    }
    return {
      text: notice.textContent,
      state: document.getElementById('state').textContent,
      uncovered: points.filter(([x, y]) => !notice.contains(document.elementFromPoint(x, y)))
        .map(([x, y]) => `(${Math.round(x)},${Math.round(y)})`),
    };
  });
}

const kPhoneWidth = 800;  // below it the page is laid out for a phone
const kBottomMargin = 8;  // the page leaves as much under itself

// Where the grid and what is around it lie, in CSS pixels, with what the
// line under the form says.
function layout() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const keys = document.getElementById('keys');
  const seen = window.visualViewport;
  return {
    grid: box(document.querySelector('.xterm-screen')),
    // The canvas the text is drawn on: its pixels, and its box in device pixels.
    canvas: (({ width, height }, r) => ({ width, height, boxWidth: r.width * window.devicePixelRatio,
      boxHeight: r.height * window.devicePixelRatio }))(document.querySelector('.xterm-screen canvas'),
      document.querySelector('.xterm-screen canvas').getBoundingClientRect()),
    state: box(document.getElementById('state')),
    stateText: document.getElementById('state').textContent,
    keys: keys.offsetParent ? box(keys) : null,
    touch: window.matchMedia('(pointer: coarse)').matches,
    cols: window.vokTerminal.cols,
    rows: window.vokTerminal.rows,
    width: document.documentElement.clientWidth,
    height: window.innerHeight,
    // The part of the page in sight, which a zoom makes smaller.
    seen: { left: seen.offsetLeft, top: seen.offsetTop, right: seen.offsetLeft + seen.width,
      bottom: seen.offsetTop + seen.height, scale: seen.scale },
    dpr: window.devicePixelRatio,
    scrolls: document.documentElement.scrollHeight > window.innerHeight,
    scrollsAcross: document.documentElement.scrollWidth > document.documentElement.clientWidth,
  };
}

// The whole grid in sight in the window `window` was opened as, each cell
// twice as high as wide and a whole number of device pixels, nothing to
// scroll sideways, the phone's keys where they are due, and the line under
// the form naming the keys there are.
function checkFit(shown, window, where) {
  const { grid, seen } = shown;
  assert.equal(shown.cols, 80, where);
  assert.equal(shown.rows, 25, where);
  assert.ok(Math.abs(seen.scale - 1) < 0.001, `${where}: zoomed in ${seen.scale} times`);
  assert.ok(!shown.scrollsAcross, `${where}: the page is wider than the window`);
  assert.ok(grid.left >= 0 && grid.top >= 0 && grid.right <= shown.width && grid.bottom <= shown.height,
    `${where}: the grid lies at ${JSON.stringify(grid)}, outside ${shown.width} x ${shown.height}`);
  const cell = { width: grid.width / 80, height: grid.height / 25 };
  assert.ok(Math.abs(cell.height - 2 * cell.width) < 0.01, `${where}: cells of ${cell.width} x ${cell.height}`);
  const device = cell.width * shown.dpr;
  assert.ok(Math.abs(device - Math.round(device)) < 0.01,
    `${where}: cells of ${device} x ${cell.height * shown.dpr} device pixels`);
  // A touch screen where the browser has one (Firefox has no touch
  // emulation: there the window counts by its width alone).
  assert.equal(shown.touch, Boolean(window.hasTouch) && !inFirefox, `${where}: a touch screen or not`);
  if (shown.touch) assert.ok(shown.keys && shown.keys.bottom <= shown.height, `${where}: no phone's keys in sight`);
  else if (window.width >= kPhoneWidth) assert.equal(shown.keys, null, `${where}: a laptop is offered the phone's keys`);
  if (window.width >= kPhoneWidth) {
    assert.ok(shown.state.bottom <= shown.height && !shown.scrolls, `${where}: the page scrolls`);
  } else {
    // As big as the room allows: a cell one device pixel wider would not
    // fit the width, or on a short window the height (less its margin).
    const bottom = Math.max(shown.state.bottom, shown.keys ? shown.keys.bottom : 0);
    assert.ok((Math.round(device) + 1) * 80 / shown.dpr > shown.width ||
      bottom + 50 / shown.dpr > shown.height - kBottomMargin,
      `${where}: the grid takes ${grid.width} of ${shown.width}, the page ${bottom} of ${shown.height}`);
    assert.ok(shown.keys && shown.keys.bottom <= shown.height, `${where}: the phone's keys are not in sight`);
  }
  if (shown.stateText.startsWith('Running')) {
    assert.equal(shown.stateText, shown.keys ? 'Running: fill in the form with the keyboard and the keys below.'
      : 'Running: fill in the form with the keyboard.', where);
  }
}

// What a terminal sends for a key, as puppeteer names the key.
const keyNames = [['\x1b[A', 'ArrowUp'], ['\x1b[B', 'ArrowDown'], ['\x1b[C', 'ArrowRight'], ['\x1b[D', 'ArrowLeft'],
  ['\r', 'Enter'], ['\x7f', 'Backspace'], ['\x1b', 'Escape']];

// Presses the keys that send `text`: named keys by their key, the rest as
// the characters they type. `tap(bytes)` may take a key first: it answers
// the length of what it sent, 0 for none.
async function typeKeys(page, text, tap = async () => 0) {
  let at = 0;
  while (at < text.length) {
    const tapped = await tap(text.slice(at));
    if (tapped) {
      at += tapped;
      continue;
    }
    const named = keyNames.find(([sequence]) => text.startsWith(sequence, at));
    if (named) {
      await page.keyboard.press(named[1]);
      at += named[0].length;
      // A lone Escape is one only once nothing follows it for a moment.
      if (named[1] === 'Escape') await sleep(150);
      continue;
    }
    const ch = String.fromCodePoint(text.codePointAt(at));
    if (/^[ -~]$/.test(ch)) await page.keyboard.press(ch);
    else await page.keyboard.sendCharacter(ch);
    at += ch.length;
  }
}

// The terminal's screen from xterm.js's buffer: glyph and 24-bit colours.
function readScreen() {
  const term = window.vokTerminal;
  const buffer = term.buffer.active;
  const ansi = [0, 4, 2, 6, 1, 5, 3, 7];
  const cells = [];
  for (let y = 0; y < term.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    for (let x = 0; x < term.cols; x++) {
      const cell = line.getCell(x);
      const colour = (rgb, palette, isDefault, value, fallback) => {
        if (isDefault) return fallback;
        if (rgb) return value;
        return value < 8 ? ansi[value] : value < 16 ? ansi[value - 8] + 8 : -1;
      };
      cells.push([(cell.getChars() || ' ').codePointAt(0),
        colour(cell.isFgRGB(), cell.isFgPalette(), cell.isFgDefault(), cell.getFgColor(), 'fg'),
        colour(cell.isBgRGB(), cell.isBgPalette(), cell.isBgDefault(), cell.getBgColor(), 'bg'),
        cell.isFgRGB() !== 0, cell.isBgRGB() !== 0]);
    }
  }
  return { x: buffer.cursorX + 1, y: buffer.cursorY + 1, cells };
}

// The cells that differ from `want`, described; empty when none.
function differences(got, want) {
  const wrong = [];
  const rgbOf = (value, isRgb, fallback) => (value === 'fg' ? vga[7] : value === 'bg' ? vga[0]
    : isRgb ? value : vga[value] ?? fallback);
  for (let i = 0; i < want.cells.length; i++) {
    const [ch, fg, bg] = want.cells[i];
    const [gotCh, gotFg, gotBg, fgRgb, bgRgb] = got.cells[i];
    // A blank shows no foreground.
    const fgMatters = ch !== 0x20 && ch !== 0xa0;
    if (gotCh !== ch || (fgMatters && rgbOf(gotFg, fgRgb) !== vga[fg]) || rgbOf(gotBg, bgRgb) !== vga[bg])
      wrong.push(`(${i % 80 + 1},${Math.floor(i / 80) + 1}) shows ${String.fromCodePoint(gotCh)} ` +
        `not ${String.fromCodePoint(ch)} ${fg} on ${bg}`);
  }
  if (got.x !== want.x || got.y !== want.y) wrong.push(`the cursor at (${got.x},${got.y}), not (${want.x},${want.y})`);
  return wrong;
}

async function comesToShow(page, want, what) {
  const deadline = Date.now() + kPatience;
  let wrong;
  for (;;) {
    wrong = differences(await page.evaluate(readScreen), want);
    if (wrong.length === 0) return;
    if (Date.now() > deadline) break;
    await sleep(50);
  }
  throw new Error(`${what}: ${wrong.length} differences: ${wrong.slice(0, 12).join('; ')}`);
}

// Types every step of `application`, each screen checked as it comes.
async function typeApplication(page, application, tap, afterStep = async () => {}) {
  for (const step of application.steps) {
    await typeKeys(page, Buffer.from(step.keys, 'hex').toString('utf8'), tap);
    await comesToShow(page, step, step.what);
    await afterStep(step);
  }
}

// The one file the spool holds once the form has written it (every
// directory but the spool's downloads and rescue folders is a session's).
function spooledFile(spool) {
  const dirs = fs.readdirSync(spool).filter((name) => fs.statSync(path.join(spool, name)).isDirectory() &&
                                                      name !== 'downloads' && name !== 'rescue');
  if (dirs.length !== 1) throw new Error(`the spool holds ${dirs.length} sessions, not 1`);
  return fs.readFileSync(path.join(spool, dirs[0], 'Vok-App.Txt'));
}

async function endAll() {
  for (const browser of started.browsers) {
    const pid = browser.process()?.pid;
    await Promise.race([browser.close().catch(() => {}), sleep(5000)]);
    if (pid) try { process.kill(pid, 'SIGKILL'); } catch { /* already gone */ }
  }
  // SIGTERM hangs up the server's forms; it has 10 s for that.
  for (const server of started.servers) {
    if (server.exitCode !== null || server.signalCode !== null) continue;
    const gone = new Promise((resolve) => server.once('exit', resolve));
    server.kill('SIGTERM');
    if (await Promise.race([gone.then(() => true), sleep(12000).then(() => false)]) === false) server.kill('SIGKILL');
  }
  for (const dir of started.dirs) fs.rmSync(dir, { recursive: true, force: true });
}

// Runs `test`, then ends what it started; a test past its limit fails.
function run(test) {
  const limit = setTimeout(() => {
    console.error(`the test took longer than ${kWholeTestLimit / 1000} s`);
    endAll().finally(() => process.exit(1));
  }, kWholeTestLimit);
  test().then(() => 0, (problem) => {
    console.error(problem);
    return 1;
  }).then(async (status) => {
    clearTimeout(limit);
    await endAll();
    process.exit(status);
  });
}

module.exports = {
  appPath, outputPath, kPatience, browserName, inFirefox, downloadDir, sleep, expectedApplication, tempDir, startServer, launchBrowser, newPage,
  formRuns, noticeShown, kPhoneWidth, layout, checkFit, typeKeys, typeApplication, readScreen, comesToShow, spooledFile, run,
};
