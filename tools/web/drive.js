// The browser test: Debian's chromium, headless, driven over DevTools with touch emulation
// on a phone-sized viewport. Opens the page, creates a world, skips the opening, taps to
// walk, mines a stone, opens the inventory, sends the page to the background (the game
// saves), reloads, and finds the world and its stone again. Screenshots of every step and a
// line of figures per orientation.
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

function percentile(values, p) {
  if (!values.length) return 0;
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
}

class Run {
  constructor(browser, orientation) {
    this.browser = browser;
    this.name = orientation;
    this.viewport = orientation === 'portrait' ? PHONE
      : { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true };
    this.log = [];
    this.step = 0;
    this.figures = {};
  }

  async open() {
    // A context of its own: an empty IndexedDB, as on a phone that never saw the game.
    this.context = await this.browser.createBrowserContext();
    this.page = await this.context.newPage();
    await this.page.setViewport(this.viewport);
    this.page.on('console', (m) => this.log.push(m.text()));
    this.page.on('pageerror', (e) => this.log.push('PAGE ERROR ' + e.message));
  }

  status() {
    return this.page.evaluate(() => (window.Module && Module.svStatus) || null);
  }

  async waitFor(what, predicate, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.status();
      if (s && predicate(s)) return s;
      if (Date.now() > end) throw new Error(`${this.name}: timed out waiting for ${what} (status ${JSON.stringify(s)})`);
      await sleep(100);
    }
  }

  // Frames the game has drawn since now; waits until n more have been.
  async frames(n, seconds = 240) {
    const start = (await this.status()).frames;
    await this.waitFor(`${n} frames`, (s) => s.frames >= start + n, seconds);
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

  async readSave() {
    return this.page.evaluate(() => {
      const root = '/persist/data/worlds';
      let worlds = [];
      try { worlds = FS.readdir(root).filter((n) => n !== '.' && n !== '..'); } catch (e) { return { worlds: [] }; }
      const saves = {};
      for (const w of worlds) {
        try { saves[w] = JSON.parse(FS.readFile(`${root}/${w}/worlddata.txt`, { encoding: 'utf8' })); } catch (e) { saves[w] = null; }
      }
      return { worlds, saves };
    });
  }

  // The phone locks or switches apps: the page is hidden, then shown again.
  async background() {
    const before = await this.page.evaluate(() => Module.svStorage.completed);
    await this.page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const end = Date.now() + 10000;
    while (!(await this.page.evaluate((b) => Module.svStorage.completed > b && Module.svStorage.idle(), before))) {
      if (Date.now() > end) throw new Error(`${this.name}: the save never reached IndexedDB`);
      await sleep(50);
    }
    await this.page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }
}

function stoneCount(save) {
  const stacks = (save && save.inventoryData) || [];
  const stone = stacks.find((s) => String(s.itemID) === '1');  // item 1: stone (assets/items.json)
  return stone ? stone.count : 0;
}

