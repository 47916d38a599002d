'use strict';
// The form's terminal in the page: 80 x 25 cells in the PC's colours, as big
// as the window allows, keys to the server as they are typed, the form's
// output drawn as it comes, and what happened to the connection in words.
(function () {
  const stateLine = document.getElementById('state');
  // From here on the script says what happens: the words for a page whose
  // scripts never ran go.
  document.getElementById('stalled').remove();

  // Whatever stops the page before the form starts is said in words the
  // applicant can act on.
  let failed = false;
  let started = false;
  const failToStart = (text) => {
    failed = true;
    stateLine.textContent = text;
  };
  const currentBrowser = 'open it in a current Firefox, Chrome, Edge or Safari.';
  const startProblem = (message) => `The form could not start in this browser (${message}). ` +
    `Reload the page; if that does not help, ${currentBrowser}`;
  window.addEventListener('error', (event) => {
    if (!started && !failed) failToStart(startProblem(event.message));
  });
  const lacking = ['WebSocket', 'TextEncoder', 'ResizeObserver', 'requestAnimationFrame', 'matchMedia']
    .filter((name) => typeof window[name] !== 'function');
  if (lacking.length) {
    failToStart(`This browser is too old for the application form: ${currentBrowser}`);
    return;
  }
  const unloaded = [['xterm.js', typeof Terminal === 'function'], ['addon-canvas.js', typeof CanvasAddon === 'object']]
    .filter(([, loaded]) => !loaded).map(([name]) => name);
  if (unloaded.length) {
    failToStart(`The page could not load ${unloaded.join(' and ')}: check the connection and reload the page.`);
    return;
  }
  try {
    startForm();
  } catch (problem) {
    failToStart(startProblem(problem.message));
  }

  function startForm() {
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

    // The keys a phone's keyboard lacks, as buttons that send what the
    // terminal sends for the key: cursor keys as in the terminal's cursor mode.
    const phoneKeys = [
      { name: 'Up', bytes: '\x1b[A', application: '\x1bOA' },
      { name: 'Down', bytes: '\x1b[B', application: '\x1bOB' },
      { name: 'Space', bytes: ' ' },
      { name: 'Enter', bytes: '\r' },
      { name: 'Backspace', bytes: '\x7f' },
      { name: 'Y', bytes: 'Y' },
    ];

    const columns = 80;
    const rows = 25;
    const main = document.querySelector('main');
    const screenBox = document.getElementById('screen');
    const notice = document.getElementById('notice');
    const keys = document.getElementById('keys');
    const earlier = document.getElementById('earlier');

    const term = new Terminal({
      cols: columns,
      rows: rows,
      scrollback: 0,
      fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace',
      fontSize: 16,
      lineHeight: 1,
      letterSpacing: 0,
      customGlyphs: true,
      drawBoldTextInBrightColors: false,
      cursorStyle: 'underline',
      cursorBlink: true,
      // The form's text in the accessibility tree, for screen readers.
      screenReaderMode: true,
      theme: theme,
    });
    term.loadAddon(new CanvasAddon.CanvasAddon());
    term.open(document.getElementById('terminal'));
    const screen = term.element.querySelector('.xterm-screen');

    // The terminal's cell in device pixels at `fontSize`, with no spacing added.
    function bareCell(fontSize) {
      term.options.letterSpacing = 0;
      term.options.lineHeight = 1;
      term.options.fontSize = fontSize;
      const box = screen.getBoundingClientRect();
      const dpr = window.devicePixelRatio;
      return { width: Math.round(box.width * dpr / columns), height: Math.round(box.height * dpr / rows) };
    }

    // The whole screen as big as the window allows, each cell twice as high
    // as it is wide as in the PC's 8 x 16 font. The cell is a whole number of
    // device pixels: the largest font whose glyph fits it is padded out to it,
    // across with letter spacing, down with line height (which may not go
    // below 1), so every window size, display scale and zoom has its fit.
    let fitted = null;
    function fit() {
      const dpr = window.devicePixelRatio;
      const others = main.offsetHeight - screenBox.offsetHeight;
      const margins = getComputedStyle(main);
      const width = main.clientWidth - parseFloat(margins.paddingLeft) - parseFloat(margins.paddingRight);
      const height = window.innerHeight - others - 8;
      const cell = Math.max(2, Math.floor(Math.min(width / columns, height / (2 * rows)) * dpr));
      const key = `${cell} ${dpr}`;
      if (key === fitted) return;
      fitted = key;
      // The glyph's share of the cell, measured once at this scale, gives the
      // first guess; smaller sizes are tried until the glyph fits. The
      // terminal's own box is measured, without the size set below.
      screenBox.classList.remove('fitted');
      const probe = bareCell(32);
      let fontSize = Math.floor(32 * 4 * Math.min(cell / probe.width, 2 * cell / probe.height)) / 4;
      let glyph = bareCell(fontSize);
      while (fontSize > 1 && (glyph.width > cell || glyph.height > 2 * cell)) {
        fontSize -= 0.25;
        glyph = bareCell(fontSize);
      }
      // A window too small for any glyph gets the smallest, overlapping.
      term.options.letterSpacing = Math.max(0, cell - glyph.width);
      term.options.lineHeight = Math.max(1, (2 * cell + 0.5) / glyph.height);
      // The grid's box in CSS pixels as they are, whole device pixels each
      // cell, where the terminal would round it to whole CSS pixels.
      screenBox.style.setProperty('--grid-width', `${columns * cell / dpr}px`);
      screenBox.style.setProperty('--grid-height', `${rows * 2 * cell / dpr}px`);
      screenBox.classList.add('fitted');
    }
    let fitPending = false;
    function refit() {
      if (fitPending) return;
      fitPending = true;
      requestAnimationFrame(() => {
        fitPending = false;
        fit();
        sayIfRunning();
      });
    }
    // A zoom or a move to another display changes the scale, and may or may
    // not resize the window as well.
    function watchScale() {
      window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
        refit();
        watchScale();
      }, { once: true });
    }

    const url = new URL('session', window.location.href);
    url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
    const socket = new WebSocket(url);
    socket.binaryType = 'arraybuffer';
    const encoder = new TextEncoder();
    let typed = false;  // a key has gone to the form: there are answers to lose
    let received = false;
    let ended = false;

    const send = (bytes) => {
      if (socket.readyState !== WebSocket.OPEN) return;
      socket.send(bytes);
      if (!typed) rememberOpenForm(true);
      typed = true;
    };

    phoneKeys.forEach((key) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = key.name;
      // The keyboard focus stays on the terminal.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => {
        const application = key.application && term.modes.applicationCursorKeysMode;
        send(encoder.encode(application ? key.application : key.bytes));
      });
      keys.appendChild(button);
    });

    const say = (...parts) => {
      stateLine.replaceChildren(...parts);
      refit();
    };
    // The form runs and takes keys: not covered, not done.
    const running = () => started && !ended && !received && !failed;
    // What the line under the form says while it runs: where the keys are,
    // as the layout has them now, and whether they reach the form.
    function sayRunning() {
      let text;
      if (document.activeElement !== term.textarea && document.hasFocus()) {
        text = 'The keys are not reaching the form: click or tap the form, or type any key, to go on.';
      } else {
        text = keys.offsetParent ? 'Running: fill in the form with the keyboard and the keys below.'
          : 'Running: fill in the form with the keyboard.';
      }
      if (stateLine.textContent !== text) say(text);
    }
    const sayIfRunning = () => { if (running()) sayRunning(); };

    // A form cut off (a reload, the tab taken elsewhere mid-form) keeps no
    // answers: the next page in this tab says so.
    const openFormKey = 'vok-app-web: a form with answers is open';
    function rememberOpenForm(open) {
      try {
        if (open) sessionStorage.setItem(openFormKey, '1');
        else sessionStorage.removeItem(openFormKey);
      } catch (problem) {
        // No storage for this page: nothing can be said next time.
      }
    }
    let cutOff = false;
    try {
      cutOff = sessionStorage.getItem(openFormKey) !== null;
    } catch (problem) {
      cutOff = false;
    }
    if (cutOff) {
      earlier.textContent = 'The answers you typed before were not kept: this form starts again from the beginning.';
      earlier.hidden = false;
    }
    const cover = (text) => {
      notice.querySelector('p').textContent = text;
      notice.hidden = false;
      term.options.disableStdin = true;
      keys.hidden = true;
      say(text);
    };

    // The applicant's own copy, fetched when asked for, so that a link past
    // its time says so instead of failing without a word.
    // `kept`: the group has the file; otherwise the server could not keep it,
    // and the applicant's download is the only copy.
    function offerDownload(address, kept) {
      const lead = kept ? 'The group has received your application; '
        : 'The server could not keep your application, so it is not sent; ';
      const link = document.createElement('a');
      link.href = address;
      link.textContent = 'download Vok-App.Txt';
      link.addEventListener('click', async (event) => {
        event.preventDefault();
        let answer;
        try {
          answer = await fetch(link.href, { cache: 'no-store' });
        } catch (problem) {
          answer = null;
        }
        if (!answer || !answer.ok) {
          say(lead + (answer && answer.status === 404 ? 'the link to your copy has expired.'
            : 'your copy could not be fetched just now.'));
          return;
        }
        const file = URL.createObjectURL(await answer.blob());
        const save = document.createElement('a');
        save.href = file;
        save.download = 'Vok-App.Txt';
        save.click();
        setTimeout(() => URL.revokeObjectURL(file), 60000);
      });
      say(kept ? lead + 'you can keep a copy: '
        : lead + 'download Vok-App.Txt and send it to the group yourself: ', link);
    }

    socket.onmessage = (event) => {
      if (typeof event.data !== 'string') {
        if (!started) {
          started = true;
          sayRunning();
        }
        term.write(new Uint8Array(event.data));
        return;
      }
      const note = JSON.parse(event.data);
      // 'unsaved': the server could not keep the file, only offer it.
      if (note.state === 'received' || note.state === 'unsaved') {
        received = true;
        rememberOpenForm(false);
        earlier.hidden = true;
        offerDownload(note.download, note.state === 'received');
      }
    };
    socket.onclose = (event) => {
      ended = true;
      if (received) return;
      // The server's refusals, and the ends its own rules give a form that
      // ran (its time is over), close with a code of the 4000s and say why in
      // words of their own; anything else is a connection gone.
      if (event.code >= 4000 && event.code <= 4999) {
        cover(started ? event.reason.charAt(0).toUpperCase() + event.reason.slice(1) + '.'
          : `The form did not open: ${event.reason}.`);
        return;
      }
      cover('The connection to the form is lost' + (event.reason ? ': ' + event.reason : '') +
        '. Reload the page to start again.');
    };
    // Leaving mid-form throws the answers away: the browser asks first (not
    // while the intro still waits for its first key: nothing is lost then).
    window.addEventListener('beforeunload', (event) => {
      if (!started || !typed || received || ended) return;
      event.preventDefault();
      event.returnValue = '';
    });

    term.onData((data) => send(encoder.encode(data)));
    // Tab and Shift+Tab are the form's keys: the browser must not take the
    // focus elsewhere with them.
    term.attachCustomKeyEventHandler((event) => {
      if (event.key === 'Tab') event.preventDefault();
      return true;
    });
    // A key pressed while the focus is elsewhere on the page (a click beside
    // the form) brings the focus back and goes to the form.
    document.addEventListener('keydown', (event) => {
      if (!running() || event.target === term.textarea || event.isComposing) return;
      term.focus();
      const again = new KeyboardEvent('keydown', event);
      for (const name of ['keyCode', 'charCode', 'which']) Object.defineProperty(again, name, { value: event[name] });
      let sent = false;
      const sending = term.onData(() => { sent = true; });
      term.textarea.dispatchEvent(again);
      sending.dispose();
      // A key the terminal took as it went down must not act where it was
      // pressed too; a character the terminal waits for comes to it as
      // typed, now that it has the focus.
      if (sent || again.defaultPrevented) event.preventDefault();
    }, true);
    term.textarea.addEventListener('focus', sayIfRunning);
    term.textarea.addEventListener('blur', sayIfRunning);
    // With its screen-reader mode on, xterm.js takes typed text from key
    // events alone and leaves what comes as input with no key press (a phone's
    // keyboard, a paste of a word suggestion, dictation): that goes as typed.
    let keyPressed = false;
    term.textarea.addEventListener('keydown', () => { keyPressed = false; }, true);
    term.textarea.addEventListener('keypress', () => { keyPressed = true; }, true);
    term.textarea.addEventListener('input', (event) => {
      if (event.inputType === 'insertText' && event.data && !keyPressed && !term.options.disableStdin)
        send(encoder.encode(event.data));
      keyPressed = false;
    });
    term.onBinary((data) => send(Uint8Array.from(data, (c) => c.charCodeAt(0))));

    fit();
    window.addEventListener('resize', refit);
    // A phone turned mid-form keeps its zoom, which would leave part of the
    // grid and the keys out of sight: the zoom goes back to the page's own.
    const viewport = document.querySelector('meta[name="viewport"]');
    const pageViewport = viewport.content;
    window.matchMedia('(orientation: portrait)').addEventListener('change', () => {
      refit();
      if (!window.visualViewport || Math.abs(window.visualViewport.scale - 1) < 0.001) return;
      viewport.content = `${pageViewport}, minimum-scale=1, maximum-scale=1`;
      requestAnimationFrame(() => requestAnimationFrame(() => { viewport.content = pageViewport; }));
    });
    watchScale();
    term.focus();
    // For the tests, which read the screen from the terminal's buffer.
    window.vokTerminal = term;
  }
}());
