// The browser test: Debian's chromium, headless, driven over DevTools with touch emulation
// on a phone-sized viewport. Opens the page, creates a world, skips the opening, mines a
// stone, taps to walk, opens the inventory, sends the page to the background (the game
// saves), then proves that a save counts only once IndexedDB holds it: not done straight
// after its write, in IndexedDB word for word once done, kept by a reload at that moment;
// enters the world again and finds its stone; then kills the tab while a save's copy is on
// its way and finds the last counted save whole. Every wait is on game frames or game state
// (real-time limits only catch a hung page). Screenshots of every step and a line of
// figures per orientation.
//   node drive.js URL OUT_DIR [portrait|landscape|both]
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, out, which = 'both'] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node drive.js URL OUT_DIR [portrait|landscape|both]');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const PHONE = { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const WORLDS = '/persist/data/worlds';
const SAVE = 'worlddata.txt';

function parses(text) {
  try { const j = JSON.parse(text); return j !== null && typeof j === 'object' && !Array.isArray(j); } catch (e) { return false; }
}

function percentile(values, p) {
  if (!values.length) return 0;
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
}

// Where to tap, as fractions of the viewport, read off the screenshots of each orientation.
const TAPS = {
  portrait: {
    whatsNewClose: [0.64, 0.663], play: [0.5, 0.673], create: [0.5, 0.695], worldPlay: [0.797, 0.521],
    ground: [0.5, 0.6], lookAround: [0.5, 0.62], inventory: [0.177, 0.962], inventoryClose: [0.86, 0.115],
  },
  landscape: {
    whatsNewClose: [0.575, 0.764], play: [0.267, 0.394], create: [0.267, 0.644], worldPlay: [0.415, 0.32],
    ground: [0.6, 0.6], lookAround: [0.62, 0.6], inventory: [0.177, 0.962], inventoryClose: [0.86, 0.115],
  },
};

class Run {
  constructor(browser, orientation) {
    this.browser = browser;
    this.name = orientation;
    this.at = TAPS[orientation];
    this.viewport = orientation === 'portrait' ? PHONE
      : { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true };
    this.log = [];
    this.step = 0;
    this.figures = {};
    this.problems = [];
  }

  check(ok, problem) {
    if (!ok) this.problems.push(problem);
    return ok;
  }

  async open() {
    // A context of its own: an empty IndexedDB, as on a phone that never saw the game.
    this.context = await this.browser.createBrowserContext();
    await this.newPage();
  }

  // A tab in this context (its IndexedDB is the context's, kept across tabs).
  async newPage() {
    this.page = await this.context.newPage();
    await this.page.setViewport(this.viewport);
    this.page.on('console', (m) => this.log.push(m.text()));
    this.page.on('pageerror', (e) => this.log.push('PAGE ERROR ' + e.message));
  }

  status() {
    return this.page.evaluate(() => (window.Module && Module.svStatus) || null);
  }

