// The browser build in a real browser: headless Chromium loads the page, the hospital opens, eight
// taps on the publicity button bring a patient, the wallet survives a reload, a second tab waits
// for the first, and the page's size and start-up are measured against a bare SDL2 page.
//   node --experimental-websocket tools/web/browser-test.mjs [PAGE_DIR [BARE_DIR [OUT_DIR]]]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Browser, sleep } from './cdp.mjs';
import { serve } from './serve.mjs';

const [pageDir = 'build/web', bareDir = 'build/web-bare', outDir = 'build/web-test'] =
  process.argv.slice(2);
const kView = { width: 360, height: 640, scale: 2 };
// HUD points of the 1080 x 1920 canvas (origin top-left), as the desktop script tests use.
const kPublicity = [180, 1750];
const kNewGuestOk = [540, 1430];
const kMiddle = [540, 960];
const kBotSeconds = 40;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// A canvas point as a page point: the game letterboxes 9:16 into the page.
function toPage([x, y]) {
  const scale = Math.min(kView.width / 1080, kView.height / 1920);
  return [(kView.width - 1080 * scale) / 2 + x * scale, (kView.height - 1920 * scale) / 2 + y * scale];
}

function nextReport(page, ms = 20000) {
  return page.waitFor((l) => (l.text.startsWith('report: ') ? JSON.parse(l.text.slice(8)) : null),
    ms, 'report on the console');
}

// Waits for the hospital, tapping through the opening comic when it shows; whether it showed.
async function waitHospital(page, ms = 90000) {
  const deadline = Date.now() + ms;
  let comic = false;
  for (;;) {
    const report = await nextReport(page, Math.max(1000, deadline - Date.now()));
    if (report.scene === 'Game') return { report, comic };
    if (report.scene === 'CG') {
      comic = true;
      await page.tap(...toPage(kMiddle));
    }
    if (Date.now() > deadline) throw new Error(`no hospital within ${ms / 1000} s`);
  }
}

function gzipBytes(sent) {
  let total = 0;
  for (const bytes of sent.values()) total += bytes;
  return total;
}

async function measureBare(browser, port, sent) {
  sent.clear();
  const page = await browser.page();
  const started = Date.now();
  const first = page.waitFor((l) => l.text.match(/^first frame after (\d+) ms/), 30000, 'bare first frame');
  await page.send('Page.navigate', { url: `http://127.0.0.1:${port}/index.html` });
  const ms = Number((await first)[1]);
  await sleep(300);
  page.close();
  return { ms, bytes: gzipBytes(sent), wall: Date.now() - started };
}

