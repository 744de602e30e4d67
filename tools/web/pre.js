// Runs before the game's main(): the saved files come back from IndexedDB first, and the
// game copies its changes back through Module.svStorage (src/platform/storage/BrowserStorage).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/persist';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  var storage = new SvStorage(root);  // tools/web/storage.js
  Module.svStorage = storage;
  addRunDependency('svStorage');
  FS.syncfs(true, function (err) {
    if (err) console.error('Starvane: the saved files could not be read back: ' + err);
    storage.learn(!err);
    removeRunDependency('svStorage');
  });
  // A tab going to the background or away takes whatever is still in memory with it: the
  // copy starts inside the event (the game has saved in it already, see SdlWindow).
  var flush = function () { storage.flush(); };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
  window.addEventListener('beforeunload', flush);
});

// Browsers let a page make sound only after the player has touched it: every audio context
// the game opens is resumed on the first tap, click or key.
(function () {
  var contexts = [];
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var Tracked = function (options) {
    var ctx = new Base(options);
    contexts.push(ctx);
    return ctx;
  };
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  var resume = function () {
    contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  };
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
})();
