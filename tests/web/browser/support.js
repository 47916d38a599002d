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
const puppeteer = require('puppeteer-core');

const [serverPath, appPath, pageDir, screensTool, outputPath] = process.argv.slice(2);
const vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
// However a test goes, it ends by then, and so do its browser and server.
const kWholeTestLimit = 100000;
const kPatience = 15000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function expectedApplication(position) {
  return JSON.parse(execFileSync(screensTool, position === undefined ? [] : [String(position)],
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

async function launchBrowser() {
  const profile = tempDir('chromium');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,800'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, args, pipe: true,
    defaultViewport: { width: 1280, height: 800 },
  });
  started.browsers.push(browser);
  return browser;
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

// What a terminal sends for a key, as puppeteer names the key.
const keyNames = [['\x1b[A', 'ArrowUp'], ['\x1b[B', 'ArrowDown'], ['\x1b[C', 'ArrowRight'], ['\x1b[D', 'ArrowLeft'],
  ['\r', 'Enter'], ['\x7f', 'Backspace'], ['\x1b', 'Escape'], [' ', 'Space']];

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
  appPath, outputPath, kPatience, sleep, expectedApplication, tempDir, startServer, launchBrowser, newPage,
  formRuns, noticeShown, typeKeys, typeApplication, readScreen, comesToShow, spooledFile, run,
};
