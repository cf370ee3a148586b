// The hall board: draws each whole state the console sends as the console's hall layout does.
(function () {
  'use strict';
  var stage = document.getElementById('stage');

  // The console's hall layout for this screen, from the shares the console sends: bands of the
  // height inside the margins, two equal blocks, the lamp run sized to fit the block's width.
  // With names the caption strip takes its room from the score. Until the shares come the
  // stage keeps the 1920x1080 figures of board.css.
  var named = false;
  function layout() {
    var L = pelmar.layout;
    if (L) {
      var W = Math.max(1, window.innerWidth), H = Math.max(1, window.innerHeight);
      var m = Math.max(1, Math.round(L.margin * Math.min(W, H)));
      var U = Math.max(0, H - 2 * m);
      var caption = (named ? L.namedCaption : L.caption) * U;
      var score = (L.score - (named ? L.namedCaption - L.caption : 0)) * U;
      var gap = L.gap * U, lampH = L.lamps * U, stateH = L.state * U;
      var lampTop = m + caption + score + gap;
      var stateTop = lampTop + lampH + gap;
      var clockTop = stateTop + stateH;
      var blockW = Math.max(0, Math.floor((W - 3 * m) / 2));
      var v = {
        '--W': W, '--H': H, '--m': m, '--frame': Math.max(1, Math.round(L.frame * m)),
        '--blockW': blockW, '--right': W - m - blockW, '--innerW': Math.max(0, W - 2 * m),
        '--captionH': caption, '--scoreH': score, '--lampTop': lampTop, '--lampH': lampH,
        '--lamp': Math.min(lampH, blockW / L.lampRun),
        '--stateTop': stateTop, '--stateH': stateH, '--clockTop': clockTop, '--clockH': Math.max(0, H - m - clockTop)
      };
      for (var k in v) stage.style.setProperty(k, v[k].toFixed(2) + 'px');
      // Along a lamp row, in lamp diameters.
      var d = {'--labelWidth': L.labelWidth, '--smallGap': L.smallGap, '--rowGap': L.rowGap};
      for (var j in d) stage.style.setProperty(j, String(d[j]));
    }
    if (pelmar.state && pelmar.render) pelmar.render(pelmar.state);
  }
  window.addEventListener('resize', layout);
  pelmar.onLayout = layout;

  ['left', 'right'].forEach(function (side) {
    pelmar.buildLamps(document.getElementById(side + '-lamps'), side, 'div', true);
  });

  var text = pelmar.text;

  function drawSide(id, side, named) {
    var block = document.getElementById(id);
    pelmar.markSide(block, side);
    text(block.querySelector('.label'), side.label || (side.who === 'aka' ? 'AKA' : 'SHIRO'));
    text(block.querySelector('.word'), pelmar.sideWord(side));
    text(block.querySelector('.club'), named ? pelmar.from(side) : '');
    var name = block.querySelector('.name');
    text(name, named ? (side.name || '') : '');
    pelmar.flag(block.querySelector('.flag'), named ? side.country : '');
    if (named) pelmar.fit(name, 0.6);
    var score = block.querySelector('.score');
    text(score, side.score || '');
    pelmar.fit(score, 0.05);
    score.classList.toggle('dark', side.scoreShown === false);
    pelmar.lightLamps(document.getElementById(id + '-lamps'), id, side.penalties);
  }

  // The message as large as it fits without breaking a word.
  function fitMessage(box) {
    var room = box.parentElement;
    var size = Math.floor(0.3 * room.clientHeight);
    box.style.fontSize = size + 'px';
    var inner = room.clientHeight - parseFloat(getComputedStyle(room).paddingTop) * 2;
    for (var i = 0; i < 40 && size > 12; ++i) {
      if (box.scrollHeight <= inner && box.scrollWidth <= box.clientWidth) break;
      size = Math.floor(size * 0.9);
      box.style.fontSize = size + 'px';
    }
  }

  pelmar.render = function (s) {
    document.body.classList.remove('waiting');
    document.documentElement.lang = ['hu', 'en', 'de'][s.language] || 'en';
    var off = document.getElementById('off');
    document.body.classList.toggle('off', !s.on);
    off.hidden = !!s.on;
    text(off, s.on ? '' : pelmar.t('boardOff'));
    var message = document.getElementById('message');
    var showMessage = !!(s.on && s.message && s.message.on);
    message.hidden = !showMessage;
    if (showMessage) {
      var box = message.querySelector('.text');
      text(box, s.message.text || '');
      fitMessage(box);
    }
    if (!s.on) return;

    var nowNamed = !!((s.left && s.left.name) || (s.right && s.right.name));
    document.body.classList.toggle('named', nowNamed);
    if (nowNamed !== named) {
      named = nowNamed;
      layout(); // draws again in the new bands
      return;
    }
    drawSide('left', s.left || {}, named);
    drawSide('right', s.right || {}, named);

    var word = s.word || ''; // the console's own choice of word
    var bar = document.getElementById('state');
    bar.hidden = !word;
    bar.dataset.state = word;
    text(bar, word ? pelmar.t(word) : '');

    var clock = document.getElementById('clock');
    var count = document.getElementById('count');
    var counting = !!(s.tenSecond && s.tenSecond.on);
    clock.hidden = counting;
    count.hidden = !counting;
    text(clock, s.clock || '');
    clock.classList.toggle('timeUp', !!s.timeUp);
    clock.classList.toggle('extension', !s.timeUp && !!s.extension);
    // A narrow screen gets the clock as large as its width allows.
    if (!counting) pelmar.fit(clock, 0.2);
    if (counting) {
      var seconds = s.tenSecond.seconds || 0;
      text(count.querySelector('.seconds'), String(seconds));
      count.style.setProperty('--sweep', Math.max(0, Math.min(1, seconds / 10)) * 360 + 'deg');
    }
  };

  layout();
  pelmar.start();
})();
