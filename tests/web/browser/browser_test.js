'use strict';
// vok-app-web in a real browser: Debian's chromium, headless, opens the page,
// types a whole application with real key events, checks the terminal's
// buffer cell by cell against the program's own screens, takes a
// screenshot, and finds the file in the spool and through the download link.
//   node browser_test.js SERVER APP PAGE_DIR EXPECTED_SCREENS SCREENSHOT
// EXPECTED_SCREENS prints the keys of each step and the screen due after it.
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [serverPath, appPath, pageDir, screensTool, screenshotPath] = process.argv.slice(2);
const vga = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

function startServer(spool) {
  const server = spawn(serverPath, ['--listen', '127.0.0.1:0', '--spool', spool, '--program', appPath,
    '--page', pageDir], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /listening on 127\.0\.0\.1:(\d+)/.exec(text);
      if (found) resolve({ server, port: Number(found[1]) });
    });
    server.on('exit', () => reject(new Error('vok-app-web ended: ' + text)));
  });
}

// What a terminal sends for a key, as puppeteer names the key.
const keyNames = [['\x1b[A', 'ArrowUp'], ['\x1b[B', 'ArrowDown'], ['\x1b[C', 'ArrowRight'], ['\x1b[D', 'ArrowLeft'],
  ['\r', 'Enter'], ['\x7f', 'Backspace'], ['\x1b', 'Escape'], [' ', 'Space']];

// Presses the keys that send `text`: named keys by their key, the rest as
// the characters they type.
async function typeKeys(page, text) {
  let at = 0;
  while (at < text.length) {
    const named = keyNames.find(([sequence]) => text.startsWith(sequence, at));
    if (named) {
      await page.keyboard.press(named[1]);
      at += named[0].length;
      // A lone Escape is one only once nothing follows it for a moment.
      if (named[1] === 'Escape') await new Promise((r) => setTimeout(r, 150));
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
  const deadline = Date.now() + 15000;
  let wrong;
  for (;;) {
    wrong = differences(await page.evaluate(readScreen), want);
    if (wrong.length === 0) return;
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${what}: ${wrong.length} differences: ${wrong.slice(0, 12).join('; ')}`);
}

async function main() {
  const spool = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-web-spool-'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-web-chromium-'));
  const expected = JSON.parse(execFileSync(screensTool, { maxBuffer: 1 << 26 }));
  const { server, port } = await startServer(spool);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,800'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, args, pipe: true,
    defaultViewport: { width: 1280, height: 800 },
  });
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction(() => document.getElementById('state').textContent.startsWith('Running'),
      { timeout: 15000 });
    assert.ok(await page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')),
      'the keyboard focus is not on the terminal');
    // Keys typed before the form has its terminal are flushed: wait for the intro.
    await page.waitForFunction(() => window.vokTerminal.buffer.active.getLine(0).translateToString().trim() !== '',
      { timeout: 15000 });
    for (const step of expected.steps) {
      await typeKeys(page, Buffer.from(step.keys, 'hex').toString('utf8'));
      await comesToShow(page, step, step.what);
      if (step.what === 'the choice of positions') await page.screenshot({ path: screenshotPath });
    }
    await page.waitForFunction(() => !document.getElementById('download').hidden, { timeout: 15000 });
    assert.match(await page.evaluate(() => document.getElementById('state').textContent), /^Application received/);

    const file = Buffer.from(expected.file, 'hex');
    const dirs = fs.readdirSync(spool).filter((name) => fs.statSync(path.join(spool, name)).isDirectory());
    assert.equal(dirs.length, 1);
    assert.ok(file.equals(fs.readFileSync(path.join(spool, dirs[0], 'Vok-App.Txt'))), 'the spool holds other bytes');
    const downloaded = await page.evaluate(async () => {
      const answer = await fetch(document.querySelector('#download a').href);
      return Array.from(new Uint8Array(await answer.arrayBuffer()));
    });
    assert.ok(file.equals(Buffer.from(downloaded)), 'the download holds other bytes');

    // On a small laptop's window too, the whole screen and the state line
    // fit without scrolling, each cell twice as high as it is wide.
    for (const viewport of [{ width: 1280, height: 800 }, { width: 1366, height: 650 }, { width: 1024, height: 600 }]) {
      const small = await browser.newPage();
      await small.setViewport(viewport);
      await small.goto(`http://127.0.0.1:${port}/`);
      await small.waitForFunction(() => window.vokTerminal, { timeout: 15000 });
      const box = await small.evaluate(() => {
        const r = document.querySelector('.xterm-screen').getBoundingClientRect();
        const state = document.getElementById('state').getBoundingClientRect();
        return { width: r.width, height: r.height, right: r.right, bottom: state.bottom,
          scrolls: document.documentElement.scrollHeight > window.innerHeight };
      });
      const where = `in ${viewport.width} x ${viewport.height}`;
      assert.ok(Math.abs(box.height / 25 - 2 * box.width / 80) < 1.5, `cells of ${box.width / 80} x ${box.height / 25} ${where}`);
      assert.ok(box.right <= viewport.width && box.bottom <= viewport.height && !box.scrolls, `the page scrolls ${where}`);
      await small.close();
    }
    console.log('a whole application through chromium: screens and file as due');
  } finally {
    await browser.close();
    server.kill('SIGTERM');
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(spool, { recursive: true, force: true });
  }
}

main().catch((problem) => {
  console.error(problem);
  process.exit(1);
});
