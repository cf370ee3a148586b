// The stream overlay: names (or the colour words) with country and club, scores, lamps, clock
// and the bout's state in a compact bar; nothing at all while the scoreboard is switched off.
(function () {
  'use strict';
  pelmar.scaleStage(document.getElementById('stage'));

  ['left', 'right'].forEach(function (side) {
    pelmar.buildLamps(document.querySelector('#' + side + ' .lamps'), side, 'span', false);
  });

  var text = pelmar.text;

  function drawSide(id, side) {
    var row = document.getElementById(id);
    pelmar.markSide(row, side);
    var name = row.querySelector('.name');
    text(name, side.name || side.label || (side.who === 'aka' ? 'AKA' : 'SHIRO'));
    pelmar.fit(name, 0.75);
    text(row.querySelector('.club'), pelmar.from(side));
    pelmar.flag(row.querySelector('.flag'), side.country);
    text(row.querySelector('.word'), pelmar.sideWord(side));
    var score = row.querySelector('.score');
    text(score, side.score || '');
    score.classList.toggle('dark', side.scoreShown === false);
    pelmar.lightLamps(row, id, side.penalties);
  }

  pelmar.render = function (s) {
    var lower = document.getElementById('lower');
    lower.hidden = !s.on;
    if (!s.on) return;
    drawSide('left', s.left || {});
    drawSide('right', s.right || {});

    var counting = !!(s.tenSecond && s.tenSecond.on);
    var word = s.word || ''; // the console's own choice of word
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
