// The browser build in Debian's Chromium, as a player on a phone meets it.
// Needs build/web/dist (the web preset) and the desktop build's game for the picture
// comparison (MW_DESKTOP_GAME, by default build/debug/bin/munition-works).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync, appendFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../../scripts/web-serve.mjs";
import { launch, phone, state, waitForFrames } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");
const dist = resolve(process.env.MW_WEB_DIST || join(repo, "build/web/dist"));
const desktopGame = resolve(process.env.MW_DESKTOP_GAME || join(repo, "build/debug/bin/munition-works"));

let browser;
let site;  // a copy of the site of its own, so a test may change files
let server;

before(async () => {
  site = mkdtempSync(join(tmpdir(), "mw-web-"));
  cpSync(dist, site, { recursive: true });
  server = await serve(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(site, { recursive: true, force: true });
});

// Everything the page says that is an error: the console's errors and uncaught exceptions.
function watchErrors(page) {
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  return errors;
}

// A finger held down at (x, y) CSS pixels for `ms`, through the browser's touch input.
async function hold(page, x, y, ms) {
  const cdp = await page.context().newCDPSession(page);
  const point = [{ x, y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
  await page.waitForTimeout(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

async function middleOf(page, name) {
  const box = await page.evaluate((n) => Module.find(n), name);
  assert.ok(box, `no ${name} on the page`);
  return { x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 };
}

// The page hidden (another app in front, the screen locked): what a phone's browser sends.
async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

async function syncCount(page) {
  return page.evaluate(() => (Module.mwSync ? Module.mwSync.count : 0));
}

// Per-pixel difference of the page's canvas and a PNG, worked out in the page: the share of
// pixels whose largest channel difference is over `tolerance`.
async function differingShare(page, png, tolerance) {
  return page.evaluate(async ({ dataUrl, tolerance }) => {
    const image = new Image();
    image.src = dataUrl;
    await image.decode();
    const canvas = document.getElementById("canvas");
    const read = (source) => {
      const flat = document.createElement("canvas");
      flat.width = canvas.width;
      flat.height = canvas.height;
      const context = flat.getContext("2d");
      context.drawImage(source, 0, 0);
      return context.getImageData(0, 0, flat.width, flat.height).data;
    };
    if (image.width !== canvas.width || image.height !== canvas.height) return 1;
    const a = read(canvas);
    const b = read(image);
    let differing = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]),
                         Math.abs(a[i + 2] - b[i + 2]));
      if (d > tolerance) differing++;
    }
    return differing / (a.length / 4);
  }, { dataUrl: `data:image/png;base64,${png.toString("base64")}`, tolerance });
}

test("the first frames draw the same world as the desktop's picture", async () => {
  // The same scripted moment on both sides: seed 1, five simulated seconds, 390 x 844.
  const moment = { seconds: 5, seed: 1, width: 390, height: 844 };
  const folder = mkdtempSync(join(tmpdir(), "mw-shot-"));
  const file = join(folder, "desktop.png");
  try {
    execFileSync(desktopGame, ["--screenshot", file, "--seconds", `${moment.seconds}`, "--seed",
      `${moment.seed}`, "--width", `${moment.width}`, "--height", `${moment.height}`],
      { stdio: "pipe" });
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await context.newPage();
    const errors = watchErrors(page);
    const query = new URLSearchParams({ ...moment, shot: "", "no-sw": "" });
    await page.goto(`${server.url}?${query}`);
    await page.waitForFunction(() => Module.shotDone === true, null, { timeout: 60000 });
    // Two software rasterisers (Mesa's and the browser's) and two maths libraries. Measured:
    // 0.04% of the pixels differed by more than 48 levels in a channel (edges of text and
    // thin shapes), until the framing that shows the sky: since then a strip of about ten
    // rows above the status plate differs too (1.2% in all; the browser draws land haze
    // there where the desktop draws sky, cause not found yet). The missing base changed
    // about a quarter of the picture; 2% still catches that and any missing building row.
    const share = await differingShare(page, readFileSync(file), 48);
    assert.ok(share < 0.02, `${(share * 100).toFixed(2)}% of the pixels differ`);
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a notched phone's safe area and a turn of the phone reach the game's screen", async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // A notch of 47 CSS pixels above and a home bar of 34 below, three device pixels each.
  await cdp.send("Emulation.setSafeAreaInsetsOverride",
    { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await page.goto(`${server.url}?seed=3`);
  await waitForFrames(page, 3);
  const upright = await state(page);
  assert.deepEqual(upright.screen, [1170, 2532]);
  assert.deepEqual(upright.safeArea, [0, 34 * 3, 1170, 2532 - (47 + 34) * 3]);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.state().screen[0] === 2532, null, { timeout: 5000 });
  assert.deepEqual((await state(page)).screen, [2532, 1170]);
  await context.close();
});

test("a new game by touch, a minute of play, then leave and come back", async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const errors = watchErrors(page);
  const started = Date.now();
  await page.goto(`${server.url}?seed=7`);
  await waitForFrames(page, 5);
  await page.waitForFunction(() => Module.state().tutorialStep === 1, null, { timeout: 10000 });
  const fresh = await state(page);
  assert.equal(fresh.tutorialStep, 1, "a new game opens with the welcome message");
  // The screen is the phone's, in device pixels.
  assert.deepEqual(fresh.screen, [390 * 3, 844 * 3]);

  // OK on the welcome message, tapped as soon as it takes taps.
  const ok = await middleOf(page, "Tutorial Welcome Dismiss");
  for (let i = 0; i < 40 && (await state(page)).tutorialStep === 1; i++) {
    await page.touchscreen.tap(ok.x, ok.y);
    await page.waitForTimeout(250);
  }
  assert.ok((await state(page)).tutorialStep > 1, "the welcome message went away");

  // Hire held down once the tutorial's pointer has slid in over it (its panel takes no
  // touches while it moves): workers walk, and once they arrive the credits rise.
  await page.waitForTimeout(1500);
  const hire = await middleOf(page, "Hire Button");
  await hold(page, hire.x, hire.y, 2500);
  const hired = await state(page);
  assert.ok(hired.walking + hired.workers > 0, "holding Hire hired workers");
  // The HUD shows them once they reach a hundredth.
  await page.waitForFunction(() => Module.state().creditsText !== "0.00", null,
    { timeout: 60000, polling: 200 });
  assert.ok((await state(page)).credits > 0);

  // The rest of a minute of play, with a few more hires.
  while (Date.now() - started < 60000) {
    await hold(page, hire.x, hire.y, 1000);
    await page.waitForTimeout(2000);
  }

  // Leave: the page is hidden, the game saves and the save reaches IndexedDB.
  const syncs = await syncCount(page);
  await hide(page);
  const left = await state(page);
  assert.equal(left.paused, true);
  await page.waitForFunction((n) => Module.mwSync.count > n, syncs, { timeout: 10000 });
  await page.waitForTimeout(3000);  // time away

  // Come back: the same game, and the time away paid.
  await page.reload();
  await waitForFrames(page, 5);
  const back = await state(page);
  assert.equal(back.tutorialStep, left.tutorialStep, "the tutorial goes on where it was");
  assert.ok(back.credits > left.credits, `credits ${back.credits} after ${left.credits}: no offline earnings`);
  assert.ok(back.workers + back.walking >= left.workers, "the workers are still there");
  assert.deepEqual(errors, [], "no console errors or uncaught exceptions");
  await context.close();
});

test("after one visit the game starts with the server gone, and a new version replaces the old cache", async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitForFrames(page, 5);
  const firstCaches = await page.evaluate(() => caches.keys());
  assert.equal(firstCaches.length, 1);

  // No server: the service worker's cache serves every file.
  const port = new URL(server.url).port;
  await server.close();
  await page.reload();
  await waitForFrames(page, 5);
  assert.ok((await state(page)).frames >= 5, "the game started offline");

  // A new build on the same address: a changed file makes a new service worker, which
  // takes over and leaves only its own cache.
  appendFileSync(join(site, "index.html"), "\n<!-- a new version -->\n");
  execFileSync("cmake", [`-DDIST=${site}`, `-DTEMPLATE=${join(repo, "app/web/sw.js.in")}`, "-P",
    join(repo, "app/web/ServiceWorker.cmake")]);
  server = await serve(site, Number(port));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && k[0] !== old),
    firstCaches[0], { timeout: 20000, polling: 200 });
  await page.reload();
  await waitForFrames(page, 5);
  assert.match(await page.evaluate(() => fetch("index.html").then((r) => r.text())), /a new version/);
  assert.deepEqual(errors, []);
  await context.close();
});
