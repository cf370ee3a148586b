// The live brackets: one category at a time (the tree, or the pool's table), its placings once
// known, and the bouts to call next over the whole tournament. A "tournament" message is the
// whole tournament, drawn anew; a "category" message is one category and the call list, merged
// into what the page has: the category on screen is drawn again only when it is that one.
(function () {
  'use strict';
  pelmar.socketPath = '/ws/brackets';
  pelmar.tournament = undefined; // null: the console has no tournament yet
  var t = pelmar.t;
  var picker = document.getElementById('category');
  var view = document.getElementById('view');

  // Scores come in half points; they read as the console writes them ("1,5").
  function points(halves) {
    return (halves % 2 === 0) ? String(halves / 2) : String((halves - 1) / 2) + ',5';
  }

  function el(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  }

  // A contestant with flag, name and where from; a place still to be filled says who will come.
  function person(side, withClub) {
    var box = el('span', 'person');
    if (side && side.entry > 0) {
      var flag = el('img', 'flag');
      flag.alt = '';
      pelmar.flag(flag, side.country);
      box.appendChild(flag);
      box.appendChild(el('span', 'name', side.name || ''));
      var from = [side.country, withClub ? side.club : ''].filter(function (s) { return s; }).join(' · ');
      if (from) box.appendChild(el('span', 'from', from));
    } else if (side && side.entry < 0) {
      box.appendChild(el('span', 'name none', t('bye')));
    } else if (side && side.from) {
      box.appendChild(el('span', 'name tbd', t(side.from, side.ref)));
    } else {
      box.appendChild(el('span', 'name tbd', '?'));
    }
    return box;
  }

  // A bout: its number and state in words (never colour alone), both sides, the result.
  function bout(b) {
    var card = el('div', 'bout ' + b.state + (b.started && b.state !== 'decided' ? ' running' : ''));
    card.dataset.bout = b.number;
    var head = el('div', 'head');
    head.appendChild(el('span', 'number', '#' + b.number));
    var mark = b.started && b.state !== 'decided' ? 'running' : b.state === 'ready' ? 'ready' : '';
    if (mark) head.appendChild(el('span', 'mark', (mark === 'running' ? '▶ ' : '● ') + t(mark)));
    var r = b.result;
    if (r && r.outcome === 'walkover') head.appendChild(el('span', 'outcome', t('walkover')));
    if (r && r.outcome === 'draw') head.appendChild(el('span', 'outcome', t('draw')));
    card.appendChild(head);
    ['a', 'b'].forEach(function (key, i) {
      var row = el('div', 'side ' + key);
      var won = !!(r && r.winner === key);
      row.classList.toggle('winner', won);
      row.appendChild(el('span', 'won', won ? '✔' : ''));
      row.appendChild(person(b[key], false));
      if (r && r.outcome !== 'noBout' && r.outcome !== 'walkover' && r.score) row.appendChild(el('span', 'score', points(r.score[i])));
      card.appendChild(row);
    });
    return card;
  }

  function column(title, bouts, className) {
    var col = el('section', 'column' + (className ? ' ' + className : ''));
    col.appendChild(el('h3', '', title));
    var list = el('div', 'bouts');
    bouts.forEach(function (b) { list.appendChild(bout(b)); });
    col.appendChild(list);
    return col;
  }

  function byStage(c, stage) { return c.bouts.filter(function (b) { return b.stage === stage; }); }

  // The elimination rounds side by side, the final last; the repechage and bronze bouts under.
  function tree(c) {
    var box = el('div', 'tree');
    var main = byStage(c, 'main'), finals = byStage(c, 'final');
    var rounds = [];
    main.forEach(function (b) { if (rounds.indexOf(b.round) < 0) rounds.push(b.round); });
    rounds.sort(function (x, y) { return x - y; });
    rounds.forEach(function (round, i) {
      var semi = finals.length && i === rounds.length - 1 && c.format !== 'final' && c.format !== 'bestOfThree';
      box.appendChild(column(semi ? t('semiFinal') : t('round', i + 1),
                             main.filter(function (b) { return b.round === round; })));
    });
    if (finals.length) box.appendChild(column(t('final'), finals, 'final'));
    var out = [box];
    var ladders = byStage(c, 'repechage'), bronze = byStage(c, 'bronze');
    if (ladders.length || bronze.length) {
      var extra = el('div', 'tree repechage');
      [0, 1].forEach(function (ladder) {
        var own = ladders.filter(function (b) { return b.ladder === ladder; });
        if (own.length) extra.appendChild(column(t('ladder', ladder + 1), own, 'ladder'));
      });
      if (bronze.length) extra.appendChild(column(t('bronze'), bronze, 'bronze'));
      out.push(extra);
    }
    return out;
  }

  function standings(c) {
    var table = el('table', 'standings');
    var head = el('tr');
    ['', t('standings'), t('points'), t('record'), '∑'].forEach(function (h) { head.appendChild(el('th', '', h)); });
    table.appendChild(el('thead')).appendChild(head);
    var body = el('tbody');
    c.standings.forEach(function (s, i) {
      var row = el('tr');
      row.dataset.entry = s.entry;
      row.appendChild(el('td', 'place', (i + 1) + '.'));
      var who = el('td', 'who');
      who.appendChild(person(s, true));
      if (s.tied) who.appendChild(el('span', 'tied', '= ' + t('tied')));
      row.appendChild(who);
      row.appendChild(el('td', 'points', s.points));
      row.appendChild(el('td', 'record', s.wins + '–' + s.draws + '–' + s.losses));
      row.appendChild(el('td', 'scored', points(s.scored)));
      body.appendChild(row);
    });
    table.appendChild(body);
    return table;
  }

  function placings(c) {
    var box = el('section', 'placings');
    box.appendChild(el('h3', '', t('placings')));
    var list = el('ol');
    c.placings.forEach(function (p) {
      var item = el('li', 'place' + p.place);
      item.appendChild(el('span', 'rank', p.place + '.'));
      item.appendChild(person(p, true));
      list.appendChild(item);
    });
    box.appendChild(list);
    return box;
  }

  function drawCategory(c) {
    var box = el('div', 'category');
    box.dataset.category = c.id;
    var title = el('h2', '', c.name);
    if (c.ended) title.appendChild(el('span', 'ended', t('ended')));
    box.appendChild(title);
    if (!c.drawn) {
      box.appendChild(el('p', 'note', t('notDrawn')));
      return box;
    }
    if (c.placings.length) box.appendChild(placings(c));
    if (c.format === 'roundRobin') {
      box.appendChild(standings(c));
      var pool = el('div', 'tree pool');
      pool.appendChild(column(t('pool'), byStage(c, 'pool'), 'grid'));
      var deciders = byStage(c, 'decider');
      if (deciders.length) pool.appendChild(column(t('decider'), deciders, 'grid'));
      box.appendChild(pool);
    } else {
      tree(c).forEach(function (part) { box.appendChild(part); });
    }
    return box;
  }

  function drawCalls(tournament) {
    var list = document.getElementById('calls');
    document.getElementById('calls-box').hidden = !tournament;
    pelmar.text(document.getElementById('calls-title'), t('calls'));
    list.textContent = '';
    if (!tournament) return;
    (tournament.calls || []).slice(0, 12).forEach(function (call) {
      var c = tournament.categories[call.category];
      var b = c && c.bouts.filter(function (x) { return x.number === call.bout; })[0];
      if (!b) return;
      var item = el('li', 'call' + (b.started ? ' running' : ''));
      item.dataset.category = c.id;
      item.dataset.bout = b.number;
      var head = el('div', 'head');
      head.appendChild(el('span', 'number', '#' + b.number));
      head.appendChild(el('span', 'in', c.name));
      if (b.started) head.appendChild(el('span', 'mark', '▶ ' + t('running')));
      item.appendChild(head);
      var pair = el('div', 'pair');
      pair.appendChild(person(b.a, false));
      pair.appendChild(el('span', 'vs', '–'));
      pair.appendChild(person(b.b, false));
      item.appendChild(pair);
      item.addEventListener('click', function () { choose(c.id); });
      list.appendChild(item);
    });
    if (!list.firstChild) list.appendChild(el('li', 'note', t('noCalls')));
  }

  // The category shown: as the address says (#c=<id>, so a hall screen keeps its own), else
  // the first one.
  function chosen(tournament) {
    var m = /c=(-?\d+)/.exec(location.hash);
    var id = m ? Number(m[1]) : NaN;
    var cats = tournament.categories;
    for (var i = 0; i < cats.length; ++i) if (cats[i].id === id) return cats[i];
    return cats[0] || null;
  }

  function choose(id) {
    if (history.replaceState) history.replaceState(null, '', '#c=' + id);
    else location.hash = 'c=' + id;
    draw();
  }
  picker.addEventListener('change', function () { choose(picker.value); });
  window.addEventListener('hashchange', draw);

  // A category in the picker: its name, ticked once it has ended.
  function label(c) { return c.name + (c.ended ? ' ✔' : ''); }

  function draw() {
    var tournament = pelmar.tournament;
    document.documentElement.lang = ['hu', 'en', 'de'][pelmar.language] || 'en';
    document.title = t('bracketsTitle') || 'Pelmar';
    pelmar.text(document.getElementById('title'), t('bracketsTitle'));
    var empty = document.getElementById('empty');
    Array.prototype.slice.call(view.querySelectorAll('.category')).forEach(function (e) { e.remove(); });
    drawCalls(tournament);
    var has = !!(tournament && tournament.categories && tournament.categories.length);
    empty.hidden = has || tournament === undefined;
    pelmar.text(empty, has ? '' : t('noTournament'));
    picker.hidden = !has;
    if (!has) return;
    var shown = chosen(tournament);
    picker.textContent = '';
    tournament.categories.forEach(function (c) {
      var o = el('option', '', label(c));
      o.value = c.id;
      o.selected = c === shown;
      picker.appendChild(o);
    });
    picker.setAttribute('aria-label', t('category'));
    view.appendChild(drawCategory(shown));
  }

  // One category again: in place of the one with its id, where the server says it stands.
  function merge(m) {
    var tournament = pelmar.tournament, c = m.category;
    if (!tournament || !tournament.categories || !c) return;
    var cats = tournament.categories, at = cats[m.index] && cats[m.index].id === c.id ? m.index : -1;
    for (var i = 0; at < 0 && i < cats.length; ++i) if (cats[i].id === c.id) at = i;
    if (at < 0) return; // not one the page has: the next whole tournament brings it
    var shown = chosen(tournament);
    cats[at] = c;
    tournament.calls = m.calls || [];
    pelmar.merged = (pelmar.merged || 0) + 1; // how many categories the page has taken alone
    if (shown && shown.id === c.id) return draw();
    // Another category: the one on screen stays as it is; the call list and the picker's
    // word for that category follow.
    drawCalls(tournament);
    var option = picker.querySelector('option[value="' + c.id + '"]');
    if (option) option.textContent = label(c);
  }

  pelmar.onMessage = function (m) {
    if (m.type === 'category') return merge(m);
    if (m.type !== 'tournament') return;
    if (typeof m.language === 'number') pelmar.language = m.language;
    pelmar.tournament = m.tournament || null;
    pelmar.drawn = (pelmar.drawn || 0) + 1; // how many tournaments the page has drawn
    draw();
  };
  pelmar.onTexts = draw;
  pelmar.start();
  draw();
})();
