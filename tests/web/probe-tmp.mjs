import { serve } from "../../scripts/web-serve.mjs";
import { launch, phone, waitForFrames } from "./browser.mjs";
const server = await serve("../../build/web/dist");
const browser = await launch();
for (let r = 0; r < 3; r++) {
const context = await phone(browser);
const page = await context.newPage();
await page.goto(server.url);
await waitForFrames(page, 1);
console.log("first", await page.evaluate(() => JSON.stringify({...Module.marks, first: Module.firstFrameAt, nav: performance.getEntriesByType("navigation")[0].responseEnd, res: performance.getEntriesByType("resource").map(e => [e.name.split("/").pop(), Math.round(e.responseEnd)])})));
await page.evaluate(() => navigator.serviceWorker.ready);
await page.reload();
await waitForFrames(page, 1);
console.log("return", await page.evaluate(() => JSON.stringify({...Module.marks, first: Module.firstFrameAt, res: performance.getEntriesByType("resource").map(e => [e.name.split("/").pop(), Math.round(e.responseEnd)])})));
await context.close();
}
await browser.close(); await server.close();
