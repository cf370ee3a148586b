// The stream overlay: names (or the colour words) with country and club, scores, lamps, clock
// and the bout's state in a compact bar; nothing at all while the scoreboard is switched off.
(function () {
  'use strict';
  pelmar.scaleStage(document.getElementById('stage'));

  ['left', 'right'].forEach(function (side) {
    pelmar.buildLamps(document.querySelector('#' + side + ' .lamps'), side, 'span', false);
  });

  function text(el, s) { if (el.textContent !== s) el.textContent = s; }

  function drawSide(id, side) {
    var row = document.getElementById(id);
    row.classList.toggle('shiro', side.who !== 'aka');
    row.classList.toggle('aka', side.who === 'aka');
    row.classList.toggle('winner', !!side.winner);
    row.classList.toggle('disqualified', !!side.disqualified);
    var name = row.querySelector('.name');
    text(name, side.name || side.label || (side.who === 'aka' ? 'AKA' : 'SHIRO'));
    pelmar.fit(name, 0.75);
    text(row.querySelector('.club'), pelmar.from(side));
    text(row.querySelector('.word'), side.disqualified ? pelmar.t('shikkaku') : side.winner ? pelmar.t('winner') : '');
    var score = row.querySelector('.score');
    text(score, side.score || '');
    score.classList.toggle('dark', side.scoreShown === false);
    for (var r = 0; r < 3; ++r)
      for (var s = 0; s < 3; ++s)
        row.querySelector('[data-lamp="' + id + '-' + r + '-' + s + '"]')
          .classList.toggle('lit', !!(side.penalties && side.penalties[r] && side.penalties[r][s]));
  }

  pelmar.render = function (s) {
    var lower = document.getElementById('lower');
    lower.hidden = !s.on;
    if (!s.on) return;
    drawSide('left', s.left || {});
    drawSide('right', s.right || {});

    var counting = !!(s.tenSecond && s.tenSecond.on);
    var word = counting ? 'tenSecond' : s.draw ? 'draw' : s.extension ? 'extension' : s.timeUp ? 'timeUp' : '';
    var clock = document.getElementById('clock');
    text(clock, counting ? String(s.tenSecond.seconds) : (s.clock || ''));
    clock.classList.toggle('count', counting);
    clock.classList.toggle('timeUp', !counting && !!s.timeUp);
    clock.classList.toggle('extension', !counting && !s.timeUp && !!s.extension);
    var bar = document.getElementById('state');
    bar.hidden = !word;
    bar.dataset.state = word;
    text(bar, word ? pelmar.t(word) : '');

    var message = document.getElementById('message');
    var on = !!(s.message && s.message.on && s.message.text);
    message.hidden = !on;
    text(message, on ? s.message.text : '');
  };

  pelmar.start();
})();