async function play(browser, orientation) {
  const r = new Run(browser, orientation);
  const portrait = orientation === 'portrait';
  console.log(`${orientation} ${r.viewport.width}x${r.viewport.height} at ${r.viewport.deviceScaleFactor}x:`);
  await r.open();

  let t0 = Date.now();
  await r.page.goto(url, { waitUntil: 'load' });
  await r.waitFor('the menu', (s) => s.scene === 'menu' && s.frames >= 2, 120);
  r.figures.openToMenuMs = Date.now() - t0;
  await r.frames(30);
  await r.shot('menu', 'the first start: what is new over the main menu');
  const canvas = await r.page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
  r.figures.canvas = canvas.join('x');

  await r.tap(...(portrait ? [0.64, 0.663] : [0.575, 0.764]));  // close what's new
  await r.frames(40);
  await r.tap(...(portrait ? [0.5, 0.673] : [0.267, 0.394]));   // play: no world yet, so create one
  await r.frames(60);
  await r.shot('world-create', 'the new world screen');
  t0 = Date.now();
  await r.tap(...(portrait ? [0.5, 0.695] : [0.267, 0.644]));   // create and play
  await r.waitFor('the gameplay scene', (s) => s.scene === 'gameplay', 60);
  await r.frames(5);
  await r.shot('loading', 'the loading screen');
  await r.waitFor('the end of loading', (s) => s.scene === 'gameplay' && !s.loading, 240);
  r.figures.menuToPlayableMs = Date.now() - t0;
  await r.frames(20);
  await r.shot('opening', 'the opening');

  // Skip the opening: its control shows after a moment, at the bottom right.
  await r.tap(0.92, 0.95);
  await r.frames(60);
  await r.tap(0.92, 0.95);
  await r.frames(120);
  await r.tap(0.5, 0.5);                                        // the first quest's dialog
  await r.frames(30);
  await sleep(8000);                                            // the camera turn
  await r.shot('playing', 'the astronaut on the planet');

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

  // Mine: ask the game where the nearest stone is drawn, tap it as a finger would, and wait
  // by game frames for it to break into the inventory; at a few frames a second the camera
  // moves on between a look and a tap, so a miss looks again.
  const before = await r.stones();
  t0 = Date.now();
  let taps = 0;
  for (let attempt = 0; attempt < 12 && (await r.stones()) <= before; ++attempt) {
    const at = await r.find('ore_stone');
    if (!at) {
      await r.tap(...(portrait ? [0.5, 0.62] : [0.62, 0.6]));  // none in view: walk a little
      await r.frames(60);
      continue;
    }
    await r.tap(at.x, at.y);
    ++taps;
    // A stone takes about 8 s of game time (the astronaut walks there first).
    const start = (await r.status()).frames;
    for (;;) {
      const s = await r.status();
      // No stone after 200 frames: the tap missed, look again.
      if ((await r.stones()) > before || s.frames >= start + 200) break;
      await sleep(100);
    }
  }
  r.figures.mineMs = Date.now() - t0;
  r.figures.mineTaps = taps;
  r.figures.stonesInInventory = await r.stones();
  await r.shot('mining', 'after tapping the stones round the astronaut');
  await r.tap(...(portrait ? [0.5, 0.6] : [0.6, 0.6]));        // walk: a tap on the ground
  await r.frames(10);
  await sleep(6000);
  await r.shot('walk', 'after a tap on the ground');


  await r.tap(0.177, 0.962);                                    // the inventory button
  await r.frames(60);
  await r.shot('inventory', 'the inventory');
  await r.tap(...(portrait ? [0.86, 0.115] : [0.86, 0.115]));  // close it
  await r.frames(30);

  await r.background();
  const saved = await r.readSave();
  const world = saved.worlds[0];
  const stone = stoneCount(saved.saves[world]);
  console.log(`  saved: world ${world}, stone ${before} -> ${stone}`);

  t0 = Date.now();
  await r.page.reload({ waitUntil: 'load' });
  await r.waitFor('the menu after the reload', (s) => s.scene === 'menu' && s.frames >= 2, 120);
  r.figures.reloadToMenuMs = Date.now() - t0;
  await r.frames(30);
  const after = await r.readSave();
  await r.shot('reloaded', 'the menu after the reload');
  await r.tap(...(portrait ? [0.5, 0.673] : [0.267, 0.394]));   // play: the world list
  await r.frames(60);
  await r.shot('world-list', 'the world list after the reload');

  const problems = [];
  if (!after.worlds.includes(world)) problems.push('the world is gone after the reload');
  if (stoneCount(after.saves[world]) !== stone) problems.push('the saved stone changed across the reload');
  if (stone < 1) problems.push('no stone was mined and saved');
  const errors = r.log.filter((l) => /PAGE ERROR|Aborted|exception/i.test(l));
  if (errors.length) problems.push('errors in the page: ' + errors.slice(0, 3).join(' | '));
  fs.writeFileSync(path.join(out, `${orientation}-console.log`), r.log.join('\n') + '\n');
  console.log(`  figures ${JSON.stringify(r.figures)}`);
  await r.context.close();
  return problems.map((p) => `${orientation}: ${p}`);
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
