// The phone remote: the PIN first, then the console's key commands as buttons. Each press is
// sent as the command's id; the console clicks its own control, so the remote can never do
// what the console's buttons would not.
(function () {
  'use strict';
  var ArmedFor = 3000;   // a command that asks first waits this long for the second press
  var ToastFor = 2500;

  var pin = null;        // the PIN that was taken, sent again after a dropped connection
  var authed = false;
  var armed = null, armedTimer = 0, toastTimer = 0;
  var commands = [];

  var form = document.getElementById('pin');
  var input = document.getElementById('pin-input');
  var error = document.getElementById('pin-error');
  var pad = document.getElementById('pad');
  var toast = document.getElementById('toast');

  var text = pelmar.text;

  function showTexts() {
    text(document.getElementById('pin-prompt'), pelmar.t('pinPrompt'));
    text(document.getElementById('pin-send'), pelmar.t('pinSend'));
    document.title = pelmar.t('remoteTitle') || 'Pelmar';
  }

  function showToast(s) {
    toast.textContent = s;
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(function () { toast.hidden = true; }, ToastFor);
  }

  function askForPin(message, note) {
    authed = false;
    pad.hidden = true;
    form.hidden = false;
    text(error, message || '');
    error.classList.toggle('note', !!note);
    disarm();
  }

  form.addEventListener('submit', function (event) {
    event.preventDefault();
    var typed = input.value.replace(/\D/g, '');
    if (!typed) return;
    pin = typed;
    text(error, '');
    pelmar.send({type: 'pin', pin: typed});
  });

  // A button's face: its words, and under them small the caption of the console's own control
  // where that says something else.
  function face(button, words) {
    button.textContent = '';
    var main = document.createElement('span');
    main.className = 'words';
    main.textContent = words;
    button.appendChild(main);
    if (button.dataset.caption) {
      var small = document.createElement('small');
      small.className = 'caption';
      small.textContent = button.dataset.caption;
      button.appendChild(small);
    }
  }

  function disarm() {
    if (!armed) return;
    armed.classList.remove('armed');
    face(armed, armed.dataset.label);
    armed = null;
    clearTimeout(armedTimer);
  }

  function press(button) {
    var command = commands.filter(function (c) { return c.id === button.dataset.id; })[0];
    if (!command || button.disabled) return;
    if (command.confirm && armed !== button) {
      disarm();
      armed = button;
      button.classList.add('armed');
      face(button, pelmar.t('confirm', command.words || command.command || command.label));
      armedTimer = setTimeout(disarm, ArmedFor);
      return;
    }
    disarm();
    pelmar.send({type: 'command', id: command.id});
  }

  // The buttons are made anew only when the list of commands changes; a change of what is
  // enabled only greys or ungreys them, so a finger on a button never loses it.
  function showCommands(list) {
    var same = list.length === commands.length && list.every(function (c, i) {
      return c.id === commands[i].id && c.label === commands[i].label && c.command === commands[i].command &&
        c.words === commands[i].words && c.caption === commands[i].caption;
    });
    commands = list;
    if (!same) {
      disarm();
      ['shiro', 'aka', 'bout', 'board'].forEach(function (group) {
        document.querySelector('#group-' + group + ' .buttons').textContent = '';
      });
      list.forEach(function (c, i) {
        var box = document.querySelector('#group-' + c.group + ' .buttons');
        if (!box) return;
        var b = document.createElement('button');
        b.type = 'button';
        b.className = 'cmd';
        b.id = 'cmd-' + c.id;
        b.dataset.id = c.id;
        var side = c.group === 'shiro' || c.group === 'aka';
        // Penalties three to a row, the points two, Shikkaku across; the clock's Start and
        // Pause largest of the rest.
        if (side && /^[JKM]-\d$/.test(c.label)) b.classList.add('third');
        else if (side && /shikk/i.test(c.command)) b.classList.add('wide');
        else if (side) b.classList.add('half');
        else if (c.id === 'BBtnStart' || c.id === 'BBtnPause') b.classList.add('half');
        var words = c.words || c.command || c.label;
        b.dataset.label = side ? c.label : words;
        var plain = function (s) { return s.toLowerCase().replace(/\s+/g, ''); };
        if (!side && c.caption && plain(c.caption) !== plain(words)) b.dataset.caption = c.caption;
        face(b, b.dataset.label);
        b.title = words + (c.key ? ' (' + c.key + ')' : '');
        b.addEventListener('click', function () { press(b); });
        box.appendChild(b);
      });
    }
    list.forEach(function (c) {
      var b = document.getElementById('cmd-' + c.id);
      if (!b) return;
      b.disabled = !c.enabled;
      if (!c.enabled && armed === b) disarm();
    });
  }

  pelmar.onMessage = function (m) {
    if (m.type === 'auth') {
      if (m.ok) {
        authed = true;
        form.hidden = true;
        pad.hidden = false;
        text(error, '');
      } else {
        pin = null;
        askForPin(m.reason === 'locked' ? pelmar.t('pinLocked', m.retryAfter || 0) : pelmar.t('pinWrong'));
        input.select();
      }
    } else if (m.type === 'remote') {
      showCommands(m.commands || []);
    } else if (m.type === 'done') {
      var b = document.getElementById('cmd-' + m.id);
      if (m.ok) {
        if (b) {
          b.classList.add('sent');
          setTimeout(function () { b.classList.remove('sent'); }, 300);
        }
      } else {
        showToast(pelmar.t(m.reason === 'busy' ? 'busy' : 'disabled'));
      }
    }
  };

  pelmar.onConnection = function (connected, code) {
    if (connected) {
      // After a dropped connection the PIN that worked is offered again.
      if (pin) pelmar.send({type: 'pin', pin: pin});
      return;
    }
    if (code === 4001) {
      pin = null;
      commands = [];
      askForPin(pelmar.t('pinEnded'), true);
    }
  };

  pelmar.render = function (s) {
    showTexts();
    ['left', 'right'].forEach(function (id) {
      var side = s[id] || {};
      var el = document.getElementById(id);
      el.classList.toggle('shiro', side.who !== 'aka');
      el.classList.toggle('aka', side.who === 'aka');
      el.classList.toggle('winner', !!side.winner);
      text(el.querySelector('.score'), side.score || '');
      el.title = side.name || side.label || '';
    });
    var clock = document.getElementById('clock');
    text(clock, s.tenSecond && s.tenSecond.on ? String(s.tenSecond.seconds) : (s.clock || ''));
    clock.classList.toggle('timeUp', !!s.timeUp);
    clock.classList.toggle('running', !!s.clockRunning);
  };

  // Whether the pad is showing, for the page's own state readers.
  pelmar.remote = {
    authed: function () { return authed; },
    commands: function () { return commands; }
  };

  showTexts();
  pelmar.start();
})();
