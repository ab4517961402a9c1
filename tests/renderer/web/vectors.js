// Where the vectors the C++ side wrote lie (web_vectors), and the page's scripts.
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const folder = process.env.RAVELIN_WEB_VECTORS;
if (!folder || !fs.existsSync(path.join(folder, "projection.json")))
    throw new Error("RAVELIN_WEB_VECTORS must name the folder web_vectors wrote");

module.exports = {
    folder: folder,
    read: (name) => fs.readFileSync(path.join(folder, name)),
    page: (name) => require(path.join(__dirname, "..", "..", "..", "web", name))
};
