// Headless Chromium driven over its DevTools protocol, with Node's own WebSocket and fetch.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Browser {
  // Starts Chromium with a fresh profile (or `profile`, kept between starts).
  static async launch({ width = 360, height = 640, scale = 2, profile = null } = {}) {
    const dir = profile || mkdtempSync(join(tmpdir(), 'acorn-chromium-'));
    const child = spawn('chromium', [
      '--headless', '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader', `--user-data-dir=${dir}`, '--remote-debugging-port=0',
      '--remote-debugging-address=127.0.0.1', `--window-size=${width},${height}`,
      '--autoplay-policy=no-user-gesture-required', '--no-first-run', 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    let port = 0;
    for (let i = 0; i < 150 && !port; i++) {
      await sleep(100);
      try {
        port = Number(readFileSync(join(dir, 'DevToolsActivePort'), 'utf8').split('\n')[0]);
      } catch {}
      if (child.exitCode !== null) throw new Error('chromium exited at start');
    }
    if (!port) throw new Error('chromium did not open its DevTools port');
    const browser = new Browser(child, dir, !profile, port);
    browser.view = { width, height, scale };
    return browser;
  }

  constructor(child, dir, ownDir, port) {
    this.child = child;
    this.dir = dir;
    this.ownDir = ownDir;
    this.port = port;
  }

  async page() {
    const list = await (await fetch(`http://127.0.0.1:${this.port}/json/list`)).json();
    const target = list.find((t) => t.type === 'page');
    const page = new Page(target.webSocketDebuggerUrl);
    await page.open();
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    const { width, height, scale } = this.view;
    await page.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: scale, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    return page;
  }

  // A second tab of the same browser.
  async newPage(url) {
    const res = await fetch(`http://127.0.0.1:${this.port}/json/new?${encodeURIComponent(url)}`,
      { method: 'PUT' });
    const target = await res.json();
    const page = new Page(target.webSocketDebuggerUrl);
    await page.open();
    await page.send('Runtime.enable');
    page.targetId = target.id;
    return page;
  }

  async close() {
    if (this.child.exitCode === null) {
      const exited = new Promise((r) => this.child.once('exit', r));
      this.child.kill('SIGTERM');
      await Promise.race([exited, sleep(5000)]);
      if (this.child.exitCode === null) this.child.kill('SIGKILL');
    }
    if (this.ownDir) rmSync(this.dir, { recursive: true, force: true });
  }
}

export class Page {
  constructor(url) {
    this.url = url;
    this.id = 0;
    this.pending = new Map();
    this.lines = [];  // console lines: { t, type, text }
    this.waiters = [];
    this.errors = [];
  }

  open() {
    this.ws = new WebSocket(this.url);
    this.ws.onmessage = (ev) => this.receive(JSON.parse(ev.data));
    return new Promise((ok, fail) => {
      this.ws.onopen = ok;
      this.ws.onerror = () => fail(new Error('DevTools connection failed'));
    });
  }

  receive(m) {
    if (m.id && this.pending.has(m.id)) {
      this.pending.get(m.id)(m);
      this.pending.delete(m.id);
      return;
    }
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description).join(' ');
      const line = { t: Date.now(), type: m.params.type, text };
      this.lines.push(line);
      this.waiters = this.waiters.filter((w) => !w(line));
    } else if (m.method === 'Runtime.exceptionThrown') {
      const d = m.params.exceptionDetails;
      this.errors.push(d.exception?.description ?? d.text);
    }
  }

  send(method, params = {}) {
    return new Promise((ok, fail) => {
      const id = ++this.id;
      this.pending.set(id, (m) => (m.error ? fail(new Error(`${method}: ${m.error.message}`)) : ok(m.result)));
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }

  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  }

  // The first console line (from now on) for which `match` returns a value; rejects after ms.
  waitFor(match, ms, what) {
    return new Promise((ok, fail) => {
      const timer = setTimeout(() => fail(new Error(`no ${what} within ${ms / 1000} s`)), ms);
      this.waiters.push((line) => {
        const value = match(line);
        if (value === undefined || value === null || value === false) return false;
        clearTimeout(timer);
        ok(value);
        return true;
      });
    });
  }

  async tap(x, y) {
    const points = [{ x, y }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const r = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(r.data, 'base64');
  }

  close() {
    this.ws.close();
  }
}

export { sleep };
