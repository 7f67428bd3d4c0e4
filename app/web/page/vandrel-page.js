// The page around the game (app/web/WebMain.cpp): checks the browser can
// run it, puts the packed data at /data and the save folder (IndexedDB) at
// /persistent, loads vandrel.js, and feeds the game the canvas size, the
// safe-area insets, visibility, touch, mouse and keys. It also gives the
// test hook window.vandrel (docs/sessions.md, "In the browser").
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var messageBox = document.getElementById('message');
  var noticeBox = document.getElementById('notice');
  var insetsBox = document.getElementById('insets');
  var readyResolve;
  var hook = {
    state: 'loading',
    error: null,
    storage: true,
    ready: new Promise(function (resolve) { readyResolve = resolve; }),
  };
  window.vandrel = hook;

  function fail(text) {
    if (hook.state === 'failed') return;
    hook.state = 'failed';
    hook.error = text;
    messageBox.textContent = text;
    messageBox.className = 'shown';
    console.error(text);
  }

  var noticeTold = false;
  function noticeStorage() {
    hook.storage = false;
    if (noticeTold) return;
    noticeTold = true;
    noticeBox.textContent = 'This browser does not let the page store anything, ' +
      'so your progress will not be kept after you leave.';
    noticeBox.className = 'shown';
    setTimeout(function () { noticeBox.className = ''; }, 8000);
  }

  if (typeof WebAssembly !== 'object' || typeof Promise === 'undefined' || typeof fetch !== 'function' ||
      !window.WebGLRenderingContext) {
    fail('This browser is too old to play Vandrel: the game needs WebAssembly and WebGL. ' +
         'Please open this page in a current browser.');
    return;
  }

  // ---- the program: vandrel.wasm fetched and compiled from the start,
  // beside vandrel.js and the data (emscripten's loader would only ask for
  // it once vandrel.js has run); a server that does not call it
  // application/wasm gets it compiled from its bytes.
  function wasmFailed(why) {
    fail('The game could not be downloaded (vandrel.wasm' + (why ? ': ' + why : '') + '). ' +
         'Check the connection and reload the page.');
  }
  var wasmModule = fetch('vandrel.wasm', { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    var bytes = function (r) { return r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); }); };
    if (typeof WebAssembly.compileStreaming !== 'function') return bytes(response);
    var copy = response.clone();
    return WebAssembly.compileStreaming(response).catch(function () { return bytes(copy); });
  });
  wasmModule.catch(function () {});  // reported when the program asks for it

  // The program's functions can be called once its runtime is up (before,
  // emscripten's wrappers exist but have nothing to call).
  var live = false;

  // ---- canvas size and safe area, in device pixels
  function layout() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * ratio));
    var h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    var style = getComputedStyle(insetsBox);
    var inset = function (name) { return Math.round((parseFloat(style[name]) || 0) * ratio); };
    if (live)
      Module._vandrel_resize(w, h, inset('paddingTop'), inset('paddingBottom'), inset('paddingLeft'),
                             inset('paddingRight'));
  }

  // ---- pointer: the first finger (or the left mouse button) is the game's pointer
  var primary = null;
  function pixels(e) {
    var r = canvas.getBoundingClientRect();
    var x = (e.clientX - r.left) * canvas.width / (r.width || 1);
    var y = canvas.height - (e.clientY - r.top) * canvas.height / (r.height || 1);
    return [x, y];
  }
  function running() { return hook.state === 'running'; }
  canvas.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    canvas.focus({ preventScroll: true });
    if (!running() || primary !== null) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    primary = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    var p = pixels(e);
    Module._vandrel_pointer(0, p[0], p[1]);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (!running()) return;
    if (e.pointerId === primary || (primary === null && e.pointerType === 'mouse')) {
      var p = pixels(e);
      Module._vandrel_pointer(1, p[0], p[1]);
    }
  });
  function release(e) {
    if (e.pointerId !== primary) return;
    primary = null;
    if (!running()) return;
    var p = pixels(e);
    Module._vandrel_pointer(2, p[0], p[1]);
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // No scrolling, zooming or double-tap magnifying of the page by touch.
  canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
  canvas.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // ---- keys, by the engine's names (engine/input/Input.h)
  var keyNames = {
    Space: 'Space', Enter: 'Return', NumpadEnter: 'Return', Escape: 'Escape', Tab: 'Tab',
    Backspace: 'Backspace', Delete: 'Delete', Insert: 'Insert', Home: 'Home', End: 'End',
    PageUp: 'PageUp', PageDown: 'PageDown', ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left',
    ArrowRight: 'Right', ShiftLeft: 'LeftShift', ShiftRight: 'RightShift', ControlLeft: 'LeftControl',
    ControlRight: 'RightControl', AltLeft: 'LeftAlt', AltRight: 'RightAlt', Minus: 'Minus',
    NumpadSubtract: 'Minus', Equal: 'Equals', Comma: 'Comma', Period: 'Period', NumpadDecimal: 'Period',
    Slash: 'Slash', Backslash: 'Backslash', Semicolon: 'Semicolon', Quote: 'Quote',
    BracketLeft: 'LeftBracket', BracketRight: 'RightBracket', Backquote: 'BackQuote',
  };
  function keyName(code) {
    var m = /^Key([A-Z])$/.exec(code) || /^Digit([0-9])$/.exec(code) || /^Numpad([0-9])$/.exec(code) ||
            /^(F[1-9]|F1[0-2])$/.exec(code);
    return m ? m[1] : keyNames[code] || '';
  }
  function sendKey(e, down) {
    if (!running()) return;
    if (down && e.repeat) return;
    var name = keyName(e.code);
    if (name) {
      Module.ccall('vandrel_key', null, ['number', 'string'], [down ? 1 : 0, name]);
      if (/^(Space|Up|Down|Left|Right|Tab|Backspace)$/.test(name)) e.preventDefault();
    }
    if (down && e.key && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey)
      Module.ccall('vandrel_text', null, ['string'], [e.key]);
  }
  window.addEventListener('keydown', function (e) { sendKey(e, true); });
  window.addEventListener('keyup', function (e) { sendKey(e, false); });

  // ---- the save folder: IndexedDB through IDBFS, synced after every write
  var FSys = null;
  var syncing = false, syncAgain = false, syncQueued = false, syncFailures = 0;
  // Saves reach IndexedDB a moment after they are made (the game's write and
  // rename of one save come together); a sync that fails is tried again,
  // and only one that keeps failing (a full quota) tells the player.
  function sync() {
    if (!FSys || !hook.storage || syncQueued) return;
    syncQueued = true;
    setTimeout(runSync, 0);
  }
  function runSync() {
    syncQueued = false;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FSys.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.warn('saves: IndexedDB refused the save (' + err + ')');
        if (++syncFailures >= 3) noticeStorage();
        else syncAgain = true;
      } else {
        syncFailures = 0;
      }
      if (syncAgain) { syncAgain = false; setTimeout(runSync, 50 * syncFailures); }
    });
  }
  function underSaves(path) { return String(path).indexOf('/persistent/') === 0; }
  // The save folder's database (IDBFS's own: named after its mount point,
  // with the version and store emscripten's IDBFS gives it) is opened at
  // once, as the page starts: IndexedDB takes a while to answer the first
  // time, and nothing needs to wait for it until the program has arrived.
  var SAVES = { mount: '/persistent', version: 21, store: 'FILE_DATA' };
  var early = { db: null, done: false, waiting: [] };
  function earlyOpened(db) {
    if (early.done) {  // a success after a block: IDBFS has its own by now
      if (db) db.close();
      return;
    }
    early.db = db;
    early.done = true;
    early.waiting.splice(0).forEach(function (f) { f(); });
  }
  try {
    var opening = indexedDB.open(SAVES.mount, SAVES.version);
    opening.onupgradeneeded = function (e) {
      var db = e.target.result;
      var store = db.objectStoreNames.contains(SAVES.store) ? e.target.transaction.objectStore(SAVES.store)
                                                            : db.createObjectStore(SAVES.store);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    opening.onsuccess = function () { earlyOpened(opening.result); };
    opening.onerror = function (e) { e.preventDefault(); earlyOpened(null); };
    opening.onblocked = function () { earlyOpened(null); };
  } catch (err) {
    earlyOpened(null);  // IDBFS tries again below and says what is wrong
  }

  // The save folder mounted on IDBFS and read back, on the database opened
  // above (IDBFS opens its own unless it is handed that one).
  function mountSaves(done) {
    if (!early.done) { early.waiting.push(function () { mountSaves(done); }); return; }
    FSys.mkdir('/persistent');
    var idb = FSys.filesystems.IDBFS;
    var usable = idb && typeof indexedDB !== 'undefined' && indexedDB;
    if (early.db) {
      if (usable && idb.DB_VERSION === SAVES.version && idb.DB_STORE_NAME === SAVES.store && idb.dbs &&
          !idb.dbs[SAVES.mount])
        idb.dbs[SAVES.mount] = early.db;
      else
        early.db.close();
      early.db = null;
    }
    if (!usable) { noticeStorage(); done(); return; }
    try {
      FSys.mount(idb, {}, SAVES.mount);
    } catch (err) {
      noticeStorage(); done(); return;
    }
    FSys.syncfs(true, function (err) {
      if (err) {
        console.warn('saves: no IndexedDB (' + err + ')');
        // No IndexedDB to be had (a private window, storage switched off):
        // the game plays on a folder in memory.
        try { FSys.unmount('/persistent'); } catch (e2) {}
        noticeStorage();
      } else {
        // Every write of the game (a temporary file and a rename) reaches
        // IndexedDB once it is in place.
        var rename = FSys.rename;
        FSys.rename = function (from, to) {
          var r = rename.apply(this, arguments);
          if (underSaves(to)) sync();
          return r;
        };
        var close = FSys.close;
        FSys.close = function (stream) {
          var written = stream && stream.path && underSaves(stream.path) && (stream.flags & 3) !== 0 &&
                        !/\.tmp$/.test(stream.path);
          var r = close.apply(this, arguments);
          if (written) sync();
          return r;
        };
      }
      done();
    });
  }
  window.addEventListener('pagehide', function () { if (FSys && hook.storage) runSync(); });

  // ---- the packed data: every file of data/files.json, fetched while the
  // program downloads and compiles, written to /data before it runs
  function fetchBytes(name) {
    if (typeof name !== 'string' || name.indexOf('..') >= 0 || name.charAt(0) === '/') return Promise.resolve(null);
    return fetch('data/' + name.split('/').map(encodeURIComponent).join('/')).then(function (r) {
      // A file the site lacks stays missing: the game's loading screen
      // says what it could not read.
      if (!r.ok) { console.warn('data/' + name + ': HTTP ' + r.status); return null; }
      return r.arrayBuffer().then(function (bytes) { return new Uint8Array(bytes); });
    }, function () { console.warn('data/' + name + ': not downloaded'); return null; });
  }
  // files.json: {"files": [paths], "packs": [{"file", "entries": [[path, offset, length]]}]}
  // (or a plain list of paths): every file as [path, bytes].
  var dataFiles = fetch('data/files.json').then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.json();
  }).then(function (list) {
    var files = Array.isArray(list) ? list : list && list.files;
    var packs = (list && !Array.isArray(list) && Array.isArray(list.packs)) ? list.packs : [];
    if (!Array.isArray(files)) throw new Error('not a list');
    var singles = files.map(function (name) {
      return fetchBytes(name).then(function (bytes) { return bytes ? [[name, bytes]] : []; });
    });
    var joined = packs.map(function (pack) {
      return fetchBytes(pack && pack.file).then(function (bytes) {
        if (!bytes || !Array.isArray(pack.entries)) return [];
        return pack.entries.filter(function (e) {
          return Array.isArray(e) && typeof e[0] === 'string' && e[0].indexOf('..') < 0 && e[1] >= 0 && e[2] >= 0 &&
                 e[1] + e[2] <= bytes.length;
        }).map(function (e) { return [e[0], bytes.subarray(e[1], e[1] + e[2])]; });
      });
    });
    return Promise.all(singles.concat(joined)).then(function (groups) {
      return [].concat.apply([], groups);
    });
  });
  dataFiles.catch(function () {});  // reported when the program asks for them

  function loadData(done) {
    dataFiles.then(function (loaded) {
      var made = { '/data': true };
      loaded.forEach(function (entry) {
        if (!entry) return;
        var path = '/data/' + entry[0];
        var parts = path.split('/');
        var dir = '';
        for (var i = 1; i < parts.length - 1; ++i) {
          dir += '/' + parts[i];
          if (made[dir]) continue;
          made[dir] = true;
          try { FSys.mkdir(dir); } catch (e) {}
        }
        FSys.writeFile(path, entry[1]);
      });
      done();
    }).catch(function (err) {
      fail('The game data could not be downloaded (data/files.json: ' + err.message + '). ' +
           'Check the connection and reload the page.');
    });
  }

  // ---- the test hook
  function toPage(x, y) {
    var r = canvas.getBoundingClientRect();
    return { x: r.left + window.scrollX + x * r.width / canvas.width,
             y: r.top + window.scrollY + (canvas.height - y) * r.height / canvas.height };
  }
  function call(name, args) {
    var types = (args || []).map(function () { return 'string'; });
    return JSON.parse(Module.ccall(name, 'string', types, args || []));
  }
  hook.dump = function () { return call('vandrel_hook_dump'); };
  Object.defineProperty(hook, 'frame', { get: function () { return live ? Module._vandrel_frames() : 0; } });
  // Heap allocations made so far (C++'s operator new): a steady frame makes none.
  Object.defineProperty(hook, 'allocations', {
    get: function () { return live ? Module._vandrel_allocations() : 0; },
  });
  // Frames the game left on the canvas as they were, nothing in them having
  // changed; and redrawAlways = true draws every frame in full (the budgets).
  Object.defineProperty(hook, 'framesKept', { get: function () { return live ? Module._vandrel_frames_kept() : 0; } });
  Object.defineProperty(hook, 'redrawAlways', {
    set: function (on) { if (live) Module._vandrel_redraw_always(on ? 1 : 0); },
  });
  hook.board = {};
  Object.defineProperty(hook.board, 'screen', {
    get: function () {
      return call('vandrel_hook_cells').map(function (col) {
        return col.map(function (p) { return p ? toPage(p.x, p.y) : null; });
      });
    },
  });
  hook.rect = function (path) {
    var r = call('vandrel_hook_rect', [String(path)]);
    if (!r) return null;
    var top = toPage(r.x, r.y + r.height), bottom = toPage(r.x + r.width, r.y);
    return { x: top.x, y: top.y, width: bottom.x - top.x, height: bottom.y - top.y };
  };
  hook.runScript = function (text) {
    return hook.ready.then(function () { return call('vandrel_hook_run', [String(text)]); });
  };

  // ---- what the game calls (WebHost.lib.js)
  window.VandrelPage = {
    layout: layout,
    fail: fail,
    ready: function () {
      hook.state = 'running';
      readyResolve(hook);
    },
  };
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  document.addEventListener('visibilitychange', function () {
    if (!live) return;
    var hidden = document.visibilityState === 'hidden';
    if (hidden && primary !== null && running()) {
      primary = null;
      Module._vandrel_pointer(2, -1, -1);
    }
    if (hidden && FSys && hook.storage) runSync();
    Module._vandrel_visibility(hidden ? 1 : 0);
  });

  var args = ['--data', '/data', '--persistent', '/persistent', '--language', navigator.language || ''];
  // ?seed=N: the game's random numbers from that seed (tests, pictures).
  var seed = /[?&]seed=(\d{1,10})(&|$)/.exec(location.search);
  if (seed) args.push('--seed', seed[1]);
  // ?verbose: the information lines in the console too.
  if (/[?&]verbose(=[^&]*)?(&|$)/.test(location.search)) args.push('--verbose');
  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    // Once the program's memory exists: the saves read into /persistent and
    // the data written to /data; main() waits for both.
    preRun: [function () {
      FSys = Module.FS;
      Module.addRunDependency('vandrel-saves');
      mountSaves(function () { Module.removeRunDependency('vandrel-saves'); });
      Module.addRunDependency('vandrel-data');
      FSys.mkdir('/data');
      loadData(function () { Module.removeRunDependency('vandrel-data'); });
    }],
    instantiateWasm: function (imports, receive) {
      wasmModule.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (err) {
        wasmFailed(err && err.message);
      });
      return {};
    },
    onRuntimeInitialized: function () { live = true; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    onAbort: function (what) {
      if (/wasm/i.test(String(what)) && hook.state === 'loading')
        wasmFailed();
      else
        fail('The game stopped (' + what + '). Reload the page to play again.');
    },
  };

  var script = document.createElement('script');
  script.src = 'vandrel.js';
  script.onerror = function () {
    fail('The game could not be downloaded (vandrel.js). Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
