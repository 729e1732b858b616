// The page around the game: checks for WebGL2, turns the address's options into the game's
// command line, shows the loading bar, and offers full screen.
'use strict';

// ?level=7  ?graphics=low  ?autopilot=1&level=1  ?autopilot=1&all=1  ?mute=1, and
// ?script=FILE: an automation script from the page's own site, run as --script runs it.
var kScriptFile = '/automation-script.txt';
function commandLine(query) {
  var params = new URLSearchParams(query);
  var args = [];
  var valued = { level: '--level', graphics: '--graphics' };
  var flags = { autopilot: '--autopilot', all: '--all', mute: '--mute' };
  params.forEach(function (value, key) {
    if (valued[key]) args.push(valued[key], value);
    else if (flags[key] && value !== '0' && value !== 'false') args.push(flags[key]);
    else if (key === 'script') args.push('--script', kScriptFile);
  });
  return args;
}

function show(id, shown) { document.getElementById(id).hidden = !shown; }

function problem(text) {
  document.getElementById('problem-text').textContent = text;
  show('loading', false);
  show('problem', true);
}

function hasWebGl2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

var canvas = document.getElementById('canvas');
canvas.addEventListener('webglcontextlost', function (e) {
  problem('The browser took the graphics away (WebGL context lost). Reload the page to play on.');
  e.preventDefault();
});

document.getElementById('fullscreen').addEventListener('click', function () {
  var page = document.documentElement;
  var request = page.requestFullscreen || page.webkitRequestFullscreen;
  if (request) request.call(page).catch(function () {});
  canvas.focus();
});

var Module = {
  canvas: canvas,
  arguments: commandLine(location.search),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) {
    // emscripten reports "Downloading data... (done/total)" while the data loads.
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) document.getElementById('progress').style.width = (100 * m[1] / m[2]) + '%';
    if (text) document.getElementById('status').textContent = text.replace(/\s*\(.*\)$/, '…');
  },
  onRuntimeInitialized: function () {
    document.getElementById('progress').style.width = '100%';
    show('loading', false);
    canvas.focus();
  },
  onAbort: function (what) { problem('Kerbside stopped: ' + what); },
  quit: function (status) {
    console.log('kerbside exited with status ' + status);
  }
};

function start() {
  var script = document.createElement('script');
  script.src = 'kerbside.js';
  script.onerror = function () { problem('kerbside.js could not be loaded.'); };
  document.body.appendChild(script);
}

// Only a script from the page's own site: an address elsewhere is refused.
function fetchScript(name) {
  var url = new URL(name, location.href);
  if (url.origin !== location.origin) return Promise.reject(new Error('not from this site: ' + name));
  return fetch(url).then(function (r) {
    if (!r.ok) throw new Error(name + ': ' + r.status);
    return r.text();
  });
}

if (!hasWebGl2()) {
  problem('Kerbside needs WebGL2, which this browser does not offer (or has turned off). ' +
          'Try a current Firefox, Chrome, Edge or Safari, with hardware acceleration on.');
} else if (new URLSearchParams(location.search).has('script')) {
  fetchScript(new URLSearchParams(location.search).get('script')).then(function (text) {
    Module.preRun = [function () { FS.writeFile(kScriptFile, text); }];
    start();
  }, function (e) { problem('The automation script cannot be loaded: ' + e.message); });
} else {
  start();
}