async function main() {
  mkdirSync(outDir, { recursive: true });
  const game = await serve(pageDir, 0);
  const bare = await serve(bareDir, 0);
  const url = `http://127.0.0.1:${game.port}/index.html?guide=off&report=1`;
  const browser = await Browser.launch(kView);
  try {
    // The bare page first, in a browser of its own profile state: nothing cached for either.
    const yardstick = await measureBare(browser, bare.port, bare.sent);

    const page = await browser.page();
    game.sent.clear();
    const firstFrame = page.waitFor((l) => l.text.match(/^first frame after (\d+) ms/), 60000, 'first frame');
    await page.send('Page.navigate', { url });
    const firstMs = Number((await firstFrame)[1]);
    const downloaded = gzipBytes(game.sent);
    const files = [...game.sent.entries()].sort((a, b) => b[1] - a[1]);
    const opened = await waitHospital(page);
    check(opened.comic, 'a first visit shows the opening comic, then the hospital');

    await sleep(2500);
    await page.tap(...toPage(kNewGuestOk));  // the new patient type window, when it opened
    await sleep(500);
    const before = await nextReport(page);
    for (let i = 0; i < 8; i++) {
      await page.tap(...toPage(kPublicity));
      await sleep(250);
    }
    const deadline = Date.now() + 15000;
    let after = await nextReport(page);
    while (after.publicity.patients < 1 && Date.now() < deadline) after = await nextReport(page);
    check(after.publicity.taps === 8, `eight taps on the publicity button count (${after.publicity.taps})`);
    check(after.publicity.patients === 1, `they bring one patient (${after.publicity.patients})`);
    check(after.patients.spawned > before.patients.spawned,
      `a patient arrived (${before.patients.spawned} -> ${after.patients.spawned})`);

    await sleep(1000);
    await page.tap(...toPage(kNewGuestOk));  // the window of a patient type the taps unlocked
    await sleep(3000);
    const shot = join(outDir, 'hospital.png');
    writeFileSync(shot, await page.screenshot());
    console.log(`screenshot: ${shot}`);
    const fps = after.frames / after.game_seconds;

    // The built-in player earns and spends for a while, then the run ends and closes the save.
    await page.evaluate('Module.acornSave.flush()');
    const reloadStart = Date.now();
    const reloadFrame = page.waitFor((l) => l.text.match(/^first frame after (\d+) ms/), 60000, 'first frame');
    await page.send('Page.navigate', { url: `${url}&autoplay&seconds=${kBotSeconds}` });
    const reloadFirstMs = Number((await reloadFrame)[1]);
    const played = await waitHospital(page);
    const reloadHospitalMs = Date.now() - reloadStart;
    check(!played.comic, 'after the reload the comic is not shown again');
    const ended = page.waitFor((l) => l.text.includes('已退出'), (kBotSeconds + 60) * 1000, 'end of the run');
    await ended;
    const finalLine = page.lines.filter((l) => l.text.startsWith('report: ')).pop();
    const last = JSON.parse(finalLine.text.slice(8));
    await page.evaluate('Module.acornSave.flush()');
    check(JSON.stringify(last.wallet) !== JSON.stringify(before.wallet),
      `the built-in player changed the wallet (${JSON.stringify(before.wallet)} -> ${JSON.stringify(last.wallet)})`);
    const kept = last.wallet;
    await page.send('Page.navigate', { url });
    const reopened = await waitHospital(page);
    check(JSON.stringify(reopened.report.wallet) === JSON.stringify(kept),
      `the wallet was kept over the reload (${JSON.stringify(reopened.report.wallet)})`);
    const controlled = await page.evaluate(
      'navigator.serviceWorker.ready.then(() => caches.keys()).then((k) => k.filter((n) => n.startsWith("acorn-clinic-")).length)');
    check(controlled === 1, `the service worker keeps one cache of the build (${controlled})`);

    // A second tab on the same save waits, says so and writes nothing until the first closes.
    const second = await browser.newPage(url);
    const said = await second.waitFor((l) => l.text.includes('另一个标签页'), 20000, 'second tab notice')
      .then(() => true, () => false);
    await sleep(2000);
    check(said && !second.lines.some((l) => l.text.startsWith('report: ')),
      'a second tab says the game is open elsewhere and does not start');
    page.close();
    const list = await (await fetch(`http://127.0.0.1:${browser.port}/json/list`)).json();
    const firstTab = list.find((t) => t.type === 'page' && t.id !== second.targetId);
    if (firstTab) await fetch(`http://127.0.0.1:${browser.port}/json/close/${firstTab.id}`);
    const took = await waitHospital(second, 60000).then((r) => r.report, () => null);
    check(took !== null && JSON.stringify(took.wallet) === JSON.stringify(kept),
      'once the first tab closes, the second starts on the same save');
    second.close();

    console.log(`figures: page ${(downloaded / 1e6).toFixed(2)} MB gzip, first frame ${firstMs} ms ` +
      `(first visit); bare SDL2 page ${(yardstick.bytes / 1e6).toFixed(2)} MB gzip, first frame ` +
      `${yardstick.ms} ms; from the service worker's cache: first frame ${reloadFirstMs} ms, ` +
      `hospital within ${reloadHospitalMs} ms; ${fps.toFixed(0)} frames per game second`);
    console.log('  gzip bytes by file: ' + files.map(([f, b]) => `${f} ${b}`).join(', '));
    if (page.errors.length) console.log('page exceptions:', page.errors.join('\n'));
  } finally {
    await browser.close();
    game.server.close();
    bare.server.close();
  }
}

main().then(() => {
  console.log(failures ? `browser test: ${failures} failed` : 'browser test: all passed');
  process.exit(failures ? 1 : 0);
}, (e) => {
  console.error(`browser test: ${e.message}`);
  process.exit(1);
});
