// Takes the README's picture of the browser build: a phone-sized Chromium page, the welcome
// message tapped away, Hire held, workers on their way.
//   node tests/web/picture.mjs [OUT.png]
import { resolve, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../../scripts/web-serve.mjs";
import { launch, PHONE, state, waitForFrames } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] || join(here, "../../docs/browser.png"));
const server = await serve(join(here, "../../build/web/dist"));
const browser = await launch();
try {
  // Two pixels to the point keeps the file small enough for the README.
  const context = await browser.newContext({ ...PHONE, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.goto(`${server.url}?seed=11`);
  await waitForFrames(page, 5);
  const tapMiddle = async (name) => {
    const box = await page.evaluate((n) => Module.find(n), name);
    if (box) await page.touchscreen.tap(box[0] + box[2] / 2, box[1] + box[3] / 2);
    return box;
  };
  for (let i = 0; i < 40 && (await state(page)).tutorialStep <= 1; i++) {
    await tapMiddle("Tutorial Welcome Dismiss");
    await page.waitForTimeout(250);
  }
  await page.waitForTimeout(1500);  // the tutorial's pointer slides in
  const hire = await page.evaluate(() => Module.find("Hire Button"));
  const cdp = await context.newCDPSession(page);
  const at = { x: hire[0] + hire[2] / 2, y: hire[1] + hire[3] / 2, id: 1 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await page.waitForTimeout(4000);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(2500);
  console.log(await state(page));
  await page.screenshot({ path: out });
  console.log(`Wrote ${out}`);
} finally {
  await browser.close();
  await server.close();
}
