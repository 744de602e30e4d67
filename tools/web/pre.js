// Runs before the game's main(): the saved files come back from IndexedDB first, and the
// game copies its changes back through Module.svStorage (src/platform/storage/BrowserStorage).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/persist';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  var storage = {
    running: false,
    again: false,
    completed: 0,
    failed: 0,
    idle: function () { return !this.running && !this.again; },
    requestSync: function () {
      if (this.running) { this.again = true; return; }
      this.running = true;
      var self = this;
      FS.syncfs(false, function (err) {
        self.running = false;
        if (err) {
          self.failed++;
          console.error('Starvane: the browser refused to store the saved files: ' + err);
        } else {
          self.completed++;
        }
        if (self.again) { self.again = false; self.requestSync(); }
      });
    }
  };
  Module.svStorage = storage;
  addRunDependency('svStorage');
  FS.syncfs(true, function (err) {
    if (err) console.error('Starvane: the saved files could not be read back: ' + err);
    removeRunDependency('svStorage');
  });
  // A tab going to the background or away takes whatever is still in memory with it.
  var flush = function () { if (!storage.idle() || storage.completed === 0) storage.requestSync(); };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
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
