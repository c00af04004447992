// Debian's Chromium for the tests, headless with software GL, in a phone's context.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";

// The browser is the machine's own (Debian's chromium), found on PATH; none is downloaded.
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const found = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (found) return found;
    } catch {}
  }
  throw new Error("no chromium on PATH: run scripts/setup --web");
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic",
      "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    ],
  });
}

// A phone held upright: about 390 x 844 CSS pixels at three device pixels each, with touch.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export async function phone(browser, options = {}) {
  return browser.newContext({ ...PHONE, serviceWorkers: "allow", ...options });
}

// The game's own view of itself (credits, workers, the tutorial's step, frame costs).
export async function state(page) {
  return page.evaluate(() => (Module.ready ? Module.state() : {}));
}

// Waits until the game has drawn `frames` frames.
export async function waitForFrames(page, frames = 5, timeout = 30000) {
  await page.waitForFunction(
    (n) => typeof Module !== "undefined" && Module.ready && Module.state().frames >= n,
    frames, { timeout, polling: 50 });
}
