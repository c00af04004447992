#!/usr/bin/env node
// Serves the browser build's folder on 127.0.0.1, gzip-compressed as a web host would, on
// a free port (or --port N). Prints the address; stops on Ctrl-C.
//   node scripts/web-serve.mjs FOLDER [--port N]
// The tests import serve() to start and stop one themselves.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Resolves to { server, url, close() } once listening.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const compressed = new Map();  // path -> { mtime, body }
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
      }
      let info = await stat(file).catch(() => null);
      if (info && info.isDirectory()) {
        file = join(file, "index.html");
        info = await stat(file).catch(() => null);
      }
      if (!info || !info.isFile()) {
        response.writeHead(404, { "content-type": "text/plain" }).end("not found");
        return;
      }
      const headers = {
        "content-type": TYPES[extname(file)] || "application/octet-stream",
        "cache-control": "no-cache",
      };
      let body;
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        let entry = compressed.get(file);
        if (!entry || entry.mtime !== info.mtimeMs) {
          entry = { mtime: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
          compressed.set(file, entry);
        }
        body = entry.body;
        headers["content-encoding"] = "gzip";
      } else {
        body = await readFile(file);
      }
      headers["content-length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      response.writeHead(500).end(String(error));
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      done({
        server,
        url,
        close: () => new Promise((closed) => {
          server.closeAllConnections();
          server.close(() => closed());
        }),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const folder = args.find((arg, i) => !arg.startsWith("--") && args[i - 1] !== "--port");
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 0;
  if (!folder) {
    console.error("usage: web-serve.mjs FOLDER [--port N]");
    process.exit(2);
  }
  const { url, close } = await serve(folder, port);
  console.log(`Munition Works is served at ${url} (Ctrl-C stops it)`);
  process.on("SIGINT", async () => {
    await close();
    process.exit(0);
  });
  process.on("SIGTERM", async () => {
    await close();
    process.exit(0);
  });
}
