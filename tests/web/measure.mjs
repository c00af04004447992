// Measures the browser build in Debian's Chromium (headless, software GL, a phone's
// context) and prints the figures:
//  - the transfer size (gzip, as served) of everything a first visit loads;
//  - start-up to the first frame, on a first visit and on a return visit (median of 5);
//  - the C++ side of a frame with 200 workers walking (the mean over 120 frames).
//   node tests/web/measure.mjs [DIST]
import { resolve, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../../scripts/web-serve.mjs";
import { launch, phone, state, waitForFrames } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(process.argv[2] || join(here, "../../build/web/dist"));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(dist);
const browser = await launch();
try {
  const firsts = [];
  const returns = [];
  let transferred = 0;
  const files = new Map();
  for (let run = 0; run < 5; run++) {
    const context = await phone(browser);
    const page = await context.newPage();
    const responses = [];
    if (run === 0) page.on("response", (response) => responses.push(response));
    await page.goto(server.url);
    await waitForFrames(page, 1);
    firsts.push(await page.evaluate(() => Module.firstFrameAt));
    if (run === 0) {
      for (const response of responses) {
        const sizes = await response.request().sizes();
        const name = new URL(response.url()).pathname;
        files.set(name, (files.get(name) || 0) + sizes.responseBodySize);
        transferred += sizes.responseBodySize + sizes.responseHeadersSize;
      }
    }
    // The return: the service worker serves the files, IndexedDB holds the save.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitForFrames(page, 1);
    returns.push(await page.evaluate(() => Module.firstFrameAt));
    await context.close();
  }
  console.log("First visit, bytes over the wire (gzip):");
  for (const [name, bytes] of files) console.log(`  ${name.padEnd(28)} ${bytes}`);
  console.log(`  total with headers            ${transferred} (${(transferred / 1e6).toFixed(2)} MB)`);
  console.log(`Start-up to the first frame, first visit:  ${median(firsts).toFixed(0)} ms ` +
              `(runs: ${firsts.map((t) => t.toFixed(0)).join(", ")})`);
  console.log(`Start-up to the first frame, return visit: ${median(returns).toFixed(0)} ms ` +
              `(runs: ${returns.map((t) => t.toFixed(0)).join(", ")})`);

  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(`${server.url}?walkers=200&seed=5`);
  await waitForFrames(page, 1);
  await page.waitForFunction(() => Module.state().walking >= 200, null, { timeout: 30000 });
  const start = (await state(page)).frames;
  await page.waitForFunction((n) => Module.state().frames >= n + 240, start, { timeout: 120000 });
  const busy = await state(page);
  console.log(`C++ side of a frame with ${busy.walking} workers walking: ` +
              `${busy.meanFrameMs.toFixed(2)} ms (mean of the last 120 frames), of which the ` +
              `scene's Tick ${busy.meanTickMs.toFixed(2)} ms, the draw lists ` +
              `${busy.meanBuildMs.toFixed(2)} ms and the GL calls the rest`);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