  // Real time bounds only a page that hangs; what is waited for is game state.
  async waitFor(what, predicate, seconds = 300) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.status();
      if (s && predicate(s)) return s;
      if (Date.now() > end) throw new Error(`${this.name}: no ${what} (status ${JSON.stringify(s)})`);
      await sleep(50);
    }
  }

  // Frames the game has drawn since now; waits until n more have been.
  async frames(n) {
    const start = (await this.status()).frames;
    await this.waitFor(`${n} frames`, (s) => s.frames >= start + n);
  }

  // Until the camera has stopped turning: still for a second of game time and three frames
  // in a row, looked at on every frame the page sees; after `limit` frames it goes on
  // regardless, saying so.
  async cameraSettled(limit = 400) {
    const start = (await this.status()).frames;
    let seen = -1, last = null, still = 0, since = 0;
    for (;;) {
      const s = await this.status();
      if (s.frames !== seen) {
        seen = s.frames;
        const moved = !last || Math.hypot(...s.camera.map((v, i) => v - last[i])) >= 0.01;
        if (moved) { still = 0; since = s.time; } else ++still;
        last = s.camera;
        if (still >= 3 && s.time - since >= 1) return s.frames - start;
        if (s.frames - start > limit) {
          console.log(`  the camera still moves after ${limit} frames; going on`);
          return limit;
        }
      }
      await sleep(20);
    }
  }

  // A tap on the ground, then until the astronaut has got there (or never set off).
  async walk(at) {
    await this.tap(...at);
    const start = (await this.status()).frames;
    await this.waitFor('a walk', (s) => s.walking || s.frames >= start + 30);
    await this.waitFor('the end of the walk', (s) => !s.walking || s.frames >= start + 900);
  }

  async shot(label, note) {
    const file = path.join(out, `${this.name}-${String(++this.step).padStart(2, '0')}-${label}.png`);
    await this.page.screenshot({ path: file });
    console.log(`  ${path.basename(file)}: ${note}`);
  }

  // A tap at a fraction of the viewport, as a finger would.
  async tap(fx, fy) {
    await this.page.touchscreen.tap(Math.round(fx * this.viewport.width), Math.round(fy * this.viewport.height));
  }

  // Where the game draws the nearest object whose name starts with `prefix`, as fractions
  // of the viewport from the top left, or null when none is in view.
  find(prefix) {
    return this.page.evaluate((p) => { Module.ccall('sv_find_on_screen', null, ['string'], [p]); return Module.svFound; }, prefix);
  }

  stones() {
    return this.page.evaluate(() => Module.ccall('sv_item_count', 'number', ['string'], ['Stone']));
  }

  // The game's own view of its save: saves written, and whether the last one counts.
  saveState() {
    return this.page.evaluate(() => { Module.ccall('sv_query_save', null, [], []); return Module.svSave; });
  }

  async saveCounted(what) {
    const end = Date.now() + 60000;
    for (;;) {
      const s = await this.saveState();
      if (s.stored) return s;
      if (s.failed) throw new Error(`${this.name}: ${what}: the browser refused to store the save`);
      if (Date.now() > end) throw new Error(`${this.name}: ${what}: the save never counted`);
      await sleep(20);
    }
  }

  // A save as the minute's save makes it, with the game's state before and straight after
  // it in the same moment, and the text it wrote.
  saveNow(world) {
    return this.page.evaluate((file) => {
      Module.ccall('sv_query_save', null, [], []);
      const before = { ...Module.svSave, text: FS.readFile(file, { encoding: 'utf8' }) };
      const wrote = Module.ccall('sv_save_game', 'number', [], []) === 1;
      Module.ccall('sv_query_save', null, [], []);
      return { before, wrote, after: { ...Module.svSave }, text: FS.readFile(file, { encoding: 'utf8' }) };
    }, `${WORLDS}/${world}/${SAVE}`);
  }

  // A file as IndexedDB itself holds it (not the game's copy in memory).
  storedText(file) {
    return this.page.evaluate((key) => new Promise((resolve, reject) => {
      const req = indexedDB.open('/persist');
      req.onerror = () => reject(String(req.error));
      req.onsuccess = () => {
        const db = req.result;
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(key);
        get.onsuccess = () => {
          db.close();
          resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        };
        get.onerror = () => { db.close(); reject(String(get.error)); };
      };
    }), file);
  }

  // Every world's files as the game reads them (at start they come from IndexedDB).
  async readWorlds() {
    return this.page.evaluate((root) => {
      const list = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..');
      let worlds = [];
      try { worlds = list(root); } catch (e) { return {}; }
      const out = {};
      for (const w of worlds) {
        out[w] = {};
        for (const f of list(`${root}/${w}`)) out[w][f] = FS.readFile(`${root}/${w}/${f}`, { encoding: 'utf8' });
      }
      return out;
    }, WORLDS);
  }

  // A save whole: its file reads, or (a damaged or missing one) a backup beside it does.
  intact(files, label) {
    const main = files && files[SAVE];
    const backups = Object.keys(files || {}).filter((f) => /^worlddata\.txt\.\d$/.test(f)).sort();
    const backupOk = backups.some((f) => parses(files[f]));
    this.check(parses(main) || backupOk, `${label}: the save is damaged and no backup reads`);
    for (const f of backups) this.check(parses(files[f]), `${label}: backup ${f} is damaged`);
  }

  // The phone locks or switches apps: the page is hidden (the game saves in that event and
  // its copy starts there), then shown again once the save counts.
  async background() {
    const before = await this.saveState();
    await this.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const after = await this.saveCounted('the save on going to the background');
    this.check(after.written > before.written, 'the page went to the background and the game did not save');
    await this.page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }

  async reload() {
    const t0 = Date.now();
    await this.page.reload({ waitUntil: 'load' });
    await this.waitFor('the menu after the reload', (s) => s.scene === 'menu' && s.frames >= 2);
    return Date.now() - t0;
  }

  async openPage() {
    const t0 = Date.now();
    await this.page.goto(url, { waitUntil: 'load' });
    await this.waitFor('the menu', (s) => s.scene === 'menu' && s.frames >= 2);
    return Date.now() - t0;
  }

  // From the first playable frame: the opening skipped (a world at its first quest), the
  // first quest's words tapped away, the camera come to rest.
  async intoPlay(opening) {
    await this.frames(20);
    if (opening) {
      await this.shot('opening', 'the opening');
      // Skip the opening: its control shows after a moment, at the bottom right.
      await this.tap(0.92, 0.95);
      await this.frames(60);
      await this.tap(0.92, 0.95);
      await this.frames(120);
      await this.tap(0.5, 0.5);  // the first quest's dialog
      await this.frames(30);
    }
    return this.cameraSettled();
  }

  async enterWorld(tap) {
    const t0 = Date.now();
    await this.tap(...tap);
    await this.waitFor('the gameplay scene', (s) => s.scene === 'gameplay');
    await this.frames(5);
    await this.shot('loading', 'the loading screen');
    await this.waitFor('the end of loading', (s) => s.scene === 'gameplay' && !s.loading);
    return Date.now() - t0;
  }
}

