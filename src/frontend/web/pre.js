// Runs in the page before the game's main: the game's flags from the URL, the save folder
// filled from IndexedDB under a lock that only one tab can hold, and the copies back.
(function () {
  'use strict';
  const kDatabase = 'acorn-clinic';
  const kFiles = 'files';
  const kFolder = '/save';
  const kLock = 'acorn-clinic-save';
  const kSettleMs = 400;  // sets come in bursts: one copy for the burst

  const params = new URLSearchParams(location.search);
  const args = ['--data-dir', kFolder, '--assets', '/assets'];
  for (const name of ['guide', 'seed', 'now', 'sdk', 'seconds']) {
    const value = params.get(name);
    if (value !== null) args.push('--' + name, value);
  }
  if (params.has('autoplay')) args.push('--autoplay');
  Module['arguments'] = args;

  function say(text) {
    const box = document.getElementById('notice');
    if (box) {
      box.textContent = text;
      box.hidden = !text;
    }
    if (text) console.log(text);
  }

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }
  function done(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }
  function openDatabase() {
    const r = indexedDB.open(kDatabase, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(kFiles);
    return request(r);
  }

  // The store's files are copied whole, all in one tick, so a copy never sees half a commit.
  const save = {
    db: null,
    timer: 0,
    writing: null,
    again: false,
    copies: 0,

    async load() {
      this.db = await openDatabase();
      const tx = this.db.transaction(kFiles, 'readonly');
      const store = tx.objectStore(kFiles);
      const [names, files] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      names.forEach((name, i) => FS.writeFile(kFolder + '/' + name, files[i]));
    },

    snapshot() {
      const files = {};
      for (const name of FS.readdir(kFolder)) {
        const path = kFolder + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
      }
      return files;
    },

    async write() {
      const files = this.snapshot();
      const tx = this.db.transaction(kFiles, 'readwrite');
      const store = tx.objectStore(kFiles);
      store.clear();
      for (const name in files) store.put(files[name], name);
      await done(tx);
      ++this.copies;
      console.log('save: copy ' + this.copies + ' kept');
    },

    // Copies now (or right after the copy under way); resolves once it is in IndexedDB.
    flush() {
      clearTimeout(this.timer);
      this.timer = 0;
      if (!this.db) return Promise.resolve();
      if (this.writing) {
        this.again = true;
        return this.writing.then(() => this.flush());
      }
      this.again = false;
      this.writing = this.write()
        .catch((e) => console.error('save: IndexedDB refused the copy: ' + e))
        .finally(() => { this.writing = null; });
      return this.writing;
    },

    // Called by the store after each commit and each save.
    changed() {
      if (!this.timer) this.timer = setTimeout(() => this.flush(), kSettleMs);
    },
  };
  Module['acornSave'] = save;

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') save.flush();
  });
  window.addEventListener('pagehide', () => save.flush());

  // The page's lock is held for as long as the page lives; a second tab waits for it and
  // writes nothing meanwhile.
  function holdLock() {
    if (!navigator.locks) return Promise.resolve();
    return new Promise((resolve) => {
      navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
        if (lock) {
          resolve();
          return new Promise(() => {});
        }
        say('橡子诊所已在另一个标签页中打开。关闭那个标签页后，这里会接着开始。');
        navigator.locks.request(kLock, () => {
          say('');
          resolve();
          return new Promise(() => {});
        });
        return null;
      });
    });
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    addRunDependency('save');
    FS.mkdir(kFolder);
    holdLock()
      .then(() => save.load())
      .catch((e) => {
        // Playable all the same, but nothing will be kept: say so.
        save.db = null;
        say('浏览器不允许保存进度（' + e + '），本次游戏不会被保存。');
      })
      .then(() => removeRunDependency('save'));
  });
})();
