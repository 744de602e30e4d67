// The game's files live in memory (IDBFS, a MEMFS mounted at the root) and are copied to
// IndexedDB. Emscripten's own FS.syncfs is not enough for saves that must count:
// - it lists the files when it starts and reads their contents later, after an IndexedDB
//   read, so one copy can mix two moments of the folder (a save's new file with the old
//   backups);
// - a request that fails mid-copy is reported at once, but the error is swallowed
//   (preventDefault) and the rest of the transaction still commits: half a copy;
// - it needs two IndexedDB round trips before its first write, too slow for a closing tab.
// A copy here takes the whole folder at one moment (between two frames of the game), writes
// it in one transaction that either commits whole or not at all (any failed request aborts
// it), and knows what IndexedDB already holds from the copies it has confirmed, so its
// writes are issued at once, inside the browser event that asked for them.
//
// Changes are numbered: request() returns the number of a change; `stored` is the highest
// number IndexedDB has confirmed. The game treats a save as done only once it is stored.
/* global FS, IDBFS */
function SvStorage(root) {
  this.root = root;
  this.changes = 0;      // changes asked for
  this.taken = 0;        // changes a started copy has taken
  this.stored = 0;       // changes IndexedDB has confirmed
  this.failedAt = 0;     // changes the last failed copy had taken
  this.completed = 0;    // copies confirmed
  this.failed = 0;       // copies that failed
  this.confirmed = null; // path -> {mtime, size}: what IndexedDB holds (null: not known yet)
  this.inflight = [];    // copies started, not yet ended: {changes, writes}
  this.scheduled = false;
  this.retries = 0;
  this.retryTimer = 0;
}

// Nothing waits to reach IndexedDB.
SvStorage.prototype.idle = function () {
  return this.inflight.length === 0 && this.stored >= this.changes;
};

// A change was made; it is copied once the game's current frame (or event) has finished,
// so that a save with its backups is taken whole.
SvStorage.prototype.request = function () {
  this.changes++;
  if (!this.scheduled) {
    this.scheduled = true;
    var self = this;
    var later = typeof queueMicrotask === 'function' ? queueMicrotask
      : function (f) { Promise.resolve().then(f); };
    later(function () { self.scheduled = false; self.flush(); });
  }
  return this.changes;
};

// Starts a copy now if anything is not yet on its way (the page closing calls this).
SvStorage.prototype.flush = function () {
  var pending = this.changes > this.taken ||
    (this.stored < this.changes && this.inflight.length === 0);
  if (pending) this.copy();
};

// Every file and folder under the root: path -> {mtime, size, dir}.
SvStorage.prototype.snapshot = function () {
  var entries = {};
  var check = [this.root];
  while (check.length) {
    var folder = check.pop();
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var stat = FS.stat(path);
      var dir = FS.isDir(stat.mode);
      entries[path] = { mtime: stat.mtime.getTime(), size: dir ? 0 : stat.size };
      if (dir) check.push(path);
    });
  }
  return entries;
};

// What IndexedDB holds now, when the page starts (all its files have just been read in).
SvStorage.prototype.learn = function (ok) {
  this.confirmed = ok ? this.snapshot() : null;
};

SvStorage.prototype.copy = function () {
  var self = this;
  if (this.confirmed === null) {
    // The start-up read failed: ask IndexedDB what it holds before writing over it.
    if (this.reading) return;
    this.reading = true;
    IDBFS.getRemoteSet({ mountpoint: this.root }, function (err, remote) {
      self.reading = false;
      if (err) return self.fail(self.changes, err);
      self.confirmed = {};
      Object.keys(remote.entries).forEach(function (p) {
        self.confirmed[p] = { mtime: remote.entries[p].timestamp.getTime(), size: -1 };
      });
      self.flush();
    });
    return;
  }
  IDBFS.getDB(this.root, function (err, db) {
    if (err) return self.fail(self.changes, err);
    self.write(db);
  });
};

SvStorage.prototype.write = function (db) {
  var self = this;
  var local = this.snapshot();
  var changes = this.changes;
  this.taken = changes;
  var base = this.confirmed;
  // A copy still on its way may yet land: what it writes may have to go again.
  var maybe = {};
  Object.keys(base).forEach(function (p) { maybe[p] = true; });
  this.inflight.forEach(function (job) { job.writes.forEach(function (p) { maybe[p] = true; }); });
  var writes = Object.keys(local).filter(function (p) {
    var was = base[p];
    return !was || was.mtime !== local[p].mtime || was.size !== local[p].size;
  }).sort();  // folders before what they hold
  var removes = Object.keys(maybe).filter(function (p) { return !local[p]; }).sort().reverse();
  // With nothing to write, an empty transaction still ends after those on their way.
  if (!writes.length && !removes.length && !this.inflight.length) return this.settle(changes, local);

  var job = { changes: changes, writes: writes };
  this.inflight.push(job);
  var ended = false;
  var end = function () {
    ended = true;
    self.inflight.splice(self.inflight.indexOf(job), 1);
  };
  var tx;
  try {
    tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
  } catch (e) {
    end();
    return this.fail(changes, e);
  }
  // Transactions on one store end in the order they began: the newest to commit is the
  // newest state of the folder.
  tx.oncomplete = function () { if (!ended) { end(); self.settle(changes, local); } };
  tx.onabort = function () {
    if (!ended) { end(); self.fail(changes, tx.error || 'aborted'); }
  };
  try {
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    writes.forEach(function (p) {
      IDBFS.loadLocalEntry(p, function (err, entry) {
        if (err) throw err;
        store.put(entry, p);  // a failed request aborts the whole transaction
      });
    });
    removes.forEach(function (p) { store.delete(p); });
    if (typeof tx.commit === 'function') tx.commit();  // no need to wait for the event loop
  } catch (e) {
    try { tx.abort(); } catch (ignored) { /* already ending */ }
  }
};

SvStorage.prototype.settle = function (changes, local) {
  if (changes >= this.stored) {
    this.confirmed = local;
    this.stored = changes;
  }
  this.completed++;
  this.retries = 0;
  this.flush();
};

SvStorage.prototype.fail = function (changes, err) {
  this.failed++;
  if (changes > this.failedAt) this.failedAt = changes;
  console.error('Starvane: the browser refused to store the saved files: ' + err);
  // Tried again a little later, and sooner if the game changes something meanwhile.
  var self = this;
  clearTimeout(this.retryTimer);
  this.retryTimer = setTimeout(function () { self.flush(); },
    Math.min(30000, 1000 * Math.pow(2, this.retries++)));
};
