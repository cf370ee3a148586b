// What every page of the board shares: the live connection to the console, the texts in the
// board's language, the console's hall layout and the last whole state it was given. A page sets pelmar.render (and
// pelmar.onMessage for messages other than the state) and calls pelmar.start().
//
// Every state message is the whole board, so a page that missed one or reconnected is right
// again with the next: nothing here merges or patches.
(function () {
  'use strict';

  // Only the connection's own words have a fallback: when the console cannot be reached,
  // /texts.json cannot be either, and the page must still say why it shows nothing.
  var Fallback = {
    connecting: 'Connecting to the console…',
    offline: 'No connection to the console',
    boardOff: 'The scoreboard is switched off'
  };
  var MinDelay = 500, MaxDelay = 5000;

  var texts = null;
  try { texts = JSON.parse(localStorage.getItem('pelmar.texts') || 'null'); } catch (e) { texts = null; }

  var pelmar = {
    state: null,
    seq: -1,
    connected: false,
    everConnected: false,
    socket: null,
    render: null,      // function (state): draws the whole state
    layout: null,      // the shares of the console's hall layout, as the console sends them
    onLayout: null,    // function (): the layout came
    onMessage: null,   // function (message): anything but a state or the layout
    onConnection: null, // function (connected)
    onTexts: null,     // function (): the texts came
    language: 0,
    socketPath: '/ws', // the bracket page listens at its own

    apply: function (state) {
      if (!state || typeof state !== 'object') return;
      pelmar.state = state;
      pelmar.seq = typeof state.seq === 'number' ? state.seq : pelmar.seq;
      if (typeof state.language === 'number') pelmar.language = state.language;
      if (pelmar.render) pelmar.render(state);
    },

    // The text for a key in the board's language; %1 replaced by `arg`.
    t: function (key, arg) {
      var entry = texts && texts[key];
      var s = entry ? (entry[pelmar.language] || entry[1] || entry[0] || '') : (Fallback[key] || '');
      return arg === undefined ? s : s.replace('%1', String(arg));
    },
    hasTexts: function () { return texts !== null; },

    send: function (message) {
      if (!pelmar.socket || pelmar.socket.readyState !== 1) return false;
      pelmar.socket.send(JSON.stringify(message));
      return true;
    },

    start: function () {
      showStatus();
      loadTexts();
      if (location.protocol === 'http:' || location.protocol === 'https:') connect(MinDelay);
    }
  };
  window.pelmar = pelmar;

  function loadTexts() {
    if (!/^https?:$/.test(location.protocol)) return;
    fetch('/texts.json', {cache: 'no-store'}).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.json();
    }).then(function (t) {
      texts = t;
      try { localStorage.setItem('pelmar.texts', JSON.stringify(t)); } catch (e) { /* private mode */ }
      showStatus();
      if (pelmar.state && pelmar.render) pelmar.render(pelmar.state);
      if (pelmar.onTexts) pelmar.onTexts();
    }).catch(function () {
      // The console went away before the texts came: try again with the next connection.
      pelmar.textsMissing = true;
    });
  }

  // The small line that says the page is not live; hidden while connected.
  function showStatus() {
    var el = document.getElementById('status');
    if (!el) return;
    if (pelmar.connected) {
      el.hidden = true;
      el.textContent = '';
    } else {
      el.hidden = false;
      el.textContent = pelmar.t(pelmar.everConnected ? 'offline' : 'connecting');
    }
  }

  function connect(delay) {
    var url = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + pelmar.socketPath;
    var ws;
    try {
      ws = new WebSocket(url);
    } catch (e) {
      setTimeout(function () { connect(Math.min(delay * 2, MaxDelay)); }, delay);
      return;
    }
    pelmar.socket = ws;
    var opened = false;
    ws.onopen = function () {
      opened = true;
      pelmar.connected = true;
      pelmar.everConnected = true;
      document.documentElement.classList.remove('offline');
      showStatus();
      if (pelmar.textsMissing) { pelmar.textsMissing = false; loadTexts(); }
      if (pelmar.onConnection) pelmar.onConnection(true);
    };
    ws.onmessage = function (event) {
      var message;
      try { message = JSON.parse(event.data); } catch (e) { return; }
      if (message.type === 'state') pelmar.apply(message.board);
      else if (message.type === 'layout') {
        pelmar.layout = message.layout;
        if (pelmar.onLayout) pelmar.onLayout();
      } else if (pelmar.onMessage) pelmar.onMessage(message);
    };
    ws.onclose = function (event) {
      if (pelmar.socket !== ws) return;
      pelmar.connected = false;
      document.documentElement.classList.add('offline');
      showStatus();
      if (pelmar.onConnection) pelmar.onConnection(false, event.code);
      // A connection that worked starts the backoff again from the shortest wait.
      var next = opened ? MinDelay : Math.min(delay * 2, MaxDelay);
      setTimeout(function () { connect(next); }, opened ? MinDelay : delay);
    };
  }

  // Sets a text only when it changed, so an unchanged state causes no layout.
  pelmar.text = function (el, s) { if (el.textContent !== s) el.textContent = s; };

  // Where a contestant comes from, as the console's board writes it: country · club.
  pelmar.from = function (side) {
    return [side.country, side.club].filter(function (s) { return s; }).join(' · ');
  };

  // The flag picture for a country code in `img`, shown once it has loaded: an unknown code
  // (or none) leaves it hidden, and the code written beside it stands alone.
  pelmar.flag = function (img, code) {
    code = String(code || '').trim();
    var want = /^[A-Za-z]{2,3}$/.test(code) ? '/flags/' + code.toUpperCase() + '.svg' : '';
    if (img.dataset.flag === want) return;
    img.dataset.flag = want;
    img.hidden = true;
    img.onload = function () { if (img.dataset.flag === want) img.hidden = false; };
    img.onerror = function () { img.hidden = true; };
    if (want) img.src = want; else img.removeAttribute('src');
    // A picture the browser has kept shows at once: a page drawn anew does not flicker.
    if (want && img.complete && img.naturalWidth > 0) img.hidden = false;
  };

  // A side's colour and result as classes of its element: shiro or aka, winner, disqualified.
  pelmar.markSide = function (el, side) {
    el.classList.toggle('shiro', side.who !== 'aka');
    el.classList.toggle('aka', side.who === 'aka');
    el.classList.toggle('winner', !!side.winner);
    el.classList.toggle('disqualified', !!side.disqualified);
  };

  // The word beside a contestant: Shikkaku on the one disqualified, the winner's word.
  pelmar.sideWord = function (side) {
    return side.disqualified ? pelmar.t('shikkaku') : side.winner ? pelmar.t('winner') : '';
  };

  // Lights the lamps pelmar.buildLamps made under `root` for side `id` as `penalties` has them.
  pelmar.lightLamps = function (root, id, penalties) {
    for (var row = 0; row < 3; ++row)
      for (var step = 0; step < 3; ++step)
        root.querySelector('[data-lamp="' + id + '-' + row + '-' + step + '"]')
          .classList.toggle('lit', !!(penalties && penalties[row] && penalties[row][step]));
  };

  // Shrinks an element's font until its text fits its box on one line (never below `min` of
  // the size the style gives it), so a long score, name or clock never leaves its place. The
  // text is measured itself: a centred line overflows on both sides, which scrollWidth misses.
  pelmar.fit = function (el, min) {
    el.style.fontSize = '';
    var style = getComputedStyle(el);
    var size = parseFloat(style.fontSize);
    var room = el.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var range = document.createRange();
    range.selectNodeContents(el);
    var need = range.getBoundingClientRect().width;
    if (need > room && room > 0)
      el.style.fontSize = Math.max(size * (min || 0.3), Math.floor(size * room / need * 0.98)) + 'px';
  };

  // A side's nine penalty lamps in three labelled rows, J, K and M, as data-lamp=
  // "<side>-<row>-<step>" (row and step from 0, as the state's penalties arrays have them).
  // rowTag: the element of a row; digits: the step's number on its lamp.
  pelmar.buildLamps = function (band, side, rowTag, digits) {
    var Rows = ['J', 'K', 'M'];
    for (var row = 0; row < 3; ++row) {
      var r = document.createElement(rowTag);
      r.className = 'lamprow';
      var label = document.createElement('span');
      label.className = 'rowlabel';
      label.textContent = Rows[row];
      r.appendChild(label);
      for (var step = 0; step < 3; ++step) {
        var lamp = document.createElement('span');
        lamp.className = 'lamp';
        lamp.dataset.lamp = side + '-' + row + '-' + step;
        if (digits) lamp.textContent = String(step + 1);
        r.appendChild(lamp);
      }
      band.appendChild(r);
    }
  };

  // Scales a fixed 1920x1080 stage to the window, centred, keeping its proportions.
  pelmar.scaleStage = function (stage) {
    function fit() {
      var k = Math.min(window.innerWidth / 1920, window.innerHeight / 1080);
      stage.style.transform = 'translate(-50%, -50%) scale(' + k + ')';
    }
    window.addEventListener('resize', fit);
    fit();
  };
})();
