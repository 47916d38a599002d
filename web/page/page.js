'use strict';
// The form's terminal in the page: 80 x 25 cells in the PC's colours, keys to
// the server as they are typed, the form's output drawn as it comes.
(function () {
  // The 16 VGA text colours, in the PC's order (0 black ... 15 white).
  const vga = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
  // ANSI numbers its colours red before blue, the PC blue before red.
  const ansi = [0, 4, 2, 6, 1, 5, 3, 7];
  const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
  const theme = { background: vga[0], foreground: vga[7], cursor: vga[7], cursorAccent: vga[0] };
  names.forEach((name, i) => {
    theme[name] = vga[ansi[i]];
    theme['bright' + name[0].toUpperCase() + name.slice(1)] = vga[ansi[i] + 8];
  });

  const columns = 80;
  const rows = 25;
  const stateLine = document.getElementById('state');
  const downloadLine = document.getElementById('download');

  // Big enough to read, small enough that the whole screen and the state
  // line fit the window: a monospace cell is about 0.6 of the font size
  // wide, and the PC's 8 x 16 cells are twice as high as wide.
  const fit = Math.min((window.innerWidth - 16) / columns, (window.innerHeight - 80) / (2 * rows));
  const fontSize = Math.max(8, Math.min(24, Math.floor(fit / 0.6)));

  const term = new Terminal({
    cols: columns,
    rows: rows,
    scrollback: 0,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
    fontSize: fontSize,
    lineHeight: 1,
    letterSpacing: 0,
    customGlyphs: true,
    drawBoldTextInBrightColors: false,
    cursorStyle: 'underline',
    cursorBlink: true,
    theme: theme,
  });
  term.loadAddon(new CanvasAddon.CanvasAddon());
  term.open(document.getElementById('terminal'));

  // The line height that makes each cell twice as high as it is wide.
  const screen = term.element.querySelector('.xterm-screen');
  for (let i = 0; i < 3; i++) {
    const box = screen.getBoundingClientRect();
    const width = box.width / columns;
    const height = box.height / rows;
    if (!width || Math.abs(height - 2 * width) < 0.5) break;
    term.options.lineHeight = term.options.lineHeight * (2 * width) / height;
  }
  term.focus();

  const say = (text) => { stateLine.textContent = text; };
  const url = new URL('session', window.location.href);
  url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
  const socket = new WebSocket(url);
  socket.binaryType = 'arraybuffer';
  const encoder = new TextEncoder();
  let received = false;

  socket.onopen = () => say('Running: fill in the form with the keyboard.');
  socket.onmessage = (event) => {
    if (typeof event.data !== 'string') {
      term.write(new Uint8Array(event.data));
      return;
    }
    const note = JSON.parse(event.data);
    // 'unsaved': the server could not keep the file, only offer it.
    if (note.state === 'received' || note.state === 'unsaved') {
      received = true;
      downloadLine.querySelector('a').href = note.download;
      downloadLine.hidden = false;
      say(note.state === 'received' ? 'Application received: the group has your Vok-App.Txt.'
        : 'The server could not keep your application: download your Vok-App.Txt and send it to the group.');
    }
  };
  socket.onclose = (event) => {
    if (received) return;
    say('Connection lost' + (event.reason ? ': ' + event.reason + '.' : '.') + ' Reload the page to start again.');
  };
  term.onData((data) => {
    if (socket.readyState === WebSocket.OPEN) socket.send(encoder.encode(data));
  });
  term.onBinary((data) => {
    if (socket.readyState === WebSocket.OPEN) socket.send(Uint8Array.from(data, (c) => c.charCodeAt(0)));
  });
  // For the tests, which read the screen from the terminal's buffer.
  window.vokTerminal = term;
}());