function stoneCount(save) {
  let data = null;
  try { data = JSON.parse(save); } catch (e) { return 0; }
  const stacks = (data && data.inventoryData) || [];
  const stone = stacks.find((s) => String(s.itemID) === '1');  // item 1: stone (assets/items.json)
  return stone ? stone.count : 0;
}

function quest(save) {
  try { return JSON.parse(save).currentQuest || 0; } catch (e) { return 0; }
}

async function measurePlay(r) {
  // Gameplay frames in the browser: the game's own time per frame, and the page's frame pace.
  await r.page.evaluate(() => { Module.svFrameMs = []; });
  const pace = await r.page.evaluate(() => new Promise((done) => {
    const times = [];
    const tick = (t) => { times.push(t); if (times.length < 301) requestAnimationFrame(tick); else done(times); };
    requestAnimationFrame(tick);
  }));
  const work = await r.page.evaluate(() => Module.svFrameMs.slice());
  const gaps = pace.slice(1).map((t, i) => t - pace[i]);
  r.figures.frameMs = { p50: percentile(work, 0.5), p99: percentile(work, 0.99), n: work.length };
  r.figures.paceMs = { p50: percentile(gaps, 0.5), p99: percentile(gaps, 0.99) };
}

// Mine: ask the game where the nearest stone is drawn, tap it as a finger would, and wait by
// game frames for it to break into the inventory; at a few frames a second the camera moves
// on between a look and a tap, so a miss looks again.
async function mine(r) {
  const before = await r.stones();
  const t0 = Date.now();
  let taps = 0;
  for (let attempt = 0; attempt < 12 && (await r.stones()) <= before; ++attempt) {
    const at = await r.find('ore_stone');
    if (!at) {
      await r.walk(r.at.lookAround);  // none in view: walk a little
      continue;
    }
    await r.tap(at.x, at.y);
    ++taps;
    // The astronaut walks there first, then a stone takes about 8 s of game time; no stone
    // after 200 frames: the tap missed, look again.
    const start = (await r.status()).frames;
    for (;;) {
      const s = await r.status();
      if ((await r.stones()) > before || s.frames >= start + 200) break;
      await sleep(50);
    }
  }
  r.figures.mineMs = Date.now() - t0;
  r.figures.mineTaps = taps;
  r.figures.stonesInInventory = await r.stones();
}

async function play(browser, orientation) {
  const r = new Run(browser, orientation);
  console.log(`${orientation} ${r.viewport.width}x${r.viewport.height} at ${r.viewport.deviceScaleFactor}x:`);
  await r.open();

  r.figures.openToMenuMs = await r.openPage();
  await r.frames(30);
  await r.shot('menu', 'the first start: what is new over the main menu');
  const canvas = await r.page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
  r.figures.canvas = canvas.join('x');

  await r.tap(...r.at.whatsNewClose);
  await r.frames(40);
  await r.tap(...r.at.play);  // play: no world yet, so create one
  await r.frames(60);
  await r.shot('world-create', 'the new world screen');
  r.figures.menuToPlayableMs = await r.enterWorld(r.at.create);
  r.figures.cameraFrames = await r.intoPlay(true);
  await r.shot('playing', 'the astronaut on the planet');
  await measurePlay(r);

  await mine(r);
  await r.shot('mining', 'after tapping the stones round the astronaut');
  await r.walk(r.at.ground);
  await r.shot('walk', 'after a tap on the ground');
  await r.tap(...r.at.inventory);
  await r.frames(60);
  await r.shot('inventory', 'the inventory');
  await r.tap(...r.at.inventoryClose);
  await r.frames(30);

  // The phone switches apps: the game saves and the save counts once IndexedDB has it.
  await r.background();
  let worlds = await r.readWorlds();
  const world = Object.keys(worlds)[0];
  const stone = stoneCount(worlds[world] && worlds[world][SAVE]);
  console.log(`  saved on going to the background: world ${world}, ${stone} stone`);
  r.check(stone >= 1, 'no stone was mined and saved');

  // A save is not done when its write returns, only when IndexedDB holds it: then the very
  // text is there, and a reload at once keeps it.
  await r.frames(2);
  const first = await r.saveNow(world);
  r.check(first.wrote && first.after.written === first.before.written + 1, 'the save was not written');
  r.check(!first.after.stored, 'the save counted before IndexedDB had it');
  await r.saveCounted('the save before the reload');
  r.check((await r.storedText(`${WORLDS}/${world}/${SAVE}`)) === first.text,
    'the save counted, yet IndexedDB holds another text');
  r.figures.reloadToMenuMs = await r.reload();
  worlds = await r.readWorlds();
  await r.frames(30);
  await r.shot('reloaded', 'the menu after a reload straight after the save counted');
  const kept = worlds[world] || {};
  // The reload itself saves again on the way out (the same text, or a newer one rotating the
  // counted save into backup 1).
  r.check(kept[SAVE] === first.text || kept[`${SAVE}.1`] === first.text,
    'the save that counted is gone after the reload');
  r.intact(kept, 'after the reload');
  r.check(stoneCount(kept[SAVE]) === stone, 'the saved stone changed across the reload');

  await r.tap(...r.at.play);  // play: the world list
  await r.frames(60);
  await r.shot('world-list', 'the world list after the reload');
  r.figures.reenterMs = await r.enterWorld(r.at.worldPlay);
  await r.intoPlay(quest(kept[SAVE]) === 0);
  r.check((await r.stones()) === stone, `the world came back with ${await r.stones()} stone, not ${stone}`);
  await r.shot('reentered', 'the world entered again, its stone in the inventory');

  // The tab is killed while a save's copy is on its way: IndexedDB keeps the last counted
  // save whole. The copy is held open (its writes issued, its commit never sent) so that the
  // kill lands inside it.
  await r.walk(r.at.ground);  // the save to be cut off differs: the astronaut stands elsewhere
  await r.page.evaluate((name) => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      const req = put.call(this, value, key);
      if (!window.svHeld && String(key).endsWith(name)) {
        window.svHeld = true;
        const store = this;
        store.transaction.commit = () => {};
        const keepOpen = () => { store.get(key).onsuccess = keepOpen; };
        keepOpen();
      }
      return req;
    };
  }, `/${SAVE}`);
  await r.saveCounted('the save before the kill');
  const cut = await r.saveNow(world);
  r.check(cut.wrote && cut.before.stored, 'the save to be cut off was not written after a counted one');
  r.check(cut.text !== cut.before.text, 'the save to be cut off is the same as the last counted one');
  await r.frames(30);
  const held = await r.saveState();
  r.check(await r.page.evaluate(() => window.svHeld === true), 'the copy of the save was never held open');
  r.check(!held.stored, 'the save counted while its copy to IndexedDB was still open');
  await r.shot('save-held', 'the save indicator up while the copy is held open');
  // The renderer dies at once (and so never answers the command): the page reports it.
  let timer = null;
  const crashed = new Promise((resolve, reject) => {
    r.page.once('error', resolve);
    timer = setTimeout(() => reject(new Error(`${r.name}: the tab did not die`)), 30000);
  });
  const devtools = await r.page.createCDPSession();
  devtools.send('Page.crash').catch(() => {});
  await crashed.finally(() => clearTimeout(timer));
  await r.page.close().catch(() => {});
  await r.newPage();
  await r.openPage();
  worlds = await r.readWorlds();
  await r.frames(30);
  const after = worlds[world] || {};
  r.check(after[SAVE] === cut.before.text, 'after the kill the save is not the last counted one');
  r.intact(after, 'after the kill');
  await r.tap(...r.at.play);
  await r.frames(60);
  await r.shot('after-kill', 'the world list in a new tab after the kill');

  const errors = r.log.filter((l) => /PAGE ERROR|Aborted|exception/i.test(l));
  r.check(!errors.length, 'errors in the page: ' + errors.slice(0, 3).join(' | '));
  fs.writeFileSync(path.join(out, `${orientation}-console.log`), r.log.join('\n') + '\n');
  console.log(`  figures ${JSON.stringify(r.figures)}`);
  await r.context.close();
  return r.problems.map((p) => `${orientation}: ${p}`);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--enable-webgl'],
  });
  let problems = [];
  try {
    for (const o of which === 'both' ? ['portrait', 'landscape'] : [which]) problems = problems.concat(await play(browser, o));
  } finally {
    await browser.close();
  }
  if (problems.length) {
    problems.forEach((p) => console.error('FAIL ' + p));
    process.exit(1);
  }
  console.log('browser test: passed');
})().catch((e) => {
  console.error('FAIL ' + (e.stack || e));
  process.exit(1);
});
